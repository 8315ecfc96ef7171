#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class Pawn;

/// One hit, as every damage source hands it to what it hits ("ApplyDamage") and to the
/// projectile or explosion it makes ("SetDamageParam", whose receiver keeps a copy).
struct DamageMessage {
    Ref<Pawn> attacker;           ///< the combatant that dealt it, when there is one
    std::int16_t damage = 0;      ///< hit points to take
    std::int32_t id_killer = 0;   ///< player id (1 or more), a monster's negated view id, 0 world, -1 hazard
    std::int16_t weaponType = 0;  ///< a weapon id, or a negative `WeaponType` code
    std::int32_t team = -1;       ///< -1 none, 99 monsters, 10 the world
    glm::vec3 damagePos{0.0f};    ///< hit point in world space
    glm::vec3 damageDir{0.0f};    ///< direction of the hit
    Ref<Object> tr;               ///< the object of the collider that was hit
};

/// What a projectile keeps of the hit it is given to deal: the amount, who deals it, the weapon
/// and the team; not the attacker, the place or the object struck.
inline DamageMessage damageParams(const DamageMessage& from) {
    DamageMessage dm;
    dm.damage = from.damage;
    dm.id_killer = from.id_killer;
    dm.weaponType = from.weaponType;
    dm.team = from.team;
    return dm;
}

/// What the named message "Freeze" carries.
struct FreezeStruct {
    std::int32_t team = 0;
    float freezeTime = 0;  ///< seconds
};

}  // namespace vexa
