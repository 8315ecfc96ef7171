/*
 * Carries out a melee blow and animates the glow of a light sword. A shot plays its animation and
 * starts a routine that waits for the swing, then looks for a pawn in a small sphere around the
 * strike point. A pawn found there takes damage and force; otherwise a nearby surface answers with
 * sound and sparks. The glow works apart from this, on the material of the object's line renderer.
 */
#include "game/weapons/MeleeWeapon.h"

#include <cmath>

#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraView.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {

constexpr float kStrikeRadius = 0.2f;
constexpr float kStrikeForce = 10;
constexpr float kEyeBack = -0.5f;  // the blow is sought from a little behind the eye

}  // namespace

void MeleeWeapon::describe(Type<MeleeWeapon>& type) { type.field("shootDelay", &MeleeWeapon::shootDelay); }

void MeleeWeapon::WeaponShot(Template&, glm::vec3 hitPoint, const DamageMessage& dm) {
    playClip(_aim ? aimFireAnim : fireAnim);
    startRoutine(MeleeAttack(hitPoint, dm));
}

// The parameters are taken by value because the routine goes on after `WeaponShot` has returned
// and its references may have ended.
Routine MeleeWeapon::MeleeAttack(glm::vec3 shotPoint, DamageMessage dm) {
    playShotSound();
    co_await seconds(shootDelay);

    glm::vec3 origin = transform().position();
    // An avatar's aim is taken anew after the delay, so the blow lands where the player looks
    // then. If the ray meets nothing, the point given at the shot stays. Other owners keep that
    // point, with the weapon's position as origin.
    if (auto* avatar = dynamic_cast<PlayerScript*>(owner.tryGet())) {
        const Ray ray = avatar->getCamRay(kEyeBack);
        origin = ray.origin;
        if (Physics* physics = Physics::of(runtime()))
            if (auto hit = physics->raycast(ray.origin, ray.direction, fatalDistance, GameLayerMask::all))
                shotPoint = hit->point;
    }
    Physics* physics = Physics::of(runtime());
    const std::vector<Ref<Collider>> near =
        physics ? physics->overlapSphere(shotPoint, kStrikeRadius) : std::vector<Ref<Collider>>{};
    const glm::vec3 direction = shotPoint - origin;

    Ref<Pawn> victim;
    // One blow hurts one pawn, the first suitable one in the order of the search; the weapon's own
    // hierarchy and its owner are passed over.
    for (const Ref<Collider>& c : near) {
        if (!c) continue;
        if (&c->object().root() == &object()) continue;
        Ref<Pawn> pawn = c->object().getComponentInParent<Pawn>();
        if (!pawn || pawn == owner) continue;
        victim = pawn;
        // Records the collider's object that was struck, which may be a part below the pawn.
        dm.tr = c->object();
        break;
    }
    if (!victim) {
        if (near.empty()) {
            log::info("NO HIT");
            co_return;
        }
        if (WorldHolderScript* world = Vexa::WHS.tryGet()) {
            world->PlayWorldHit(shotPoint, SoundHitType::axe);
            world->PlayWorldSparks(shotPoint, direction, SoundHitType::axe);
        }
        co_return;
    }
    dm.damagePos = shotPoint;
    dm.attacker = owner;
    victim->ApplyDamageAndForce(dm, kStrikeForce, direction);
}

void LightSwordScript::describe(Type<LightSwordScript>&) {}

// The sine runs from -1 to 1, so the result stays between 0.5 and 1. One cycle takes 2π / 40,
// about 0.16 seconds.
float LightSwordScript::pulse(float seconds) { return 0.75f + 0.25f * std::sin(40 * seconds); }

void LightSwordScript::onStart() {
    if (auto line = object().getComponent<LineRenderer>()) {
        lightSwordMat = line->material();
        if (lightSwordMat) col = lightSwordMat->color("_TintColor");
    }
}

void LightSwordScript::onUpdate() {
    if (!lightSwordMat) return;
    // Starts from the stored colour each frame, so only the alpha changes and nothing builds up.
    Color c = col;
    c.a = pulse(runtime().time());
    lightSwordMat->setColor("_TintColor", c);
}

}  // namespace vexa
