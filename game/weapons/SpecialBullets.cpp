/*
 * These are one-shot hitscan rounds: each takes its damage through SetDamageParam and does its
 * whole work in onStart, casting a single ray along a randomly spread direction. The explosive
 * round then hurts and pushes everything near the point struck, and pushes once more after a short
 * delay using the position and direction it stored. The freezing round deals with the one collider
 * it struck. Both read dm while choosing the ray's mask and the damage, so the damage has to be
 * set before onStart runs.
 */
#include "game/weapons/SpecialBullets.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/weapons/DamageRules.h"
#include "game/weapons/Explosions.h"

namespace vexa {

namespace {

constexpr int kCubesLayer = 8;
constexpr float kPushDelay = 0.05f;
constexpr float kPushRadius = 0.25f;
constexpr float kPushStrength = 10;

// Spread comes from the runtime's Random service when there is one. Without it, one fallback
// generator with a fixed seed is shared by all later calls, so successive shots still get
// different values.
Random& shotRandom(Runtime& runtime) {
    if (Random* r = runtime.service<Random>()) return *r;
    static Random fallback(0xb0117);
    return fallback;
}

/// The mask of a special shot: the local player's own shots leave out the local avatar.
std::uint32_t specialMask(std::int32_t idKiller) {
    // With no battle controller the local id is -1. The `local >= 0` test keeps a shot whose
    // killer id is also -1 from being taken for the local player's own.
    const BattleControllerScript* bcs = Vexa::BCS.tryGet();
    const std::int32_t local = bcs ? bcs->playerId() : -1;
    return local >= 0 && idKiller == local ? kLocalSpecialShotMask : kOtherSpecialShotMask;
}

// A random vector of length up to `accuarcy` is used as Euler angles that turn the forward vector.
// An `accuarcy` of 0 gives zero angles, so the shot goes exactly forward.
glm::vec3 shotDirection(Component& bullet, float accuarcy) {
    const glm::vec3 angles = shotRandom(bullet.runtime()).insideUnitSphere() * accuarcy;
    return glm::normalize(math::euler(angles) * bullet.transform().forward());
}

// Sparkles are turned so that their local +Z points out of the surface along its normal.
void makeSparkles(Runtime& runtime, Template* sparkles, glm::vec3 at, glm::vec3 normal) {
    if (sparkles) runtime.instantiate(*sparkles, at, math::fromToRotation(glm::vec3(0, 0, 1), normal));
}

}  // namespace

// ---- Explosive round ----

void BulletExplosiveScript::describe(Type<BulletExplosiveScript>& type) {
    // The message names are looked up as strings: onStart schedules "ForceBackRigidbodies" by name
    // and "SetDamageParam" is sent by name, so a method renamed here must be renamed there too.
    type.field("sparkles", &BulletExplosiveScript::sparkles, true)
        .field("distance", &BulletExplosiveScript::distance)
        .field("sound", &BulletExplosiveScript::sound, true)
        .field("bulletTrace", &BulletExplosiveScript::bulletTrace, true)
        .field("accuarcy", &BulletExplosiveScript::accuarcy)
        .field("explosionRadius", &BulletExplosiveScript::explosionRadius)
        .message("SetDamageParam", &BulletExplosiveScript::SetDamageParam)
        .message("ForceBackRigidbodies", &BulletExplosiveScript::ForceBackRigidbodies);
}

void BulletExplosiveScript::SetDamageParam(DamageMessage& message) { dm = damageParams(message); }

void BulletExplosiveScript::onCreate() {
    // A bullet from the pool pushes only after a hit of its own shot.
    hit_ = false;
    hitPos = glm::vec3(0);
}

void BulletExplosiveScript::onStart() {
    if (sound) runtime().instantiate(sound.get(), transform().position(), transform().rotation());
    const glm::vec3 origin = transform().position();
    hitDir = shotDirection(*this, accuarcy);
    Physics* physics = Physics::of(runtime());
    // Without physics the result is empty and the shot counts as a miss, so a trace is still drawn
    // to full range. A hit therefore implies that `physics` is not null in the branch below.
    const std::optional<PhysicsHit> hit =
        physics ? physics->raycast(origin, hitDir, distance, specialMask(dm.id_killer)) : std::nullopt;
    if (hit) {
        hit_ = true;
        hitPos = hit->point;
        if (bulletTrace) {
            Object& trace = runtime().instantiate(bulletTrace.get(), origin, transform().rotation());
            trace.sendMessage("SetBulletTrace", hit->point);
        }
        makeSparkles(runtime(), sparkles.tryGet(), hit->point, hit->normal);
        for (const Ref<Collider>& c : physics->overlapSphere(hit->point, explosionRadius)) {
            if (!c) continue;
            Object& o = c->object();
            if (dm.damage != 0) {
                // Distance is taken to the nearest point of the collider's bounds, not to its
                // centre, so a large target is hurt according to its closest side.
                const float d = glm::distance(hit->point, c->closestPointOnBounds(hit->point));
                // Each collider gets its own copy, so the share and hit details of one victim do
                // not carry over to the next.
                DamageMessage part = damageParams(dm);
                // The share falls linearly from 1 at the centre to 0 at the radius. With radius 2,
                // distance 0.5 and damage 45 it is 0.75, giving 33.75, which is cut to 33. A
                // radius of 0 gives no damage instead of a division by zero.
                const float share = explosionRadius > 0 ? 1 - d / explosionRadius : 0;
                part.damage = static_cast<std::int16_t>(std::trunc(share * static_cast<float>(dm.damage)));
                placeAreaHit(part, c.get());
                // Cubes are sent no damage here, yet a rigidbody on one is still pushed below.
                if (o.layer() != kCubesLayer) o.sendMessageUpwards("ApplyDamage", Arg::byReference(part));
            }
            if (auto body = o.getComponent<Rigidbody>()) {
                const glm::vec3 away = c->transform().position() - hit->point;
                // A collider centred exactly on the hit point has no direction away from it.
                // Normalizing that zero vector would give NaN, so it gets a zero push instead.
                const glm::vec3 dir = glm::length(away) > 0 ? glm::normalize(away) : glm::vec3(0);
                // The impulse is a hundredth of the full damage, not of the reduced share: 80
                // damage pushes with 0.8 at any distance. A round without damage still pushes with
                // 0.5.
                const float strength = dm.damage != 0 ? static_cast<float>(dm.damage) * 0.01f : 0.5f;
                body->addForceAtPosition(dir * strength, hit->point, ForceMode::Impulse);
            }
        }
    } else if (bulletTrace) {
        Object& trace = runtime().instantiate(bulletTrace.get(), origin, glm::quat(1, 0, 0, 0));
        trace.sendMessage("SetBulletTrace", origin + hitDir * distance);
    }
    invoke("ForceBackRigidbodies", kPushDelay);
}

// Unlike the outward push of the burst, this one goes along the shot's direction and reaches only
// kPushRadius. It is scheduled after a miss as well, which is why `hit_` is tested. The overlap is
// queried afresh, so it acts on the bodies present now, not on those found at the burst.
void BulletExplosiveScript::ForceBackRigidbodies() {
    if (!hit_) return;
    Physics* physics = Physics::of(runtime());
    if (!physics) return;
    for (const Ref<Collider>& c : physics->overlapSphere(hitPos, kPushRadius)) {
        if (!c) continue;
        if (auto body = c->object().getComponent<Rigidbody>())
            body->addForceAtPosition(hitDir * kPushStrength, hitPos, ForceMode::Impulse);
    }
}

// ---- Freezing round ----

void FreezeBullet::describe(Type<FreezeBullet>& type) {
    type.field("sparkles", &FreezeBullet::sparkles, true)
        .field("distance", &FreezeBullet::distance)
        .field("sound", &FreezeBullet::sound, true)
        .field("bulletTrace", &FreezeBullet::bulletTrace, true)
        .field("traceFollowWeapon", &FreezeBullet::traceFollowWeapon)
        .field("accuarcy", &FreezeBullet::accuarcy)
        .field("fatalDistance", &FreezeBullet::fatalDistance)
        .field("freezeTime", &FreezeBullet::freezeTime)
        .message("SetDamageParam", &FreezeBullet::SetDamageParam);
}

void FreezeBullet::SetDamageParam(DamageMessage& message) { dm = damageParams(message); }

void FreezeBullet::onStart() {
    if (sound) runtime().instantiate(sound.get(), transform().position(), transform().rotation());
    const glm::vec3 origin = transform().position();
    const glm::vec3 dir = shotDirection(*this, accuarcy);
    Physics* physics = Physics::of(runtime());
    const std::optional<PhysicsHit> hit =
        physics ? physics->raycast(origin, dir, distance, specialMask(dm.id_killer)) : std::nullopt;
    if (!hit) {
        if (bulletTrace) {
            Object& trace = runtime().instantiate(bulletTrace.get(), origin, transform().rotation());
            trace.sendMessage("SetBulletTrace", origin + dir * distance);
        }
        return;
    }
    if (bulletTrace) {
        Object& trace = runtime().instantiate(bulletTrace.get(), origin, transform().rotation());
        // A hit at the origin itself gives no direction to look in, so the trace then keeps the
        // bullet's rotation.
        if (hit->point != origin) trace.transform().lookAt(hit->point);
        if (traceFollowWeapon) trace.setParent(&object());
        trace.sendMessage("SetBulletTrace", hit->point);
    }
    makeSparkles(runtime(), sparkles.tryGet(), hit->point, hit->normal);
    if (!hit->collider) return;
    Object& o = hit->collider->object();
    const bool cube = o.layer() == kCubesLayer;
    if (dm.damage != 0) {
        // Beyond the knee the damage is divided by how far past it the hit lies, never by less
        // than one, so a hit just past it is not multiplied.
        if (fatalDistance != distance) dm.damage = damage::falloff(dm.damage, hit->distance, fatalDistance);
        if (!cube) {
            dm.damagePos = hit->point;
            o.sendMessageUpwards("ApplyDamage", Arg::byReference(dm));
            FreezeStruct fs{dm.team, freezeTime};
            // Damage climbs from the struck object through its parents, while the freeze goes
            // straight to the root. A round with zero damage reaches neither, so it does not
            // freeze.
            o.root().sendMessage("Freeze", Arg::byReference(fs));
        }
    }
    // Cubes take the world's hit sound and sparks in place of damage, even when the round carries
    // no damage.
    if (cube) {
        if (WorldHolderScript* world = Vexa::WHS.tryGet()) {
            world->PlayWorldHit(hit->point, SoundHitType::bullet);
            world->PlayWorldSparks(hit->point, hit->normal, SoundHitType::bullet);
        }
    }
}

}  // namespace vexa
