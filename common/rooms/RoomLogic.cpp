/*
 * Runs the rooms on the server: it turns one client's frame at a time into changes of in-memory
 * state and into frames for others, sent through output_. A client enters by open(), says hello,
 * waits in Checking until authenticated() brings the verdict, and then moves between lobby and
 * room. handle() picks the handler from kRules by frame kind and client state, so handlers for
 * room frames rely on c.room being set. Clients point straight at rooms stored in lobbies_, which
 * is why a room is erased only once it has no players. Time comes in as `now`, in seconds, and
 * tick() does the work that depends on it.
 */
#include "common/rooms/RoomLogic.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace vexa::rooms {

namespace {

constexpr double kSecondsPerDay = 86400;

}  // namespace

// One connection. `room`, `actor` and the InRoom state change together in enterRoom and leaveRoom,
// so `room` is set exactly while the state is InRoom.
struct RoomLogic::Client {
    ClientId id = 0;
    ConnectionState state = ConnectionState::AwaitingHello;
    double openedAt = 0;
    std::string lobby;
    std::string name;    // platform user id
    std::string userId;  // game id as text
    // Points into the lobby's map, whose nodes do not move when other rooms come or go.
    Room* room = nullptr;
    std::int32_t actor = 0;
};

// A room and what a joiner must be told of it. When the last player leaves, it stays in the map
// until the next list update reports it removed; meanwhile create, join and the lobby list treat
// it as absent.
struct RoomLogic::Room {
    struct Player {
        std::int32_t actor = 0;
        ClientId client = 0;
        std::string name;
        std::string userId;
        Properties props;
    };
    struct View {
        std::int32_t id = 0;
        std::int32_t owner = 0;  // 0 for an object of the room, which the master holds
        // Drawn from nextSeq like Buffered::seq, so that objects and messages can be sorted into
        // one sequence.
        std::uint64_t seq = 0;
        Frame created;  // the Instantiated frame, replayed to joiners
    };
    struct Buffered {
        std::uint64_t seq = 0;
        std::int32_t sender = 0;
        std::int32_t view = 0;
        // The MessageArrived frame as first sent, with its original clock value.
        Frame frame;
    };

    std::string name;
    std::string lobby;
    std::string password;
    std::uint8_t maxPlayers = 0;  // 0: no limit
    bool open = true;
    bool visible = true;
    Properties props;
    // Names of the properties that are copied into the lobby's room list.
    std::vector<std::string> lobbyKeys;
    std::vector<Player> players;  // in joining order, so the front is the longest present
    std::int32_t master = 0;
    // Numbers are not reused within a room, so a newcomer cannot inherit the view ids of someone
    // who left.
    std::int32_t nextActor = 1;
    // Start of the day in which the room was created, in the seconds of `now`.
    double dayOffset = 0;
    std::map<std::int32_t, View> views;
    std::vector<Buffered> buffered;
    std::uint64_t nextSeq = 1;
    // True from the start, so that the next list update announces a new room.
    bool listChanged = true;

    // Seconds since the start of the creation day. It runs on past 86400 at midnight rather than
    // wrapping, which lets tick() compare it with a limit.
    double clock(double now) const { return now - dayOffset; }
    // Null when the actor is not inside. The pointer goes into a vector, so it must not be kept
    // across a join or a leave.
    Player* player(std::int32_t actor) {
        for (auto& p : players)
            if (p.actor == actor) return &p;
        return nullptr;
    }
    // Resolves owner 0 at the moment of asking, so the room's objects pass to a new master without
    // any view being rewritten.
    std::int32_t ownerOf(const View& v) const { return v.owner == 0 ? master : v.owner; }
    // Compares the stored owner, not ownerOf: 0 counts the room's objects, and the master's own
    // count leaves them out.
    int objectsOf(std::int32_t owner) const {
        int n = 0;
        for (const auto& [id, v] : views) n += v.owner == owner ? 1 : 0;
        return n;
    }
    int bufferedOf(std::int32_t sender) const {
        int n = 0;
        for (const auto& b : buffered) n += b.sender == sender ? 1 : 0;
        return n;
    }
};

// Which frames each state accepts and who handles them. Anything else is a protocol fault
// and costs the client its connection.
const RoomLogic::Rule RoomLogic::kRules[] = {
    {FrameKind::Hello, ConnectionState::AwaitingHello, &RoomLogic::onHello},
    {FrameKind::CreateRoom, ConnectionState::Lobby, &RoomLogic::onCreateRoom},
    {FrameKind::JoinRoom, ConnectionState::Lobby, &RoomLogic::onJoinRoom},
    {FrameKind::FindFriends, ConnectionState::Lobby, &RoomLogic::onFindFriends},
    {FrameKind::FindFriends, ConnectionState::InRoom, &RoomLogic::onFindFriends},
    {FrameKind::SetPlayerProps, ConnectionState::Lobby, &RoomLogic::onSetPlayerProps},
    {FrameKind::SetPlayerProps, ConnectionState::InRoom, &RoomLogic::onSetPlayerProps},
    {FrameKind::Ping, ConnectionState::Lobby, &RoomLogic::onPing},
    {FrameKind::Ping, ConnectionState::InRoom, &RoomLogic::onPing},
    {FrameKind::LeaveRoom, ConnectionState::Lobby, &RoomLogic::onLeaveRoom},
    {FrameKind::LeaveRoom, ConnectionState::InRoom, &RoomLogic::onLeaveRoom},
    {FrameKind::SetRoomProps, ConnectionState::InRoom, &RoomLogic::onSetRoomProps},
    {FrameKind::SetRoomFlags, ConnectionState::InRoom, &RoomLogic::onSetRoomFlags},
    {FrameKind::Instantiate, ConnectionState::InRoom, &RoomLogic::onInstantiate},
    {FrameKind::Destroy, ConnectionState::InRoom, &RoomLogic::onDestroy},
    {FrameKind::DestroyPlayer, ConnectionState::InRoom, &RoomLogic::onDestroyPlayer},
    {FrameKind::RemoveBuffered, ConnectionState::InRoom, &RoomLogic::onRemoveBuffered},
    {FrameKind::RemovePlayerBuffered, ConnectionState::InRoom, &RoomLogic::onRemovePlayerBuffered},
    {FrameKind::Message, ConnectionState::InRoom, &RoomLogic::onMessage},
    {FrameKind::Observe, ConnectionState::InRoom, &RoomLogic::onObserve},
};

// Drops one trailing 'm', so that "1.5m" and "1.5" meet in the same lobby.
std::string lobbyOfVersion(std::string_view version) {
    if (!version.empty() && version.back() == 'm') version.remove_suffix(1);
    return std::string(version);
}

// The leading '9' decides how "pw" is treated: such a room keeps the value its clients send and
// gets no server-side password.
bool isClanWarRoom(std::string_view roomName) { return !roomName.empty() && roomName.front() == '9'; }

RoomLogic::RoomLogic(RoomOutput& output, RoomLimits limits) : output_(output), limits_(limits) {}
// Defined here, where Client and Room are complete types, as destroying the owned clients
// requires.
RoomLogic::~RoomLogic() = default;

// Clients that have not been authenticated yet are left out.
int RoomLogic::playersOnline() const {
    int n = 0;
    for (const auto& [id, c] : clients_)
        n += c->state == ConnectionState::Lobby || c->state == ConnectionState::InRoom ? 1 : 0;
    return n;
}

// Includes emptied rooms that the next list update has yet to erase.
std::size_t RoomLogic::roomCount() const {
    std::size_t n = 0;
    for (const auto& [lobby, rooms] : lobbies_) n += rooms.size();
    return n;
}

bool RoomLogic::knows(ClientId client) const { return clients_.count(client) != 0; }

void RoomLogic::open(ClientId client, double now) {
    auto c = std::make_unique<Client>();
    c->id = client;
    c->openedAt = now;
    clients_[client] = std::move(c);
}

// Runs the first rule that matches both kind and state. A Drop verdict means the client is no
// longer known here, either because drop() has already removed it or because it was unknown from
// the start; in the latter case the output is not told.
RoomLogic::Verdict RoomLogic::handle(ClientId client, const Frame& frame, double now) {
    auto it = clients_.find(client);
    if (it == clients_.end()) return Verdict::Drop;
    Client& c = *it->second;
    for (const auto& rule : kRules) {
        if (rule.kind != frame.kind || rule.state != c.state) continue;
        Verdict verdict;
        try {
            verdict = (this->*rule.handler)(c, frame, now);
        } catch (const WireError& e) {
            // A handler throws WireError for malformed content. drop() destroys the record behind
            // `c`, so nothing may use `c` after this.
            drop(client, e.what(), now);
            return Verdict::Drop;
        }
        if (verdict == Verdict::Drop) drop(client, "over a limit", now);
        return verdict;
    }
    // A room frame from the lobby was sent before the client heard that it left: after its own
    // leave, or while the server closed the room. Without a room it does nothing.
    if (c.state == ConnectionState::Lobby) {
        // An Observe that arrives in the lobby is ignored, for example, while a second Hello has
        // no InRoom rule and falls through to the drop below.
        for (const auto& rule : kRules)
            if (rule.kind == frame.kind && rule.state == ConnectionState::InRoom) return Verdict::Keep;
    }
    drop(client, fmt::format("{} not allowed now", frameName(frame.kind)), now);
    return Verdict::Drop;
}

// Leaves the room before erasing the record, because leaveRoom needs the client and the other
// players must hear of it. Closing an unknown id does nothing.
void RoomLogic::close(ClientId client, double now) {
    auto it = clients_.find(client);
    if (it == clients_.end()) return;
    if (it->second->room) leaveRoom(*it->second, now);
    clients_.erase(it);
}

// Closes first, so that the client is already forgotten here when the output hears of the drop.
void RoomLogic::drop(ClientId client, std::string_view why, double now) {
    close(client, now);
    output_.drop(client, why);
}

// Drops clients that stay silent and empties rooms whose clock has run out on every call; the room
// list goes out no more often than lobbyUpdateInterval allows.
void RoomLogic::tick(double now) {
    // Ids are gathered first because drop() erases from clients_, which would break the loop over
    // it.
    std::vector<ClientId> silent;
    for (const auto& [id, c] : clients_)
        if (c->state == ConnectionState::AwaitingHello && now - c->openedAt > limits_.helloTimeout)
            silent.push_back(id);
    for (auto id : silent) drop(id, "no hello", now);

    // The pointers hold while rooms are closed one after another, since closeRoom empties a room
    // but leaves it in its map.
    std::vector<Room*> expired;
    for (auto& [lobby, rooms] : lobbies_)
        for (auto& [name, room] : rooms)
            if (room.clock(now) >= limits_.roomClockLimit) expired.push_back(&room);
    for (auto* room : expired) closeRoom(*room, now);

    if (now - lastLobbyUpdate_ < limits_.lobbyUpdateInterval) return;
    // Changes are gathered between updates: a room altered five times in one interval is sent
    // once, with its latest values.
    lastLobbyUpdate_ = now;
    for (auto& [lobby, rooms] : lobbies_) {
        Value::List changed;
        for (auto it = rooms.begin(); it != rooms.end();) {
            Room& room = it->second;
            bool gone = room.players.empty();
            if (room.listChanged || gone) {
                // A hidden room is reported as removed too, yet it stays in the map and can still
                // be joined by name. The entry is built before the erase below destroys the room.
                changed.push_back(roomEntry(room, gone || !room.visible));
                room.listChanged = false;
            }
            it = gone ? rooms.erase(it) : std::next(it);
        }
        if (changed.empty()) continue;
        Frame frame = makeFrame(FrameKind::RoomListChanged, {Value(std::move(changed))});
        // Clients inside a room are passed over; enterLobby gives them the full list when they
        // come back.
        for (const auto& [id, c] : clients_)
            if (c->state == ConnectionState::Lobby && c->lobby == lobby) output_.send(id, frame);
    }
}

// Builds one list entry. A lobby key without a matching property is left out: with keys "map" and
// "mode" and only "map" set, the entry carries "map" alone.
Value RoomLogic::roomEntry(const Room& room, bool removed) const {
    Properties visible;
    for (const auto& key : room.lobbyKeys)
        if (const auto* v = findProperty(room.props, key)) visible.emplace_back(key, *v);
    return Value(Value::List{Value(room.name), Value(room.open), Value(std::int32_t(room.players.size())),
                             Value(room.maxPlayers), Value(propertiesToList(visible)), Value(removed)});
}

// Creates an empty lobby the first time a version is seen.
std::map<std::string, RoomLogic::Room>& RoomLogic::lobbyOf(const Client& c) { return lobbies_[c.lobby]; }

// Sends the whole list of visible, occupied rooms. Callers send Welcome or Left beforehand, so the
// list comes after the news that explains it. listChanged is left as it is, so the next update may
// repeat an entry.
void RoomLogic::enterLobby(Client& c) {
    c.state = ConnectionState::Lobby;
    Value::List list;
    for (const auto& [name, room] : lobbyOf(c))
        if (room.visible && !room.players.empty()) list.push_back(roomEntry(room, false));
    output_.send(c.id, makeFrame(FrameKind::RoomList, {Value(std::move(list))}));
}

void RoomLogic::sendToRoom(const Room& room, const Frame& frame, ClientId except) {
    // The output may call back into the logic (a drop, say), so the list is taken first.
    std::vector<ClientId> recipients = std::exchange(recipients_, {});
    // The vector taken over still holds the ids of the previous call; clearing them keeps its
    // storage for reuse. A nested call finds recipients_ empty and so cannot overwrite this list.
    recipients.clear();
    for (const auto& p : room.players)
        if (p.client != except) recipients.push_back(p.client);
    if (!recipients.empty()) output_.sendToEach(recipients, frame);
    recipients_ = std::move(recipients);
}

// --- handlers -------------------------------------------------------------------------------

RoomLogic::Verdict RoomLogic::onHello(Client& c, const Frame& f, double) {
    HelloInfo hello{f.at<std::string>(0), f.at<std::int64_t>(1), f.at<std::string>(2), f.at<std::string>(3),
                    f.at<std::string>(4)};
    // Set, like the fields below, before checkHello, so that an answer given during that call
    // finds the client ready. No rule lists Checking, so a frame sent before the answer costs the
    // connection.
    c.state = ConnectionState::Checking;
    c.lobby = lobbyOfVersion(hello.version);
    c.name = hello.uid;
    c.userId = std::to_string(hello.id);
    output_.checkHello(c.id, hello);
    return Verdict::Keep;
}

// Takes the answer to checkHello. An answer for a client that has closed meanwhile, or that is no
// longer in Checking, is ignored.
void RoomLogic::authenticated(ClientId client, bool ok, double now) {
    auto it = clients_.find(client);
    if (it == clients_.end() || it->second->state != ConnectionState::Checking) return;
    if (!ok) {
        // Must precede the drop, after which the client is gone.
        output_.send(client, makeFrame(FrameKind::AuthFailed, {Value("the credentials were refused")}));
        drop(client, "bad token", now);
        return;
    }
    Client& c = *it->second;
    // The count is taken while this client is still in Checking, so it leaves the client out: the
    // first one to arrive reads 0.
    output_.send(client, makeFrame(FrameKind::Welcome, {Value(c.userId), Value(std::int32_t(playersOnline())),
                                                        Value(std::int32_t(limits_.objectsPerPlayer))}));
    enterLobby(c);
}

// Creates the room and puts the sender in as its master. All lists are parsed before any room is
// touched, so a malformed one throws without leaving a half-built room behind.
RoomLogic::Verdict RoomLogic::onCreateRoom(Client& c, const Frame& f, double now) {
    const auto& name = f.at<std::string>(0);
    Properties props = propertiesFromList(f.at<Value::List>(2));
    std::vector<std::string> lobbyKeys;
    for (const auto& key : f.at<Value::List>(3)) {
        const auto* text = key.tryGet<std::string>();
        if (!text) throw WireError("lobby key is not a text");
        lobbyKeys.push_back(*text);
    }
    Properties playerProps = propertiesFromList(f.at<Value::List>(7));
    // A refusal is an ordinary answer: the client stays connected and in the lobby.
    auto refuse = [&](RefusalCode code, const char* why) {
        output_.send(c.id, makeFrame(FrameKind::CreateFailed, {Value(std::int32_t(code)), Value(why)}));
        return Verdict::Keep;
    };
    auto& rooms = lobbyOf(c);
    if (name.empty()) return refuse(RefusalCode::BadRequest, "a room needs a name");
    auto existing = rooms.find(name);
    if (existing != rooms.end() && !existing->second.players.empty())
        return refuse(RefusalCode::NameTaken, "a room of that name exists");
    // An emptied room may still be waiting for the list update. Erasing it gives the new one fresh
    // properties, password and actor numbers.
    if (existing != rooms.end()) rooms.erase(existing);

    Room& room = rooms[name];
    room.name = name;
    room.lobby = c.lobby;
    room.maxPlayers = f.at<std::uint8_t>(1);
    room.visible = f.at<bool>(5);
    room.open = f.at<bool>(6);
    room.lobbyKeys = std::move(lobbyKeys);
    // With now = 200000, floor(200000 / 86400) is 2, the offset is 172800 and the room's clock
    // starts at 27200.
    room.dayOffset = std::floor(now / kSecondsPerDay) * kSecondsPerDay;
    // Only the server knows the password; "pw" carries a marker, or the clan pair of a clan war.
    Properties clean;
    for (auto& [key, value] : props)
        if (key != "pw" || isClanWarRoom(name)) clean.emplace_back(key, std::move(value));
    mergeProperties(room.props, clean);
    if (!isClanWarRoom(name)) {
        room.password = f.at<std::string>(4);
        // Can be appended directly, without a merge, because the filter above has removed any "pw"
        // the client sent.
        if (!room.password.empty()) room.props.emplace_back("pw", Value(std::string(kPasswordMarker)));
    }
    enterRoom(c, room, true, playerProps, now);
    return Verdict::Keep;
}

// Checks run in a fixed order and the first that fails is the reason sent back; a full room with a
// wrong password answers RoomFull.
RoomLogic::Verdict RoomLogic::onJoinRoom(Client& c, const Frame& f, double now) {
    const auto& name = f.at<std::string>(0);
    const auto& password = f.at<std::string>(1);
    Properties playerProps = propertiesFromList(f.at<Value::List>(2));
    auto refuse = [&](RefusalCode code, const char* why) {
        output_.send(c.id, makeFrame(FrameKind::JoinFailed, {Value(std::int32_t(code)), Value(why)}));
        return Verdict::Keep;
    };
    auto& rooms = lobbyOf(c);
    auto it = rooms.find(name);
    if (it == rooms.end() || it->second.players.empty())
        return refuse(RefusalCode::NoSuchRoom, "no such room");
    Room& room = it->second;
    if (!room.open) return refuse(RefusalCode::RoomClosed, "the room is closed");
    // Uses >= because SetRoomFlags can lower the maximum below the number already inside; joining
    // then waits until enough have left.
    if (room.maxPlayers != 0 && room.players.size() >= room.maxPlayers)
        return refuse(RefusalCode::RoomFull, "the room is full");
    // nextActor is the number the newcomer would get. Actor 21000 is still admitted: its highest
    // id, 2100099999, fits in 32 bits.
    if (room.nextActor > kMaxActor)
        return refuse(RefusalCode::RoomFull, "the room has seen too many players");
    for (const auto& p : room.players)
        if (p.userId == c.userId) return refuse(RefusalCode::AlreadyInside, "this user is already inside");
    if (!room.password.empty() && password != room.password)
        return refuse(RefusalCode::WrongPassword, "wrong password");
    enterRoom(c, room, false, playerProps, now);
    return Verdict::Keep;
}

// Shared end of create and join; the caller has made all the checks. The newcomer gets Joined,
// then the replay of objects and messages, and only then do the others hear of the arrival.
void RoomLogic::enterRoom(Client& c, Room& room, bool created, const Properties& playerProps, double now) {
    // Kept apart from room.players until the end, so the loop below sees just the others and the
    // newcomer is added to the list once.
    Room::Player me;
    me.actor = room.nextActor++;
    me.client = c.id;
    me.name = c.name;
    me.userId = c.userId;
    mergeProperties(me.props, playerProps);
    // Must come before Joined is built, which carries the master's number.
    if (created) room.master = me.actor;
    c.state = ConnectionState::InRoom;
    c.room = &room;
    c.actor = me.actor;
    room.listChanged = true;

    Value::List players;
    for (const auto& p : room.players)
        players.emplace_back(
            Value::List{Value(p.actor), Value(p.name), Value(p.userId), Value(propertiesToList(p.props))});
    players.emplace_back(
        Value::List{Value(me.actor), Value(me.name), Value(me.userId), Value(propertiesToList(me.props))});
    output_.send(c.id,
                 makeFrame(FrameKind::Joined,
                           {Value(room.name), Value(me.actor), Value(room.master), Value(std::move(players)),
                            Value(propertiesToList(room.props)), Value(room.clock(now)), Value(room.open),
                            Value(room.visible), Value(room.maxPlayers), Value(created)}));

    // Live objects and buffered messages, merged back into the order they first happened in.
    std::vector<std::pair<std::uint64_t, const Frame*>> replay;
    // These are pointers into the room, not copies, so views and buffered messages must stay
    // unchanged until the replay is sent.
    for (const auto& [id, v] : room.views) replay.emplace_back(v.seq, &v.created);
    for (const auto& b : room.buffered) replay.emplace_back(b.seq, &b.frame);
    // The map yields views by id, not by age. Since a message is accepted only for an existing
    // view, its number is higher than the view's, and sorting puts each object ahead of its
    // messages: object 1, message 2, object 3.
    std::sort(replay.begin(), replay.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [seq, frame] : replay) output_.send(c.id, *frame);

    Frame joined = makeFrame(FrameKind::PlayerJoined, {Value(me.actor), Value(me.name), Value(me.userId),
                                                       Value(propertiesToList(me.props))});
    sendToRoom(room, joined, c.id);
    // Last, because the move empties `me`, whose fields the frames above still needed.
    room.players.push_back(std::move(me));
}

// Also accepted in the lobby, for instance when the server closed the room just before; the client
// then simply gets Left and a new list.
RoomLogic::Verdict RoomLogic::onLeaveRoom(Client& c, const Frame&, double now) {
    if (c.room) leaveRoom(c, now);
    output_.send(c.id, makeFrame(FrameKind::Left, {}));
    enterLobby(c);
    return Verdict::Keep;
}

// Takes the client out of its room, which must not be null, and tells those who remain. It sends
// the leaver nothing: Left and the list are up to the caller.
void RoomLogic::leaveRoom(Client& c, double now) {
    Room& room = *c.room;
    // Copied because c.actor is reset just below, while the clean-up still needs the number.
    std::int32_t actor = c.actor;
    c.room = nullptr;
    c.actor = 0;
    c.state = ConnectionState::Lobby;
    // Done before the frames go out, so that the leaver is no recipient and front() below is
    // someone still present.
    room.players.erase(std::remove_if(room.players.begin(), room.players.end(),
                                      [&](const Room::Player& p) { return p.actor == actor; }),
                       room.players.end());
    room.listChanged = true;
    std::vector<std::int32_t> mine;
    // Tests the stored owner, so the room's own objects outlive a departing master.
    for (const auto& [id, v] : room.views)
        if (v.owner == actor) mine.push_back(id);
    for (auto id : mine) destroyView(room, id, c.id);
    // Messages on the leaver's own views went with those views; this removes the ones it sent on
    // other players' views.
    std::erase_if(room.buffered, [&](const Room::Buffered& b) { return b.sender == actor; });
    if (room.players.empty()) {
        room.views.clear();
        room.buffered.clear();
        return;
    }
    sendToRoom(room, makeFrame(FrameKind::PlayerLeft, {Value(actor)}), c.id);
    if (room.master == actor) {
        // The longest present takes over: if actors 1, 2 and 3 are inside and master 1 leaves, 2
        // becomes master.
        room.master = room.players.front().actor;
        sendToRoom(room, makeFrame(FrameKind::MasterSwitched, {Value(room.master)}), c.id);
    }
    (void)now;
}

// Sends everyone back to the lobby without disconnecting them. The ids are copied first, as each
// leaveRoom shrinks the player list. Those who leave early may still see the room in their list
// until an update marks it removed.
void RoomLogic::closeRoom(Room& room, double now) {
    std::vector<ClientId> inside;
    for (const auto& p : room.players) inside.push_back(p.client);
    for (auto id : inside) {
        auto& c = *clients_.at(id);
        leaveRoom(c, now);
        output_.send(id, makeFrame(FrameKind::Left, {}));
        enterLobby(c);
    }
}

// Removes an object together with its buffered messages, which would otherwise be replayed for a
// view that no longer exists. viewId is taken by value because onDestroy passes the key of the
// very entry erased here.
void RoomLogic::destroyView(Room& room, std::int32_t viewId, ClientId except) {
    room.views.erase(viewId);
    std::erase_if(room.buffered, [&](const Room::Buffered& b) { return b.view == viewId; });
    sendToRoom(room, makeFrame(FrameKind::Destroyed, {Value(viewId)}), except);
}

// Open to every player, not just the master. "pw" is filtered out before both the merge and the
// broadcast, except in a clan war room.
RoomLogic::Verdict RoomLogic::onSetRoomProps(Client& c, const Frame& f, double) {
    Room& room = *c.room;
    Properties sent;
    for (auto& [key, value] : propertiesFromList(f.at<Value::List>(0)))
        if (key != "pw" || isClanWarRoom(room.name)) sent.emplace_back(key, value);
    mergeProperties(room.props, sent);
    // Only properties shown in the lobby call for a list update.
    for (const auto& [key, value] : sent)
        if (std::find(room.lobbyKeys.begin(), room.lobbyKeys.end(), key) != room.lobbyKeys.end())
            room.listChanged = true;
    sendToRoom(room,
               makeFrame(FrameKind::RoomPropsChanged,
                         {Value(c.actor), Value(propertiesToList(sent)), Value(room.open),
                          Value(room.visible), Value(room.maxPlayers)}),
               c.id);
    return Verdict::Keep;
}

// Sets all three flags at once, for any player. Lowering the maximum removes nobody. The broadcast
// shares its kind with property changes, hence the empty list.
RoomLogic::Verdict RoomLogic::onSetRoomFlags(Client& c, const Frame& f, double) {
    Room& room = *c.room;
    room.open = f.at<bool>(0);
    room.visible = f.at<bool>(1);
    room.maxPlayers = f.at<std::uint8_t>(2);
    room.listChanged = true;
    sendToRoom(room,
               makeFrame(FrameKind::RoomPropsChanged, {Value(c.actor), Value(Value::List{}), Value(room.open),
                                                       Value(room.visible), Value(room.maxPlayers)}),
               c.id);
    return Verdict::Keep;
}

RoomLogic::Verdict RoomLogic::onSetPlayerProps(Client& c, const Frame& f, double) {
    // Parsed before the room check, so a malformed list costs the connection in the lobby as well.
    Properties changes = propertiesFromList(f.at<Value::List>(0));
    if (!c.room) return Verdict::Keep;  // kept by the client and sent with its next join
    // Cannot be null here: the player entry exists as long as c.room is set.
    auto* me = c.room->player(c.actor);
    mergeProperties(me->props, changes);
    sendToRoom(*c.room, makeFrame(FrameKind::PlayerPropsChanged, {Value(c.actor), f.fields.at(0)}), c.id);
    return Verdict::Keep;
}

// Registers a new object and announces it. Requests that break the id or master rules are ignored,
// while exceeding the object limit costs the connection.
RoomLogic::Verdict RoomLogic::onInstantiate(Client& c, const Frame& f, double now) {
    Room& room = *c.room;
    std::int32_t id = f.at<std::int32_t>(0);
    bool roomObject = f.at<bool>(6);
    std::int32_t rangeOwner = roomObject ? 0 : c.actor;
    // Actor 3 may use 300001 but not 300000, whose remainder is 0. For a room object 2 is the
    // first valid id; -1 gives quotient 0 but remainder -1, so it fails too.
    bool inRange =
        id / kViewIdsPerActor == rangeOwner && id % kViewIdsPerActor >= (roomObject ? kFirstRoomViewId : 1);
    // A forged id, a taken id or a room object from anyone but the master is ignored.
    if (!inRange || room.views.count(id) || (roomObject && c.actor != room.master)) return Verdict::Keep;
    // The room's objects count against a limit of their own, not against the master's.
    if (room.objectsOf(rangeOwner) >= limits_.objectsPerPlayer) return Verdict::Drop;
    Room::View v;
    v.id = id;
    v.owner = rangeOwner;
    v.seq = room.nextSeq++;
    // Names the creating actor even for a room object, whose stored owner is 0. Joiners later get
    // this frame unchanged, with the original time.
    v.created = makeFrame(FrameKind::Instantiated,
                          {Value(c.actor), Value(id), f.fields.at(1), f.fields.at(2), f.fields.at(3),
                           f.fields.at(4), f.fields.at(5), Value(room.clock(now)), Value(roomObject)});
    // Sent before the view is moved into the map, which would leave v.created empty.
    sendToRoom(room, v.created, c.id);
    room.views.emplace(id, std::move(v));
    return Verdict::Keep;
}

// Allowed to the holder and the master. An unknown id is ignored, as the object may have gone
// while the request was under way.
RoomLogic::Verdict RoomLogic::onDestroy(Client& c, const Frame& f, double) {
    Room& room = *c.room;
    auto it = room.views.find(f.at<std::int32_t>(0));
    if (it == room.views.end()) return Verdict::Keep;
    if (room.ownerOf(it->second) != c.actor && room.master != c.actor) return Verdict::Keep;
    destroyView(room, it->first, c.id);
    return Verdict::Keep;
}

// Goes by ownerOf, unlike leaveRoom, so asking for the master's actor takes the room's objects as
// well. With master 1, views 2 and 100001 go and 200001 stays.
RoomLogic::Verdict RoomLogic::onDestroyPlayer(Client& c, const Frame& f, double) {
    Room& room = *c.room;
    std::int32_t actor = f.at<std::int32_t>(0);
    if (actor != c.actor && room.master != c.actor) return Verdict::Keep;
    std::vector<std::int32_t> ids;
    for (const auto& [id, v] : room.views)
        if (room.ownerOf(v) == actor) ids.push_back(id);
    for (auto id : ids) destroyView(room, id, c.id);
    return Verdict::Keep;
}

// Forgets the messages on one view, whoever sent them. Nobody is notified, since only the replay
// to later joiners changes.
RoomLogic::Verdict RoomLogic::onRemoveBuffered(Client& c, const Frame& f, double) {
    Room& room = *c.room;
    auto it = room.views.find(f.at<std::int32_t>(0));
    if (it == room.views.end()) return Verdict::Keep;
    if (room.ownerOf(it->second) != c.actor && room.master != c.actor) return Verdict::Keep;
    std::erase_if(room.buffered, [&](const Room::Buffered& b) { return b.view == it->first; });
    return Verdict::Keep;
}

// Forgets one player's messages on all views; players may do so for themselves, the master for
// anyone.
RoomLogic::Verdict RoomLogic::onRemovePlayerBuffered(Client& c, const Frame& f, double) {
    Room& room = *c.room;
    std::int32_t actor = f.at<std::int32_t>(0);
    if (actor != c.actor && room.master != c.actor) return Verdict::Keep;
    std::erase_if(room.buffered, [&](const Room::Buffered& b) { return b.sender == actor; });
    return Verdict::Keep;
}

// Forwards a message on a view to the players its target names. The sender gets no copy from here
// whatever the target.
RoomLogic::Verdict RoomLogic::onMessage(Client& c, const Frame& f, double now) {
    Room& room = *c.room;
    std::int32_t viewId = f.at<std::int32_t>(0);
    std::uint8_t targetByte = f.at<std::uint8_t>(2);
    // Checked before the cast below, and ahead of the view lookup, so a bad target is a fault even
    // when the view has gone.
    if (targetByte >= kTargetCount) throw WireError("unknown message target");
    auto view = room.views.find(viewId);
    if (view == room.views.end()) return Verdict::Keep;  // a vanished view: dropped, as on clients
    Frame out = makeFrame(FrameKind::MessageArrived, {Value(c.actor), Value(viewId), f.fields.at(1),
                                                      f.fields.at(4), Value(room.clock(now))});
    auto sendTo = [&](std::int32_t actor) {
        if (actor == c.actor) return;  // the sender ran it already
        // An actor who is no longer inside is passed over silently.
        if (auto* p = room.player(actor)) output_.send(p->client, out);
    };
    switch (static_cast<Target>(targetByte)) {
        case Target::AllBuffered:
            // Tested before anything is stored or sent, so a message over the limit reaches
            // nobody.
            if (room.bufferedOf(c.actor) >= limits_.bufferedPerPlayer) return Verdict::Drop;
            room.buffered.push_back(Room::Buffered{room.nextSeq++, c.actor, viewId, out});
            [[fallthrough]];
        case Target::All:
        case Target::Others:
            sendToRoom(room, out, c.id);
            break;
        case Target::Master:
            sendTo(room.master);
            break;
        case Target::Owner:
            sendTo(room.ownerOf(view->second));
            break;
        case Target::Player:
            sendTo(f.at<std::int32_t>(3));
            break;
    }
    return Verdict::Keep;
}

// Passes on an object's values from its holder or the master. Nothing is stored, so a later joiner
// gets values only from the next Observe.
RoomLogic::Verdict RoomLogic::onObserve(Client& c, const Frame& f, double now) {
    Room& room = *c.room;
    auto it = room.views.find(f.at<std::int32_t>(0));
    if (it == room.views.end()) return Verdict::Keep;
    if (room.ownerOf(it->second) != c.actor && room.master != c.actor) return Verdict::Keep;
    sendToRoom(room,
               makeFrame(FrameKind::ObservedArrived,
                         {Value(c.actor), Value(it->first), f.fields.at(1), Value(room.clock(now))}),
               c.id);
    return Verdict::Keep;
}

// Answers only for users who are inside a room of the asker's lobby. The others are left out, so
// the answer can be shorter than the question and has to be matched by user id.
RoomLogic::Verdict RoomLogic::onFindFriends(Client& c, const Frame& f, double) {
    Value::List answer;
    for (const auto& id : f.at<Value::List>(0)) {
        const auto* userId = id.tryGet<std::string>();
        if (!userId) throw WireError("friend id is not a text");
        for (const auto& [cid, other] : clients_) {
            // Skips a connection without a room and keeps looking, in case the same user has
            // another one inside a room.
            if (other->userId != *userId || other->lobby != c.lobby || !other->room) continue;
            answer.emplace_back(Value::List{Value(*userId), Value(other->room->name)});
            break;
        }
    }
    output_.send(c.id, makeFrame(FrameKind::Friends, {Value(std::move(answer))}));
    return Verdict::Keep;
}

// Returns the client's own time untouched, along with the room's clock, or plain `now` in the
// lobby. The two differ by dayOffset: 27200 in the room can be 200000 outside it.
RoomLogic::Verdict RoomLogic::onPing(Client& c, const Frame& f, double now) {
    double clock = c.room ? c.room->clock(now) : now;
    output_.send(c.id, makeFrame(FrameKind::Pong,
                                 {f.fields.at(0), Value(clock), Value(std::int32_t(playersOnline()))}));
    return Verdict::Keep;
}

}  // namespace vexa::rooms
