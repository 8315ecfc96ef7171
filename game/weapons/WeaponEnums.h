#pragma once

#include <cstdint>

namespace vexa {

/// Where a hit came from when no weapon dealt it; weapon ids are 0 or more, so every negative
/// weapon field of a damage record is one of these.
enum class WeaponType : std::int32_t {
    Melee = -1,
    Kick = -2,
    Grenade = -3,
    Bot = -4,
    LandMine = -5,
    Turel = -6,
    Gas = -7,
};

/// A weapon's behaviour flags, used as a set.
enum class WeaponFlags : std::int32_t {
    none = 0,
    NonAuto = 1,  ///< fires once per press of the fire control
};

inline bool hasFlag(WeaponFlags set, WeaponFlags flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

/// The kind of ammunition a weapon takes; pickups and refills serve a whole kind.
enum class BulletGroup : std::int32_t {
    none = -1,
    ammo = 0,
    shells = 1,
    rockets = 2,
    rifle = 3,
    sniper = 4,
    energy = 5,
    secret = 6,
};

/// A weapon's sight.
enum class Zoom : std::int32_t { no = 0, standart = 1, sniper = 2 };

/// The shop group of a weapon, which also decides its quick slot when picked up.
enum class WeaponGroup : std::int32_t {
    melee = 0,
    pistol = 1,
    shotgun = 2,
    assault = 3,
    machinegun = 4,
    tactical = 5,
    special = 6,
};

}  // namespace vexa
