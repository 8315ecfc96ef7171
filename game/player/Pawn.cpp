/*
 * Shows what a hit does to a combatant and supplies helpers for posing and removing its object.
 * The blood and its sound are separate from the damage: PlayerBlood draws the effect, while
 * ApplyDamageAndForce delivers the hit by message at once and leaves the push to a routine that
 * runs over later frames. The choices of splash are static functions fed with plain values, so
 * they depend on no scene state.
 */
#include "game/player/Pawn.h"

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/AssetHolders.h"
#include "game/core/CachedObject.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/player/PlayerRandom.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

namespace {
// Like the other kinds, this is an index into bloodSplashFromBullets.
constexpr int kChildBlood = 3;
constexpr float kExtraSplashLow = 1.1f;  // metres above the origin: the trunk, where a hit sprays
constexpr float kExtraSplashHigh = 1.8f;
constexpr float kPushWait = 0.07f;  // seconds before the bodies near a hit are pushed
constexpr int kPushRounds = 5;
constexpr float kPushRadius = 0.25f;  // metres around the hit point

bool childMode() { return Vexa::OH && Vexa::OH->ForChild; }
}  // namespace

void Pawn::describe(Type<Pawn>& type) {
    type.field("bloodType", &Pawn::bloodType).message("DestroyNetworkObject", &Pawn::DestroyNetworkObject);
}

int Pawn::bloodKind(int bloodType, bool child, float coin) {
    if (bloodType != 0) return bloodType;
    if (child) return kChildBlood;
    return coin < 0.5f ? 0 : 1;
}

bool Pawn::showsExtraSplash(float heightAboveOrigin, bool child, int bloodType) {
    return heightAboveOrigin > kExtraSplashLow && heightAboveOrigin < kExtraSplashHigh && !child &&
           bloodType == 0;
}

void Pawn::PlayerBlood(glm::vec3 pos, glm::vec3 normal, int weaponType) {
    (void)weaponType;
    const glm::quat rotation = math::fromToRotation(glm::vec3(0, 1, 0), normal);
    const int kind = bloodKind(bloodType, childMode(), playerRandom().value());
    if (Vexa::ASS3) {
        const auto& splashes = Vexa::ASS3->bloodSplashFromBullets;
        // A kind outside the list, or an empty slot in it, shows no splash, but the sound below
        // still plays.
        if (kind >= 0 && static_cast<std::size_t>(kind) < splashes.size() && splashes[kind])
            CachedObject::Instantiate(*splashes[kind], pos, rotation);
    }
    if (Vexa::ASS4 && !Vexa::ASS4->bulletImpactSounds.empty())
        Vexa::PlayClipAtPoint(Vexa::ASS4->bulletImpactSounds[0], pos, 1,
                              0.9f + playerRandom().range(0.0f, 0.15f));
    if (showsExtraSplash(pos.y - transform().position().y, childMode(), bloodType) && Vexa::ASS3 &&
        Vexa::ASS3->bloodSplash)
        runtime().instantiate(*Vexa::ASS3->bloodSplash, pos, rotation);
}

void Pawn::ApplyDamageAndForce(const DamageMessage& dm, float force, glm::vec3 direction) {
    // A missing receiver is logged by the delivery; the push happens all the same.
    DamageMessage hit = dm;
    // The receiver gets a reference to the local copy, so what it changes there never reaches the
    // caller's message.
    object().sendMessage("ApplyDamage", Arg::byReference(hit), Receiver::required);
    // The routine takes its arguments by value, so it does not need `dm` to outlive this call.
    startRoutine(pushBodies(dm.damagePos, direction, force));
}

void Pawn::CopyTransformsRecurse(Transform& src, Transform& dst) {
    // The parent is posed before its children, because moving it afterwards would carry them
    // along.
    dst.setPosition(src.position());
    dst.setRotation(src.rotation());
    dst.object().setActive(src.object().activeSelf());
    if (auto body = dst.object().getComponent<Rigidbody>()) body->sleep();
    Object& d = dst.object();
    for (std::size_t i = 0; i < d.childCount(); ++i) {
        Object& child = d.child(i);
        Object& s = src.object();
        for (std::size_t j = 0; j < s.childCount(); ++j) {
            // The first namesake wins; a child without one keeps its pose.
            if (s.child(j).name() == child.name()) {
                CopyTransformsRecurse(s.child(j).transform(), child.transform());
                break;
            }
        }
    }
}

void Pawn::CopyGOState(Object& other, Object& go) {
    for (std::size_t i = 0; i < other.childCount(); ++i) {
        if (other.child(i).name() == go.name()) {
            other.child(i).setActive(go.activeSelf());
            return;
        }
    }
}

void Pawn::DestroyNetworkObject() {
    auto* net = runtime().service<RoomNet>();
    if (net)
        net->destroy(object());
    else
        object().destroy();
}

Routine Pawn::pushBodies(glm::vec3 point, glm::vec3 direction, float force) {
    co_await seconds(kPushWait);
    for (int round = 0; round < kPushRounds; ++round) {
        // Looked up again each round, since frames pass between rounds.
        Physics* physics = Physics::of(runtime());
        if (!physics) co_return;
        for (const auto& collider : physics->overlapSphere(point, kPushRadius)) {
            if (!collider) continue;
            if (auto body = collider->object().getComponent<Rigidbody>())
                body->addForceAtPosition(direction * force, point, ForceMode::Impulse);
            // The wait follows each collider, not each round: three colliders found every time
            // spread the five rounds over 15 frames. A collider can vanish meanwhile, hence the
            // check above.
            co_await nextFrame();
        }
    }
}

}  // namespace vexa
