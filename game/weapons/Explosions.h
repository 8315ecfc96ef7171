#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

class Collider;
class Light;
class Object;
class Runtime;
class Template;

/// Area damage around a point: what lies within the radius is hurt by how near it is (full out to
/// 0.7 of the radius) and by how much of the blast the cubes in between let through; loose
/// bodies are pushed and the explosion effect is made.
class Explosion {
public:
    Explosion() = delete;

    /// The damage factor for a distance `d` from the centre of a blast of `radius`.
    static float falloff(float d, float radius);

    static void Create(Runtime& runtime, glm::vec3 position, float explosionRadius, const DamageMessage& dm,
                       Template* explosion);
};

/// The damage that a blast of `damage` at `centre` deals to what `collider` bounds: the fall-off
/// `factor` for its distance times the share of the blast that the cubes in between let through,
/// truncated toward zero.
std::int16_t blastDamage(glm::vec3 centre, Collider& collider, float factor, std::int16_t damage);

/// Pushes the loose bodies among `near` away from `centre` with an impulse of `strength`.
void pushBodies(const std::vector<Ref<Collider>>& near, glm::vec3 centre, float strength);

/// Where a hit with a weapon id is said to land, so that the victim's client can check it: the
/// chest of the avatar or vehicle whose collider was hit. Other hits keep the position they have.
void placeAreaHit(DamageMessage& message, const Collider& collider);

/// The push of an explosion effect: loose bodies nearby are thrown outward and its flash fades.
class ExplosionScript : public Component {
public:
    static void describe(Type<ExplosionScript>& type);

    float explosionRadius = 10;
    float force = 100;
    Ref<Light> light;

    void DoExplosion();

protected:
    void onStart() override;
    void onUpdate() override;
};

/// The fire a grenade leaves: it burns what stays inside it every tenth of a second.
class FireTempScript : public Component {
public:
    static void describe(Type<FireTempScript>& type);

    DamageMessage dm2;
    float f = 0;
    std::int16_t damage = 0;
    std::int32_t idKiler = 0;
    bool isDestroy = true;
    std::int32_t _gameType = 0;
    Ref<Object> spot;  ///< a scorch mark, shown only on cubes

    void SetCollisionParam(std::int32_t layer);

protected:
    void onStart() override;
    void onTriggerStay(Ref<Collider> other) override;
};

/// A hazard of the level that hurts a player standing in it, at most once per interval.
class DamageIfCollision : public Component {
public:
    static void describe(Type<DamageIfCollision>& type);

    float damagePerSec = 50;
    float lastDamageTime = 0;
    float damageDeltaTime = 0.25f;

protected:
    void onTriggerStay(Ref<Collider> other) override;
};

}  // namespace vexa
