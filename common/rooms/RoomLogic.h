#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/rooms/Frames.h"

namespace vexa::rooms {

/// Which connection a frame came from; the owner of the logic hands these out.
using ClientId = std::uint64_t;

/// Bounds the room logic enforces. A client that goes over one is dropped as if it had left.
struct RoomLimits {
    int bufferedPerPlayer = 256;       ///< buffered messages one player may keep in a room
    int objectsPerPlayer = 4096;       ///< live objects one player (or the room) may own
    double roomClockLimit = 1 << 20;   ///< seconds; a room whose clock reaches it is closed
    double lobbyUpdateInterval = 0.5;  ///< seconds between two room-list change notices
    double helloTimeout = 10;          ///< seconds a new connection has to present itself
};

/// What a connecting client presents.
struct HelloInfo {
    std::string version;  ///< the client's version; a trailing "m" is ignored for the lobby
    std::int64_t id = 0;  ///< game id, which becomes the user id
    std::string uid;      ///< platform user id, which becomes the player name
    std::string token;
    std::string v;  ///< the version without the platform letter
};

/// Where the room logic's output goes: frames to clients, dropped clients and token checks.
class RoomOutput {
public:
    virtual ~RoomOutput() = default;
    virtual void send(ClientId client, const Frame& frame) = 0;
    /// One frame to several clients; an output that encodes frames may encode it once for all.
    virtual void sendToEach(std::span<const ClientId> clients, const Frame& frame) {
        for (ClientId client : clients) send(client, frame);
    }
    /// The client is already gone from the logic; close its connection.
    virtual void drop(ClientId client, std::string_view why) = 0;
    /// Verify the credentials and answer with RoomLogic::authenticated, now or later.
    virtual void checkHello(ClientId client, const HelloInfo& hello) = 0;
};

// A connection's life:
//
//   open ──Hello──▶ Checking ──token good──▶ Lobby ◀────── LeaveRoom, room closed
//                      │                      │  ▲  │
//                      │ token bad            │  │  └─ CreateRoom, JoinRoom ──▶ InRoom
//                      ▼                      │  └─ refused ─┘
//                    (dropped after AuthFailed)
//
// Any state ends in a drop on a malformed frame, a frame not allowed in that state, a limit
// passed, or a silent connection. A drop leaves the room as a leave does. Room frames that reach
// the lobby are the exception: they crossed a leave or the room's close, and are ignored.
enum class ConnectionState : std::uint8_t { AwaitingHello, Checking, Lobby, InRoom };

/// The rooms of one server, without sockets: lobby and room list, rooms and their players,
/// properties, objects, messages and observed state, the master client and the limits. The
/// relay feeds it decoded frames; the client's offline mode runs one inside the client.
/// Time comes in as seconds since the server started.
class RoomLogic {
public:
    enum class Verdict { Keep, Drop };

    explicit RoomLogic(RoomOutput& output, RoomLimits limits = {});
    ~RoomLogic();
    RoomLogic(const RoomLogic&) = delete;
    RoomLogic& operator=(const RoomLogic&) = delete;

    /// A new connection, waiting for its Hello.
    void open(ClientId client, double now);
    /// The answer to RoomOutput::checkHello. A client gone meanwhile is ignored.
    void authenticated(ClientId client, bool ok, double now);
    /// Handles one frame. Drop means the client is already removed and must be closed.
    Verdict handle(ClientId client, const Frame& frame, double now);
    /// The connection is gone; the client leaves its room.
    void close(ClientId client, double now);
    /// Sends room-list changes when due, closes rooms whose clock ran out and drops clients
    /// that never presented themselves.
    void tick(double now);

    int playersOnline() const;
    std::size_t roomCount() const;
    bool knows(ClientId client) const;

    struct Room;
    struct Client;

private:
    using Handler = Verdict (RoomLogic::*)(Client&, const Frame&, double);
    struct Rule {
        FrameKind kind;
        ConnectionState state;
        Handler handler;
    };
    static const Rule kRules[];

    Verdict onHello(Client& c, const Frame& f, double now);
    Verdict onCreateRoom(Client& c, const Frame& f, double now);
    Verdict onJoinRoom(Client& c, const Frame& f, double now);
    Verdict onLeaveRoom(Client& c, const Frame& f, double now);
    Verdict onSetRoomProps(Client& c, const Frame& f, double now);
    Verdict onSetRoomFlags(Client& c, const Frame& f, double now);
    Verdict onSetPlayerProps(Client& c, const Frame& f, double now);
    Verdict onInstantiate(Client& c, const Frame& f, double now);
    Verdict onDestroy(Client& c, const Frame& f, double now);
    Verdict onDestroyPlayer(Client& c, const Frame& f, double now);
    Verdict onRemoveBuffered(Client& c, const Frame& f, double now);
    Verdict onRemovePlayerBuffered(Client& c, const Frame& f, double now);
    Verdict onMessage(Client& c, const Frame& f, double now);
    Verdict onObserve(Client& c, const Frame& f, double now);
    Verdict onFindFriends(Client& c, const Frame& f, double now);
    Verdict onPing(Client& c, const Frame& f, double now);

    void enterLobby(Client& c);
    void enterRoom(Client& c, Room& room, bool created, const Properties& playerProps, double now);
    void leaveRoom(Client& c, double now);
    void closeRoom(Room& room, double now);
    void destroyView(Room& room, std::int32_t viewId, ClientId except);
    void sendToRoom(const Room& room, const Frame& frame, ClientId except);
    std::vector<ClientId> recipients_;  ///< sendToRoom's list, kept to spare an allocation a frame
    void drop(ClientId client, std::string_view why, double now);
    Value roomEntry(const Room& room, bool removed) const;
    std::map<std::string, Room>& lobbyOf(const Client& c);

    RoomOutput& output_;
    RoomLimits limits_;
    std::unordered_map<ClientId, std::unique_ptr<Client>> clients_;
    /// Rooms by lobby (the version without its platform letter), then by name.
    std::map<std::string, std::map<std::string, Room>> lobbies_;
    double lastLobbyUpdate_ = 0;
};

/// The lobby a client version belongs to: every edition of one version meets in it.
std::string lobbyOfVersion(std::string_view version);
/// Clan-war rooms keep the public clan pair in "pw" instead of a password.
bool isClanWarRoom(std::string_view roomName);
/// What lobby clients see in "pw" of a room that has a password.
inline constexpr std::string_view kPasswordMarker = "*";

}  // namespace vexa::rooms
