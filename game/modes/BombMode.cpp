/*
 * Runs the bomb mode from laying the bomb to scoring the round. The held weapon times the laying
 * on its carrier's client, then creates a networked bomb; that bomb keeps its own countdown and
 * sends its defusal, removal or explosion as room messages. The controller turns those results,
 * the round clock and the count of dead into points and round restarts, which the master client
 * decides. Red is team 0 and carries the bomb, blue is team 1 and defuses it. Bomb and controller
 * find each other through the current battle, so both must cope with the other not being there.
 */
#include "game/modes/BombMode.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/Inventar.h"
#include "game/core/AuxFunc.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/modes/ModeCommon.h"
#include "game/modes/ModeRules.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"
#include "game/weapons/WeaponEnums.h"
#include "game/world/VexaStream.h"

namespace vexa {

namespace {

// Null when no battle is running or when the battle plays another mode, which is why callers test
// the result before use.
BombController* bombController() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    return bcs ? dynamic_cast<BombController*>(bcs->gameTypeController.tryGet()) : nullptr;
}

/// The networked object that the bomb weapon lays and that a dead carrier drops: the one its
/// held model names, or none when the model is not there.
std::string bombTemplateName() {
    Ref<Template> held = Vexa::RM().charWeaponsGO[BombController::BOMB_ID];
    Ref<WeaponBomb> bomb = held ? held->root().getComponent<WeaponBomb>() : Ref<WeaponBomb>();
    return bomb ? bomb->prefabName : std::string();
}

}  // namespace

// ---- The bomb ------------------------------------------------------------------------------------

void BombScript::describe(Type<BombScript>& type) {
    // Whoever defuses or picks up the bomb need not own it, so those two messages are registered
    // without the owner restriction that the explosion carries.
    type.field("explosionRadius", &BombScript::explosionRadius)
        .field("damage", &BombScript::damage)
        .field("reloadTime", &BombScript::reloadTime)
        .field("explosion", &BombScript::explosion)
        .field("activatedGO", &BombScript::activatedGO)
        .message("BecomeStatic", &BombScript::BecomeStatic)
        .message("DisarmBy", &BombScript::DisarmBy)
        .roomMessage("_BombDisarm", &BombScript::_BombDisarm)
        .roomMessage("_Remove", &BombScript::_Remove)
        .roomMessage("_DoExplosion", &BombScript::_DoExplosion, From::owner);
}

void BombScript::onStart() {
    // Each client sets this deadline from its own clock when its copy starts, but `onUpdate` acts
    // on it just for the owner or for a bomb without a view. A bomb that starts at 100 s is due at
    // 160 s.
    timeToExplosion = runtime().time() + bombCountdownSeconds();
    dm = {};
    // Copies owned by other clients carry 0, and `_DoExplosion` skips the blast search on 0. The
    // explosion message reaches the whole room, so this keeps the damage from being dealt once per
    // client.
    dm.damage = static_cast<std::int16_t>(isMine() || !view() ? damage : 0);
    dm.id_killer = playerId;
    // A blast other clients accept: it names its weapon kind and where it went off.
    dm.weaponType = static_cast<std::int16_t>(WeaponType::Grenade);
    dm.team = -1;
    dm.damagePos = object().transform().position();
    // A laid bomb is created without data and keeps the default `activated = true`; `DropStuff`
    // passes false to make a pick-up of it.
    if (Ref<NetView> v = view(); v && !v->data().empty() && v->data()[0].is<bool>())
        activated = v->data()[0].get<bool>();
    // A planted and a dropped bomb take the same pose.
    object().transform().setRotation(glm::quat(glm::radians(glm::vec3(-90, 0, 0))));
    if (activated) {
        if (Vexa::BCS && Vexa::BCS->NO) Vexa::BCS->NO->SendNetMessage(NetworkObjectScript::kBombPlanted);
        // `Lay` creates the bomb half a unit above the floor, so its body stays free to fall for
        // half a second before it is frozen.
        invoke("BecomeStatic", 0.5f);
    } else {
        // A bomb that is not planted gets a trigger around it for the pick-up; a planted one is
        // worked on through the use ray and `DisarmBy` instead.
        Object& trigger = runtime().createObject("dropTrigger");
        trigger.setParent(&object(), false);
        auto& sphere = trigger.addComponent<SphereCollider>();
        sphere.setTrigger(true);
    }
    if (activatedGO) activatedGO->setActive(activated);
    weaponId = BombController::BOMB_ID;
}

float BombScript::bombCountdownSeconds() { return BombController::bombCountdownTime; }

// `armed` drops on pick-up, defusal, removal and explosion, so a bomb that is already dealt with
// cannot be worked on while its object still exists.
bool BombScript::CanActivate(const PlayerScript& player) const { return armed && player.team == 1; }

// Tests the team alone. `Pickup` checks again and also turns down a planted, disarmed or already
// taken bomb, so true here does not promise that the bomb will be given.
bool BombScript::canPickup(Ref<PlayerScript> player) { return player && player->team != 1; }

void BombScript::Pickup(Ref<PlayerScript> player) {
    // A planted bomb is defused, not taken.
    if (!player || player->team != 0 || activated || !armed || _pickedup) return;
    // Both flags change before the weapon is given, so a second call on this client gives nothing
    // while the removal is still on its way through the room.
    _pickedup = true;
    armed = false;
    player->GiveLotOfDrop({FastInventar(InventarType::weapons, weaponId)});
    Remove();
}

// Called repeatedly while the use action is held. The tick moves with each call, whereas the start
// time is set by the first one, so progress is measured from there and `onUpdate` can tell when
// the calls stop.
void BombScript::ActivateByPlayer(PlayerScript&) {
    rechargingWeaponTick = runtime().time();
    if (!_init) {
        _init = true;
        rechargingWeaponStart = rechargingWeaponTick;
    }
}

void BombScript::DrawActivity(PlayerScript&) {
    UIHUD* hud = Vexa::BCS ? Vexa::BCS->hud.tryGet() : nullptr;
    if (!hud || !hud->activityProgress) return;
    const float done = runtime().time() - rechargingWeaponStart;
    HUDBar& bar = *hud->activityProgress;
    if (_init && done < reloadTime) {
        bar.format = modes::text("disarm_msg", "Осталось {0:0} секунд");
        bar.showOneMinus = true;
        bar.setMaxvalue(reloadTime);
        bar.setValue(done);
        hud->ActivityProgress();
    } else {
        // Also reached when the player aims at the bomb without holding use, because `DisarmBy`
        // draws in both cases; that is how the bar goes away after the defusing lapses.
        bar.object().setActive(false);
    }
}

void BombScript::DisarmBy(const Arg& use) {
    const Arg::List& u = use.toList();
    if (u.size() < 2 || !activated) return;
    Ref<PlayerScript> player = u[0].toRef().as<PlayerScript>();
    BombController* c = bombController();
    // Goes through the controller, so no defusing happens outside the bomb mode, for the wrong
    // team or on a disarmed bomb.
    if (!player || !c || !c->canDisarm(this, *player)) return;
    player->activity = PlayerActivity::Disarm;
    if (u[1].toBool()) ActivateByPlayer(*player);
    DrawActivity(*player);
}

void BombScript::onUpdate() {
    if (activated) {
        const float now = runtime().time();
        // Half a second without a call to `ActivateByPlayer` throws all progress away. With
        // `reloadTime` 10, a defusal begun at 20 s completes at 30 s; if the last call came at 24
        // s, it lapses just after 24.5 s and the next hold starts from zero. The lapse is tested
        // first, so a defusal that has gone stale cannot complete.
        if (_init && now - rechargingWeaponTick > 0.5f) {
            _init = false;
        } else if (_init && (now - rechargingWeaponStart) / reloadTime >= 1) {
            // Cleared before sending, so the next frame does not send the same defusal again.
            _init = false;
            BombDisarm();
        }
    }
    // One client decides the explosion for the room. `_exploded` stops further sends in the frames
    // before the message arrives and clears `armed`.
    if (activated && armed && !_exploded && (isMine() || !view()) && runtime().time() > timeToExplosion) {
        _exploded = true;
        DoExplosion();
    }
}

void BombScript::BombDisarm() {
    if (modes::inRoom(runtime()))
        sendRoomMessage("_BombDisarm", Target::All);
    else
        _BombDisarm({});
}

void BombScript::_BombDisarm(const MessageInfo&) {
    // Two defenders may finish at nearly the same time; the second message finds the bomb disarmed
    // and ends here, so the round is not scored twice.
    if (!armed) return;
    armed = false;
    if (BombController* c = bombController()) c->BombDisarm();
    // The owner destroys the networked object for the room and a bomb without a view is destroyed
    // locally; other clients' copies wait for the owner.
    if (isMine()) {
        if (auto* net = runtime().service<RoomNet>()) net->destroy(object());
    } else if (!view()) {
        runtime().destroy(object());
    }
}

void BombScript::Remove() {
    if (modes::inRoom(runtime()))
        sendRoomMessage("_Remove", Target::All);
    else
        _Remove({});
}

void BombScript::_Remove(const MessageInfo&) {
    // Clearing both flags first keeps a copy that still waits for its destruction from exploding,
    // being defused or being picked up. Unlike a defusal, a removal does not touch the score.
    armed = false;
    activated = false;
    if (isMine()) {
        if (auto* net = runtime().service<RoomNet>()) net->destroy(object());
    } else if (!view()) {
        runtime().destroy(object());
    }
}

void BombScript::DoExplosion() {
    if (modes::inRoom(runtime()))
        sendRoomMessage("_DoExplosion", Target::All);
    else
        _DoExplosion({});
}

void BombScript::_DoExplosion(const MessageInfo&) {
    // A defused bomb does not go off, nor one that has already.
    if (!armed || !activated) return;
    armed = false;
    const glm::vec3 at = object().transform().position();
    // The message runs on every client in the room, but the master alone reports the result to the
    // controller; outside a room the local game does it.
    if (modes::isMasterClient(runtime()) || !modes::inRoom(runtime()))
        if (BombController* c = bombController()) c->BombExplode(*this);
    if (Physics* physics = Physics::of(runtime()); physics && dm.damage != 0) {
        for (const Ref<Collider>& c : physics->overlapSphere(at, explosionRadius)) {
            if (!c) continue;
            // Measured to the nearest point of the collider's bounds, not its centre, so a large
            // body counts from the side that faces the bomb.
            const float d = glm::distance(at, c->closestPointOnBounds(at));
            // Each collider gets its own copy, since the damage depends on its distance and `tr`
            // names the part that was hit, while the message itself goes to the root object.
            DamageMessage hit = dm;
            hit.damage = static_cast<std::int16_t>(modes::bombDamage(d, explosionRadius, damage));
            hit.tr = Ref<Object>(&c->object());
            c->object().root().sendMessage("ApplyDamage", Arg::byReference(hit));
        }
    }
    if (explosion) runtime().instantiate(*explosion, at, object().transform().rotation());
    if (isMine()) {
        if (auto* net = runtime().service<RoomNet>()) net->destroy(object());
    } else {
        // A copy that this client does not own is hidden at once; a networked one goes for good
        // when its owner's destruction arrives.
        object().setActive(false);
    }
}

void BombScript::BecomeStatic() {
    if (Ref<Rigidbody> body = object().getComponent<Rigidbody>()) body->setKinematic(true);
}

// ---- The bomb in the hand ----------------------------------------------------------------------

void WeaponBomb::describe(Type<WeaponBomb>& type) {
    type.field("reloadTime", &WeaponBomb::reloadTime).field("prefabName", &WeaponBomb::prefabName);
}

// Null when the weapon has no owner or when the owner is not a `PlayerScript`.
PlayerScript* WeaponBomb::carrier() const { return dynamic_cast<PlayerScript*>(owner.tryGet()); }

void WeaponBomb::WeaponShot(Template&, glm::vec3, const DamageMessage&) {}

bool WeaponBomb::facesUp(glm::vec3 normal) {
    const glm::vec3 off = normal - glm::vec3(0, 1, 0);
    return glm::dot(off, off) < 0.1f;
}

// The site is tested here with the carrier's position, while `Lay` tests the floor point. A
// carrier at the edge who aims at floor beyond the site can therefore begin, but is cancelled on
// the next `Lay`.
void WeaponBomb::PrimaryAttack(std::int32_t, glm::vec3, const DamageMessage&) {
    PlayerScript* avatar = carrier();
    if (_init || !avatar) return;
    BombController* c = bombController();
    if (!c || !c->canPlant(avatar->object().transform().position())) return;
    Physics* physics = Physics::of(runtime());
    if (!physics) return;
    const Ray ray = avatar->getCamRay(0);
    const auto hit = physics->raycast(ray.origin, ray.direction, kLayReach, GameLayerMask::solid);
    if (!hit || !facesUp(hit->normal)) return;
    BeginLaying(hit->point);
}

bool WeaponBomb::BeginLaying(glm::vec3 floorPoint) {
    // A call during laying changes nothing, so holding fire neither restarts the timer nor moves
    // the chosen point.
    if (_init) return false;
    _init = true;
    _initialPos = floorPoint;
    rechargingWeaponStart = runtime().time();
    return true;
}

bool WeaponBomb::Lay(bool fireHeld, glm::vec3 carrierPos) {
    if (!_init) return false;
    const BombController* c = bombController();
    // Tested on every frame, even the one that would finish, and a cancel loses all progress.
    // `canPlant` also fails once the round leaves play, so a round that ends stops the laying too.
    if (!fireHeld || glm::distance(carrierPos, _initialPos) > kStayReach || !c || !c->canPlant(_initialPos)) {
        _init = false;
        return false;
    }
    // The first test avoids dividing by zero and makes a `reloadTime` of 0 lay at once. With 5
    // seconds and a start at 50 s, the ratio is 0.8 at 54 s and the bomb is laid at 55 s.
    if (reloadTime > 0 && (runtime().time() - rechargingWeaponStart) / reloadTime < 1) return false;
    _init = false;
    const glm::vec3 at = _initialPos + glm::vec3(0, 0.5f, 0);
    const std::string name = prefabName;
    Runtime& rt = runtime();
    // Taking the bomb out of the slots may put this model away: nothing of it is used after.
    if (PlayerScript* avatar = carrier()) avatar->RemoveWeapon(BombController::BOMB_ID);
    log::info("drop bomb");
    // No instantiation data is passed, which is what makes `BombScript` treat the new object as
    // planted.
    if (auto* net = rt.service<RoomNet>()) net->instantiate(name, at, glm::quat(1, 0, 0, 0));
    return true;
}

void WeaponBomb::UpdateHUD() {
    PlayerScript* avatar = carrier();
    if (!avatar || avatar->type != 0) return;
    UIHUD* hud = Vexa::BCS ? Vexa::BCS->hud.tryGet() : nullptr;
    if (!hud || !hud->activityProgress) return;
    HUDBar& bar = *hud->activityProgress;
    const float done = runtime().time() - rechargingWeaponStart;
    if (_init && done / reloadTime < 1) {
        bar.format = modes::text("plant_msg", "plant_msg");
        bar.showOneMinus = true;
        bar.setMaxvalue(reloadTime);
        bar.setValue(done);
        bar.object().setActive(true);
    } else {
        bar.object().setActive(false);
    }
}

void WeaponBomb::onUpdate() {
    WeaponScript::onUpdate();
    // Runs before the `_init` test below, so the bar is also hidden on frames when nothing is
    // being laid.
    UpdateHUD();
    PlayerScript* avatar = carrier();
    if (!avatar || avatar->type != 0 || !_init) return;
    Lay(VexaInput::GetAxis("Fire1") != 0, avatar->object().transform().position());
}

// ---- The bomb site -------------------------------------------------------------------------------

void BombRespawnScript::describe(Type<BombRespawnScript>& type) {
    type.field("x", &BombRespawnScript::x)
        .field("y", &BombRespawnScript::y)
        .field("z", &BombRespawnScript::z);
}

// The order and the three single bytes must match `LoadMap`. Just the low byte is kept, so
// coordinates have to lie in 0..255: 300 would be written as 44.
void BombRespawnScript::SaveMap(VexaStream& bw) {
    bw.WriteByte(static_cast<std::uint8_t>(x & 0xFF));
    bw.WriteByte(static_cast<std::uint8_t>(y & 0xFF));
    bw.WriteByte(static_cast<std::uint8_t>(z & 0xFF));
}

void BombRespawnScript::LoadMap(VexaStream& br) {
    x = br.ReadByte();
    y = br.ReadByte();
    z = br.ReadByte();
}

void BombRespawnScript::onStart() { col = object().getComponent<BoxCollider>(); }

void BombRespawnScript::onUpdate() {
    // Checked every frame, so a collider that other code switches on again goes off at the next
    // update.
    if (col && col->enabled()) col->setEnabled(false);
}

// ---- The controller -----------------------------------------------------------------------------

void BombController::describe(Type<BombController>& type) {
    type.message("BombPlanted", &BombController::BombPlanted)
        .message("BombDisarm", &BombController::BombDisarm)
        .message("OnMasterSwitched", &BombController::OnMasterSwitched);
}

void BombController::onStart() {
    Initialize();
    modes::showTimer(hud.tryGet(), true);
}

void BombController::Initialize() {
    // `onStart` calls this as well; the guard keeps a second call from resetting the bomber and
    // rebuilding the lists.
    if (initialized) return;
    initialized = true;
    respawnsRed.clear();
    respawnsBlue.clear();
    for (Object* o : runtime().findAllWithTag("RespawnRed")) respawnsRed.emplace_back(o);
    for (Object* o : runtime().findAllWithTag("RespawnBlue")) respawnsBlue.emplace_back(o);
    bombPlant.clear();
    for (Object* o : runtime().findAllWithTag("BombPlant")) bombPlant.emplace_back(o);
    bomber.reset();
    _canRespawn = false;
}

void BombController::BeginGame() { modes::openTeamChoice(); }

void BombController::EnterGame(std::int32_t team) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    // Team -1 asks for a random team, weighted by the team scores and the state of the spawn
    // lists.
    if (team == -1) {
        auto filled = modes::spawnListsFilled(*this);
        filled[2] = filled[3] = true;
        team = AuxFunc::RandomSelectWithChance(modes::teamPickWeights(bcs->teamScore, filled));
    }
    if (bcs->battleCamera) bcs->battleCamera->setActive(false);
    bcs->ps = bcs->CreatePlayer(findSpawnPos(team), glm::quat(1, 0, 0, 0));
    if (bcs->ps) bcs->ps->SetTeam(team);
    // `onUpdate` does nothing before this state, so neither the HUD nor the referee's tick runs
    // until the player has entered.
    bcs->setGameProcess(GameProcess::game);
}

// True at less than 2 units from a site's position; exactly 2 is already outside. Sites that no
// longer exist are skipped.
bool BombController::canPlant(glm::vec3 pos) const {
    if (!Vexa::BCS || Vexa::BCS->gameProcess() != GameProcess::game) return false;
    for (const Ref<Object>& site : bombPlant)
        if (site && glm::distance(site->transform().position(), pos) < 2) return true;
    return false;
}

bool BombController::canDisarm(const BombScript* bomb, const PlayerScript& player) const {
    return bomb && bomb->CanActivate(player);
}

// Drops the bomb of a dead carrier if it sits in slot index 6; blue never drops one. The result is
// false on every path, even after a drop.
bool BombController::DropStuff(Ref<PlayerScript> avatar, const std::map<std::int32_t, std::int32_t>&) {
    if (!avatar || avatar->team == 1) return false;
    const auto& slots = avatar->fastInventar();
    constexpr std::size_t kBombSlot = 6;
    if (slots.size() <= kBombSlot) return false;
    const FastInventar& slot = slots[kBombSlot];
    if (slot.Type != static_cast<std::int32_t>(InventarType::weapons) || slot.Num != BOMB_ID) return false;
    const std::string name = bombTemplateName();
    // The false in the data marks the new object as a pick-up, so it does not count down.
    if (auto* net = runtime().service<RoomNet>(); net && !name.empty())
        net->instantiate(name, avatar->object().transform().position() + glm::vec3(0, 0.5f, 0),
                         glm::quat(1, 0, 0, 0), 0, {Value(false)});
    return false;
}

void BombController::BombPlanted() {
    modes::systemMessage(hud.tryGet(), modes::text("bombPlanted", "bombPlanted"), modes::kRed, 10);
    ++_bombPlantedCnt;
    // This deadline feeds the HUD timer alone; the explosion follows `timeToExplosion` in
    // `BombScript`. The counter raised above also switches the HUD to this timer and is passed to
    // the elimination rule.
    _bombExplodeTime = runtime().realtimeSinceStartup() + bombCountdownTime;
}

void BombController::BombDisarm() {
    modes::systemMessage(hud.tryGet(), modes::text("bombDisarmed", "bombDisarmed"), modes::kBlue, 5);
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // Every client that receives the defusal shows the message above, but just the master goes on
    // to score and restart.
    if (!bcs || !bcs->NO || !modes::isMasterClient(runtime())) return;
    bcs->NO->ChangeTeamScore(1, 1);
    bcs->NO->RoundRestart(2);
    modes::systemMessage(hud.tryGet(), Localize::text("BCS_blue_win"), modes::kBlue, 10);
    // Leaving play stops `masterTick`, so the same round cannot also be decided by the clock or by
    // eliminations during the pause.
    bcs->setGameProcess(GameProcess::end);
}

void BombController::BombExplode(BombScript& bomb) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !bcs->NO) return;
    Ref<NetView> view = bomb.view();
    // The point goes to the team of the bomb's owner, or of the local avatar when the bomb has no
    // view. If no avatar is found, nobody scores but the round still restarts.
    if (Ref<PlayerScript> planter = view ? bcs->FindPlayerByPV(view->owner()) : bcs->ps)
        bcs->NO->ChangeTeamScore(1, planter->team);
    bcs->NO->RoundRestart(1);
}

void BombController::RespawnAll() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    bcs->setGameProcess(bcs->ps || bcs->isSpectator() ? GameProcess::game : GameProcess::start);
    for (const auto& row : bcs->playersInfo)
        if (row.ps) row.ps->SurvivalRespawn(findSpawnPos(row.ps->team));
    // `Remove` goes through the room, so planted and dropped bombs left from the last round
    // disappear for all clients.
    for (const Ref<BombScript>& bomb : runtime().findAll<BombScript>())
        if (bomb) bomb->Remove();
}

Routine BombController::_EndRoundAndRestart() {
    co_await seconds(kRestartDelay);
    // Looked up after the wait, because the battle may have ended during the pause.
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) co_return;
    // An empty bomber together with the start state is what makes `masterTick` hand out a new
    // bomb.
    bomber.reset();
    process = BombProcess::start;
    // The cast drops the fraction before the round length is added: 125.7 s counts as 125.
    bcs->gameEndTime = static_cast<std::int32_t>(runtime().realtimeSinceStartup()) + bcs->_gameMaxTime;
    _bombPlantedCnt = 0;
    // A client that has not entered yet stays on the team choice: the match must not start
    // without its avatar.
    bcs->setGameProcess(bcs->ps || bcs->isSpectator() ? GameProcess::game : GameProcess::start);
    if (modes::isMasterClient(runtime()) || !modes::inRoom(runtime())) {
        RespawnAll();
        // The master leaves here and checks the final score in `masterTick`, so it does not run
        // the check below.
        co_return;
    }
    if (bcs->NO) bcs->NO->SendMeGameParams();
    // The master ends its own match by the score; every other client ends its own here, once the
    // round's point has arrived.
    for (std::int32_t team = 0; team < 2; ++team)
        if (modes::bombMatchOver(bcs->teamScore[static_cast<std::size_t>(team)])) {
            endMatchByScore(team);
            break;
        }
}

void BombController::endMatchByScore(std::int32_t winningTeam) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    const bool win = bcs->ps && bcs->ps->team == winningTeam;
    // Set before the match is ended, so a round restart that arrives from then on is ignored. A
    // client without an avatar gets the losing result.
    _matchOver = true;
    bcs->EndGame(win ? EndGameType::win : EndGameType::lose, true);
    bcs->setGameProcess(GameProcess::end);
}

void BombController::UpdateHUD() {
    if (!hud || !hud->timer) return;
    const double now = runtime().realtimeSinceStartup();
    if (_bombPlantedCnt < 1) {
        modes::updateTimer(hud.tryGet(), runtime());
        hud->timer->setColor(glm::vec4(1));
    } else {
        // Rounded down to whole seconds: 42.7 s left shows as 42.
        hud->timer->setTimer(static_cast<int>(std::floor(_bombExplodeTime - now)));
        hud->timer->setColor(glm::vec4(1, 0, 0, 1));
    }
}

void BombController::OnMasterSwitched(const Arg& player) {
    const Arg::List& p = player.toList();
    log::info("MASTER: {}", p.size() > 1 ? p[1].toText() : std::string());
    if (!modes::isMasterClient(runtime()) || _matchOver) return;
    // `bomber` and `process` are kept by `masterTick` on the master alone. A new master would
    // still have them at their start values and hand out a second bomb, so the round starts over
    // without a point.
    if (Vexa::BCS && Vexa::BCS->NO) Vexa::BCS->NO->RoundRestart(0);
}

void BombController::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    UpdateHUD();
    if (modes::isMasterClient(runtime()) || !modes::inRoom(runtime())) masterTick();
}

// The order matters: the clock comes first, then the match score, then the bomb's carrier, and
// eliminations last. A step that ends the round or match returns, so one tick does not decide it
// twice.
void BombController::masterTick() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !bcs->NO) return;
    const auto& inTeam = bcs->playersInTeam;
    if (runtime().realtimeSinceStartup() > bcs->gameEndTime) {
        if (!bcs->ps) return;
        bcs->setGameProcess(GameProcess::end);
        // When time runs out the defenders take the point, provided both teams have players;
        // otherwise the round restarts unscored.
        if (inTeam[0] > 0 && inTeam[1] > 0) {
            bcs->NO->ChangeTeamScore(1, 1);
            bcs->NO->RoundRestart(2);
        } else {
            bcs->NO->RoundRestart(0);
        }
        return;
    }
    for (std::int32_t team = 0; team < 2; ++team)
        if (modes::bombMatchOver(bcs->teamScore[static_cast<std::size_t>(team)])) {
            endMatchByScore(team);
            return;
        }
    if (process == BombProcess::start) {
        for (const auto& row : bcs->playersInfo) {
            if (!row.ps || row.ps->team != 0 || bomber) continue;
            // Each red avatar in turn has about an even chance until one gets the bomb. With two
            // of them, the first gets it in about 50% of ticks, the second in 25%, and in the
            // other 25% the state stays at start and the next tick tries again.
            if (bcs->random().value() <= 0.5) {
                row.ps->GiveLotOfDrop({FastInventar(InventarType::weapons, BOMB_ID)});
                bomber = row.ps;
            }
        }
        if (bomber) process = BombProcess::game;
    } else if (process == BombProcess::game && !bomber) {
        process = BombProcess::restart;
        bcs->NO->RoundRestart(0);
        return;
    }
    // Counted afresh each tick, so respawned players drop out of it. Rows without an avatar are
    // not counted as dead.
    playersDead = {0, 0};
    for (const auto& row : bcs->playersInfo)
        if (row.ps && row.ps->dead && (row.ps->team == 0 || row.ps->team == 1))
            ++playersDead[static_cast<std::size_t>(row.ps->team)];
    // The restart reaches this client inside the send and puts it in its pause between rounds.
    switch (modes::bombElimination(playersDead, {inTeam[0], inTeam[1]}, _bombPlantedCnt > 0)) {
        // The point and the restart code go together here: team 1 scores with code 2, team 0 with
        // code 1, and code 0 goes out when nobody scores.
        case modes::BombRound::blueWins:
            bcs->NO->ChangeTeamScore(1, 1);
            bcs->NO->RoundRestart(2);
            break;
        case modes::BombRound::redWins:
            bcs->NO->ChangeTeamScore(1, 0);
            bcs->NO->RoundRestart(1);
            break;
        case modes::BombRound::noWinner:
            bcs->NO->RoundRestart(0);
            break;
        case modes::BombRound::none:
            break;
    }
}

}  // namespace vexa
