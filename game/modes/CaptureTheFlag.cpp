/*
 * Turns touches by the local player's avatar into flag changes for the whole room, and runs the
 * match around them: entry, scoring and the clock. Touch handlers don't alter flagState
 * themselves; they send a request through the match's network object, and the flag's own
 * ChangeFlagState applies it. That method hangs the model on its new holder, switches the
 * colliders and updates the avatar's carryingTheFlag, which later touches read. A dropped flag
 * leaves that state by touch or by timeout.
 */
#include "game/modes/CaptureTheFlag.h"

#include "engine/base/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/AuxFunc.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/modes/ModeCommon.h"
#include "game/modes/ModeRules.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {

/// The local avatar behind a collider, when the collider is on the local player's layer.
Ref<PlayerScript> localAvatarOf(const Ref<Collider>& c) {
    // An empty result covers a null collider, scenery and other players' avatars alike, so callers
    // need a single test. The avatar is sought through the parents because the collider may sit on
    // one of its child objects.
    if (!c || c->object().layer() != GameLayer::ThisPlayer) return {};
    return c->object().getComponentInParent<PlayerScript>();
}

void setColliders(Object* o, bool on) {
    if (!o) return;
    for (const Ref<Collider>& c : o->getComponents<Collider>()) c->setEnabled(on);
}

}  // namespace

// ---- The touch trigger ------------------------------------------------------------------------

void FlagTouchScript::describe(Type<FlagTouchScript>& type) { type.field("fs", &FlagTouchScript::fs); }

// Hands the touch to the flag that fs names, which holds the state and the rules; with no fs set
// the touch is dropped.
void FlagTouchScript::onTriggerEnter(Ref<Collider> other) {
    if (fs) fs->MyOnCollisionEnter(other);
}

// ---- The flag -------------------------------------------------------------------------------------

void FlagScript::describe(Type<FlagScript>& type) {
    // MakeFlagRigidbody is invoked by this string after a drop, so the registered name and the one
    // in ChangeFlagState have to stay the same.
    type.field("flag", &FlagScript::flag)
        .field("flagBase", &FlagScript::flagBase)
        .field("team", &FlagScript::team)
        .field("flagTouchGO", &FlagScript::flagTouchGO)
        .field("dropTimeToReturn", &FlagScript::dropTimeToReturn)
        .message("MakeFlagRigidbody", &FlagScript::MakeFlagRigidbody)
        .message("CarrierLost", &FlagScript::CarrierLost);
}

// Sets the resting state on this client alone, without a request to the room: at home, nobody
// named, colliders off.
void FlagScript::onStart() {
    flagState = {team, FlagState::onBase, 0, 0};
    // Flags stand in levels that serve several modes; outside capture the flag their base goes.
    // The level's objects may start before the match controller has read the room's game type.
    GameType game = Vexa::BCS ? Vexa::BCS->gameType : GameType::shooter;
    // Read last on purpose: a loaded map's own game type wins over the match controller's.
    if (Vexa::OH && Vexa::OH->tempMap) game = Vexa::OH->tempMap->GameType;
    if (game != GameType::captureTheFlag) {
        if (Object* parent = object().parent()) parent->setActive(false);
        return;
    }
    hangOn(flagBase.tryGet());
    setPhysics(false);
}

// Resetting the local pose puts the model exactly at its holder, however it lay when it was picked
// up. glm takes w first, so quat(1, 0, 0, 0) is the identity rotation.
void FlagScript::hangOn(Object* holder) {
    if (!flag) return;
    flag->setParent(holder, false);
    flag->transform().setLocalPosition(glm::vec3(0));
    flag->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

// The body is made kinematic whatever loose says, so a falling flag stops once it is carried or
// home. Letting it fall is left to MakeFlagRigidbody.
void FlagScript::setPhysics(bool loose) {
    setColliders(flag.tryGet(), loose);
    if (flag)
        if (Ref<Rigidbody> body = flag->getComponent<Rigidbody>()) body->setKinematic(true);
    setColliders(flagTouchGO.tryGet(), loose);
}

void FlagScript::onUpdate() {
    if (flagState.state != FlagState::dropped) return;
    // With the default of 20, a flag dropped at game time 100 is sent home once the time passes
    // 120. Id 0 is passed because nobody returned it, so no avatar's carrying mark is touched.
    if (runtime().time() > flagState.droppedTime + dropTimeToReturn && Vexa::BCS && Vexa::BCS->NO)
        Vexa::BCS->NO->ChangeFlagState(team, FlagState::onBase, 0);
}

// Handles touches at the base: an enemy with free hands takes this flag, a teammate carrying one
// scores with it. Both need this flag at home, so a team can't score while its own flag is away.
void FlagScript::onTriggerEnter(Ref<Collider> other) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !other) return;
    int defenders = 0;
    // Rows without an avatar don't count, so a team whose players have none yet is treated as
    // having no players.
    for (const auto& row : bcs->playersInfo)
        if (row.ps && row.ps->team == team) ++defenders;
    if (defenders == 0) {
        if (Vexa::GPS)
            Vexa::GPS->printMessage(Localize::text("cant_take_flag_no_players"), Color(1, 0, 0, 1));
        return;
    }
    Ref<PlayerScript> avatar = localAvatarOf(other);
    if (!avatar || flagState.state != FlagState::onBase || !bcs->NO) return;
    if (avatar->team != team && !avatar->carryingTheFlag) {
        bcs->NO->ChangeFlagState(team, FlagState::captured, avatar->onlineId);
        return;
    }
    // Only a teammate with a flag goes on from here; an enemy who already carries one also stops
    // at this test.
    if (avatar->team != team || !avatar->carryingTheFlag) return;
    // A capture: the carried flag goes home and the carrier's team scores.
    std::vector<Object*> all = runtime().findAllWithTag("Flag");
    std::int32_t loseTeam = 0;
    // carryingTheFlag tells that he has a flag but not which, so the flag is found by the online
    // id kept in its state.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Ref<FlagScript> carried = all[i]->getComponent<FlagScript>();
        if (carried && carried->flagState.state == FlagState::captured &&
            carried->flagState.playerCaptured == avatar->onlineId) {
            // His id is passed so that ChangeFlagState clears his carrying mark. With 0 the mark
            // would stay, and his next touch of the base could score again.
            bcs->NO->ChangeFlagState(carried->team, FlagState::onBase, avatar->onlineId);
            loseTeam = static_cast<std::int32_t>(i);
            break;
        }
    }
    bcs->NO->FlagCaptured(avatar->onlineId, avatar->team, loseTeam);
    const glm::vec3 above = object().transform().position() + glm::vec3(0, 2, 0);
    if (Vexa::ASS3 && Vexa::ASS3->flagCapturedEffect)
        runtime().instantiate(*Vexa::ASS3->flagCapturedEffect, above, glm::quat(1, 0, 0, 0));
    // Reached only on the scoring player's own client, as localAvatarOf lets nobody else through.
    bcs->bonusCounters.setCapturedTheFlag(bcs->bonusCounters.capturedTheFlag() + 1);
}

void FlagScript::MyOnCollisionEnter(Ref<Collider> c) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    Ref<PlayerScript> avatar = localAvatarOf(c);
    // The state test also drops further touches once the first one has been applied.
    if (!bcs || !bcs->NO || !avatar || flagState.state != FlagState::dropped) return;
    if (avatar->team != team) {
        bcs->NO->ChangeFlagState(team, FlagState::captured, avatar->onlineId);
        return;
    }
    // A return by touch names nobody, so the returner keeps the mark of an enemy flag he carries.
    bcs->NO->ChangeFlagState(team, FlagState::onBase, 0);
    // The text appears over the base, where the flag is about to reappear, and not where it was
    // touched; without a base this object's position serves.
    const glm::vec3 above =
        (flagBase ? flagBase->transform().position() : object().transform().position()) + glm::vec3(0, 2, 0);
    modes::floatingText(runtime(), above, modes::kWhite, Localize::text("you_returned_flag"));
}

// Applies a change on this client. Calls meant for the other team's flag are ignored, and the
// number is checked for range before it is cast to FlagState.
void FlagScript::ChangeFlagState(std::int32_t forTeam, std::int32_t state, std::int32_t playerId) {
    if (forTeam != team || state < 0 || state > 2) return;
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // Id 0 means nobody and skips the search. When no avatar is found the state still changes, but
    // no carrying mark is altered and a captured model stays where it hangs.
    Ref<PlayerScript> named = bcs && playerId != 0 ? bcs->FindPlayerById(playerId) : Ref<PlayerScript>();
    flagState.state = static_cast<FlagState>(state);
    flagState.playerCaptured = playerId;
    switch (flagState.state) {
        case FlagState::captured:
            if (named) {
                hangOn(named->flagHolder ? named->flagHolder.tryGet() : &named->object());
                named->carryingTheFlag = true;
            }
            setPhysics(false);
            break;
        case FlagState::onBase:
            hangOn(flagBase.tryGet());
            setPhysics(false);
            if (named) named->carryingTheFlag = false;
            break;
        case FlagState::dropped:
            // Unhooked from the carrier first, so that the model stays behind when he moves on or
            // his object goes.
            if (flag) flag->setParent(nullptr, true);
            setColliders(flag.tryGet(), true);
            // The body stays kinematic for the first half second after a drop.
            invoke("MakeFlagRigidbody", 0.5f);
            setColliders(flagTouchGO.tryGet(), true);
            flagState.droppedTime = runtime().time();
            object().visit(false, [](const Object& o) {
                for (const Ref<Renderer>& r : o.getComponents<Renderer>()) r->setEnabled(true);
                return true;
            });
            if (named) named->carryingTheFlag = false;
            break;
    }
}

// The message is ignored by a flag that this player isn't carrying. Id 0 is refused because in
// playerCaptured it stands for nobody.
void FlagScript::CarrierLost(const Arg& carrier) {
    const Arg::List& c = carrier.toList();
    if (c.size() < 2 || !Vexa::BCS || !Vexa::BCS->NO) return;
    const auto id = static_cast<std::int32_t>(c[0].toInt());
    if (flagState.state != FlagState::captured || flagState.playerCaptured != id || id == 0) return;
    Vexa::BCS->NO->ChangeFlagState(team, static_cast<FlagState>(c[1].toInt()), id);
}

void FlagScript::MakeFlagRigidbody() {
    // The delayed call still arrives when the flag was picked up or returned within the half
    // second; without this test it would set a carried flag falling.
    if (!flag || flagState.state != FlagState::dropped) return;
    if (Ref<Rigidbody> body = flag->getComponent<Rigidbody>()) {
        body->setKinematic(false);
        body->addForce(glm::vec3(0, -1, 0), ForceMode::Impulse);
    }
}

// ---- The controller ---------------------------------------------------------------------------

void CaptureTheFlagController::describe(Type<CaptureTheFlagController>& type) { (void)type; }

void CaptureTheFlagController::onStart() {
    Initialize();
    modes::showTimer(hud.tryGet(), true);
}

// onStart calls this too, so the initialized mark makes any repeated call do nothing and the
// spawns are collected once.
void CaptureTheFlagController::Initialize() {
    if (initialized) return;
    initialized = true;
    collectSpawns();
}

void CaptureTheFlagController::BeginGame() { modes::openTeamChoice(); }

void CaptureTheFlagController::EnterGame(std::int32_t team) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    // Team -1 asks for an automatic choice: a random draw, weighted by the scores and by which
    // teams have spawn places.
    if (team == -1) {
        const auto w = modes::teamPickWeights(bcs->teamScore, modes::spawnListsFilled(*this));
        team = AuxFunc::RandomSelectWithChance(w);
    }
    if (bcs->battleCamera) bcs->battleCamera->setActive(false);
    // Team 0 spawns at a red place, any other number at a blue one; a level with no such place
    // falls back to kNoSpawn.
    Object* spawn = modes::randomTagged(runtime(), team != 0 ? "RespawnBlue" : "RespawnRed", bcs->random());
    const glm::vec3 position = spawn ? spawn->transform().position() : kNoSpawn;
    bcs->ps = bcs->CreatePlayer(position, glm::quat(1, 0, 0, 0));
    if (bcs->ps) bcs->ps->SetTeam(team);
    bcs->setGameProcess(GameProcess::game);
    modes::endLateEntry(*bcs, runtime());
}

// The team must have an entry in both the score and the colour table. Both tests come before the
// increment, so a bad number leaves the score untouched.
void CaptureTheFlagController::FlagCaptured(std::int32_t, std::int32_t teamCaptured, std::int32_t) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !modes::teamInTable(teamCaptured, bcs->teamScore.size())) return;
    if (!modes::teamInTable(teamCaptured, bcs->teamColor.size())) return;
    bcs->teamScore[static_cast<std::size_t>(teamCaptured)] += 1;
    const std::string line =
        Localize::at("teamName", teamCaptured) + " " + Localize::text("flag_has_been_captured");
    modes::floatingText(runtime(), object().transform().position() + glm::vec3(0, 2, 0),
                        bcs->teamColor[static_cast<std::size_t>(teamCaptured)], line);
}

bool CaptureTheFlagController::CheckFlagsLoaded() {
    // The search is repeated only while the list is empty, so a call made before the flags exist
    // does no harm to a later one.
    if (flags.empty()) {
        for (Object* o : runtime().findAllWithTag("Flag"))
            if (Ref<FlagScript> f = o->getComponent<FlagScript>()) flags.push_back(f);
    }
    return !flags.empty();
}

void CaptureTheFlagController::UpdateHUD() { modes::updateTimer(hud.tryGet(), runtime()); }

void CaptureTheFlagController::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    UpdateHUD();
    // Both values are real time since startup, unlike the flag's return, which is counted in game
    // time.
    if (runtime().realtimeSinceStartup() > bcs->gameEndTime) {
        if (!bcs->ps) return;
        modes::endByScores(*this);
    }
    if (modes::isMasterClient(runtime()))
        modes::transportCheck(runtime(), lastCheckTransportTime, lastCheckTransportDeltaTime);
}

}  // namespace vexa
