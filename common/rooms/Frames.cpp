/*
 * Turns room frames into bytes and back. Each frame is written as its kind, its field count and
 * its fields, and a message is one or more frames in a row. The kKinds table gives each kind a
 * schema, against which makeFrame checks outgoing fields and decodeMessage checks incoming ones.
 * Wrong fields in makeFrame raise std::logic_error, while malformed input raises WireError.
 * Properties travel inside frames as a flat list, converted by the helpers at the end.
 */
#include "common/rooms/Frames.h"

#include <algorithm>

namespace vexa::rooms {

namespace {

struct KindInfo {
    FrameKind kind;
    const char* name;
    const char* schema;
};

// A schema has one letter per field, in wire order: "ittL" is an Int32, two Texts and a List, and
// "" means no fields. A kind without a row can be neither built by makeFrame nor decoded.
constexpr KindInfo kKinds[] = {
    {FrameKind::Hello, "Hello", "tlttt"},
    {FrameKind::CreateRoom, "CreateRoom", "tuLLtbbL"},
    {FrameKind::JoinRoom, "JoinRoom", "ttL"},
    {FrameKind::LeaveRoom, "LeaveRoom", ""},
    {FrameKind::SetRoomProps, "SetRoomProps", "L"},
    {FrameKind::SetRoomFlags, "SetRoomFlags", "bbu"},
    {FrameKind::SetPlayerProps, "SetPlayerProps", "L"},
    {FrameKind::Instantiate, "Instantiate", "itvquLb"},
    {FrameKind::Destroy, "Destroy", "i"},
    {FrameKind::DestroyPlayer, "DestroyPlayer", "i"},
    {FrameKind::RemoveBuffered, "RemoveBuffered", "i"},
    {FrameKind::RemovePlayerBuffered, "RemovePlayerBuffered", "i"},
    {FrameKind::Message, "Message", "ituiL"},
    {FrameKind::Observe, "Observe", "iL"},
    {FrameKind::FindFriends, "FindFriends", "L"},
    {FrameKind::Ping, "Ping", "d"},
    {FrameKind::Welcome, "Welcome", "tii"},
    {FrameKind::AuthFailed, "AuthFailed", "t"},
    {FrameKind::RoomList, "RoomList", "L"},
    {FrameKind::RoomListChanged, "RoomListChanged", "L"},
    {FrameKind::Friends, "Friends", "L"},
    {FrameKind::Joined, "Joined", "tiiLLdbbub"},
    {FrameKind::JoinFailed, "JoinFailed", "it"},
    {FrameKind::CreateFailed, "CreateFailed", "it"},
    {FrameKind::Left, "Left", ""},
    {FrameKind::PlayerJoined, "PlayerJoined", "ittL"},
    {FrameKind::PlayerLeft, "PlayerLeft", "i"},
    {FrameKind::MasterSwitched, "MasterSwitched", "i"},
    {FrameKind::RoomPropsChanged, "RoomPropsChanged", "iLbbu"},
    {FrameKind::PlayerPropsChanged, "PlayerPropsChanged", "iL"},
    {FrameKind::Instantiated, "Instantiated", "iitvquLdb"},
    {FrameKind::Destroyed, "Destroyed", "i"},
    {FrameKind::MessageArrived, "MessageArrived", "iitLd"},
    {FrameKind::ObservedArrived, "ObservedArrived", "iiLd"},
    {FrameKind::Pong, "Pong", "ddi"},
};

const KindInfo* findKind(FrameKind kind) {
    for (const auto& info : kKinds)
        if (info.kind == kind) return &info;
    return nullptr;
}

// 'L' is handled by the default, so a new letter needs its own case or it will mean List.
Value::Type typeOfLetter(char c) {
    switch (c) {
        case 'b':
            return Value::Type::Bool;
        case 'u':
            return Value::Type::Byte;
        case 'i':
            return Value::Type::Int32;
        case 'l':
            return Value::Type::Int64;
        case 'd':
            return Value::Type::Double;
        case 't':
            return Value::Type::Text;
        case 'v':
            return Value::Type::Vector;
        case 'q':
            return Value::Type::Quaternion;
        default:
            return Value::Type::List;
    }
}

// Types must match exactly, with no widening: an Int16 fails where the schema says 'i'.
bool matchesSchema(const char* schema, const Value::List& fields) {
    std::string_view s(schema);
    if (s.size() != fields.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (fields[i].type() != typeOfLetter(s[i])) return false;
    return true;
}

}  // namespace

// nullptr means an unknown kind, while an empty schema is a known kind without fields; callers
// must test the pointer, not the length.
const char* frameSchema(FrameKind kind) {
    const auto* info = findKind(kind);
    return info ? info->schema : nullptr;
}

std::string_view frameName(FrameKind kind) {
    const auto* info = findKind(kind);
    return info ? info->name : "?";
}

Frame makeFrame(FrameKind kind, Value::List fields) {
    const char* schema = frameSchema(kind);
    if (!schema || !matchesSchema(schema, fields))
        throw std::logic_error("frame " + std::string(frameName(kind)) + " built with the wrong fields");
    return Frame{kind, std::move(fields)};
}

// Adds to the end of the message, so several frames can share one. The schema is not checked here;
// that is left to makeFrame.
void appendFrame(std::vector<std::uint8_t>& message, const Frame& frame) {
    WireWriter w(message);
    w.u8(static_cast<std::uint8_t>(frame.kind));
    w.u32(static_cast<std::uint32_t>(frame.fields.size()));
    for (const auto& f : frame.fields) w.value(f);
}

std::vector<std::uint8_t> encodeFrame(const Frame& frame) {
    std::vector<std::uint8_t> out;
    appendFrame(out, frame);
    return out;
}

// All or nothing: one bad frame throws, and the frames decoded before it are dropped too.
std::vector<Frame> decodeMessage(std::span<const std::uint8_t> message, const WireLimits& limits) {
    if (message.size() > limits.maxMessageBytes) throw WireError("message too large");
    if (message.empty()) throw WireError("empty message");
    WireReader r(message, limits);
    std::vector<Frame> frames;
    while (!r.atEnd()) {
        Frame frame;
        // The byte may match no kind at all; the schema lookup decides that before anything else
        // is read.
        frame.kind = static_cast<FrameKind>(r.u8());
        const char* schema = frameSchema(frame.kind);
        if (!schema) throw WireError("unknown frame kind");
        std::uint32_t n = r.u32();
        // Checking the count before reading fields keeps the loop no longer than the schema,
        // whatever number the message claims.
        if (n != std::string_view(schema).size()) throw WireError("wrong field count");
        for (std::uint32_t i = 0; i < n; ++i) frame.fields.push_back(r.value());
        if (!matchesSchema(schema, frame.fields))
            throw WireError("wrong field types in " + std::string(frameName(frame.kind)));
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Keys and values alternate, so two properties a=1 and b=2 become ["a", 1, "b", 2].
Value::List propertiesToList(const Properties& props) {
    Value::List list;
    list.reserve(props.size() * 2);
    for (const auto& [key, value] : props) {
        list.emplace_back(key);
        list.push_back(value);
    }
    return list;
}

// Duplicate keys are kept in their order, and findProperty then sees only the first.
Properties propertiesFromList(const Value::List& list) {
    if (list.size() % 2 != 0) throw WireError("properties need key and value pairs");
    Properties props;
    for (std::size_t i = 0; i < list.size(); i += 2) {
        const auto* key = list[i].tryGet<std::string>();
        if (!key) throw WireError("property key is not a text");
        props.emplace_back(*key, list[i + 1]);
    }
    return props;
}

// A None value removes its key, or does nothing if the key is absent. Other values replace in
// place or are appended, so existing entries keep their order. The two arguments must be different
// lists, since erasing would invalidate the loop.
void mergeProperties(Properties& table, const Properties& changes) {
    for (const auto& change : changes) {
        const auto& key = change.first;
        const auto& value = change.second;
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == key; });
        if (value.isNone()) {
            if (it != table.end()) table.erase(it);
        } else if (it != table.end()) {
            it->second = value;
        } else {
            table.emplace_back(key, value);
        }
    }
}

// The pointer leads into the table and holds only until the table changes. A key stored with a
// None value still gives a non-null result.
const Value* findProperty(const Properties& table, std::string_view key) {
    for (const auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}

}  // namespace vexa::rooms
