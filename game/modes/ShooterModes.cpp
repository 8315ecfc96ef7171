/*
 * Runs free-for-all, team shooting and bounty hunting, the last built on the second. BeginGame
 * brings the player in: free-for-all creates the avatar at once, while the team modes go through
 * EnterGame, directly when the player's team is known and otherwise after the team choice screen.
 * From then on the update methods refresh the clock and, while the phase is game, end the round by
 * time or, in team shooting, also by score. Phase, end time, team scores and avatar are shared
 * through Vexa::BCS. In free-for-all and team shooting the master client also looks after vehicle
 * respawns.
 */
#include "game/modes/ShooterModes.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchRules.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/modes/ModeCommon.h"
#include "game/player/PlayerScript.h"
#include "game/vehicles/TransportScript.h"

namespace vexa {

namespace {

// False when there is no RoomNet service, so the vehicle upkeep in the update methods is skipped
// then.
bool isMasterClient(const Runtime& runtime) {
    auto* net = runtime.service<RoomNet>();
    return net && net->client().isMaster();
}

double realNow(const Runtime& runtime) { return runtime.realtimeSinceStartup(); }

void showTimer(UIHUD* hud, bool shown) {
    if (hud && hud->timer) hud->timer->object().setActive(shown);
}

/// Seconds left on the match clock, never below 0.
void updateTimer(UIHUD* hud, const Runtime& runtime) {
    if (!hud || !hud->timer || !Vexa::BCS) return;
    const double left = std::floor(Vexa::BCS->gameEndTime - realNow(runtime));
    hud->timer->setTimer(static_cast<int>(std::max(left, 0.0)));
}

/// A random object of the tag, or none.
Object* randomTagged(const Runtime& runtime, std::string_view tag, Random& random) {
    std::vector<Object*> all = runtime.findAllWithTag(tag);
    return all.empty() ? nullptr : all[random.below(static_cast<std::uint32_t>(all.size()))];
}

}  // namespace

// ---- Free-for-all -----------------------------------------------------------------------------

void ShooterController::describe(Type<ShooterController>& type) { (void)type; }

void ShooterController::onStart() { showTimer(hud.tryGet(), true); }

void ShooterController::BeginGame() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    if (bcs->battleCamera) bcs->battleCamera->setActive(false);
    // A level without an object tagged Respawn puts the avatar at the origin.
    glm::vec3 position(0);
    if (Object* spawn = randomTagged(runtime(), "Respawn", bcs->random()))
        position = spawn->transform().position();
    bcs->ps = bcs->CreatePlayer(position, glm::quat(1, 0, 0, 0));
    // Set last, because onUpdate ignores the match until the phase is game, and by then the avatar
    // has been created.
    bcs->setGameProcess(GameProcess::game);
}

void ShooterController::UpdateHUD() { updateTimer(hud.tryGet(), runtime()); }

void ShooterController::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    UpdateHUD();
    // Without an avatar the clock still runs on the HUD, but this client neither ends the round
    // nor tends vehicles.
    if (!bcs->ps) return;
    if (realNow(runtime()) > bcs->gameEndTime) {
        // Places are taken from the player table before EndGame closes the round, so the bonus
        // counters are already up to date when it runs. The result passed is true whatever the
        // place.
        modes::placeBonuses(*bcs);
        EndGame(true);
    }
    if (isMasterClient(runtime())) bcs->TransportRespawnTick();
}

// ---- Team shooting ------------------------------------------------------------------------------

void TeamShooterController::describe(Type<TeamShooterController>& type) { (void)type; }

void TeamShooterController::onStart() {
    Initialize();
    showTimer(hud.tryGet(), true);
}

void TeamShooterController::Initialize() {
    // onStart calls this, and it is public, so it may be called again; the flag keeps the spawn
    // points from being collected twice.
    if (initialized) return;
    initialized = true;
    collectSpawns();
    // The panel names the score that ends the game; bounty hunting has none and says so itself.
    if (Vexa::BCS && Vexa::BCS->gameType != GameType::BountyHunting)
        modes::showGoal(hud.tryGet(), kScoreLimit);
}

// An integer player property "t" is taken as the team and skips the choice screen. Otherwise only
// the screen opens, and no avatar exists and the phase is unchanged until EnterGame is called.
void TeamShooterController::BeginGame() {
    auto* net = runtime().service<RoomNet>();
    if (net) {
        const Value* t = rooms::findProperty(net->client().localProperties(), "t");
        if (t && t->isInteger()) {
            EnterGame(static_cast<std::int32_t>(t->toInt64()));
            return;
        }
    }
    modes::openTeamChoice();
}

// Creates the avatar for a team: 0 starts at a red spawn, any other number at a blue one. The team
// is set after creation, since SetTeam needs the avatar, and the phase changes after that, so the
// update does not see a running game with an avatar that has no team yet.
void TeamShooterController::EnterGame(std::int32_t team) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    if (bcs->battleCamera) bcs->battleCamera->setActive(false);
    Object* spawn = randomTagged(runtime(), team != 0 ? "RespawnBlue" : "RespawnRed", bcs->random());
    // A level without spawns for that team falls back to the common ones, and without those to
    // kNoSpawn.
    if (!spawn) spawn = randomTagged(runtime(), "Respawn", bcs->random());
    const glm::vec3 position = spawn ? spawn->transform().position() : kNoSpawn;
    bcs->ps = bcs->CreatePlayer(position, glm::quat(1, 0, 0, 0));
    if (bcs->ps) bcs->ps->SetTeam(team);
    bcs->setGameProcess(GameProcess::game);
    // Has to follow the normal entry above, because it reverses its camera and phase and needs the
    // avatar to pause it and take it out of a vehicle.
    if (realNow(runtime()) > bcs->gameEndTime) {
        // A late joiner after the clock ran out watches from the overview camera.
        if (bcs->battleCamera) bcs->battleCamera->setActive(true);
        bcs->setGameProcess(GameProcess::end);
        if (PlayerScript* avatar = bcs->ps.tryGet()) {
            if (avatar->cameraComp) avatar->cameraComp->setEnabled(false);
            avatar->paused = true;
            if (avatar->isDriveTransport && avatar->transportToDriveScript)
                avatar->transportToDriveScript->ExitDrive(avatar->onlineId);
        }
    }
}

void TeamShooterController::TeamKillOther(std::int32_t team, std::int32_t score) {
    // The arguments change places here: ChangeTeamScore takes the score first, then the team.
    if (Vexa::BCS && Vexa::BCS->NO) Vexa::BCS->NO->ChangeTeamScore(score, team);
}

void TeamShooterController::UpdateHUD() { updateTimer(hud.tryGet(), runtime()); }

void TeamShooterController::onUpdate() { UpdateTick(); }

void TeamShooterController::endByScores() {
    // Needs the local avatar, whose team decides between win and loss; without one the round is
    // left open and no bonus is counted.
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !bcs->ps) return;
    const bool win = match::teamWins(bcs->teamScore, bcs->ps->team);
    if (win) bcs->bonusCounters.setWinnerTeam(bcs->bonusCounters.winnerTeam() + 1);
    EndGame(win);
}

// The HUD is refreshed before the phase check, so the timer also follows the clock outside a
// running game. A score of exactly 250 ends the match, while the clock must be past gameEndTime.
void TeamShooterController::UpdateTick() {
    UpdateHUD();
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    const bool scoreLimit = bcs->teamScore[0] >= kScoreLimit || bcs->teamScore[1] >= kScoreLimit;
    if (scoreLimit || realNow(runtime()) > bcs->gameEndTime) {
        // Without an avatar there is no team to judge, so the tick stops here, before the vehicle
        // check as well.
        if (!bcs->ps) return;
        endByScores();
    }
    if (isMasterClient(runtime())) transportCheck();
}

void TeamShooterController::transportCheck() {
    // The time of the last check is a member, so it carries over between ticks; the default
    // interval is 2 seconds of game time.
    modes::transportCheck(runtime(), lastCheckTransportTime, lastCheckTransportDeltaTime);
}

// ---- Bounty hunting -----------------------------------------------------------------------------

void BountyHuntingGame::describe(Type<BountyHuntingGame>& type) { (void)type; }

void BountyHuntingGame::Initialize() {
    // The base comes first for the spawn lists. Its flag guards only its own body, so the HUD
    // steps below run on every call, which is harmless because they set fixed states.
    TeamShooterController::Initialize();
    showTimer(hud.tryGet(), true);
    if (hud && hud->huntStats) hud->huntStats->setActive(true);
    // Nobody waits dead here, so the banner goes without its skull.
    if (hud && hud->respawnBanner && hud->respawnBanner->sprite)
        hud->respawnBanner->sprite->object().setActive(false);
}

void BountyHuntingGame::BeginGame() { TeamShooterController::BeginGame(); }

void BountyHuntingGame::UpdateHUD() { updateTimer(hud.tryGet(), runtime()); }

void BountyHuntingGame::UpdateTick() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // Replaces the base tick instead of extending it: there is no score limit and no vehicle
    // check, only the clock. The avatar is tested last, so time-out without one leaves the round
    // open.
    if (bcs && bcs->gameProcess() == GameProcess::game && realNow(runtime()) > bcs->gameEndTime && bcs->ps)
        endByScores();
    UpdateHUD();
}

void BountyHuntingGame::onUpdate() {
    UpdateTick();
    UpdateHUD();
}

}  // namespace vexa
