#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Routine.h"

namespace vexa {

class Object;
class Transform;
struct DamageMessage;

/// Base of every combatant of a match (the avatar, monsters, bots, turrets, corpses, dummies): who
/// simulates it, whether it is dead, what it bleeds and which side it is on.
class Pawn : public NetComponent {
public:
    static void describe(Type<Pawn>& type);

    /// -1 until set; 0 on the client that owns and simulates the object, 1 on a copy.
    std::int32_t type = -1;
    bool dead = false;
    /// Which blood a hit shows; 0 picks one of the two common kinds (or the child-mode kind).
    std::int32_t bloodType = 0;

    /// 99 stands for no team.
    virtual int getTeam() { return 99; }
    virtual bool isOnGround() { return false; }
    /// Called on the combatant that dealt a hit once the victim has applied it.
    virtual void DamageOther(Ref<Pawn> pawn) { (void)pawn; }

    /// Blood and the impact sound at a hit; `weaponType` changes nothing.
    void PlayerBlood(glm::vec3 pos, glm::vec3 normal, int weaponType);
    /// Delivers the hit to itself as "ApplyDamage" (a receiver is required), then pushes the
    /// rigid bodies near the hit point.
    void ApplyDamageAndForce(const DamageMessage& dm, float force, glm::vec3 direction);
    /// Poses `dst` like `src`, recursively through the children that have a namesake in `src`.
    static void CopyTransformsRecurse(Transform& src, Transform& dst);
    /// The child of `other` named like `go` takes the active state of `go`.
    void CopyGOState(Object& other, Object& go);
    /// Network-destroys the combatant's object; monsters invoke it by name after their death.
    void DestroyNetworkObject();

    /// The kind of splash a hit shows for this combatant: `bloodType`, or the child-mode kind 3,
    /// or one of 0 and 1 drawn from `coin` (0..1).
    static int bloodKind(int bloodType, bool childMode, float coin);
    /// Whether a hit this far above the origin also shows the extra splash.
    static bool showsExtraSplash(float heightAboveOrigin, bool childMode, int bloodType);

private:
    Routine pushBodies(glm::vec3 point, glm::vec3 direction, float force);
};

}  // namespace vexa
