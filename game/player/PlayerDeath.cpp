// The avatar's death as every client plays it: corpse or burst body, kill credit, kill feed and
// the dead view's placement on the owner's client.
#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/NetworkObjectScript.h"
#include "game/monsters/MonsterScript.h"
#include "game/player/DeadPawn.h"
#include "game/player/DressScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerRandom.h"
#include "game/player/PlayerScript.h"
#include "game/vehicles/TransportScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

/// Adds to a count that another player's game may have set to anything, stopping at the ends of
/// its type instead of overflowing.
std::int32_t addCapped(std::int32_t count, std::int64_t more) {
    // The second operand is 64-bit, so the sum is formed in 64 bits before it is limited:
    // 2147483647 plus 1 gives 2147483648 and comes back as 2147483647 rather than wrapping to a
    // negative count.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        count + more, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

constexpr std::int16_t kBurstDamage = 81;  ///< a hit this strong bursts a body
constexpr int kMaxStars = 4;
constexpr float kDeadViewBack = 5;   ///< metres behind the camera without a killer
constexpr float kDeadViewExtra = 3;  ///< metres past the body the dead view may reach

// Reads false while no holder is attached, so blood and burst bodies are allowed in that case.
bool childMode() { return Vexa::OH && Vexa::OH->ForChild; }

// A runtime without a RenderWorld reports 0, which is below the level 2 that leaveBody asks for,
// so bodies there do not burst.
int qualityLevel(const Runtime& runtime) {
    const RenderWorld* world = runtime.service<RenderWorld>();
    return world ? world->qualityLevel() : 0;
}

// A negative type is compared with the grenade and never looked up as a weapon. From 0 up the
// weapon's own gibs flag decides, and an id without parameters bursts nothing.
bool burstsBodies(std::int16_t weaponType) {
    if (weaponType < 0) return weaponType == static_cast<std::int16_t>(WeaponType::Grenade);
    const WeaponParamsObj* w = combat::weapon(weaponType);
    return w && w->gibs;
}

// Sets the stars on and off in one pass, so the caller passes the total and not a change: 2 lights
// indices 0 and 1 and puts out 2 and 3, while 0 puts out all four. A value above four still lights
// four.
void showHuntStars(int shown) {
    UIHUD* hud = combat::hud();
    if (!hud || !hud->huntStats) return;
    auto panel = hud->huntStats->getComponent<HUDHunt>();
    if (!panel) return;
    for (std::size_t i = 0; i < panel->spriteStar.size() && i < static_cast<std::size_t>(kMaxStars); ++i)
        if (panel->spriteStar[i]) panel->spriteStar[i]->setActive(static_cast<int>(i) < shown);
}

// Refreshes the tab through the avatar of this client's own player, which need not be the avatar
// whose method is running.
void syncLocalTab() {
    if (BattleControllerScript* bcs = combat::match(); bcs && bcs->ps) bcs->ps->SynhronizePlayerTab();
}

}  // namespace

// The name must stay equal to the string that Die sends.
void PlayerScript::describeDeath(Type<PlayerScript>& type) {
    type.roomMessage("_Die", &PlayerScript::_Die, From::owner);
}

// Decided on the owner's copy alone; copies with another type return at once. In a room the owner
// makes no direct call either: its share of _Die runs when the message to all reaches it. Without
// a room _Die is called directly, with an empty MessageInfo.
void PlayerScript::Die(int id_killer, int myPoints, bool isHeadshot, std::int16_t weaponType,
                       std::int16_t damage) {
    if (type != 0) return;
    LoseFlag(FlagState::dropped);
    if (combat::room(runtime()))
        sendRoomMessage("_Die", Target::All,
                        {Value(std::int32_t{id_killer}), Value(std::int32_t{myPoints}), Value(isHeadshot),
                         Value(weaponType), Value(damage)});
    else
        _Die(id_killer, myPoints, isHeadshot, weaponType, damage, MessageInfo{});
}

void PlayerScript::LoseFlag(FlagState newState) {
    // Every flag is asked; the one this avatar carries sends the change, naming its carrier. Every
    // client asks when its copy of a carrier goes away, so a carrier who leaves the room does not
    // take the flag with him.
    const Arg carrier(Arg::List{Arg(onlineId), Arg(static_cast<std::int32_t>(newState))});
    for (Object* flag : runtime().findAllWithTag("Flag")) flag->sendMessage("CarrierLost", carrier);
}

// Hides the avatar without destroying it: the object lives on to hold the counts, the respawn time
// and the dead view, while the corpse made by leaveBody is what others see.
void PlayerScript::BecomeDead() {
    if (skin) skin->setEnabled(false);
    if (head) head->setEnabled(false);
    object().setLayer(GameLayer::Spectator);
    if (bones) bones->setActive(false);
}

void PlayerScript::_Die(std::int32_t id_killer, std::int32_t myPoints, bool isHeadshot,
                        std::int16_t weaponType, std::int16_t damage, const MessageInfo& info) {
    // A second death message in the same life stops here; otherwise the deaths, the killer's frags
    // and the corpse would be doubled. The flag is set further down, so the clean-up before that
    // point still runs with dead false.
    if (dead) return;
    (void)info;  // the owner check is the receiver's declared sender rule
    BattleControllerScript* bcs = combat::match();
    // May come back empty, for a hazard or a killer who is no longer listed, so each later use
    // tests it first.
    Ref<PlayerScript> killer = bcs ? bcs->FindPlayerById(id_killer) : Ref<PlayerScript>();
    const GameType game = combat::gameType();
    const bool own = type == 0;

    if (own) {
        setAimMode(false);
        _deadMode = 0;
        if (Vexa::IS) Vexa::IS->resetInventory();
        if (bcs) bcs->ShowNames(true);
        // Has to come before ChangeWeapon(-1, -2) below, while currentWeapon still names the
        // weapon in hand.
        if (currentWeapon != -1) DropWeapon(currentWeapon);
        if (game == GameType::CryatalGame) dropGems();
        if (bcs && bcs->gameTypeController)
            bcs->gameTypeController->DropStuff(Ref<PlayerScript>(this), _weaponPickup);
    } else {
        ShowName(false);
    }

    // Compares with this client's own avatar, so the bonus counters change on the killer's machine
    // and not on those of onlookers.
    const bool killedByMe = bcs && bcs->ps && bcs->ps->onlineId == id_killer;
    if (killedByMe) {
        auto& counters = bcs->bonusCounters;
        counters.setKills(counters.kills() + 1);
        if (id_killer != onlineId) {
            if (game == GameType::BountyHunting && killer) KillHuntGame(killer);
            if (isHeadshot) counters.setHeadshots(counters.headshots() + 1);
            // A weapon type below 0 is not looked up, so such a kill never counts as a near fight.
            if (const WeaponParamsObj* w = weaponType >= 0 ? combat::weapon(weaponType) : nullptr;
                w && w->Type == 0)
                counters.setNearFights(counters.nearFights() + 1);
        } else {
            counters.setSelfKill(counters.selfKill() + 1);
        }
    }

    if (head && isHeadshot && !childMode()) {
        head->setEnabled(false);
        if (dressScript) dressScript->SetHead(false);
        if (Vexa::ASS3 && Vexa::ASS3->bloodSplash) {
            const std::string boneName =
                anim && !anim->head.empty() ? anim->head : std::string("Bip001 Head");
            // The splash appears at the head bone when it can be found under the animated object,
            // and at the avatar's own position otherwise.
            const Object* headBone =
                anim ? GameUtils::FindChildRecursively(anim->object(), boneName) : nullptr;
            const glm::vec3 at = headBone ? headBone->transform().position() : transform().position();
            runtime().instantiate(Vexa::ASS3->bloodSplash.get(), at, glm::quat(1, 0, 0, 0));
        }
    }

    ChangeWeapon(-1, -2);
    dead = true;
    // The body must be left before ownerDeathSteps, which moves this transform to the dead view's
    // place; run later, the corpse would lie where the camera stands. The survival marker below
    // depends on the same order.
    leaveBody(isHeadshot, weaponType, damage);

    if (game == GameType::survival && survivalRespawnPrefab) {
        Object& marker =
            runtime().instantiate(survivalRespawnPrefab.get(), transform().position(), glm::quat(1, 0, 0, 0));
        marker.sendMessage("SetPlayerGO", Ref<Object>(object()));
    }
    BecomeDead();
    deadTimes = addCapped(deadTimes, 1);

    // Runs on each client for its own copy of the killer, so frags and score rise everywhere
    // alike. The team's point is added by the victim's owner alone, so one death gives one point
    // and not one per client. Suicides earn neither.
    if (killer && id_killer != onlineId) {
        killer->YouKilledPlayerFull(id_killer, onlineId, weaponType, myPoints, isHeadshot);
        // The clan war counts its kills like team shooting.
        if (own && (game == GameType::teams || game == GameType::clanwar) && killer->team != team && bcs &&
            bcs->gameTypeController)
            bcs->gameTypeController->TeamKillOther(killer->team, 1);
    }
    if (own && game == GameType::BountyHunting && killer && killer.tryGet() != this) DeathHuntGame(killer);

    if (bcs) {
        // The order of the tests matters: a suicide carries a valid player id, so it must be
        // caught before the general case of 1 and above. Id 0 is shown without a killer, and
        // negative ids other than the avatar's own are shown as a bot's kill.
        if (id_killer == 0)
            bcs->ShowFrag({}, Ref<PlayerScript>(this), -1);
        else if (id_killer == onlineId)
            bcs->ShowFrag(Ref<PlayerScript>(this), Ref<PlayerScript>(this), -1);
        else if (id_killer >= 1)
            bcs->ShowFrag(killer, Ref<PlayerScript>(this), weaponType);
        else
            bcs->ShowFrag({}, Ref<PlayerScript>(this), static_cast<std::int32_t>(WeaponType::Bot));
    }

    // Without a room the steps are taken by avatars of other types too, since no other client
    // would take them.
    if (own || combat::offline(runtime())) ownerDeathSteps(killer.tryGet());

    const float now = runtime().time();
    if (combat::gameMode() == GameMode::cooperative) {
        // The end of the VIP time is measured on the same clock as now. At time 100 in a
        // cooperative game a VIP ending at 120 may respawn at 110, a player without one at 130; in
        // the other modes it is 105 for both.
        const bool vip = Vexa::GPS && Vexa::GPS->vipEnd > now;
        nextRespawnTime = now + (vip ? 10.0f : 30.0f);
    } else {
        nextRespawnTime = now + 5;
    }
    // The points float over the body for the player who made the kill. Without an avatar of his
    // own a spectator's id reads -1, the id of a hazard, yet he killed nobody.
    if (bcs && bcs->ps && bcs->playerId() == id_killer && id_killer != onlineId && bcs->pointsText) {
        Object& label = runtime().instantiate(
            bcs->pointsText.get(), transform().position() + glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
        label.sendMessage("SetText", fmt::format("+{}", myPoints));
    }
    setAimMode(false);
    // Written after aiming is switched off, so the avatar's normal field of view is the value that
    // stays on the camera.
    if (cameraComp) cameraComp->fieldOfView = fieldOfView;
    if (controller) controller->setDetectCollisions(false);
}

// Takes the carried gems off the team's score and throws them into the world: with 3 gems the team
// loses 3 and three objects appear. The count is cleared last because both steps read it.
void PlayerScript::dropGems() {
    if (BattleControllerScript* bcs = combat::match(); bcs && bcs->NO) bcs->NO->ChangeTeamScore(-gem, team);
    // Without a room service no gems are spawned, yet the count below is still cleared.
    if (RoomNet* net = runtime().service<RoomNet>()) {
        Random& random = playerRandom();
        for (int i = 0; i < gem; ++i) {
            const glm::vec3 offset(static_cast<float>(random.range(-1, 1)), 10,
                                   static_cast<float>(random.range(-1, 1)));
            net->instantiate("gem", transform().position() + offset, glm::quat(1, 0, 0, 0));
        }
    }
    gem = 0;
    syncLocalTab();
}

void PlayerScript::leaveBody(bool isHeadshot, std::int16_t weaponType, std::int16_t damage) {
    const AssetsScript3* effects = Vexa::ASS3.tryGet();
    // All four conditions must hold: a hit of 81 from a bursting weapon at quality 2 bursts the
    // body, a hit of 80 leaves a corpse.
    if (qualityLevel(runtime()) >= 2 && damage >= kBurstDamage && burstsBodies(weaponType) && !childMode()) {
        if (effects && effects->bloodGibs)
            runtime().instantiate(effects->bloodGibs.get(), transform().position(), glm::quat(1, 0, 0, 0));
        // A burst body leaves no corpse, even when no gibs effect is set.
        return;
    }
    if (!ragdoll) return;
    Object& corpse = runtime().instantiate(ragdoll.get(), transform().position(), transform().rotation());
    // Carries the pose of the avatar's bones over to the corpse, so it starts to fall from the
    // stance in which the player died.
    CopyTransformsRecurse(transform(), corpse.transform());
    if (auto dress = corpse.getComponentInChildren<DressScript>(true)) {
        // The parts are joined by semicolons in the order skin, team, clothes; skin 4 in team 1
        // gives a text starting with 4;1; and the order must match what DressSkin reads.
        dress->DressSkin(fmt::format("{};{};{}", playerSkin, team, playerClothes));
        dress->SetView(true);
        if (isHeadshot) dress->SetHead(false);
    }
}

void PlayerScript::ownerDeathSteps(PlayerScript* killer) {
    // Cooperative games skip this message, because there the placed items outlive their owner and
    // _RestoreInventory renews them.
    if (combat::gameMode() != GameMode::cooperative)
        for (Object* item : runtime().findAllWithTag("ThisPlayerItem")) item->sendMessage("OwnerIsDead");
    const GameParamsScript* gps = Vexa::GPS.tryGet();
    for (std::size_t i = 0; i < _inventory.size() && i < static_cast<std::size_t>(kFastSlots); ++i) {
        FastInventar& slot = _inventory[i];
        if (slot.Type != static_cast<std::int32_t>(InventarType::weapons)) continue;
        // Weapon slots survive death only if the profile owns the weapon; one merely picked up in
        // this life is emptied. A number outside the profile's list counts as not owned.
        const bool owned = gps && slot.Num >= 0 &&
                           static_cast<std::size_t>(slot.Num) < gps->inventarWeapons.size() &&
                           gps->inventarWeapons[static_cast<std::size_t>(slot.Num)] != 0;
        if (!owned) slot = FastInventar::NONE;
    }
    deadTime = runtime().time();

    // The dead view looks back at the killer from behind the body, short of any wall.
    const glm::vec3 here = transform().position();
    // Points from the killer to the body, so following it leads past the body on the far side.
    // Without a killer it is five metres against the view direction.
    glm::vec3 d =
        killer ? here - killer->transform().position()
               : -(cameraComp ? cameraComp->transform().forward() : transform().forward()) * kDeadViewBack;
    const glm::vec3 start = here + glm::vec3(0, 1, 0);
    if (controller) {
        controller->setDetectCollisions(false);
        controller->setEnabled(false);
    }
    // A killer 10 metres away gives a reach of 13; without a killer it is 5 + 3 = 8.
    const float reach = glm::length(d) + kDeadViewExtra;
    // A zero vector cannot be normalised, so a killer standing exactly on the body gets a fixed
    // direction and the view lies 3 metres along it.
    const glm::vec3 dir = glm::length(d) > 0 ? glm::normalize(d) : glm::vec3(0, 0, -1);
    glm::vec3 point = start + dir * reach;
    if (Physics* physics = Physics::of(runtime()))
        if (auto hit = physics->raycast(start, dir, reach, GameLayerMask::solid)) point = hit->point;
    transform().setPosition(point);
    const glm::vec3 lookAt = killer ? killer->transform().position() : here;
    // Looking at the point one stands on has no direction, so the rotation is then left as it is.
    if (lookAt != point) transform().lookAt(lookAt);

    combat::toMatch("PlayerDie");
    combat::toHolder("PlayerDie");
    if (isDriveTransport && transportToDriveScript) {
        transportToDriveScript->ExitDrive(onlineId);
    }
}

void PlayerScript::YouKilledPlayerFull(int killer_id, int dead_id, std::int16_t weaponType, int _points,
                                       bool isHeadshot) {
    (void)killer_id;
    frags = addCapped(frags, 1);
    score = addCapped(score, _points);
    combat::toMatch("KilledPlayer");
    // The counts above change on every client that plays the death; the notices below are for the
    // killer's own machine.
    if (type != 0) return;
    BattleControllerScript* bcs = combat::match();
    Ref<PlayerScript> victim = bcs ? bcs->FindPlayerById(dead_id) : Ref<PlayerScript>();
    // An absent victim still takes the first place in the list, so the weapon and the headshot
    // keep their positions for the receiver.
    Arg::List details{victim ? Arg(victim) : Arg(), Arg(weaponType), Arg(isHeadshot)};
    combat::toHolder("PlayerDeadByMe", Arg(details));
    SynhronizePlayer();
}

// Monsters raise kills while players raise frags; both add to the same score under the same cap.
void PlayerScript::YouKilledMonster(Ref<MonsterScript> m, int _points) {
    kills = addCapped(kills, 1);
    score = addCapped(score, _points);
    combat::toMatch("KilledMonster", Ref<PlayerScript>(this));
    if (type != 0) return;
    combat::toMatch("MonsterDeadByMe", Arg(m));
    combat::toHolder("MonsterDeadByMe", Arg(m));
}

void PlayerScript::KillHuntGame(Ref<PlayerScript> _killer) {
    if (!_killer || _killer->starSearch > kMaxStars) return;
    _killer->starSearch += 1;
    showHuntStars(_killer->starSearch);
    syncLocalTab();
}

// The score is given before the reset because starSearch is the amount: a victim with 3 brings the
// killer's team 3. Afterwards the count starts again at 1, not 0, while the panel shows no stars.
void PlayerScript::DeathHuntGame(Ref<PlayerScript> killer) {
    if (BattleControllerScript* bcs = combat::match(); bcs && bcs->NO && killer)
        bcs->NO->ChangeTeamScore(starSearch, killer->team);
    starSearch = 1;
    showHuntStars(0);
    syncLocalTab();
}

// Empty without a match or a matching row, and a matching row may itself hold an empty reference,
// so callers must test the result.
Ref<PlayerScript> PlayerScript::FromId(int id_killer) {
    BattleControllerScript* bcs = combat::match();
    if (!bcs) return {};
    for (const auto& row : bcs->playersInfo)
        if (row.Id == id_killer) return row.ps;
    return {};
}

// Searches by the room's actor number, which is a different key from the player id that FromId
// takes.
Ref<PlayerScript> PlayerScript::FromRoomPlayer(const RoomPlayer& player) {
    BattleControllerScript* bcs = combat::match();
    return bcs ? bcs->FindPlayerByPV(player.actor) : Ref<PlayerScript>();
}

}  // namespace vexa
