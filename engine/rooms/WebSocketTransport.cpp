/*
 * Carries room messages over a WebSocket, plain or TLS, with Asio and Beast working on one I/O
 * thread per connection. The URL is split and picks the stream type; then resolving, connecting,
 * the TLS handshake where needed and the WebSocket handshake follow, each started from the
 * completion handler of the one before. After that a read loop fills the inbox and a write pump
 * drains the outbox. Entries in both queues carry a due time, which is how the artificial delay
 * works. Events reach the caller only through poll, and an error in one of these steps ends in
 * fail, which reports Closed.
 */
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include <openssl/ssl.h>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/rooms/RoomTransport.h"

namespace vexa {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// One allowance for connecting and the handshakes together: the deadline is set before connecting
// and lifted only after the WebSocket handshake. Name resolution is outside it.
constexpr auto kConnectTimeout = std::chrono::seconds(10);

struct Address {
    bool secure = false;
    std::string host;
    std::string port;
    std::string path;
};

/// Splits ws://host:port/path and wss://host:port/path.
std::optional<Address> parseUrl(const std::string& url, std::string& error) {
    std::string rest;
    Address a;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        rest = url.substr(6);
        a.secure = true;
    } else {
        error = "not a ws:// or wss:// address";
        return std::nullopt;
    }
    // Without a slash the position is npos, so substr takes all of the rest as host and port, and
    // the path becomes "/".
    auto slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    a.path = slash == std::string::npos ? "/" : rest.substr(slash);
    // The last colon starts the port unless it lies inside the brackets of an IPv6 address. In
    // "[::1]:9000" the colon is at 5 and the bracket at 4, so the port is 9000; in "[::1]" the
    // last colon is at 2, before the bracket, and the scheme's default port is used.
    auto colon = hostPort.rfind(':');
    auto bracket = hostPort.rfind(']');
    if (colon == std::string::npos || (bracket != std::string::npos && bracket > colon)) {
        a.host = hostPort;
        a.port = a.secure ? "443" : "80";
    } else {
        a.host = hostPort.substr(0, colon);
        a.port = hostPort.substr(colon + 1);
    }
    // The resolver takes an IPv6 address without brackets, so "[::1]" becomes "::1".
    if (a.host.size() > 2 && a.host.front() == '[') a.host = a.host.substr(1, a.host.size() - 2);
    if (a.host.empty()) {
        error = "no host in " + url;
        return std::nullopt;
    }
    return a;
}

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Only parses the text and looks nothing up, so a host name simply gives an error code and false.
bool isIpAddress(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

/// A WebSocket client on a thread of its own. The main thread only ever touches the two queues.
/// `Stream` is the plain or the TLS stream; the secure one checks the server's certificate
/// against the trusted roots and the host name before anything is sent.
template <class Stream>
class BeastTransport : public RoomTransport {
public:
    static constexpr bool secure = std::is_same_v<Stream, SecureStream>;

    BeastTransport(Address address, std::int64_t delayMicros, const std::string& extraRootsPem)
        : address_(std::move(address)), delayMicros_(delayMicros) {
        if constexpr (secure) {
            tls_.emplace(ssl::context::tls_client);
            tls_->set_default_verify_paths();
            // Extra roots are added to the default ones and do not replace them.
            if (!extraRootsPem.empty()) tls_->add_certificate_authority(asio::buffer(extraRootsPem));
            // Must come before the stream is made, because an OpenSSL connection copies the verify
            // mode from its context when it is created.
            tls_->set_verify_mode(ssl::verify_peer);
            ws_.emplace(io_, *tls_);
        } else {
            (void)extraRootsPem;
            ws_.emplace(io_);
        }
    }
    // Stopping throws only when memory runs out or on the socket thread; ending the program is right then.
    ~BeastTransport() override { shutDown(); }  // NOLINT(bugprone-exception-escape)

    void open(const std::string& /*url*/) override {
        // The work guard keeps run() from returning while nothing is pending, so the thread lives
        // until shutDown stops the context.
        thread_ = std::thread([this] { io_.run(); });
        asio::post(io_, [this] { resolve(); });
    }

    void send(std::vector<std::uint8_t> message) override {
        // The due time is taken on the calling thread, so the delay counts from the call and not
        // from when the I/O thread gets to it. Messages sent before the handshake is done wait in
        // the outbox.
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
        // Stops at the first event that is not due, which keeps arrival order even if the delay
        // was lowered and a later event has an earlier due time.
        while (!inbox_.empty() && inbox_.front().due <= now) {
            out.push_back(std::move(inbox_.front().event));
            inbox_.pop_front();
        }
    }

    void setDelay(double seconds) override { delayMicros_ = static_cast<std::int64_t>(seconds * 1e6); }

    void cut() override {
        // Posted because the socket and failed_ belong to the I/O thread.
        asio::post(io_, [this] { fail("connection cut"); });
    }

    void deliver(TransportEvent::Kind kind, std::vector<std::uint8_t> data, std::string reason) {
        std::lock_guard lock(mutex_);
        inbox_.push_back(
            {SteadyClock::now() + delay(), TransportEvent{kind, std::move(data), std::move(reason)}});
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
    beast::tcp_stream& tcp() { return beast::get_lowest_layer(*ws_); }

    // Used by both close and the destructor; a second call finds the thread already joined and
    // returns. failed_ is set before the socket closes, so operations aborted by it report no
    // Closed event. After the join no handler can touch this object. Must not run on the I/O
    // thread, which cannot join itself.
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
        // Errors are collected and ignored, since shutting down a socket that never connected
        // fails and there is nothing left to do about it.
        boost::system::error_code ec;
        auto& socket = tcp().socket();
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
    }

    void fail(const std::string& reason) {
        // Closing the socket makes a pending read or write complete with an error, and its handler
        // calls fail again. This check lets only the first reason through, so at most one Closed
        // event is queued here.
        if (failed_) return;
        failed_ = true;
        closeSocket();
        deliver(TransportEvent::Kind::Closed, {}, reason);
    }

    void resolve() {
        resolver_.async_resolve(
            address_.host, address_.port, [this](beast::error_code ec, tcp::resolver::results_type results) {
                if (ec) return fail("cannot resolve " + address_.host + ": " + ec.message());
                tcp().expires_after(kConnectTimeout);
                tcp().async_connect(results, [this](beast::error_code e, const tcp::endpoint&) {
                    if (e) return fail("cannot connect: " + e.message());
                    // Turns off Nagle's algorithm, so small messages are not held back to be
                    // joined with later ones.
                    tcp().socket().set_option(tcp::no_delay(true));
                    if constexpr (secure)
                        secureHandshake();
                    else
                        handshake();
                });
            });
    }

    void secureHandshake() {
        auto& stream = ws_->next_layer();
        // The server picks its certificate by the name asked for; an address is no name.
        if (!isIpAddress(address_.host))
            SSL_set_tlsext_host_name(stream.native_handle(), address_.host.c_str());
        // Works together with verify_peer from the constructor: a certificate for another host
        // fails the handshake, and the WebSocket request is never sent.
        stream.set_verify_callback(ssl::host_name_verification(address_.host));
        stream.async_handshake(ssl::stream_base::client, [this](beast::error_code ec) {
            if (ec) return fail("secure handshake failed: " + ec.message());
            handshake();
        });
    }

    void handshake() {
        ws_->async_handshake(address_.host + ":" + address_.port, address_.path,
                             [this](beast::error_code ec) {
                                 if (ec) return fail("handshake failed: " + ec.message());
                                 // Lifts the connect deadline; otherwise it would run out during a
                                 // later read and end a working connection.
                                 tcp().expires_never();
                                 ws_->binary(true);
                                 // The limit is 16,777,216 bytes. A larger message makes the read
                                 // fail, which closes the connection.
                                 ws_->read_message_max(16 * 1024 * 1024);
                                 // The order matters: pumpOutbox does nothing until open_ is set,
                                 // and queueing Opened before the first read puts it ahead of
                                 // every Message in the inbox.
                                 open_ = true;
                                 deliver(TransportEvent::Kind::Opened, {}, {});
                                 pumpOutbox();
                                 read();
                             });
    }

    void read() {
        ws_->async_read(buffer_, [this](beast::error_code ec, std::size_t) {
            if (ec) return fail(ec == websocket::error::closed ? "closed by the server" : ec.message());
            // A flat_buffer keeps the message in one contiguous block, so a pointer and a size are
            // enough to copy it out.
            auto data = buffer_.cdata();
            const auto* bytes = static_cast<const std::uint8_t*>(data.data());
            deliver(TransportEvent::Kind::Message, std::vector<std::uint8_t>(bytes, bytes + data.size()), {});
            // Without this the next message would be appended to this one, as async_read adds to
            // what the buffer already holds.
            buffer_.consume(buffer_.size());
            read();
        });
    }

    /// Writes the messages that are due, one at a time, and waits for the next one's time.
    void pumpOutbox() {
        // Called after each send, each finished write, each timer expiry and the handshake, so it
        // must be harmless to call at any time. Beast allows one async_write at a time, which
        // writing_ enforces.
        if (!open_ || writing_ || failed_ || outbox_.empty()) return;
        auto now = SteadyClock::now();
        if (outbox_.front().due > now) {
            // Setting a new expiry cancels a wait already pending. That handler gets an error code
            // and does nothing, so repeated sends do not pile up live waits.
            timer_.expires_at(outbox_.front().due);
            timer_.async_wait([this](beast::error_code ec) {
                if (!ec) pumpOutbox();
            });
            return;
        }
        writing_ = true;
        // asio::buffer does not own the bytes, so they are moved into a member that stays
        // untouched until the write completes.
        writingBuffer_ = std::move(outbox_.front().data);
        outbox_.pop_front();
        ws_->async_write(asio::buffer(writingBuffer_), [this](beast::error_code ec, std::size_t) {
            writing_ = false;
            if (ec) return fail("write failed: " + ec.message());
            pumpOutbox();
        });
    }

    Address address_;
    asio::io_context io_;
    // Declared after io_ and so destroyed before it, as are the resolver, stream and timer that
    // also refer to the context.
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    tcp::resolver resolver_{io_};
    std::optional<ssl::context> tls_;  // before the stream, which refers to it
    std::optional<Stream> ws_;
    asio::steady_timer timer_{io_};
    beast::flat_buffer buffer_;
    std::thread thread_;

    // I/O thread only
    std::deque<Outgoing> outbox_;
    std::vector<std::uint8_t> writingBuffer_;
    bool open_ = false;
    bool writing_ = false;
    bool failed_ = false;

    // shared
    std::mutex mutex_;
    std::deque<Incoming> inbox_;
    // Atomic because the main thread sets it while the I/O thread reads it in deliver.
    std::atomic<std::int64_t> delayMicros_ = 0;
};

/// Picks the plain or the secure client by the address it is opened with.
class WebSocketTransport : public RoomTransport {
public:
    explicit WebSocketTransport(std::string extraRootsPem) : extraRoots_(std::move(extraRootsPem)) {}

    void open(const std::string& url) override {
        std::string error;
        auto address = parseUrl(url, error);
        if (!address) {
            // An address that cannot be parsed has no inner transport to report it, so the Closed
            // event is kept here for the next poll.
            refused_ = TransportEvent{TransportEvent::Kind::Closed, {}, error};
            return;
        }
        // The delay is passed on here because setDelay may have been called before there was an
        // inner transport.
        if (address->secure)
            inner_ = std::make_unique<BeastTransport<SecureStream>>(*address, delayMicros_, extraRoots_);
        else
            inner_ = std::make_unique<BeastTransport<PlainStream>>(*address, delayMicros_, extraRoots_);
        inner_->open(url);
    }
    void send(std::vector<std::uint8_t> message) override {
        if (inner_) inner_->send(std::move(message));
    }
    void close() override {
        if (inner_) inner_->close();
    }
    void poll(std::vector<TransportEvent>& out) override {
        // Handed out once and without the delay, then cleared.
        if (refused_) {
            out.push_back(std::move(*refused_));
            refused_.reset();
        }
        if (inner_) inner_->poll(out);
    }
    void setDelay(double seconds) override {
        delayMicros_ = static_cast<std::int64_t>(seconds * 1e6);
        if (inner_) inner_->setDelay(seconds);
    }
    void cut() override {
        if (inner_) inner_->cut();
    }

private:
    std::string extraRoots_;
    std::int64_t delayMicros_ = 0;
    std::unique_ptr<RoomTransport> inner_;
    std::optional<TransportEvent> refused_;
};

}  // namespace

std::unique_ptr<RoomTransport> makeWebSocketTransport() { return std::make_unique<WebSocketTransport>(""); }

std::unique_ptr<RoomTransport> makeTrustingWebSocketTransport(std::string extraRootsPem) {
    return std::make_unique<WebSocketTransport>(std::move(extraRootsPem));
}

}  // namespace vexa
