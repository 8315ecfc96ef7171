#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/rooms/RoomLogic.h"
#include "server/net/Front.h"
#include "server/rooms/TokenChecker.h"

namespace vexa::server {

/// The relay's limits on top of the room logic's own.
struct RelaySettings {
    rooms::RoomLimits room;
    rooms::WireLimits wire;
    int messagesPerSecond = 10000;                 ///< frames one client may send in a second
    std::size_t sendQueueBytes = 8 * 1024 * 1024;  ///< a client that lets more pile up is dropped
    double silenceSeconds = 30;                    ///< a client heard from less often is dropped
    double tickSeconds = 0.1;                      ///< how often limits and the lobby are checked
    /// The least time between two flushes: what is queued meanwhile leaves together, one write
    /// per client, so that a busy relay writes less often. A frame after a quiet spell leaves at once.
    double flushSeconds = 0.02;
    /// A client with this much pending is written at once: such amounts gain nothing by waiting.
    std::size_t flushBytes = 16 * 1024;
};

/// Runs the rooms for the WebSocket clients of the front: one session per connection, the token
/// check on a worker thread, every limit, and one write per client per flush. All of it runs on
/// the front's socket thread.
class Relay : public WebSocketHandler, private rooms::RoomOutput {
public:
    Relay(RelaySettings settings, TokenChecker& tokens);
    ~Relay() override;

    /// Hooks the relay to the front's threads; call before Front::start.
    void attach(Front& front);
    /// Forgets every session; call after Front::stop.
    void closeAll();

    void onOpen(const std::shared_ptr<WebSocket>& socket) override;
    void onMessage(WebSocket& socket, std::span<const std::uint8_t> data, bool binary) override;
    void onClosed(WebSocket& socket) override;

private:
    struct Session {
        std::shared_ptr<WebSocket> socket;
        std::vector<std::uint8_t> pending;
        double windowStart = 0;
        int framesInWindow = 0;
        double lastHeard = 0;
    };

    void send(rooms::ClientId client, const rooms::Frame& frame) override;
    void sendToEach(std::span<const rooms::ClientId> clients, const rooms::Frame& frame) override;
    /// Adds encoded frames to what a client has pending.
    void queue(rooms::ClientId client, std::span<const std::uint8_t> bytes);
    void drop(rooms::ClientId client, std::string_view why) override;
    void checkHello(rooms::ClientId client, const rooms::HelloInfo& hello) override;

    double now() const;
    void tick();
    void flushSoon();
    /// Writes a client's pending bytes at once when they reach `flushBytes` and fit its queue.
    void writeEarly(Session& session);
    void flush();
    /// Removes a client from its room and closes its connection.
    void cut(rooms::ClientId client, std::string_view why);

    RelaySettings settings_;
    TokenChecker& tokens_;
    rooms::RoomLogic logic_;
    Front* front_ = nullptr;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::unordered_map<rooms::ClientId, Session> sessions_;
    std::unordered_map<const WebSocket*, rooms::ClientId> bySocket_;
    std::vector<rooms::ClientId> dirty_;
    std::vector<std::uint8_t> encoded_;  ///< sendToEach's frame, encoded once for all its clients
    bool flushPosted_ = false;
    double lastFlush_ = -1e9;
    rooms::ClientId nextClient_ = 1;
    /// Token checks outlive nothing: a check that finishes after the relay is gone is ignored.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vexa::server
