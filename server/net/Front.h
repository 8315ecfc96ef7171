#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "server/net/Http.h"

namespace vexa::server {

/// One accepted WebSocket. Used only from the shard that serves it (see `shard`).
class WebSocket {
public:
    virtual ~WebSocket() = default;
    /// Queues one binary message. Messages queued while a write is under way leave together
    /// in the next write.
    virtual void send(std::vector<std::uint8_t> message) = 0;
    /// Bytes queued and not yet written.
    virtual std::size_t queuedBytes() const = 0;
    /// Ends the connection at once; no further callbacks arrive for it.
    virtual void close() = 0;
    virtual const std::string& remoteAddress() const = 0;
    /// The shard that serves the connection: its reads, writes and callbacks run there.
    virtual int shard() const = 0;
    /// Hands the connection to another shard. Call it from a message callback: no
    /// message is read until `then` has run in the new shard, told whether the connection is
    /// still open. Until then nothing else may touch it; what is queued leaves from there.
    virtual void moveTo(int shard, std::function<void(bool open)> then) = 0;
};

/// Receives the WebSockets of the front, in the shard that serves each.
class WebSocketHandler {
public:
    virtual ~WebSocketHandler() = default;
    virtual void onOpen(const std::shared_ptr<WebSocket>& socket) = 0;
    virtual void onMessage(WebSocket& socket, std::span<const std::uint8_t> data, bool binary) = 0;
    /// The peer went away or the connection failed; not called after WebSocket::close.
    virtual void onClosed(WebSocket& socket) = 0;
};

/// Tuning of the front.
struct FrontSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  ///< 0 picks a free port
    /// Threads that run the HTTP handlers; they may block on disk. A request that waits for the
    /// commit it shares with others holds its thread, so there are enough for many to share one.
    int workerThreads = 16;
    std::string webSocketPath = "/rooms";
    std::size_t maxMessageBytes = 64 * 1024;  ///< a larger WebSocket message ends the connection
    std::size_t maxRequestBytes = 1 << 20;    ///< a larger HTTP body is refused
    double handshakeSeconds = 10;             ///< to send a whole request or finish the upgrade
    /// Socket threads, and so shards of the WebSockets; 0: one a processor, at most 4.
    int socketThreads = 0;
};

/// The server's one port: HTTP requests go to the handler chain on worker threads, WebSocket
/// upgrades on the rooms path go to the WebSocket handler on the socket threads, which never run
/// handlers or disk work. The WebSockets are served in shards, one for each socket thread: a
/// shard runs its connections' callbacks and its tasks one at a time, in order, while different
/// shards run at once.
class Front {
public:
    Front(FrontSettings settings, std::vector<HttpHandler> handlers, WebSocketHandler& sockets);
    ~Front();  // NOLINT(bugprone-exception-escape): see the definition
    Front(const Front&) = delete;
    Front& operator=(const Front&) = delete;

    /// Binds and starts the threads; throws std::runtime_error when the address cannot be used.
    void start();
    /// Stops accepting, closes every connection and joins the threads. Called by the destructor.
    void stop();

    std::uint16_t port() const;
    const std::string& host() const;

    /// How many shards (and socket threads) there are; shards are numbered from 0.
    int socketThreads() const;
    /// Runs a task in a shard, after what was posted to it before.
    void post(int shard, std::function<void()> task);
    /// Runs a task on a worker thread.
    void runOnWorker(std::function<void()> task);
    /// Runs a task in a shard once `seconds` have passed; never, if the front stops first.
    void after(int shard, double seconds, std::function<void()> task);
    /// Calls `tick` in a shard every `seconds`.
    void every(int shard, double seconds, std::function<void()> tick);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

/// Answers a request with the first handler that owns it; 404 when none does, 500 when one throws.
HttpResponse answer(const std::vector<HttpHandler>& handlers, const HttpRequest& request);

}  // namespace vexa::server
