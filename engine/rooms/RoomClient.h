#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Value.h"
#include "common/rooms/Frames.h"
#include "engine/rooms/RoomTransport.h"
#include "engine/scene/Type.h"

namespace vexa {

using rooms::Properties;
using rooms::Target;

/// A player of the current room as this client knows it.
struct RoomPlayer {
    std::int32_t actor = 0;
    std::string name;    ///< the platform user id
    std::string userId;  ///< the game id as text
    Properties properties;
    bool isLocal = false;
};

/// One room of the lobby list.
struct RoomInfo {
    std::string name;
    bool open = true;
    int players = 0;
    int maxPlayers = 0;
    Properties properties;  ///< only the lobby-visible keys
};

/// One friend found by a friends lookup.
struct FriendInfo {
    std::string userId;
    std::string room;
};

/// A networked object as the room knows it. The owner simulates it; everyone else holds a copy.
struct RoomView {
    std::int32_t id = 0;
    std::int32_t owner = 0;  ///< the owning actor; objects of the room belong to the master
    std::string templateName;
    glm::vec3 position{0};
    glm::quat rotation{};
    std::uint8_t group = 0;
    Value::List data;  ///< creation data
    bool roomObject = false;
    bool isMine = false;
};

/// Typed observed state: the owner writes values in order and every copy reads them back in the
/// same order. Reading past the end or a value of another type throws, which drops that update.
class ObservedStream {
public:
    ObservedStream() = default;  ///< for writing
    explicit ObservedStream(Value::List values) : values_(std::move(values)), writing_(false) {}

    bool isWriting() const { return writing_; }
    void write(Value value) { values_.push_back(std::move(value)); }
    template <class T>
    T read() {
        if (pos_ >= values_.size()) throw std::out_of_range("observed stream read past its end");
        return values_[pos_++].get<T>();
    }
    bool atEnd() const { return pos_ >= values_.size(); }
    const Value::List& values() const { return values_; }

private:
    Value::List values_;
    std::size_t pos_ = 0;
    bool writing_ = true;
};

/// Receives the room service's callbacks, in step 12 of the frame, and the observed-state hooks.
class RoomListener {
public:
    virtual ~RoomListener() = default;
    virtual void onConnected() {}
    virtual void onAuthenticationFailed(const std::string& /*message*/) {}
    virtual void onConnectionFailed(const std::string& /*reason*/) {}
    virtual void onDisconnected() {}
    virtual void onRoomList() {}
    virtual void onRoomListChanged() {}
    virtual void onFriends() {}
    virtual void onCreatedRoom() {}
    virtual void onJoinedRoom() {}
    virtual void onCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void onJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void onLeftRoom() {}
    virtual void onPlayerJoined(const RoomPlayer& /*player*/) {}
    virtual void onPlayerLeft(const RoomPlayer& /*player*/) {}
    virtual void onMasterSwitched(const RoomPlayer& /*master*/) {}
    /// The keys written, by this client (at once, inside the write) or by another.
    virtual void onRoomPropertiesChanged(const Properties& /*changed*/) {}
    virtual void onOwnershipChanged(const RoomView& /*view*/, std::int32_t /*previousOwner*/) {}

    /// A copy of another player's object is to be made (or remade after a scene load).
    virtual void onViewCreated(const RoomView& /*view*/) {}
    virtual void onViewDestroyed(const RoomView& /*view*/) {}
    virtual void onMessage(const RoomView& /*view*/, const std::string& /*name*/, const Value::List& /*args*/,
                           const MessageInfo& /*info*/) {}
    virtual void onObserved(const RoomView& /*view*/, ObservedStream& /*stream*/,
                            const MessageInfo& /*info*/) {}
    /// The owner's turn to write the view's observed state, four times a second.
    virtual void writeObserved(const RoomView& /*view*/, ObservedStream& /*stream*/) {}
};

/// What a connecting client presents.
struct RoomCredentials {
    std::string version;  ///< the connection version, with the platform letter
    std::int64_t id = 0;
    std::string uid;
    std::string token;
    std::string v;  ///< the version without the platform letter
};

/// Options of a new room.
struct RoomOptions {
    std::uint8_t maxPlayers = 0;  ///< 0: no limit
    Properties properties;
    std::vector<std::string> lobbyKeys;
    bool visible = true;
    bool open = true;
};

// The client's life, as the room service sees it:
//
//   Disconnected ──connect──▶ Connecting ──open──▶ Authenticating ──Welcome──▶ InLobby
//        ▲                        │                     │                       │  ▲
//        └──── failure, cut, disconnect, AuthFailed ────┘                create,│  │Left,
//                                                                         join  ▼  │refused
//                                                                          Joining ─▶ InRoom
//
// Offline mode runs the same service inside the client and is in the lobby at once.
enum class RoomClientState : std::uint8_t {
    Disconnected,
    Connecting,
    Authenticating,
    InLobby,
    Joining,
    InRoom
};

/// The game's side of the room service: connection, lobby, rooms, properties, messages, objects
/// and observed state. Everything is called on the main thread; events reach the listener once
/// per frame from update(), and output leaves once per frame from flush().
class RoomClient {
public:
    using Clock = std::function<double()>;
    using TransportFactory = std::function<std::unique_ptr<RoomTransport>()>;

    RoomClient(Clock clock, TransportFactory transports);
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    void setListener(RoomListener* listener) { listener_ = listener; }
    /// Events from a user id this reports are dropped before they reach the game.
    void setBanCheck(std::function<bool(const std::string& userId)> isBanned) {
        isBanned_ = std::move(isBanned);
    }

    // connection
    void connect(const std::string& url, RoomCredentials credentials);
    void disconnect();
    /// Offline mode runs a one-player service inside the client; turning it on leaves any
    /// connection without a disconnect notice.
    void setOfflineMode(bool offline);
    bool offlineMode() const { return offline_; }
    RoomClientState state() const { return state_; }
    bool isConnected() const;
    bool inLobby() const { return state_ == RoomClientState::InLobby && !offline_; }
    bool inRoom() const { return state_ == RoomClientState::InRoom; }
    bool isMaster() const { return inRoom() && masterActor_ == localActor_; }
    double ping() const { return ping_; }
    int playersOnline() const { return playersOnline_; }
    const std::string& userId() const { return userId_; }
    int sendRate() const { return 10; }
    int observedRate() const { return 4; }
    /// Seconds on the room's clock.
    double roomTime() const;

    // lobby
    const std::vector<RoomInfo>& roomList() const { return roomList_; }
    /// Asks where these users are; ignored while an answer is pending.
    void findFriends(const std::vector<std::string>& userIds);
    const std::vector<FriendInfo>* friends() const { return friendsTime_ ? &friends_ : nullptr; }
    /// Milliseconds since the last friends answer, or nullopt without one.
    std::optional<double> friendsAgeMs() const;

    // rooms
    void createRoom(const std::string& name, const RoomOptions& options, const std::string& password = {});
    void joinRoom(const std::string& name, const std::string& password = {});
    void leaveRoom();
    const std::string& roomName() const { return roomName_; }
    const Properties& roomProperties() const { return roomProps_; }
    /// Merges into the room's properties at once, tells the listener synchronously, and sends.
    void setRoomProperties(const Properties& properties);
    void setRoomFlags(bool open, bool visible, std::uint8_t maxPlayers);
    bool roomOpen() const { return roomOpen_; }
    bool roomVisible() const { return roomVisible_; }
    int roomMaxPlayers() const { return roomMax_; }
    /// The players of the room in joining order; empty outside a room.
    const std::vector<RoomPlayer>& players() const { return players_; }
    const RoomPlayer* player(std::int32_t actor) const;
    const RoomPlayer* master() const { return player(masterActor_); }
    std::int32_t localActor() const { return localActor_; }

    /// The local player's properties: editable at any time, kept across rooms.
    Properties& localProperties() { return localProps_; }
    /// Sends the whole local table to the room (none deletes a key).
    void publishLocalProperties();

    // objects and messages
    /// Creates an object owned by this client (or by the room, from the master client) and
    /// returns its view at once, or nullptr outside a room or at the object limit.
    const RoomView* instantiate(const std::string& templateName, glm::vec3 position, glm::quat rotation,
                                std::uint8_t group = 0, Value::List data = {}, bool roomObject = false);
    /// Removes an object of this client (or any, on the master client); an own object's copies
    /// get its observed state once more, just before the removal.
    void destroy(std::int32_t viewId);
    void destroyPlayerObjects(std::int32_t actor);
    void removeBufferedMessages(std::int32_t viewId);
    void removePlayerBufferedMessages(std::int32_t actor);
    /// Sends a message by name on a view. A copy addressed to this client runs inside the call.
    void sendMessage(std::int32_t viewId, const std::string& name, Target target, Value::List args = {},
                     std::int32_t targetActor = 0);
    const RoomView* view(std::int32_t viewId) const;
    /// Ids of the views this client knows, in id order.
    std::vector<std::int32_t> viewIds() const;
    /// Live objects this client may own; the server tells its own limit on connecting.
    void setObjectLimit(int limit) { objectLimit_ = limit; }

    // frame
    /// Step 12: reads the transport and delivers events until the queue is empty or paused.
    void update();
    /// Step 14: writes observed state when due, pings, and sends what was gathered.
    void flush();
    /// Pausing stops delivery before the next event; leaving or disconnecting clears it.
    void setQueuePaused(bool paused);
    bool queuePaused() const { return paused_; }
    /// A scene load destroyed this copy locally; while it is live in the room it is remade when
    /// the queue runs.
    void forgetCopy(std::int32_t viewId);

    /// Test hooks: the delay holds every message, both ways, on this connection and on later ones.
    void setTransportDelay(double seconds);
    void cutConnection();

private:
    struct Event;
    struct ViewState;
    class LocalService;

    void send(const rooms::Frame& frame);
    void sendOutgoing();
    void receive(const std::vector<std::uint8_t>& message);
    void apply(const rooms::Frame& frame);
    void applyJoined(const rooms::Frame& frame);
    void applyRoomList(const Value::List& entries, bool replace);
    void deliver(Event& event);
    void lostConnection(const std::string& reason, bool notify);
    void clearRoom();
    void pumpTransport();
    void writeObserved();
    void writeObserved(const ViewState& state);
    bool banned(std::int32_t actor) const;
    std::int32_t nextViewId(bool roomObject);
    void queue(Event event);

    Clock clock_;
    TransportFactory transports_;
    RoomListener* listener_ = nullptr;
    std::function<bool(const std::string&)> isBanned_;
    std::unique_ptr<RoomTransport> transport_;
    double transportDelay_ = 0;
    std::unique_ptr<LocalService> local_;
    RoomCredentials credentials_;
    RoomClientState state_ = RoomClientState::Disconnected;
    bool offline_ = false;
    bool everOpened_ = false;
    std::vector<std::vector<std::uint8_t>> outgoing_;
    std::deque<Event> events_;
    bool paused_ = false;
    bool dispatching_ = false;

    std::string userId_;
    int playersOnline_ = 0;
    double ping_ = 0;
    double lastPing_ = -1e9;
    double lastObserved_ = -1e9;
    double clockOffset_ = 0;

    std::vector<RoomInfo> roomList_;
    std::vector<FriendInfo> friends_;
    std::optional<double> friendsTime_;
    bool friendsPending_ = false;

    std::string roomName_;
    Properties roomProps_;
    bool roomOpen_ = true, roomVisible_ = true;
    int roomMax_ = 0;
    std::vector<RoomPlayer> players_;
    std::int32_t localActor_ = 0;
    std::int32_t masterActor_ = 0;
    Properties localProps_;
    std::map<std::int32_t, std::unique_ptr<ViewState>> views_;
    std::int32_t nextOwnView_ = 1, nextRoomView_ = rooms::kFirstRoomViewId;
    int objectLimit_ = 4096;
};

}  // namespace vexa
