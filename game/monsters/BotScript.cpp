/*
 * Makes a monster fight for a player: it picks targets by game mode, chases and strikes them,
 * deals damage in its owner's name and ignores hits from its own side. UpdateMonsterAttack drives
 * the chase and starts hits, while RealHit delivers the damage. Both target choice and damage lean
 * on _owner; while it is unknown, getTeam gives 99 and RealHit does nothing.
 */
#include "engine/base/Random.h"
#include "engine/navigation/NavComponents.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchTypes.h"
#include "game/monsters/MonsterRules.h"
#include "game/monsters/MonsterScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

void BotScript::describe(Type<BotScript>& type) {
    type.field("_owner", &BotScript::_owner, true)
        .message("SetOwner", &BotScript::SetOwner)
        .message("Renew", &BotScript::Renew)
        .message("OwnerIsDead", &BotScript::OwnerIsDead)
        .message("Remove", &BotScript::Remove);
}

int BotScript::getTeam() {
    if (PlayerScript* owner = _owner.tryGet()) return owner->team;
    return 99;
}

void BotScript::MonsterStart() {
    if (!ownsView()) startRoutine(findOwner());
    MonsterScript::MonsterStart();
}

// Polls once a frame, since the match or the owning player may not be known here yet, and stops
// once _owner is set.
Routine BotScript::findOwner() {
    while (!_owner) {
        if (BattleControllerScript* bcs = combat::match(); bcs && view())
            _owner = bcs->FindPlayerByPV(view()->owner());
        if (_owner) break;
        co_await nextFrame();
    }
}

void BotScript::Remove() {
    if (ownsView()) DestroyNetworkObject();
}

std::vector<Ref<Pawn>> BotScript::candidates() { return runtime().findAll<Pawn>(); }

// In modes other than cooperative and teams, every living pawn qualifies except the bot itself,
// its owner and objects tagged as the player's items.
bool BotScript::isCandidate(Pawn& candidate) {
    if (candidate.dead || &candidate == this) return false;
    PlayerScript* owner = _owner.tryGet();
    if (owner && &candidate == owner) return false;
    auto* avatar = dynamic_cast<PlayerScript*>(&candidate);
    const GameMode mode = combat::gameMode();
    if (mode == GameMode::cooperative) {
        if (avatar && owner && avatar->team == owner->team) return false;
        if (candidate.getTeam() == getTeam()) return false;
    } else if (mode == GameMode::teams) {
        if (avatar && owner && avatar->team == owner->team) return false;
    }
    return !candidate.object().compareTag("ThisPlayerItem");
}

void BotScript::UpdateMonsterAttack() {
    if (dead) return;
    refreshAndChoose(true);
    // The choice may leave no target, so targetPlayer is tested before get is called on it.
    if (monsterBhv != MonsterBhv::attackWalk || !targetPlayer) return;
    Pawn& target = targetPlayer.get();
    if (target.dead) {
        monsterBhv = MonsterBhv::idle;
        return;
    }
    const float t = now();
    glm::vec3 pos = target.transform().position();
    const float d = glm::length(pos - transform().position());
    isHitting = 0;
    if (d > distToHit) {
        // Far from the target the goal gets a random offset, so bots chasing the same pawn head
        // for slightly different points; within 10 units the exact position is used. The distance
        // d was measured before the shift.
        if (d > 10) pos += glm::vec3(monsters::random().value(), 0, monsters::random().value());
        // A flinch or knock-down stopped the agent; once it may move again, set it going.
        if (agentActive() && t >= nextMoveTime) PFMS->Resume();
        chaseTo(pos);
    } else if (t - lastHitTime > hitDeltaTime) {
        // Hits start more than hitDeltaTime apart, counted from the start of the previous one.
        CreateHit();
        lastHitTime = t;
    }
}

void BotScript::RealHit() {
    Pawn* target = targetPlayer.tryGet();
    PlayerScript* owner = _owner.tryGet();
    if (!target || !owner) return;
    const glm::vec3 d = target->transform().position() - transform().position();
    // Measures the distance afresh, so a target that has moved beyond distToHit takes no damage.
    if (glm::length(d) > distToHit) return;
    DamageMessage dm;
    dm.damage = static_cast<std::int16_t>(hitDamage);
    dm.id_killer = owner->onlineId;
    dm.team = owner->team;
    dm.attacker = Ref<Pawn>(this);
    dm.damagePos = target->transform().position();
    // Normalizing a zero vector would give NaN, so a target on the very same spot gets a fixed
    // direction.
    dm.damageDir = glm::length(d) > 0 ? glm::normalize(d) : glm::vec3(0, 0, 1);
    dm.weaponType = static_cast<std::int16_t>(WeaponType::Bot);
    target->object().sendMessage("ApplyDamage", Arg::byReference(dm));
}

// Drops friendly hits before the base class handles the rest. In teams mode a hit without a known
// player behind it is dropped as well, which differs from AutoCanon, where only the team is
// compared.
void BotScript::ApplyDamage(const DamageMessage& dm) {
    Ref<PlayerScript> hitter = PlayerScript::FromId(dm.id_killer);
    PlayerScript* owner = _owner.tryGet();
    if (hitter && owner && hitter.tryGet() == owner) return;
    const GameMode mode = combat::gameMode();
    if (mode == GameMode::cooperative && hitter) return;
    // A copy may not know its owner yet; then it counts as no team.
    if (mode == GameMode::teams && (!hitter || hitter->team == getTeam())) return;
    MonsterScript::ApplyDamage(dm);
}

}  // namespace vexa
