// The browser's WebSocket as a room transport. The browser calls back between frames; events
// are queued there and handed over in poll, held back by the test delay like the native ones.

#include <emscripten/websocket.h>

#include <chrono>
#include <deque>

#include "engine/rooms/RoomTransport.h"

namespace vexa {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Has no timer or thread of its own: delayed messages leave when send or poll runs the pump. The
// socket's callbacks get this object as a raw pointer, so they must be detached before it is
// destroyed, which close does from the destructor.
class BrowserSocketTransport : public RoomTransport {
public:
    ~BrowserSocketTransport() override { close(); }

    void open(const std::string& url) override {
        if (url.rfind("ws://", 0) != 0 && url.rfind("wss://", 0) != 0) {
            // Failures in open are queued as Closed events, so the caller learns of them through
            // poll like any other close.
            deliver(TransportEvent::Kind::Closed, {}, "not a ws:// address");
            return;
        }
        EmscriptenWebSocketCreateAttributes attributes;
        emscripten_websocket_init_create_attributes(&attributes);
        attributes.url = url.c_str();
        attributes.createOnMainThread = EM_TRUE;
        EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
        // Emscripten returns a positive handle on success. socket_ is set only then, so after a
        // failure close and cut find zero and do nothing.
        if (socket <= 0) {
            deliver(TransportEvent::Kind::Closed, {}, "WebSocket could not be made");
            return;
        }
        socket_ = socket;
        emscripten_websocket_set_onopen_callback(socket_, this, &BrowserSocketTransport::onOpen);
        emscripten_websocket_set_onmessage_callback(socket_, this, &BrowserSocketTransport::onMessage);
        emscripten_websocket_set_onerror_callback(socket_, this, &BrowserSocketTransport::onError);
        emscripten_websocket_set_onclose_callback(socket_, this, &BrowserSocketTransport::onClose);
    }

    void send(std::vector<std::uint8_t> message) override {
        // With no delay and an open socket the message is due at once and leaves in this same
        // call. With 0.1 seconds it stays queued, and the first poll or send at least 100 ms later
        // sends it.
        outbox_.push_back({SteadyClock::now() + delay(), std::move(message)});
        pumpOutbox();
    }

    void close() override {
        if (socket_ <= 0) return;
        // Callbacks are detached first: a closed transport reports nothing more.
        emscripten_websocket_set_onopen_callback(socket_, nullptr, nullptr);
        emscripten_websocket_set_onmessage_callback(socket_, nullptr, nullptr);
        emscripten_websocket_set_onerror_callback(socket_, nullptr, nullptr);
        emscripten_websocket_set_onclose_callback(socket_, nullptr, nullptr);
        // 1000 is the WebSocket status code for a normal closure.
        emscripten_websocket_close(socket_, 1000, "bye");
        emscripten_websocket_delete(socket_);
        // Zero marks the transport as closed, so a second close, such as the one from the
        // destructor, returns early. Unsent messages are dropped below, but events already in the
        // inbox can still be polled.
        socket_ = 0;
        open_ = false;
        outbox_.clear();
    }

    void poll(std::vector<TransportEvent>& out) override {
        pumpOutbox();
        auto now = SteadyClock::now();
        // Only the front is checked, so events keep their order even when the delay has been
        // shortened in between.
        while (!inbox_.empty() && inbox_.front().due <= now) {
            out.push_back(std::move(inbox_.front().event));
            inbox_.pop_front();
        }
    }

    void setDelay(double seconds) override {
        // Applies to what is queued from now on; entries already waiting keep their due time.
        delay_ = std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
    }

    void cut() override {
        if (socket_ <= 0) return;
        // close detaches the callbacks, so onClose will not report this one and the Closed event
        // has to be queued by hand. It is queued after the socket check, so cutting a closed
        // transport reports nothing.
        close();
        deliver(TransportEvent::Kind::Closed, {}, "connection cut");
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

    SteadyClock::duration delay() const { return delay_; }

    void deliver(TransportEvent::Kind kind, std::vector<std::uint8_t> data, std::string reason) {
        inbox_.push_back(
            {SteadyClock::now() + delay(), TransportEvent{kind, std::move(data), std::move(reason)}});
    }

    void pumpOutbox() {
        // Until onOpen has run, messages stay in the outbox, and the next pump after it sends
        // those that are due.
        if (!open_) return;
        auto now = SteadyClock::now();
        while (!outbox_.empty() && outbox_.front().due <= now) {
            auto& data = outbox_.front().data;
            emscripten_websocket_send_binary(socket_, data.data(), static_cast<std::uint32_t>(data.size()));
            outbox_.pop_front();
        }
    }

    static EM_BOOL onOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
        auto* t = static_cast<BrowserSocketTransport*>(self);
        t->open_ = true;
        t->deliver(TransportEvent::Kind::Opened, {}, {});
        return EM_TRUE;
    }
    static EM_BOOL onMessage(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
        auto* t = static_cast<BrowserSocketTransport*>(self);
        if (e->isText) return EM_TRUE;  // the room service speaks binary frames only
        // The bytes are copied because the event's data is valid only during the callback.
        t->deliver(TransportEvent::Kind::Message, std::vector<std::uint8_t>(e->data, e->data + e->numBytes),
                   {});
        return EM_TRUE;
    }
    // Queues no event: the browser follows an error with a close event, and onClose then uses the
    // stored text if the server gave no reason.
    static EM_BOOL onError(int, const EmscriptenWebSocketErrorEvent*, void* self) {
        static_cast<BrowserSocketTransport*>(self)->lastError_ = "WebSocket error";
        return EM_TRUE;
    }
    static EM_BOOL onClose(int, const EmscriptenWebSocketCloseEvent* e, void* self) {
        auto* t = static_cast<BrowserSocketTransport*>(self);
        // The server's reason comes first, then the stored error text, then the code. With neither
        // text and code 1006 the reason is "closed (1006)".
        std::string reason = e->reason[0] ? e->reason : t->lastError_;
        if (reason.empty()) reason = "closed (" + std::to_string(e->code) + ")";
        t->open_ = false;
        t->deliver(TransportEvent::Kind::Closed, {}, reason);
        return EM_TRUE;
    }

    EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
    bool open_ = false;
    std::string lastError_;
    SteadyClock::duration delay_{};
    std::deque<Incoming> inbox_;
    std::deque<Outgoing> outbox_;
};

}  // namespace

std::unique_ptr<RoomTransport> makeWebSocketTransport() { return std::make_unique<BrowserSocketTransport>(); }

}  // namespace vexa
