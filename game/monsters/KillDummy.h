#pragma once

#include <cstdint>

#include "game/player/Pawn.h"

namespace vexa {

class Animator;
struct DamageMessage;

/// A practice dummy: shows the damage of each hit that reaches this client's copy, reacts to a
/// kick from behind, falls when its health runs out, may drop a bonus, and stands up again with
/// full health 10 s later.
class KillDummy : public Pawn {
public:
    static void describe(Type<KillDummy>& type);

    KillDummy() { type = -1; }

    Ref<Animator> anim;
    bool _gibs = false;
    float fatalAngle = 60;  ///< degrees
    std::int32_t maxHealth = 100;
    std::int32_t health = 100;
    Ref<Object> head;

    bool isOnGround() override { return dead; }

    void ApplyDamage(const DamageMessage& dm);
    void AE_Up();
    void GetUp();

    /// The damage a hit deals: a head hit counts half again, truncated.
    static std::int32_t hitDamage(std::int32_t damage, bool headHit);
    /// The angle in degrees between two directions in the horizontal plane.
    static float flatAngle(glm::vec3 a, glm::vec3 b);

protected:
    void onStart() override;

private:
    void Die();
};

}  // namespace vexa
