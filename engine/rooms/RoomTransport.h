#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa {

/// What a transport reports to the room client, in arrival order.
struct TransportEvent {
    enum class Kind : std::uint8_t { Opened, Message, Closed };
    Kind kind = Kind::Message;
    std::vector<std::uint8_t> data;  ///< a whole binary message
    std::string reason;              ///< why it closed
};

/// One message-oriented connection to the room service. Everything is called from the main thread;
/// a transport that needs a thread keeps it to itself and hands events over in poll.
class RoomTransport {
public:
    virtual ~RoomTransport() = default;
    /// Starts connecting to a ws:// or wss:// address; Opened or Closed follows in poll.
    virtual void open(const std::string& url) = 0;
    virtual void send(std::vector<std::uint8_t> message) = 0;
    /// Ends the connection; no Closed event follows.
    virtual void close() = 0;
    /// Moves the events that are due into `out`.
    virtual void poll(std::vector<TransportEvent>& out) = 0;

    /// Test hook: holds every message, both ways, for this many seconds more.
    virtual void setDelay(double seconds) = 0;
    /// Test hook: breaks the connection as a failing network would, with no goodbye to the peer.
    virtual void cut() = 0;
};

/// The WebSocket transport of this platform, for ws:// and wss:// addresses. A wss:// server must
/// show a certificate for its host name that the system's trusted roots vouch for.
std::unique_ptr<RoomTransport> makeWebSocketTransport();
/// The same, trusting these PEM certificates beside the system's roots (a private server's own,
/// or a test's).
std::unique_ptr<RoomTransport> makeTrustingWebSocketTransport(std::string extraRootsPem);

}  // namespace vexa
