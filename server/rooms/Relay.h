#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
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
    /// The front's socket threads, each serving the rooms that fall to it; 0: one a processor, at
    /// most 4.
    int threads = 0;
};

/// Runs the rooms for the WebSocket clients of the front: one session per connection, the token
/// check on a worker thread, every limit, and one write per client per flush.
///
/// The connections are served in the front's shards. Each room falls to one shard, by its name,
/// and a client that creates or joins a room moves to that shard first, so that a room's players
/// are read and written in one shard, one at a time, as on a single thread: a sender is never
/// read faster than the shard writes to its room mates. The room logic itself is shared under a
/// lock; what it says to a client of another shard (the lobby's room list, say) is handed over in
/// the order it was said.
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
    /// The shard that serves a room of this name.
    int shardOfRoom(std::string_view name) const;

    struct Session {
        std::shared_ptr<WebSocket> socket;
        std::vector<std::uint8_t> pending;
        double windowStart = 0;
        int framesInWindow = 0;
        double lastHeard = 0;
    };
    /// What one shard serves; touched only in that shard.
    struct Shard {
        int index = 0;
        std::unordered_map<rooms::ClientId, Session> sessions;
        std::unordered_map<const WebSocket*, rooms::ClientId> bySocket;
        std::vector<rooms::ClientId> dirty;
        bool flushPosted = false;
        double lastFlush = -1e9;
    };
    /// Where a client is served, and what was said to it that its shard has not taken yet.
    struct Place {
        int shard = 0;
        bool moving = false;
        int handOverTo = -1;  ///< the shard a hand-over is posted to, if any
        std::vector<std::uint8_t> inbox;
        std::optional<std::string> dropped;  ///< the logic dropped it; its shard closes it
    };

    // The room logic's output; called with mutex_ held, from shard `current_`.
    void send(rooms::ClientId client, const rooms::Frame& frame) override;
    void sendToEach(std::span<const rooms::ClientId> clients, const rooms::Frame& frame) override;
    void drop(rooms::ClientId client, std::string_view why) override;
    void checkHello(rooms::ClientId client, const rooms::HelloInfo& hello) override;
    /// Encoded frames for a client: straight to its session in this shard, else to its inbox.
    void route(rooms::ClientId client, std::span<const std::uint8_t> bytes);
    /// Takes what the inbox holds for a client of this shard, and closes it if the logic dropped
    /// it (then false, and `place` is gone); with mutex_ held.
    bool takeInbox(Shard& shard, rooms::ClientId client, Place& place);
    void postHandOver(rooms::ClientId client, Place& place);
    void handOver(Shard& shard, rooms::ClientId client);

    /// Adds encoded frames to what a client of this shard has pending.
    void queue(Shard& shard, rooms::ClientId client, std::span<const std::uint8_t> bytes);
    /// Closes a client of this shard that the logic has let go.
    void closeSession(Shard& shard, rooms::ClientId client, std::string_view why);

    /// A message's frames, kept while its client moves: the frames from `next` on are left.
    struct Rest {
        std::shared_ptr<const std::vector<rooms::Frame>> frames;
        std::size_t next;  ///< the first frame left
    };
    /// Hands a client's frames to the logic, moving the client first to the shard of a room it
    /// creates or joins; with mutex_ held. `kept` holds `frames` when they were kept already.
    void handle(Shard& shard, rooms::ClientId client, std::span<const rooms::Frame> frames,
                std::unique_lock<std::mutex>& lock, const Rest& kept = {});
    void move(Shard& shard, rooms::ClientId client, int target, Rest rest,
              std::unique_lock<std::mutex>& lock);
    /// A moved client reaches its new shard, where the rest of its message is handled.
    void arrive(Shard& shard, rooms::ClientId client, Session session, bool open, const Rest& rest);

    double now() const;
    void tick(Shard& shard);
    void flushSoon(Shard& shard);
    /// Writes a client's pending bytes at once when they reach `flushBytes` and fit its queue.
    void writeEarly(Session& session);
    void flush(Shard& shard);
    /// Removes a client of this shard from its room and closes its connection.
    void cut(Shard& shard, rooms::ClientId client, std::string_view why);

    RelaySettings settings_;
    TokenChecker& tokens_;
    Front* front_ = nullptr;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<Shard>> shards_;

    /// Guards the logic, where the clients are and what is handed between shards.
    std::mutex mutex_;
    rooms::RoomLogic logic_;
    std::unordered_map<rooms::ClientId, Place> places_;
    int current_ = 0;                       ///< the shard that holds mutex_
    std::vector<std::uint8_t> encoded_;     ///< sendToEach's frame, encoded once for all its clients
    std::vector<std::uint8_t> encodedOne_;  ///< send's frame
    rooms::ClientId nextClient_ = 1;

    /// Token checks outlive nothing: a check that finishes after the relay is gone is ignored.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vexa::server
