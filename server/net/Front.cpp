#include "server/net/Front.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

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

class BeastWebSocket : public WebSocket, public std::enable_shared_from_this<BeastWebSocket> {
public:
    BeastWebSocket(tcp::socket socket, WebSocketHandler& handler, const FrontSettings& settings)
        : ws_(std::move(socket)), handler_(handler), settings_(settings) {
        boost::system::error_code ec;
        auto endpoint = beast::get_lowest_layer(ws_).socket().remote_endpoint(ec);
        if (!ec) remote_ = endpoint.address().to_string();
    }

    void start(http::request<http::string_body> request) {
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = toDuration(settings_.handshakeSeconds);
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws_.set_option(timeouts);
        ws_.read_message_max(settings_.maxMessageBytes);
        ws_.binary(true);
        beast::get_lowest_layer(ws_).expires_never();
        // Writes are few and already gathered (the relay flushes in batches): each goes out at
        // once instead of waiting for the one before it to be acknowledged.
        boost::system::error_code ec;
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ec);
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return self->fail();
            self->open_ = true;
            self->handler_.onOpen(self);
            self->read();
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
        closeTimer_.expires_after(kGoodbyeTime);
        closeTimer_.async_wait([self = shared_from_this()](beast::error_code) { self->closeNow(); });
    }

    const std::string& remoteAddress() const override { return remote_; }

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
            if (!self->closed_) self->read();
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
                            if (!self->queue_.empty() && !self->closed_) return self->writeNext();
                            if (self->closing_) self->closeNow();
                        });
    }

    void closeNow() {
        if (closed_) return;
        closed_ = true;
        boost::system::error_code ec;
        closeTimer_.cancel();
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

    void fail() {
        if (closed_) return;
        bool told = closing_;
        closeNow();
        if (open_ && !told) handler_.onClosed(*this);
    }

    websocket::stream<beast::tcp_stream> ws_;
    WebSocketHandler& handler_;
    const FrontSettings& settings_;
    beast::flat_buffer buffer_;
    std::deque<std::vector<std::uint8_t>> queue_;
    std::vector<std::uint8_t> writingBuffer_;
    std::size_t queued_ = 0;
    bool writing_ = false;
    bool open_ = false;
    bool closed_ = false;
    bool closing_ = false;
    asio::steady_timer closeTimer_{ws_.get_executor()};
    std::string remote_;
};

}  // namespace

struct Front::Impl {
    FrontSettings settings;
    std::vector<HttpHandler> handlers;
    WebSocketHandler& sockets;

    asio::io_context httpIo;
    asio::io_context socketIo;
    asio::executor_work_guard<asio::io_context::executor_type> httpWork{httpIo.get_executor()};
    asio::executor_work_guard<asio::io_context::executor_type> socketWork{socketIo.get_executor()};
    std::optional<tcp::acceptor> acceptor;
    std::uint16_t boundPort = 0;  // read once at start: other threads may close the acceptor later
    std::vector<std::thread> threads;
    /// A repeating call on the socket thread.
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
        : settings(std::move(s)), handlers(std::move(h)), sockets(ws) {}

    void accept();
    void adopt(tcp::socket socket, http::request<http::string_body> request);
};

namespace {

/// One HTTP connection on the worker threads: reads requests, answers them and hands a
/// WebSocket upgrade on the rooms path over to the socket thread.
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
    // The socket moves to the socket thread's context, where its WebSocket lives from now on.
    auto protocol = socket.local_endpoint().protocol();
    boost::system::error_code ec;
    auto native = socket.release(ec);
    if (ec) return;
    asio::post(socketIo, [this, protocol, native, request = std::move(request)]() mutable {
        tcp::socket moved(socketIo);
        boost::system::error_code assignError;
        moved.assign(protocol, native, assignError);
        if (assignError) return;
        std::make_shared<BeastWebSocket>(std::move(moved), sockets, settings)->start(std::move(request));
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
    d.threads.emplace_back([&d] { d.socketIo.run(); });
}

void Front::stop() {
    auto& d = *impl_;
    if (d.stopping.exchange(true)) return;
    asio::post(d.httpIo, [&d] {
        boost::system::error_code ec;
        if (d.acceptor) d.acceptor->close(ec);
    });
    d.httpWork.reset();
    d.socketWork.reset();
    d.httpIo.stop();
    d.socketIo.stop();
    for (auto& t : d.threads)
        if (t.joinable()) t.join();
}

std::uint16_t Front::port() const { return impl_->boundPort; }
const std::string& Front::host() const { return impl_->settings.host; }

void Front::post(std::function<void()> task) { asio::post(impl_->socketIo, std::move(task)); }
void Front::runOnWorker(std::function<void()> task) { asio::post(impl_->httpIo, std::move(task)); }

void Front::after(double seconds, std::function<void()> task) {
    auto timer = std::make_shared<asio::steady_timer>(impl_->socketIo, toDuration(seconds));
    timer->async_wait([timer, task = std::move(task), &d = *impl_](beast::error_code ec) {
        if (!ec && !d.stopping) task();
    });
}

void Front::every(double seconds, std::function<void()> tick) {
    auto& d = *impl_;
    d.tickers.push_back(std::make_unique<Impl::Ticker>(d.socketIo, toDuration(seconds), std::move(tick)));
    auto* ticker = d.tickers.back().get();
    asio::post(d.socketIo, [ticker, &d] { ticker->arm(d.stopping); });
}

}  // namespace vexa::server
