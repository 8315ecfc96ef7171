/*
 * Answers the avatar's questions about the room through client(), which finds the room service of
 * the running game; without a runtime or that service the answers are false or null.
 */
#include "game/player/PlayerRoom.h"

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Runtime.h"
#include "game/core/Vexa.h"

namespace vexa::room {

RoomClient* client() {
    if (!Vexa::attached()) return nullptr;
    RoomNet* net = Vexa::runtime().service<RoomNet>();
    return net ? &net->client() : nullptr;
}

bool inRoom() {
    const RoomClient* c = client();
    return c && c->inRoom();
}

bool offline() {
    const RoomClient* c = client();
    return c && c->offlineMode();
}

const RoomPlayer* ownerOf(const NetComponent& component) {
    const RoomClient* c = client();
    Ref<NetView> view = component.view();
    if (!c || !view) return nullptr;
    return c->player(view->owner());
}

// The pointer leads into the given properties, so it must not outlive them.
const Value* property(const Properties& properties, std::string_view key) {
    for (const auto& [k, v] : properties)
        if (k == key) return &v;
    return nullptr;
}

std::optional<std::int32_t> asInt(const Value& value) {
    if (value.is<std::int32_t>()) return value.get<std::int32_t>();
    if (value.is<std::int16_t>()) return value.get<std::int16_t>();
    if (value.is<std::uint8_t>()) return value.get<std::uint8_t>();
    // Narrowed to 32 bits: a larger number does not keep its value.
    if (value.is<std::int64_t>()) return static_cast<std::int32_t>(value.get<std::int64_t>());
    return std::nullopt;
}

}  // namespace vexa::room
