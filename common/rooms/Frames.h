#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Value.h"
#include "common/rooms/Wire.h"

namespace vexa::rooms {

/// Every frame of the room protocol. One WebSocket message carries one or more frames back to back.
/// Client frames come first, server frames from ServerFirst on; each side refuses the other's.
enum class FrameKind : std::uint8_t {
    // client to server
    Hello = 1,       ///< version, game id, platform user id, token, plain version
    CreateRoom,      ///< name, maximum, properties, lobby keys, password, visible, open, player properties
    JoinRoom,        ///< name, password, player properties
    LeaveRoom,       ///<
    SetRoomProps,    ///< properties (the whole table; none deletes a key)
    SetRoomFlags,    ///< open, visible, maximum
    SetPlayerProps,  ///< properties of the sender
    Instantiate,     ///< view id, template, position, rotation, group, data, room object
    Destroy,         ///< view id
    DestroyPlayer,   ///< actor: all of that player's objects
    RemoveBuffered,  ///< view id: buffered messages on that view
    RemovePlayerBuffered,  ///< actor: buffered messages sent by that player
    Message,               ///< view id, name, target, target actor, arguments
    Observe,               ///< view id, values
    FindFriends,           ///< list of user ids
    Ping,                  ///< client time

    // server to client
    ServerFirst = 64,
    Welcome = ServerFirst,  ///< user id, players online, live objects allowed per player
    AuthFailed,             ///< reason
    RoomList,               ///< rooms
    RoomListChanged,        ///< rooms (an entry with removed set is gone)
    Friends,                ///< [user id, room name] pairs
    Joined,        ///< room, own actor, master actor, players, properties, clock, open, visible, max, created
    JoinFailed,    ///< code, message
    CreateFailed,  ///< code, message
    Left,          ///<
    PlayerJoined,  ///< actor, name, user id, properties
    PlayerLeft,    ///< actor
    MasterSwitched,      ///< actor
    RoomPropsChanged,    ///< sender, properties sent, open, visible, max
    PlayerPropsChanged,  ///< actor, properties
    Instantiated,        ///< owner, view id, template, position, rotation, group, data, time, room object
    Destroyed,           ///< view id
    MessageArrived,      ///< sender, view id, name, arguments, time
    ObservedArrived,     ///< sender, view id, values, time
    Pong,                ///< client time, room clock, players online
};

/// Whom a room message addresses. The sender's own copy runs inside the send call; the server
/// forwards to the rest.
enum class Target : std::uint8_t { All, AllBuffered, Others, Master, Owner, Player };
constexpr std::uint8_t kTargetCount = 6;

/// Why a create or join was refused; the codes travel in JoinFailed and CreateFailed.
enum class RefusalCode : std::int32_t {
    NameTaken = 1,
    NoSuchRoom,
    RoomClosed,
    RoomFull,
    AlreadyInside,
    WrongPassword,
    BadRequest,
};

/// View ids are actor * kViewIdsPerActor + n with n from 1; actor 0's range holds the room's
/// objects and starts at 2, so that 0 and -1 stay free and negated ids never meet real ones.
constexpr std::int32_t kViewIdsPerActor = 100000;
constexpr std::int32_t kFirstRoomViewId = 2;
/// Actors beyond this would leave the 32-bit id space.
constexpr std::int32_t kMaxActor = 21000;

/// One frame: its kind and its fields, whose types the kind's schema fixes.
struct Frame {
    FrameKind kind{};
    Value::List fields;

    template <class T>
    const T& at(std::size_t i) const {
        return fields.at(i).get<T>();
    }
};

/// The field types of a frame kind, one letter each: b bool, u byte, i int32, l int64, d double,
/// t text, v vector, q quaternion, L list. Null for a kind that does not exist.
const char* frameSchema(FrameKind kind);
std::string_view frameName(FrameKind kind);

/// Builds a frame and checks it against its schema, so that a sender's mistake shows at once.
Frame makeFrame(FrameKind kind, Value::List fields);

/// Appends one frame in wire form to a message being gathered.
void appendFrame(std::vector<std::uint8_t>& message, const Frame& frame);
std::vector<std::uint8_t> encodeFrame(const Frame& frame);

/// Splits a message into frames; every frame must be of a known kind and match its schema.
/// Throws WireError otherwise, and for anything over the limits.
std::vector<Frame> decodeMessage(std::span<const std::uint8_t> message, const WireLimits& limits = {});

/// Properties travel as a flat list of key and value pairs.
using Properties = std::vector<std::pair<std::string, Value>>;
Value::List propertiesToList(const Properties& props);
/// Throws WireError when the list is not text keys each followed by a value.
Properties propertiesFromList(const Value::List& list);
/// Writes `changes` into `table`: new keys are added at the end, none deletes a key.
void mergeProperties(Properties& table, const Properties& changes);
const Value* findProperty(const Properties& table, std::string_view key);

}  // namespace vexa::rooms
