/*
 * Holds what the game types share: the HUD link, the grave markers, the end and restart of a
 * round, and the team spawn points. The match controller Vexa::BCS keeps the state they work on,
 * so the methods test it before use. A round restart goes through the phase restart and a timed
 * routine back to the phase game. collectSpawns has to run before findSpawnPos, which otherwise
 * finds empty lists and returns kNoSpawn.
 */
#include "game/match/GameTypeControllerBase.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"

namespace vexa {

void GameTypeControllerBase::describe(Type<GameTypeControllerBase>& type) { (void)type; }
void RoundGameType::describe(Type<RoundGameType>& type) { (void)type; }
void TeamControllerBase::describe(Type<TeamControllerBase>& type) { (void)type; }

void GameTypeControllerBase::onCreate() {
    if (Vexa::BCS) hud = Vexa::BCS->hud;
    if (hud && hud->timer) hud->timer->object().setActive(false);
}

std::int32_t GameTypeControllerBase::CalcGameStats() {
    return Vexa::BCS && Vexa::BCS->ps ? Vexa::BCS->ps->score : 0;
}

void GameTypeControllerBase::DisplayPoints() {
    if (!hud || !hud->points || !Vexa::BCS || !Vexa::BCS->ps) return;
    auto& list = hud->points->list;
    hud->points->hasList = true;
    // Cleared before the camera is looked up, so without a camera the HUD gets an empty list and
    // no stale markers.
    list.clear();
    Ref<Camera> camera = Vexa::BCS->ps->cameraComp;
    if (!camera) return;
    for (const Ref<Object>& grave : Vexa::BCS->playersRIP)
        if (grave) list.push_back(camera->worldToScreenPoint(grave->transform().position()));
}

void RoundGameType::EndGame(bool win) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    if (auto* net = runtime().service<RoomNet>(); net && net->client().inRoom()) {
        RoomClient& client = net->client();
        // The open flag and the player limit are passed back as they are; the false is what hides
        // the room from the lobby.
        client.setRoomFlags(client.roomOpen(), false, static_cast<std::uint8_t>(client.roomMaxPlayers()));
    }
    bcs->EndGame(win ? EndGameType::win : EndGameType::lose, true);
}

void RoundGameType::EndRoundAndRestart() {
    log::error("EndRoundAndRestart Раз");
    if (!Vexa::BCS || ignoresRoundRestart()) return;
    Vexa::BCS->setGameProcess(GameProcess::restart);
    Vexa::BCS->RoundRestarted();
    startRoutine(_EndRoundAndRestart());
}

Routine RoundGameType::_EndRoundAndRestart() {
    co_await seconds(kRestartDelay);
    // Looked up afresh, as the match controller may have gone during the wait.
    if (BattleControllerScript* bcs = Vexa::BCS.tryGet()) {
        bcs->setGameProcess(GameProcess::game);
        // With a maximum of 600 s and the clock at 1000 s, the new round ends at 1600.
        bcs->gameEndTime = bcs->_gameMaxTime + static_cast<std::int32_t>(runtime().realtimeSinceStartup());
    }
}

void TeamControllerBase::EnterGame(std::int32_t) {
    if (hud && hud->timer) hud->timer->object().setActive(true);
}

void TeamControllerBase::collectSpawns() {
    auto collect = [this](std::string_view tag, std::vector<Ref<Object>>& out) {
        out.clear();
        for (Object* o : runtime().findAllWithTag(tag)) out.emplace_back(o);
    };
    collect("RespawnRed", respawnsRed);
    collect("RespawnBlue", respawnsBlue);
    collect("RespawnGreen", respawnsGreen);
    collect("RespawnYellow", respawnsYellow);
}

glm::vec3 TeamControllerBase::findSpawnPos(std::int32_t team) {
    const std::vector<Ref<Object>>* list = team == 0 ? &respawnsRed : team == 1 ? &respawnsBlue : nullptr;
    // The empty list is ruled out before the draw, which needs at least one index.
    if (!list || list->empty() || !Vexa::BCS) return kNoSpawn;
    const Ref<Object>& point = (*list)[Vexa::BCS->random().below(static_cast<std::uint32_t>(list->size()))];
    return point ? point->transform().position() : kNoSpawn;
}

}  // namespace vexa
