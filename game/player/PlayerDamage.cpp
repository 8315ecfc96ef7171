// The avatar's damage intake: the hit as the client that found it sees it, the compact claim to
// the room, and the victim's own checks of claims made by other clients.
#include <cmath>

#include <fmt/core.h>

#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/Descriptors.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDAim.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/DressScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/DamageRules.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

constexpr float kObservedInterval = 0.25f;  ///< one observed-state update, at four a second
constexpr float kLegShare = 0.3f;           ///< hits below this share of the height strike the legs
constexpr float kRayTolerance = 0.2f;       ///< share of the shot a wall may stand short of the victim

// The fallbacks below equal the defaults in PlayerConfig, so an avatar without a configuration has
// the same hit zones.
const PlayerConfig* configOf(const PlayerScript& p) { return p.playerConfig.tryGet(); }
float headHeightOf(const PlayerScript& p) { return configOf(p) ? configOf(p)->headHeight : 1.43f; }
float standingHeightOf(const PlayerScript& p) { return configOf(p) ? configOf(p)->height : 2.0f; }

// Both limits are exclusive: with the defaults a hit 1.5 m above the origin is a head shot, one at
// 2 m is not.
bool isHeadShot(const PlayerScript& p, float rel) {
    return headHeightOf(p) < rel && rel < standingHeightOf(p);
}

/// Whether a combatant is of a class that content may name, or derived from it.
bool isKindOf(const Runtime& runtime, const Component& c, std::string_view className) {
    // A class name that is not registered counts as no match, so a filter built on it lets the hit
    // through.
    const TypeInfo* kind = runtime.types().find(className);
    return kind && runtime.types().of(c).isA(*kind);
}

}  // namespace

// ApplyDamage is the local entry for a hit. The three room messages are the claims it sends, and
// all of them end in _ApplyDamageFull.
void PlayerScript::describeDamage(Type<PlayerScript>& type) {
    type.message("ApplyDamage", &PlayerScript::ApplyDamage)
        .roomMessage("_ApplyDamage", &PlayerScript::_ApplyDamage)
        .roomMessage("_ApplyDamage2", &PlayerScript::_ApplyDamage2)
        .roomMessage("_ApplyDamagBot", &PlayerScript::_ApplyDamagBot);
}

// Two coordinates share 16 bits, so a decoded place is approximate, and height is not part of what
// the receivers use; it travels separately as _h.
std::int16_t PlayerScript::encodePosXZ(glm::vec3 damagePos) { return damage::encodePosXZ(damagePos); }
glm::vec3 PlayerScript::decodePosXZ(std::int16_t damagePos) { return damage::decodePosXZ(damagePos); }

std::int16_t PlayerScript::CalcArmorDamage(std::int16_t _damage, const ArmorDescObj& ado,
                                           int weaponType) const {
    // The set perk applies when the worn clothes complete this piece's set and the hit comes from a
    // weapon of the group that the set names.
    bool perk = false;
    // None is ruled out first, otherwise clothes without a set would match a piece without one.
    const bool setComplete = dressScript && dressScript->setKind != ArmorDescObj::SetKind::None &&
                             dressScript->setKind == ado.setKind;
    // Negative weapon types are damage-source codes and have no table entry. The group and the
    // perk are compared as numbers, so the two enums must stay numbered alike.
    if (setComplete && weaponType >= 0)
        if (const WeaponParamsObj* w = combat::weapon(weaponType))
            perk = static_cast<std::int32_t>(w->weaponGroup) == static_cast<std::int32_t>(ado.setPerk);
    return damage::throughArmor(_damage, ado.armor, perk, ado.perkAmmount);
}

// Works out the final damage on the client that found the hit and sends it as a claim; health is
// untouched here. The order counts: head shots double first, the filters may drop the hit, armour
// then reduces what is left.
void PlayerScript::ApplyDamage(const DamageMessage& dm) {
    // Blood comes before the filters, so it also shows for hits that they drop.
    PlayerBlood(dm.damagePos, dm.damageDir, dm.weaponType);
    BattleControllerScript* bcs = combat::match();
    Ref<PlayerScript> killer = bcs ? bcs->FindPlayerById(dm.id_killer) : Ref<PlayerScript>();

    const std::int16_t edmgPos = encodePosXZ(dm.damagePos);
    std::int16_t efromPos = 0;
    // The origin is the killer's position, or else that of the combatant behind the hit; with
    // neither it stays 0.
    if (killer)
        efromPos = encodePosXZ(killer->transform().position());
    else if (dm.attacker)
        efromPos = encodePosXZ(dm.attacker->transform().position());

    const float rel = dm.damagePos.y - transform().position().y;
    std::int16_t damage = dm.damage;
    const bool headShot = isHeadShot(*this, rel);
    // Doubling precedes armour: a 30-point head shot enters the armour calculation as 60.
    if (headShot) damage = damage::roundToDamage(static_cast<double>(damage) * 2);

    if (!passesTeamFilters(dm)) return;

    // Hit feedback is for the shooter's own screen, and coming after the filters it does not
    // confirm a hit on a team mate that was dropped.
    if (killer && killer->type == 0) killer->DamageOther(dm.attacker);
    if (type == 0)
        if (const AssetBundle4* sounds = Vexa::ASS4.tryGet(); sounds && !sounds->painSounds.empty())
            Vexa::PlayClipAtPoint(sounds->painSounds.front(), transform().position(), 1, 1);

    if (const ArmorDescObj* piece = armorPieceFor(headShot, rel))
        damage = CalcArmorDamage(damage, *piece, dm.weaponType);

    RoomClient* room = combat::room(runtime());
    // A bot's blow in survival goes out in a shorter message, without hit position, height or
    // weapon.
    if (combat::gameType() == GameType::survival &&
        dm.weaponType == static_cast<std::int16_t>(WeaponType::Bot)) {
        if (room)
            sendRoomMessage("_ApplyDamagBot", Target::All, {Value(damage), Value(efromPos)});
        else
            _ApplyDamagBot(damage, efromPos, MessageInfo{});
        return;
    }
    // An abnormal ping is only reported; the claim still goes out.
    if (bcs && room && !bcs->IsNormPing(static_cast<float>(room->ping() * 1000))) bcs->LaggerInfo();
    // Height above the avatar's origin in whole centimetres, cut off: 1.257 m is sent as 125 and
    // read back as 1.25 m.
    const auto h = static_cast<std::int16_t>(std::trunc(rel * 100));
    if (!room) {
        // The id is held only for the length of the call. Left set, it would be taken as the
        // killer of the next claim that another client sends.
        ownClaimKiller_ = dm.id_killer <= 0 && type == 0 ? std::optional<int>(dm.id_killer) : std::nullopt;
        _ApplyDamage2(dm.weaponType, damage, efromPos, edmgPos, h, MessageInfo{});
        ownClaimKiller_.reset();
        return;
    }
    // The compact claim leaves out the weapon, and receivers read it from the sender's
    // currentWeapon. That only works while the killer still holds the weapon that hit; a hit
    // landing after a switch needs the longer form.
    if (killer && dm.weaponType == killer->currentWeapon) {
        sendRoomMessage("_ApplyDamage", Target::All,
                        {Value(damage), Value(efromPos), Value(edmgPos), Value(h)});
        return;
    }
    // A fall, a hazard or a monster's blow is claimed by the victim himself: in his own run of the
    // claim, which happens inside the send, the world or the monster is the killer, not he.
    ownClaimKiller_ = dm.id_killer <= 0 && type == 0 ? std::optional<int>(dm.id_killer) : std::nullopt;
    sendRoomMessage("_ApplyDamage2", Target::All,
                    {Value(dm.weaponType), Value(damage), Value(efromPos), Value(edmgPos), Value(h)});
    ownClaimKiller_.reset();
}

// The order matters: the test for one's own hits must come before the team tests, since the
// shooter is always on his own team.
bool PlayerScript::passesTeamFilters(const DamageMessage& dm) const {
    const GameMode mode = combat::gameMode();
    const GameType game = combat::gameType();
    if (mode == GameMode::cooperative && dm.attacker &&
        (isKindOf(runtime(), dm.attacker.get(), "AutoCanon") ||
         isKindOf(runtime(), dm.attacker.get(), "BotScript")))
        return false;
    if (dm.id_killer == onlineId) return true;  // one's own grenade always hurts
    const bool sameTeam = dm.team == team;
    if (game == GameType::mission && sameTeam) return false;
    if (mode == GameMode::teams && sameTeam) return false;
    // Ids from 1 up are players here, so cooperative play drops their hits on each other while the
    // world's damage, with ids below 1, passes.
    if (dm.id_killer >= 1 && mode == GameMode::cooperative) return false;
    if (game == GameType::captureTheFlag && sameTeam) return false;
    if (game == GameType::dominating && sameTeam) return false;
    return true;
}

// Slot 0 covers the head, 2 the legs and 1 the rest. A missing head or leg piece falls back to
// slot 1. At the default height of 2 m the legs end at 0.6 m.
const ArmorDescObj* PlayerScript::armorPieceFor(bool headShot, float rel) const {
    if (!dressScript) return nullptr;
    const auto& ado = dressScript->ado;
    if (headShot && ado[0]) return ado[0].tryGet();
    if (rel < kLegShare * standingHeightOf(*this) && ado[2]) return ado[2].tryGet();
    if (ado[1]) return ado[1].tryGet();
    return nullptr;
}

// The killer is whoever sent the message, not a value in it. A direct call or an unknown sender
// gives -1 for both killer and weapon.
void PlayerScript::_ApplyDamage(std::int16_t _damage, std::int16_t efromPos, std::int16_t edmgPos,
                                std::int16_t _h, const MessageInfo& info) {
    BattleControllerScript* bcs = combat::match();
    Ref<PlayerScript> sender =
        bcs && !info.isDirect() ? bcs->FindPlayerByPV(info.sender) : Ref<PlayerScript>();
    const int killerId = sender ? sender->onlineId : -1;
    const auto weapon = static_cast<std::int16_t>(sender ? sender->currentWeapon : -1);
    _ApplyDamageFull(killerId, weapon, _damage, efromPos, edmgPos, _h, info);
}

void PlayerScript::_ApplyDamage2(std::int16_t _weaponType, std::int16_t _damage, std::int16_t efromPos,
                                 std::int16_t edmgPos, std::int16_t _h, const MessageInfo& info) {
    int killerId = -1;
    // Set only while this client sends its own claim for a fall, a hazard or a monster; otherwise
    // the sender is the killer.
    if (ownClaimKiller_) {
        killerId = *ownClaimKiller_;
    } else if (BattleControllerScript* bcs = combat::match()) {
        Ref<PlayerScript> sender = info.isDirect() ? Ref<PlayerScript>() : bcs->FindPlayerByPV(info.sender);
        if (sender) killerId = sender->onlineId;
    }
    _ApplyDamageFull(killerId, _weaponType, _damage, efromPos, edmgPos, _h, info);
}

// The message carries no hit place, so the avatar's own position stands in, at a height of 1 cm,
// far below the head.
void PlayerScript::_ApplyDamagBot(std::int16_t _damage, std::int16_t efromPos, const MessageInfo& info) {
    _ApplyDamageFull(-1, static_cast<std::int16_t>(WeaponType::Bot), _damage, efromPos,
                     encodePosXZ(transform().position()), 1, info);
}

// Tests a claim against what this client knows, cheapest first: where the victim was, where the
// shooter stands, the weapon's reach, and last a ray through the level. The first failed test
// rejects the whole claim.
bool PlayerScript::claimIsPlausible(const PlayerScript* killer, std::int16_t weaponType, std::int16_t damage,
                                    glm::vec3 origin, glm::vec3 hitPoint, const MessageInfo& info) {
    if (!killer) {
        log::error("Other damage with no killer?!");
        return false;
    }
    if (weaponType < 0) return true;  // a damage-source code has no reach to check

    const float sendTime = static_cast<float>(info.time);
    // The claimant saw this avatar up to one update late, so the hit is compared with where it
    // stood one interval before the send time.
    const glm::vec3 past = GetLagBufferPos(sendTime - kObservedInterval);
    const glm::vec3 centre = past + glm::vec3(0, 1, 0) * (getHeight() * 0.5f);
    if (const float off = glm::distance(centre, hitPoint);
        off > (configOf(*this) ? configOf(*this)->anticheatDamageDist : 4)) {
        log::error("Other damage with bad pos {} t={}?!", off, lagBufferTime - sendTime);
        return false;
    }
    RoomClient* room = combat::room(runtime());
    const double clockNow = room ? room->roomTime() : info.time;
    // Tolerance grows with the message's age but never falls below one second's worth: at 4 m, a
    // claim 0.2 s old allows 4 m and one 2.5 s old allows 10 m.
    const float lag = std::max(1.0f, static_cast<float>(clockNow - info.time));
    const glm::vec3 killerCentre = killer->transform().position() + glm::vec3(0, 1, 0) * (getHeight() * 0.5f);
    const float fromTolerance = configOf(*this) ? configOf(*this)->anticheatFromDist : 4;
    if (const float off = glm::distance(killerCentre, origin); off > lag * fromTolerance) {
        log::error("Other damage with bad from {} ?!", off);
        return false;
    }
    const glm::vec3 shot = hitPoint - origin;
    const float length = glm::length(shot);
    const WeaponParamsObj* w = combat::weapon(weaponType);
    if (!w) return false;
    // Distance alone does not reject: beyond fatalDistance a claim still passes if its damage is
    // no more than damageNow().
    if (length > w->fatalDistance && damage > w->damageNow()) {
        log::error("Other damage with no fatalDistance?!");
        return false;
    }
    // The length test also keeps the direction from being divided by zero.
    if (Physics* physics = Physics::of(runtime()); physics && length > 0) {
        if (auto hit = physics->raycast(origin, shot / length, length, GameLayerMask::solid)) {
            // On a 10 m shot, solid geometry struck at 9 m is within the 2 m allowed, while a wall
            // at 7 m rejects the claim.
            if (std::abs(hit->distance - length) > kRayTolerance * length) {
                log::error("Other damage with bad ray?!");
                return false;
            }
        }
    }
    return true;
}

// Runs on every client that receives the claim. Copies stop after the checks; only the victim's
// own client goes on to the HUD, the health and the death.
void PlayerScript::_ApplyDamageFull(int _id_killer, std::int16_t _weaponType, std::int16_t _damage,
                                    std::int16_t efromPos, std::int16_t edmgPos, std::int16_t _h,
                                    const MessageInfo& info) {
    if (dead) return;
    BattleControllerScript* bcs = combat::match();
    Ref<PlayerScript> killer = bcs ? bcs->FindPlayerById(_id_killer) : Ref<PlayerScript>();
    const glm::vec3 from = decodePosXZ(efromPos);
    const glm::vec3 hit = decodePosXZ(edmgPos);
    const float rel = static_cast<float>(_h) / 100;
    const bool headShot = isHeadShot(*this, rel);
    // The place is put together again from the packed X and Z and from _h above this client's own
    // idea of the avatar's height.
    const glm::vec3 P(hit.x, rel + transform().position().y, hit.z);
    float originHeight = P.y;

    Ref<NetView> myView = view();
    const bool fromOwner = myView && info.sender == myView->owner();
    // Direct calls and the victim's own claims skip the checks, as does all damage in cooperative
    // play.
    if (combat::gameMode() != GameMode::cooperative && !info.isDirect() && !fromOwner) {
        // The origin's height is not sent, so the top of the killer is taken; without a killer it
        // stays level with the hit.
        if (killer) originHeight = killer->transform().position().y + killer->getHeight();
        const glm::vec3 O(from.x, originHeight, from.z);
        if (!claimIsPlausible(killer.tryGet(), _weaponType, _damage, O, P, info)) return;
    }

    if (type != 0) return;  // only the victim's own client lowers the health
    const float now = runtime().time();
    lastDamageTime = now;
    if (UIHUD* h = combat::hud(); h && h->damages)
        h->damages->ShowDamageSprite(now, glm::vec3(from.x, originHeight, from.z));
    if (dead) return;
    // With a spawn at 10 s and a delay of 3, a hit at 12.9 s costs nothing and one at 13 s counts.
    // The damage sprite above shows in both cases.
    const float protection = bcs ? bcs->damegeDelay : 3;
    if (spawnTime + protection > now) return;
    health -= _damage;
    // 30 points add 0.6, capped at 1; a fatal blow adds more below.
    painAlpha = std::min(1.0f, painAlpha + 0.02f * _damage);
    if (health > 0) return;
    log::info("{}", fmt::format("_id_killer = {}_weaponType = {}", _id_killer, _weaponType));
    painAlpha = std::min(1.0f, painAlpha + 0.05f * _damage);
    Die(_id_killer, pointsForKillMe, headShot, _weaponType, _damage);
}

// Positions sit in a ring with the newest at lagBufferCnt - 1, one per interval. A time 0.6 s back
// is 2.4 steps, so the result lies 0.4 of the way from the third newest entry to the fourth.
// Masking wraps the index, which needs a power-of-two buffer size.
glm::vec3 PlayerScript::GetLagBufferPos(float timestamp) {
    const float dt = lagBufferTime - timestamp;
    auto slot = [this](int i) { return lagBuffer[static_cast<std::size_t>(i & LAGBUFFERMASK)]; };
    // A time shortly after the newest entry has nothing to blend with and gets that entry.
    if (-100 < dt && dt < 0) return slot(lagBufferCnt - 1);
    const float steps = dt / kObservedInterval;
    const int f = static_cast<int>(std::floor(steps));
    const glm::vec3 newer = slot(lagBufferCnt - 1 - f);
    const glm::vec3 older = slot(lagBufferCnt - 2 - f);
    const float t = std::clamp(steps - static_cast<float>(f), 0.0f, 1.0f);
    return newer + (older - newer) * t;
}

// ApplyDamage calls this on the killer's avatar, and only on the client that owns it.
void PlayerScript::DamageOther(Ref<Pawn> pawn) {
    (void)pawn;
    if (UIHUD* h = combat::hud(); h && h->crosshair) h->crosshair->DamageShow();
    const AssetBundle4* sounds = Vexa::ASS4.tryGet();
    if (!sounds || !sounds->damageSound) return;
    // The audio source is made at the first hit and reused, so repeated hits do not pile up
    // components.
    if (!damageSource) damageSource = object().addComponent<AudioSource>();
    damageSource->playOnAwake = false;
    damageSource->clip = sounds->damageSound;
    damageSource->Play();
}

}  // namespace vexa
