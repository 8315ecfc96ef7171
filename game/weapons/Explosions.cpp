/*
 * Hurts, pushes and burns what stands near a blast, a fire or a level hazard. Explosion::Create
 * works in a fixed order: damage to the colliders in the sphere, then a push on loose bodies, then
 * the visible effect, which is handed a copy of the damage. The components further down keep their
 * own clocks, through delayed calls, frame updates or trigger callbacks. Damage leaves here as a
 * DamageMessage passed by reference to whatever handles "ApplyDamage".
 */
#include "game/weapons/Explosions.h"

#include <cmath>

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

namespace {

constexpr int kCubesLayer = 8;
constexpr int kHitBoxLayer = 17;
constexpr int kVehicleLayer = 15;
constexpr std::uint32_t kEffectPushMask = 65535;  // layers 0 to 15
constexpr float kEffectLife = 5;
constexpr float kLightFade = 2.5f;  // intensity lost per second
constexpr float kFireLife = 10;
constexpr float kBurnInterval = 0.1f;
constexpr std::int32_t kBattleRoyale = 10;

// Gives a unit direction, or zero when both points coincide. Dividing by a zero length would feed
// NaN into the impulse, so a body exactly at the centre gets no push instead.
glm::vec3 outward(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    return len > 0 ? d / len : glm::vec3(0);
}

}  // namespace

// The position comes from the root, not from the collider, so hits on different parts of one
// avatar report the same point: a root at (4, 0, 2) gives (4, 1, 2).
void placeAreaHit(DamageMessage& message, const Collider& collider) {
    if (message.weaponType < 0) return;
    Object& root = collider.object().root();
    const bool avatar = static_cast<bool>(root.getComponent<PlayerScript>());
    if (avatar || root.layer() == kVehicleLayer)
        message.damagePos = root.transform().position() + glm::vec3(0, 1, 0);
}

// The factor drops in a step past the knee: with a radius of 10, a distance of 7 gives 1 and a
// distance of 8 gives 0.2. It expects d to be no greater than radius, since beyond that the factor
// turns negative.
float Explosion::falloff(float d, float radius) {
    if (radius <= 0) return 0;
    const float r = d / radius;
    return r <= 0.7f ? 1.0f : 1.0f - r;
}

std::int16_t blastDamage(glm::vec3 centre, Collider& collider, float factor, std::int16_t damage) {
    const float through = GameUtils::ExplosionRaycast(centre, collider.bounds().center, factor);
    return static_cast<std::int16_t>(std::trunc(through * static_cast<float>(damage)));
}

void pushBodies(const std::vector<Ref<Collider>>& near, glm::vec3 centre, float strength) {
    for (const Ref<Collider>& c : near) {
        if (!c) continue;
        if (auto body = c->object().getComponent<Rigidbody>())
            body->addForceAtPosition(outward(centre, c->transform().position()) * strength, centre,
                                     ForceMode::Impulse);
    }
}

void Explosion::Create(Runtime& runtime, glm::vec3 position, float explosionRadius, const DamageMessage& dm,
                       Template* explosion) {
    Physics* physics = Physics::of(runtime);
    if (physics && dm.damage != 0) {
        for (const Ref<Collider>& c : physics->overlapSphere(position, explosionRadius)) {
            if (!c) continue;
            Object& o = c->object();
            if (o.layer() == kHitBoxLayer || o.layer() == kCubesLayer) continue;
            const float d = glm::distance(position, c->closestPointOnBounds(position));
            const float factor = falloff(d, explosionRadius);
            // A fresh message per collider keeps whatever one receiver writes into it, through the
            // reference, from reaching the next victim.
            DamageMessage hit;
            hit.id_killer = dm.id_killer;
            hit.weaponType = dm.weaponType;
            hit.team = dm.team;
            hit.attacker = dm.attacker;
            hit.damage = blastDamage(position, *c, factor, dm.damage);
            o.sendMessageUpwards("ApplyDamage", Arg::byReference(hit));
        }
    }
    if (physics) {
        // A damage of 150 pushes with 1.5. A blast without damage skips the loop above but still
        // pushes, with 1, and still makes its effect.
        const float strength = dm.damage != 0 ? static_cast<float>(dm.damage) * 0.01f : 1.0f;
        pushBodies(physics->overlapSphere(position, explosionRadius), position, strength);
    }
    if (explosion) {
        Object& effect = runtime.instantiate(*explosion, position, glm::quat(1, 0, 0, 0));
        // The message goes out by mutable reference, so the constant original is copied first. The
        // copy dies with this block, so a receiver must take the values out, as
        // NetGrenadeScript::SetDamageParam does.
        DamageMessage copy = dm;
        effect.sendMessage("SetDamageParam", Arg::byReference(copy));
    }
}

// ---- The push of an explosion effect ----

void ExplosionScript::describe(Type<ExplosionScript>& type) {
    type.field("explosionRadius", &ExplosionScript::explosionRadius)
        .field("force", &ExplosionScript::force)
        .field("light", &ExplosionScript::light, true)
        .message("DoExplosion", &ExplosionScript::DoExplosion);
}

void ExplosionScript::onStart() { invoke("DoExplosion", 0.05f); }

void ExplosionScript::onUpdate() {
    if (light) light->setIntensity(light->intensity() - kLightFade * runtime().deltaTime());
}

void ExplosionScript::DoExplosion() {
    const glm::vec3 centre = transform().position();
    if (Physics* physics = Physics::of(runtime())) {
        for (const Ref<Collider>& c : physics->overlapSphere(centre, explosionRadius, kEffectPushMask)) {
            if (!c) continue;
            auto body = c->object().getComponent<Rigidbody>();
            if (!body) continue;
            const glm::vec3 at = c->transform().position();
            // The push fades linearly to the edge: radius 10, distance 4 and force 100 give an
            // impulse of 60. The clamp matters because a large collider can touch the sphere while
            // its own position lies outside; a negative scale would pull it inward.
            const float scale =
                explosionRadius > 0 ? std::max(1 - glm::distance(centre, at) / explosionRadius, 0.0f) : 0;
            body->addForce(outward(centre, at) * force * scale, ForceMode::Impulse);
        }
    }
    object().destroy(kEffectLife);
}

// ---- Fire ----

void FireTempScript::describe(Type<FireTempScript>& type) {
    type.field("damage", &FireTempScript::damage)
        .field("idKiler", &FireTempScript::idKiler)
        .field("isDestroy", &FireTempScript::isDestroy)
        .field("spot", &FireTempScript::spot, true)
        .message("SetCollisionParam", &FireTempScript::SetCollisionParam);
}

void FireTempScript::onStart() {
    const ObjectsHolderScript* holder = Vexa::OH.tryGet();
    _gameType = holder && holder->tempMap ? static_cast<std::int32_t>(holder->tempMap->GameType) : 0;
    // This mode replaces the damage set so far and leaves the fire without a scheduled end.
    if (_gameType == kBattleRoyale) {
        damage = 1;
        isDestroy = false;
    } else if (isDestroy) {
        object().destroy(kFireLife);
    }
    dm2 = DamageMessage{};
}

// A grenade set off by its timer passes layer 0, so the mark is hidden then too.
void FireTempScript::SetCollisionParam(std::int32_t layer) {
    if (spot && layer != kCubesLayer) spot->setActive(false);
}

void FireTempScript::onTriggerStay(Ref<Collider> other) {
    if (!other) return;
    f += runtime().deltaTime();
    if (f <= kBurnInterval) return;
    dm2.damage = damage;
    // The sign of idKiler picks the weapon type: 7 credits id 7 with Melee, -3 credits id 3 with
    // Bot. Zero also takes the Bot branch, with id 0.
    if (idKiler >= 1) {
        dm2.id_killer = idKiler;
        dm2.weaponType = static_cast<std::int16_t>(WeaponType::Melee);
    } else {
        dm2.id_killer = -idKiler;
        dm2.weaponType = static_cast<std::int16_t>(WeaponType::Bot);
    }
    other->object().sendMessage("ApplyDamage", Arg::byReference(dm2));
    f = 0;
}

// ---- Contact hazard ----

void DamageIfCollision::describe(Type<DamageIfCollision>& type) {
    type.field("damagePerSec", &DamageIfCollision::damagePerSec)
        .field("damageDeltaTime", &DamageIfCollision::damageDeltaTime);
}

void DamageIfCollision::onTriggerStay(Ref<Collider> other) {
    if (!other) return;
    Object& root = other->object().root();
    if (!root.compareTag("Player")) return;
    // Each client hurts only the avatar it owns: a copy's own client does that, and a second
    // client doing it as well would repeat the hit and claim the kill.
    auto pawn = root.getComponent<Pawn>();
    if (!pawn || pawn->type != 0) return;
    const float now = runtime().time();
    if (now - lastDamageTime < damageDeltaTime) return;
    DamageMessage dm;
    // With the defaults, 0.25 s at 50 per second is 12.5, sent as 12.
    dm.damage = static_cast<std::int16_t>(std::trunc(damageDeltaTime * damagePerSec));
    dm.id_killer = -1;
    dm.team = -1;
    dm.weaponType = -1;
    root.sendMessage("ApplyDamage", Arg::byReference(dm), Receiver::required);
    lastDamageTime = now;
}

}  // namespace vexa
