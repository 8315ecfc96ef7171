#include "server/net/Front.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include <unistd.h>

#include <fmt/core.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace vexa::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

/// How long a closing connection may take to receive what was queued for it.
constexpr auto kGoodbyeTime = std::chrono::seconds(2);

std::chrono::steady_clock::duration toDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

int socketThreadsFor(const FrontSettings& settings) {
    if (settings.socketThreads > 0) return settings.socketThreads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

/// The reactors of the socket threads, one a shard, and the one that the WebSockets' own timers
/// belong to (they are never armed: every timeout is the connection's own), so that a
/// connection may move from one shard to another.
struct Shards {
    asio::io_context timerHome;  ///< never run; outlives the shards' reactors
    std::vector<std::unique_ptr<asio::io_context>> io;
    asio::io_context& at(int index) { return *io.at(static_cast<std::size_t>(index)); }
};

/// A TCP socket that can be handed to another reactor between two operations, under a
/// WebSocket stream that stays as it is (with what it has read ahead).
class MovableSocket {
public:
    using executor_type = asio::any_io_executor;

    MovableSocket(tcp::socket socket, asio::any_io_executor constructedOn)
        : socket_(std::make_unique<tcp::socket>(std::move(socket))), executor_(std::move(constructedOn)) {}
    /// The stream above took its timer's executor at construction; from now on the socket's own.
    void settle() { executor_ = socket_->get_executor(); }

    executor_type get_executor() noexcept { return executor_; }
    tcp::socket& socket() { return *socket_; }

    /// Re-registers the socket with another reactor; nothing may be under way on it.
    bool moveTo(asio::io_context& io) {
        boost::system::error_code ec;
        auto protocol = socket_->local_endpoint(ec).protocol();
        if (ec) return false;
        auto native = socket_->release(ec);
        if (ec) return false;
        auto moved = std::make_unique<tcp::socket>(io);
        moved->assign(protocol, native, ec);
        if (ec) {
            ::close(native);
            return false;
        }
        socket_ = std::move(moved);
        executor_ = socket_->get_executor();
        return true;
    }

    template <class Buffers, class Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler) {
        return socket_->async_read_some(buffers, std::forward<Handler>(handler));
    }
    template <class Buffers, class Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler) {
        return socket_->async_write_some(buffers, std::forward<Handler>(handler));
    }
    template <class Buffers>
    std::size_t read_some(const Buffers& buffers, boost::system::error_code& ec) {
        return socket_->read_some(buffers, ec);
    }
    template <class Buffers>
    std::size_t write_some(const Buffers& buffers, boost::system::error_code& ec) {
        return socket_->write_some(buffers, ec);
    }

private:
    std::unique_ptr<tcp::socket> socket_;
    asio::any_io_executor executor_;
};

// What the WebSocket stream needs of the socket under it, found beside the type.
void beast_close_socket(MovableSocket& socket) {
    boost::system::error_code ec;
    socket.socket().close(ec);
}

template <class Handler>
void async_teardown(beast::role_type role, MovableSocket& socket, Handler&& handler) {
    websocket::async_teardown(role, socket.socket(), std::forward<Handler>(handler));
}

/// A connection runs in its shard's reactor, on that shard's one thread; between two reads it may
/// move to another (see moveTo).
class BeastWebSocket : public WebSocket, public std::enable_shared_from_this<BeastWebSocket> {
public:
    BeastWebSocket(tcp::socket socket, WebSocketHandler& handler, const FrontSettings& settings,
                   Shards& shards, int shard)
        : ws_(std::move(socket), shards.timerHome.get_executor()),
          handler_(handler),
          settings_(settings),
          shards_(shards),
          shard_(shard) {
        ws_.next_layer().settle();
        boost::system::error_code ec;
        auto endpoint = ws_.next_layer().socket().remote_endpoint(ec);
        if (!ec) remote_ = endpoint.address().to_string();
    }

    void start(http::request<http::string_body> request) {
        // The stream's own timer stays unarmed: the handshake's deadline is a timer of this shard.
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = websocket::stream_base::none();
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(settings_.maxMessageBytes);
        ws_.binary(true);
        // Writes are few and already gathered (the relay flushes in batches): each goes out at
        // once instead of waiting for the one before it to be acknowledged.
        boost::system::error_code ec;
        ws_.next_layer().socket().set_option(tcp::no_delay(true), ec);
        auto deadline =
            std::make_shared<asio::steady_timer>(shards_.at(shard_), toDuration(settings_.handshakeSeconds));
        // It holds no connection: a connection lives only in the reactor it is registered with.
        deadline->async_wait([weak = weak_from_this()](beast::error_code waitError) {
            auto self = weak.lock();
            if (!waitError && self && !self->open_) self->closeNow();
        });
        ws_.async_accept(request, [self = shared_from_this(), deadline](beast::error_code ec) {
            deadline->cancel();
            if (ec) return self->fail();
            self->open_ = true;
            self->handler_.onOpen(self);
            if (!self->closed_ && self->move_ == Move::None) self->read();
        });
    }

    void send(std::vector<std::uint8_t> message) override {
        if (closed_ || closing_) return;
        queued_ += message.size();
        queue_.push_back(std::move(message));
        if (!writing_) writeNext();
    }

    std::size_t queuedBytes() const override { return queued_; }

    void close() override {
        if (closed_ || closing_) return;
        if (!writing_) return closeNow();
        // What is queued (a refusal, say) still goes out, unless the peer is too slow to take it.
        closing_ = true;
        auto timer = std::make_shared<asio::steady_timer>(shards_.at(shard_), kGoodbyeTime);
        timer->async_wait([self = shared_from_this(), timer](beast::error_code) { self->closeNow(); });
    }

    const std::string& remoteAddress() const override { return remote_; }

    int shard() const override { return shard_; }

    void moveTo(int shard, std::function<void(bool open)> then) override {
        // The move starts once the message callback has returned and no write is under way here.
        move_ = Move::Waiting;
        target_ = shard;
        arrived_ = std::move(then);
    }

private:
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->fail();
            if (self->closed_) return;
            auto data = self->buffer_.cdata();
            self->handler_.onMessage(
                *self,
                std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()),
                self->ws_.got_binary());
            self->buffer_.consume(self->buffer_.size());
            if (self->move_ == Move::Waiting) return self->moveWhenIdle();
            if (!self->closed_) self->read();
        });
    }

    void moveWhenIdle() {
        // A write under way finishes in this shard first.
        if (!writing_) finishMove();
    }

    /// Nothing of the connection is under way here any more: it goes on in the new shard.
    void finishMove() {
        move_ = Move::Posted;
        if (!closed_ && !ws_.next_layer().moveTo(shards_.at(target_))) closeNow();
        shard_ = target_;
        asio::post(shards_.at(shard_), [self = shared_from_this()] {
            self->move_ = Move::None;
            auto then = std::exchange(self->arrived_, nullptr);
            then(!self->closed_);
            // `then` may have closed it, or moved it on again.
            if (self->move_ == Move::Waiting) return self->moveWhenIdle();
            if (self->closed_) return;
            if (!self->queue_.empty() && !self->writing_) self->writeNext();
            self->read();
        });
    }

    void writeNext() {
        // Everything queued goes out as one message: a message holds any number of frames.
        writingBuffer_ = std::move(queue_.front());
        queue_.pop_front();
        while (!queue_.empty()) {
            writingBuffer_.insert(writingBuffer_.end(), queue_.front().begin(), queue_.front().end());
            queue_.pop_front();
        }
        writing_ = true;
        ws_.async_write(asio::buffer(writingBuffer_),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            self->writing_ = false;
                            self->queued_ -= self->writingBuffer_.size();
                            self->writingBuffer_.clear();
                            if (ec) return self->fail();
                            // The next write starts in the shard the connection moves to.
                            if (self->move_ == Move::Waiting) return self->finishMove();
                            if (!self->queue_.empty() && !self->closed_) return self->writeNext();
                            if (self->closing_) self->closeNow();
                        });
    }

    void closeNow() {
        if (closed_) return;
        closed_ = true;
        boost::system::error_code ec;
        ws_.next_layer().socket().shutdown(tcp::socket::shutdown_both, ec);
        ws_.next_layer().socket().close(ec);
    }

    void fail() {
        if (closed_) return;
        bool told = closing_;
        closeNow();
        // A connection on its way is known in neither shard: the new one hears that it closed.
        if (move_ == Move::Waiting) return finishMove();
        if (open_ && !told) handler_.onClosed(*this);
    }

    websocket::stream<MovableSocket> ws_;
    WebSocketHandler& handler_;
    const FrontSettings& settings_;
    Shards& shards_;
    int shard_ = 0;
    /// A move waits for the write under way, then is posted to the new shard, where it ends.
    enum class Move : std::uint8_t { None, Waiting, Posted };
    Move move_ = Move::None;
    int target_ = 0;
    std::function<void(bool)> arrived_;
    beast::flat_buffer buffer_;
    std::deque<std::vector<std::uint8_t>> queue_;
    std::vector<std::uint8_t> writingBuffer_;
    std::size_t queued_ = 0;
    bool writing_ = false;
    bool open_ = false;
    bool closed_ = false;
    bool closing_ = false;
    std::string remote_;
};

}  // namespace

struct Front::Impl {
    FrontSettings settings;
    std::vector<HttpHandler> handlers;
    WebSocketHandler& sockets;

    Shards shards;  // before the HTTP side: the shards' connections go first
    asio::io_context httpIo;
    std::atomic<unsigned> nextShard = 0;
    asio::executor_work_guard<asio::io_context::executor_type> httpWork{httpIo.get_executor()};
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> shardWork;
    std::optional<tcp::acceptor> acceptor;
    std::uint16_t boundPort = 0;  // read once at start: other threads may close the acceptor later
    std::vector<std::thread> threads;
    /// A repeating call in a shard.
    struct Ticker {
        Ticker(asio::io_context& io, std::chrono::steady_clock::duration every, std::function<void()> call)
            : timer(io), interval(every), tick(std::move(call)) {}
        void arm(const std::atomic<bool>& stopping) {
            timer.expires_after(interval);
            timer.async_wait([this, &stopping](beast::error_code ec) {
                if (ec || stopping) return;
                tick();
                arm(stopping);
            });
        }
        asio::steady_timer timer;
        std::chrono::steady_clock::duration interval;
        std::function<void()> tick;
    };
    std::vector<std::unique_ptr<Ticker>> tickers;
    std::atomic<bool> stopping = false;

    Impl(FrontSettings s, std::vector<HttpHandler> h, WebSocketHandler& ws)
        : settings(std::move(s)), handlers(std::move(h)), sockets(ws) {
        for (int i = 0; i < socketThreadsFor(settings); ++i) {
            shards.io.push_back(std::make_unique<asio::io_context>(1));
            shardWork.emplace_back(shards.io.back()->get_executor());
        }
    }
    // The tickers' timers and the connections belong to the shards' reactors, which go last.
    ~Impl() { tickers.clear(); }

    asio::io_context& shard(int index) { return shards.at(index); }

    void accept();
    void adopt(tcp::socket socket, http::request<http::string_body> request);
};

namespace {

/// One HTTP connection on the worker threads: reads requests, answers them and hands a
/// WebSocket upgrade on the rooms path over to the socket threads.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(tcp::socket socket, Front::Impl& front) : stream_(std::move(socket)), front_(front) {}

    void read() {
        parser_.emplace();
        parser_->body_limit(front_.settings.maxRequestBytes);
        stream_.expires_after(toDuration(front_.settings.handshakeSeconds));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return self->shut();
                             self->onRequest(self->parser_->release());
                         });
    }

private:
    void onRequest(http::request<http::string_body> request) {
        if (websocket::is_upgrade(request)) {
            std::string_view target(request.target().data(), request.target().size());
            if (target.substr(0, target.find('?')) == front_.settings.webSocketPath) {
                front_.adopt(stream_.release_socket(), std::move(request));
                return;
            }
        }
        HttpRequest plain;
        plain.method = std::string(request.method_string());
        plain.target = std::string(request.target());
        for (const auto& field : request) plain.headers.emplace_back(field.name_string(), field.value());
        plain.body = std::move(request.body());
        boost::system::error_code ec;
        auto endpoint = stream_.socket().remote_endpoint(ec);
        if (!ec) plain.remoteAddress = endpoint.address().to_string();

        HttpResponse answered = answer(front_.handlers, plain);
        auto response = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(answered.status), request.version());
        response->set(http::field::server, "vexa");
        response->set(http::field::content_type, answered.contentType);
        for (const auto& [name, value] : answered.headers) response->set(name, value);
        response->body() = std::move(answered.body);
        response->keep_alive(request.keep_alive());
        response->prepare_payload();
        http::async_write(stream_, *response,
                          [self = shared_from_this(), response](beast::error_code writeError, std::size_t) {
                              if (writeError || !response->keep_alive()) return self->shut();
                              self->read();
                          });
    }

    void shut() {
        boost::system::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.close();
    }

    beast::tcp_stream stream_;
    Front::Impl& front_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

void Front::Impl::accept() {
    acceptor->async_accept(asio::make_strand(httpIo), [this](beast::error_code ec, tcp::socket socket) {
        if (stopping) return;
        if (!ec) std::make_shared<HttpConnection>(std::move(socket), *this)->read();
        accept();
    });
}

void Front::Impl::adopt(tcp::socket socket, http::request<http::string_body> request) {
    // The socket moves to the socket threads' context, where its WebSocket lives from now on,
    // in the shards by turns until the handler moves it.
    auto protocol = socket.local_endpoint().protocol();
    boost::system::error_code ec;
    auto native = socket.release(ec);
    if (ec) return;
    int index = static_cast<int>(nextShard++ % shards.io.size());
    asio::post(shard(index), [this, index, protocol, native, request = std::move(request)]() mutable {
        tcp::socket moved(shard(index));
        boost::system::error_code assignError;
        moved.assign(protocol, native, assignError);
        if (assignError) return;
        std::make_shared<BeastWebSocket>(std::move(moved), sockets, settings, shards, index)
            ->start(std::move(request));
    });
}

HttpResponse answer(const std::vector<HttpHandler>& handlers, const HttpRequest& request) {
    for (const auto& handler : handlers) {
        try {
            if (auto response = handler(request)) return *response;
        } catch (const std::exception& e) {
            fmt::print(stderr, "request {} failed: {}\n", request.path(), e.what());
            HttpResponse failed;
            failed.status = 500;
            failed.body = "internal error";
            return failed;
        }
    }
    HttpResponse missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
}

Front::Front(FrontSettings settings, std::vector<HttpHandler> handlers, WebSocketHandler& sockets)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(handlers), sockets)) {}

// Stopping throws only when memory runs out or on its own threads; ending the program is right then.
Front::~Front() { stop(); }  // NOLINT(bugprone-exception-escape)

void Front::start() {
    auto& d = *impl_;
    boost::system::error_code ec;
    auto address = asio::ip::make_address(d.settings.host, ec);
    if (ec) throw std::runtime_error(fmt::format("not an address: {}", d.settings.host));
    tcp::endpoint endpoint(address, d.settings.port);
    d.acceptor.emplace(d.httpIo);
    d.acceptor->open(endpoint.protocol(), ec);
    if (!ec) d.acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) d.acceptor->bind(endpoint, ec);
    if (!ec) d.acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error(
            fmt::format("cannot listen on {}:{}: {}", d.settings.host, d.settings.port, ec.message()));
    d.boundPort = d.acceptor->local_endpoint().port();
    d.accept();
    for (int i = 0; i < std::max(1, d.settings.workerThreads); ++i)
        d.threads.emplace_back([&d] { d.httpIo.run(); });
    for (auto& io : d.shards.io) d.threads.emplace_back([&io = *io] { io.run(); });
}

void Front::stop() {
    auto& d = *impl_;
    if (d.stopping.exchange(true)) return;
    asio::post(d.httpIo, [&d] {
        boost::system::error_code ec;
        if (d.acceptor) d.acceptor->close(ec);
    });
    d.httpWork.reset();
    d.shardWork.clear();
    d.httpIo.stop();
    for (auto& io : d.shards.io) io->stop();
    for (auto& t : d.threads)
        if (t.joinable()) t.join();
}

std::uint16_t Front::port() const { return impl_->boundPort; }
const std::string& Front::host() const { return impl_->settings.host; }

int Front::socketThreads() const { return static_cast<int>(impl_->shards.io.size()); }

void Front::post(int shard, std::function<void()> task) { asio::post(impl_->shard(shard), std::move(task)); }
void Front::runOnWorker(std::function<void()> task) { asio::post(impl_->httpIo, std::move(task)); }

void Front::after(int shard, double seconds, std::function<void()> task) {
    auto timer = std::make_shared<asio::steady_timer>(impl_->shard(shard), toDuration(seconds));
    timer->async_wait([timer, task = std::move(task), &d = *impl_](beast::error_code ec) {
        if (!ec && !d.stopping) task();
    });
}

void Front::every(int shard, double seconds, std::function<void()> tick) {
    auto& d = *impl_;
    d.tickers.push_back(std::make_unique<Impl::Ticker>(d.shard(shard), toDuration(seconds), std::move(tick)));
    auto* ticker = d.tickers.back().get();
    asio::post(d.shard(shard), [ticker, &d] { ticker->arm(d.stopping); });
}

}  // namespace vexa::server
