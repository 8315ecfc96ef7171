#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class Template;
struct PhysicsHit;

/// Layers of a special bullet fired by the local player: scenery, cubes, other avatars, layer 12
/// and vehicles. Any other shot takes the local avatar (layer 9) as well.
inline constexpr std::uint32_t kLocalSpecialShotMask = 38145;
inline constexpr std::uint32_t kOtherSpecialShotMask = 38657;

/// A round that bursts where it strikes and hurts everything within a small radius, nearer more.
class BulletExplosiveScript : public Component {
public:
    static void describe(Type<BulletExplosiveScript>& type);

    DamageMessage dm;
    Ref<Template> sparkles;
    float distance = 1000;
    Ref<Template> sound;
    Ref<Template> bulletTrace;
    float accuarcy = 0;
    float explosionRadius = 2;
    glm::vec3 hitPos{0.0f};
    glm::vec3 hitDir{0.0f};

    void SetDamageParam(DamageMessage& message);
    void ForceBackRigidbodies();

protected:
    void onCreate() override;
    void onStart() override;

private:
    bool hit_ = false;
};

/// A round that hurts what it strikes and freezes it for a while.
class FreezeBullet : public Component {
public:
    static void describe(Type<FreezeBullet>& type);

    DamageMessage dm;
    Ref<Template> sparkles;
    float distance = 1000;
    Ref<Template> sound;
    Ref<Template> bulletTrace;
    bool traceFollowWeapon = false;
    float accuarcy = 0;
    float fatalDistance = 1000;
    float freezeTime = 1;

    void SetDamageParam(DamageMessage& message);

protected:
    void onStart() override;
};

}  // namespace vexa
