/*
 * Takes hits, shows their damage as a floating number, and falls and rises again through a ragdoll
 * switch. ApplyDamage lowers the health and calls Die at zero or below; Die sets dead, may create
 * a bonus and schedules GetUp, which restores what the fall changed. While dead is set, further
 * hits change neither the health nor the schedule.
 */
#include "game/monsters/KillDummy.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/RagdollComponents.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/match/BattleControllerScript.h"
#include "game/monsters/MonsterRules.h"
#include "game/player/PlayerCombat.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

void KillDummy::describe(Type<KillDummy>& type) {
    type.field("_gibs", &KillDummy::_gibs, true)
        .field("fatalAngle", &KillDummy::fatalAngle, true)
        .field("maxHealth", &KillDummy::maxHealth, true)
        .field("head", &KillDummy::head, true)
        .message("ApplyDamage", &KillDummy::ApplyDamage)
        .message("AE_Up", &KillDummy::AE_Up)
        .message("GetUp", &KillDummy::GetUp);
}

// A head hit of 25 gives 37.5 and so returns 37.
std::int32_t KillDummy::hitDamage(std::int32_t damage, bool headHit) {
    if (!headHit) return damage;
    return static_cast<std::int32_t>(std::trunc(static_cast<float>(damage) * 1.5f));
}

// Heights are dropped first, so a kick that points upward is judged by its compass direction
// alone.
float KillDummy::flatAngle(glm::vec3 a, glm::vec3 b) {
    return math::angle(glm::vec3(a.x, 0, a.z), glm::vec3(b.x, 0, b.z));
}

void KillDummy::onStart() {
    anim = object().getComponent<Animator>();
    // The described fields include maxHealth but not health, so the starting value is taken from
    // there.
    health = maxHealth;
}

void KillDummy::ApplyDamage(const DamageMessage& dm) {
    // Comes before the early return, so it also runs for hits on a fallen dummy.
    PlayerBlood(dm.damagePos, dm.damageDir, dm.weaponType);
    if (dead || _gibs) return;
    // Without a humanoid animator there is no head bone to compare with, and no hit counts as a
    // head hit.
    Ref<Object> headBone = anim && anim->isHuman() ? anim->GetBoneTransform(HumanBone::Head) : Ref<Object>();
    const bool headHit = headBone && dm.tr && headBone.tryGet() == dm.tr.tryGet();
    const std::int32_t d = hitDamage(dm.damage, headHit);
    health -= d;
    if (BattleControllerScript* bcs = combat::match(); bcs && bcs->pointsText) {
        Object& label = runtime().instantiate(
            bcs->pointsText.get(), transform().position() + glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
        Arg::List text{Arg(glm::vec3(1, 1, 1)), Arg(22), Arg(0.75), Arg(0.5), Arg(fmt::format("+{}", d))};
        label.sendMessage("SetText", Arg(text));
    }
    if (dm.weaponType == static_cast<std::int16_t>(WeaponType::Kick)) {
        // The angle is small when the blow travels the way the dummy faces, that is, when it comes
        // from behind. With fatalAngle 60, a blow 45 degrees off still triggers the reaction and
        // one 90 degrees off does not.
        const float angle = flatAngle(dm.damageDir, transform().forward());
        if (angle < fatalAngle) {
            log::info("kicked angle: {}", angle);
            if (anim) anim->SetTrigger("Kicked");
        }
    }
    if (health <= 0) {
        // Only a killing head hit hides the head; GetUp shows it again.
        if (headHit && head) head->setActive(false);
        Die();
    }
}

void KillDummy::Die() {
    dead = true;
    if (BattleControllerScript* bcs = combat::match(); bcs && !bcs->dropBonus.empty()) {
        const auto& entry =
            bcs->dropBonus[monsters::random().below(static_cast<std::uint32_t>(bcs->dropBonus.size()))];
        // Two draws decide the drop: the first picks an entry with equal chances, the second is
        // held against that entry's own probability.
        if (entry.probability >= monsters::random().value())
            if (RoomNet* net = runtime().service<RoomNet>()) {
                Ref<Object> spine =
                    anim && anim->isHuman() ? anim->GetBoneTransform(HumanBone::Spine) : Ref<Object>();
                net->instantiate(entry.name, spine ? spine->transform().position() : transform().position(),
                                 glm::quat(1, 0, 0, 0));
            }
    }
    if (Ref<RagdollSwitch> rs = object().getComponent<RagdollSwitch>()) rs->setRagdolled(true);
    invoke("GetUp", 10);
}

void KillDummy::GetUp() {
    dead = false;
    health = maxHealth;
    if (head) head->setActive(true);
    if (Ref<RagdollSwitch> rs = object().getComponent<RagdollSwitch>()) rs->setRagdolled(false);
}

void KillDummy::AE_Up() {
    if (anim) anim->SetInteger("Kicked", 0);
}

}  // namespace vexa
