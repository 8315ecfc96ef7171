#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/actors/GameMapItem.h"

namespace vexa {

class NetworkObjectScript;

/// Respawn delays in seconds, chosen on a point by `respawnTime`; the last means never again in a
/// match.
inline constexpr std::array<std::int32_t, 8> kSecToRespawn{10, 30, 60, 120, 300, 600, 1800, 99999999};

/// A place in a level where the master client has monsters created; its id in the respawn
/// messages is its index in the level holder's list.
class MonsterRespawnScript : public GameMapItem {
public:
    static void describe(Type<MonsterRespawnScript>& type);

    std::int32_t x = 0, y = 0, z = 0;  ///< the cube the point stands in, taken at start
    std::int32_t rot = 0, type = 0, state = 0;
    std::int32_t respawnTime = 0;  ///< index into secToRespawn
    std::int32_t healthMultiplier = 1, damageMultiplier = 1;
    std::int32_t id = -1;
    std::array<std::int32_t, 8> secToRespawn = kSecToRespawn;
    bool initialized = false;

    /// The point's delay; a `respawnTime` outside the table throws.
    std::int32_t respawnDelay() const { return secToRespawn.at(static_cast<std::size_t>(respawnTime)); }
    void Init();

protected:
    void onStart() override { Init(); }
};

/// A place in a level where the master client has a vehicle created as an object of the room.
/// The vehicle carries the point's `id` and reports its death by it.
class TransportRespawnScript : public GameMapItem {
public:
    static void describe(Type<TransportRespawnScript>& type);

    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t rot = 0, type = 0;
    float transportLastDieTime = 0;  ///< game time of the last death; far ahead while served
    std::int32_t state = 0;
    std::int32_t respawnTime = 0;
    std::int32_t healthMultiplier = 1, damageMultiplier = 1;
    std::int32_t id = -1;  ///< the map-item id, taken at set-up
    std::array<std::int32_t, 8> secToRespawn = kSecToRespawn;
    bool initialized = false;
    Ref<NetworkObjectScript> NO;

    std::int32_t respawnDelay() const { return secToRespawn.at(static_cast<std::size_t>(respawnTime)); }
    void Init();
    void SetupItem() { Init(); }
    /// Master client: creates the point's vehicle as an object of the room.
    void OrderToCreateTransport();
    void SaveTransportRespawn() {}

protected:
    void onStart() override { Init(); }
};

}  // namespace vexa
