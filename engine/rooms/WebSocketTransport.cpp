#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/rooms/RoomTransport.h"

namespace vexa {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

constexpr auto kConnectTimeout = std::chrono::seconds(10);

struct Address {
    std::string host;
    std::string port;
    std::string path;
};

/// Splits ws://host:port/path. wss:// is refused: this platform's client has no TLS of its own
/// (a browser brings its own), so a TLS proxy is reached from the browser edition.
std::optional<Address> parseUrl(const std::string& url, std::string& error) {
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else {
        error = url.rfind("wss://", 0) == 0 ? "wss is not available in this client" : "not a ws:// address";
        return std::nullopt;
    }
    Address a;
    auto slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    a.path = slash == std::string::npos ? "/" : rest.substr(slash);
    auto colon = hostPort.rfind(':');
    auto bracket = hostPort.rfind(']');
    if (colon == std::string::npos || (bracket != std::string::npos && bracket > colon)) {
        a.host = hostPort;
        a.port = "80";
    } else {
        a.host = hostPort.substr(0, colon);
        a.port = hostPort.substr(colon + 1);
    }
    if (a.host.size() > 2 && a.host.front() == '[') a.host = a.host.substr(1, a.host.size() - 2);
    if (a.host.empty()) {
        error = "no host in " + url;
        return std::nullopt;
    }
    return a;
}

/// A WebSocket client on a thread of its own. The main thread only ever touches the two queues.
class BeastTransport : public RoomTransport {
public:
    BeastTransport() = default;
    ~BeastTransport() override { shutDown(); }

    void open(const std::string& url) override {
        std::string error;
        auto address = parseUrl(url, error);
        if (!address) {
            deliver(TransportEvent::Kind::Closed, {}, error);
            return;
        }
        address_ = *address;
        thread_ = std::thread([this] { io_.run(); });
        asio::post(io_, [this] { resolve(); });
    }

    void send(std::vector<std::uint8_t> message) override {
        auto due = SteadyClock::now() + delay();
        asio::post(io_, [this, due, message = std::move(message)]() mutable {
            outbox_.push_back({due, std::move(message)});
            pumpOutbox();
        });
    }

    void close() override { shutDown(); }

    void poll(std::vector<TransportEvent>& out) override {
        std::lock_guard lock(mutex_);
        auto now = SteadyClock::now();
        while (!inbox_.empty() && inbox_.front().due <= now) {
            out.push_back(std::move(inbox_.front().event));
            inbox_.pop_front();
        }
    }

    void setDelay(double seconds) override { delayMicros_ = static_cast<std::int64_t>(seconds * 1e6); }

    void cut() override {
        asio::post(io_, [this] { fail("connection cut"); });
    }

private:
    struct Incoming {
        SteadyClock::time_point due;
        TransportEvent event;
    };
    struct Outgoing {
        SteadyClock::time_point due;
        std::vector<std::uint8_t> data;
    };

    SteadyClock::duration delay() const { return std::chrono::microseconds(delayMicros_.load()); }

    void deliver(TransportEvent::Kind kind, std::vector<std::uint8_t> data, std::string reason) {
        std::lock_guard lock(mutex_);
        inbox_.push_back(
            {SteadyClock::now() + delay(), TransportEvent{kind, std::move(data), std::move(reason)}});
    }

    void shutDown() {
        if (!thread_.joinable()) return;
        asio::post(io_, [this] {
            failed_ = true;
            closeSocket();
            io_.stop();
        });
        thread_.join();
    }

    void closeSocket() {
        boost::system::error_code ec;
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
    }

    void fail(const std::string& reason) {
        if (failed_) return;
        failed_ = true;
        closeSocket();
        deliver(TransportEvent::Kind::Closed, {}, reason);
    }

    void resolve() {
        resolver_.async_resolve(address_.host, address_.port,
                                [this](beast::error_code ec, tcp::resolver::results_type results) {
                                    if (ec)
                                        return fail("cannot resolve " + address_.host + ": " + ec.message());
                                    beast::get_lowest_layer(ws_).expires_after(kConnectTimeout);
                                    beast::get_lowest_layer(ws_).async_connect(
                                        results, [this](beast::error_code e, const tcp::endpoint&) {
                                            if (e) return fail("cannot connect: " + e.message());
                                            handshake();
                                        });
                                });
    }

    void handshake() {
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        ws_.async_handshake(address_.host + ":" + address_.port, address_.path, [this](beast::error_code ec) {
            if (ec) return fail("handshake failed: " + ec.message());
            beast::get_lowest_layer(ws_).expires_never();
            ws_.binary(true);
            ws_.read_message_max(16 * 1024 * 1024);
            open_ = true;
            deliver(TransportEvent::Kind::Opened, {}, {});
            pumpOutbox();
            read();
        });
    }

    void read() {
        ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
            if (ec) return fail(ec == websocket::error::closed ? "closed by the server" : ec.message());
            auto data = buffer_.cdata();
            const auto* bytes = static_cast<const std::uint8_t*>(data.data());
            deliver(TransportEvent::Kind::Message, std::vector<std::uint8_t>(bytes, bytes + data.size()), {});
            buffer_.consume(buffer_.size());
            read();
        });
    }

    /// Writes the messages that are due, one at a time, and waits for the next one's time.
    void pumpOutbox() {
        if (!open_ || writing_ || failed_ || outbox_.empty()) return;
        auto now = SteadyClock::now();
        if (outbox_.front().due > now) {
            timer_.expires_at(outbox_.front().due);
            timer_.async_wait([this](beast::error_code ec) {
                if (!ec) pumpOutbox();
            });
            return;
        }
        writing_ = true;
        writingBuffer_ = std::move(outbox_.front().data);
        outbox_.pop_front();
        ws_.async_write(asio::buffer(writingBuffer_), [this](beast::error_code ec, std::size_t) {
            writing_ = false;
            if (ec) return fail("write failed: " + ec.message());
            pumpOutbox();
        });
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    tcp::resolver resolver_{io_};
    websocket::stream<beast::tcp_stream> ws_{io_};
    asio::steady_timer timer_{io_};
    beast::flat_buffer buffer_;
    std::thread thread_;
    Address address_;

    // I/O thread only
    std::deque<Outgoing> outbox_;
    std::vector<std::uint8_t> writingBuffer_;
    bool open_ = false;
    bool writing_ = false;
    bool failed_ = false;

    // shared
    std::mutex mutex_;
    std::deque<Incoming> inbox_;
    std::atomic<std::int64_t> delayMicros_ = 0;
};

}  // namespace

std::unique_ptr<RoomTransport> makeWebSocketTransport() { return std::make_unique<BeastTransport>(); }

}  // namespace vexa
