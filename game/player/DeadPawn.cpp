/*
 * Handles hits on a corpse and sets its bones loose. ApplyDamage answers a hit with blood or
 * sparks and, when the hit is strong enough, replaces the body with a gibs effect. RagDollWakeUp
 * works apart from it: its start schedules WakeUp, which frees the rigid bodies after a short
 * delay.
 */
#include "game/player/DeadPawn.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/AssetHolders.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/match/WorldHolderScript.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

namespace {
constexpr std::int16_t kBurstDamage = 101;  ///< a hit this strong bursts a corpse
constexpr float kWakeUpDelay = 0.03f;
}  // namespace

void DeadPawn::describe(Type<DeadPawn>& type) {
    type.field("fatalAngle", &DeadPawn::fatalAngle).message("ApplyDamage", &DeadPawn::ApplyDamage);
}

void DeadPawn::onStart() { dead = true; }

void DeadPawn::ApplyDamage(const DamageMessage& dm) {
    if (_gibs) return;
    // A nonzero bloodType gives sparks in place of blood and returns early, so such a body never
    // bursts.
    if (bloodType != 0) {
        if (WorldHolderScript* world = Vexa::WHS.tryGet()) {
            world->PlayWorldSparks(dm.damagePos, dm.damageDir, SoundHitType::bullet);
            world->PlayWorldHit(dm.damagePos, SoundHitType::bullet);
        }
        return;
    }
    PlayerBlood(dm.damagePos, dm.damageDir, dm.weaponType);
    const bool childMode = Vexa::OH && Vexa::OH->ForChild;
    // Only the single hit counts, nothing is summed: 100 leaves the body, 101 bursts it unless
    // ForChild is set.
    if (dm.damage < kBurstDamage || childMode) return;
    if (Vexa::ASS3 && Vexa::ASS3->bloodGibs)
        runtime().instantiate(Vexa::ASS3->bloodGibs.get(), transform().position(), glm::quat(1, 0, 0, 0));
    object().destroy();
    _gibs = true;
}

void RagDollWakeUp::describe(Type<RagDollWakeUp>& type) { type.message("WakeUp", &RagDollWakeUp::WakeUp); }

void RagDollWakeUp::onStart() { invoke("WakeUp", kWakeUpDelay); }

void RagDollWakeUp::WakeUp() {
    for (const Ref<Rigidbody>& body : object().getComponentsInChildren<Rigidbody>(true)) {
        // A kinematic body ignores forces, so it turns dynamic before it is woken.
        body->setKinematic(false);
        body->wakeUp();
    }
}

}  // namespace vexa
