#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/Value.h"
#include "engine/rooms/RoomClient.h"

namespace vexa {

class NetComponent;

/// The room as the avatar sees it: whether there is one, who owns an object, player properties.
namespace room {

/// The room client of the running game, or none.
RoomClient* client();
/// In a room, the offline one included.
bool inRoom();
/// The room service runs in its offline mode (one player, messages delivered locally).
bool offline();
/// The player who owns the component's view, when it has one in a room.
const RoomPlayer* ownerOf(const NetComponent& component);
/// A property by key, or none.
const Value* property(const Properties& properties, std::string_view key);
/// An integer of any width, or none.
std::optional<std::int32_t> asInt(const Value& value);

}  // namespace room
}  // namespace vexa
