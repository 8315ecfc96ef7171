/*
 * Builds two matches on the team shooter. The clan war takes its two clans from the room property
 * "pw", places the local player by his clan, waits for a full room and then restarts the round
 * from zero; the master client writes the property and asks for the restart. In the crystal hunt
 * the master client drops crystals on a timer, while each client follows how long a team has held
 * enough of them. _started separates waiting from play in the first; holds decides both the ending
 * and the shown clock in the second.
 */
#include "game/modes/ClanAndCrystal.h"

#include <cmath>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchRules.h"
#include "game/match/NetworkObjectScript.h"
#include "game/modes/ModeCommon.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {

std::int32_t ownClan() { return Vexa::GPS && Vexa::GPS->clan ? Vexa::GPS->clan->id : 0; }

// A missing property and one that isn't an integer both read as 0, so a caller for whom 0 has a
// meaning must look the key up first.
std::int32_t integerProperty(const Properties& props, std::string_view key) {
    const Value* v = rooms::findProperty(props, key);
    return v && v->isInteger() ? static_cast<std::int32_t>(v->toInt64()) : 0;
}

}  // namespace

// ---- Clan war ------------------------------------------------------------------------------------

void GTClanWar::describe(Type<GTClanWar>& type) {
    type.message("OnPlayerJoined", &GTClanWar::OnPlayerJoined)
        .message("OnPlayerLeft", &GTClanWar::OnPlayerLeft);
}

// The first two characters code the clan that owns the room, the next two its opponent, and
// anything after them is ignored.
modes::ClanPair GTClanWar::readPw(const std::string& pw) {
    modes::ClanPair out;
    if (pw.size() < 4 || !Vexa::SS) return out;
    out.own = Vexa::SS->DecodeServerCode(std::string_view(pw).substr(0, 2));
    out.opponent = Vexa::SS->DecodeServerCode(std::string_view(pw).substr(2, 2));
    return out;
}

// The counterpart of readPw: the 2 passed for each clan has to agree with the two-character slices
// taken there.
std::string GTClanWar::writePw(modes::ClanPair pair) {
    if (!Vexa::SS) return {};
    return Vexa::SS->GetServerCode(pair.own, 2) + Vexa::SS->GetServerCode(pair.opponent, 2);
}

// A missing property or one that isn't text comes back empty, which readPw treats as too short.
std::string GTClanWar::roomPw() const {
    auto* net = runtime().service<RoomNet>();
    const Value* pw = net ? rooms::findProperty(net->client().roomProperties(), "pw") : nullptr;
    return pw && pw->is<std::string>() ? pw->get<std::string>() : std::string();
}

void GTClanWar::setRoomPw(modes::ClanPair pair) {
    auto* net = runtime().service<RoomNet>();
    if (!net) return;
    net->client().setRoomProperties({{"pw", Value(writePw(pair))}});
}

void GTClanWar::Initialize() {
    TeamShooterController::Initialize();
    // The account's number is for the whole room, nnplayers for one side: 10 gives 5 a side, and
    // 11 also gives 5, since integer division drops the odd player.
    if (Vexa::GPS) nnplayers = Vexa::GPS->clanwarNumPlayers / 2;
}

// Entry runs as a routine because a joining client may have to wait for its clan to be registered.
void GTClanWar::BeginGame() { startRoutine(entry()); }

Routine GTClanWar::entry() {
    modes::ClanPair pw = readPw(roomPw());
    _clanids = {pw.own, pw.opponent};
    // A client can get here before the master has written its clan into the property, so it reads
    // again every 0.1 seconds until the opponent isn't 0. The master doesn't wait, being the one
    // who writes it.
    while (!modes::isMasterClient(runtime()) && _clanids[1] == 0) {
        co_await seconds(0.1f);
        pw = readPw(roomPw());
        _clanids = {pw.own, pw.opponent};
    }
    const std::int32_t clan = ownClan();
    std::int32_t team = -1;
    if (clan == _clanids[0])
        team = 0;
    else if (clan == _clanids[1])
        team = 1;
    if (team < 0) co_return;  // neither clan: the player watches from the overview camera
    // The local player's own row keeps its team across a map change; it is not a place taken.
    std::int32_t others = 0;
    // The key is tested before its value because a missing "t" would read as 0 and count as a
    // place taken in team 0.
    if (auto* net = runtime().service<RoomNet>())
        for (const RoomPlayer& p : net->client().players())
            if (!p.isLocal && rooms::findProperty(p.properties, "t") &&
                integerProperty(p.properties, "t") == team)
                ++others;
    if (modes::clanTeamHasPlace(others, nnplayers)) EnterGame(team);
}

// Lets a joiner's clan become the opponent when registersOpponent agrees. The new property is what
// ends the wait in the joiner's entry routine.
void GTClanWar::OnPlayerJoined(const Arg& player) {
    if (!modes::isMasterClient(runtime())) return;
    const Arg::List& p = player.toList();
    auto* net = runtime().service<RoomNet>();
    if (p.empty() || !net) return;
    const RoomPlayer* joiner = net->client().player(static_cast<std::int32_t>(p[0].toInt()));
    // The message carries only an id, and the player may no longer be in the room's list.
    if (!joiner) return;
    modes::ClanPair pw = readPw(roomPw());
    const std::int32_t joinerClan = integerProperty(joiner->properties, "clan");
    if (!modes::registersOpponent(pw, ownClan(), joinerClan)) return;
    pw.opponent = joinerClan;
    _clanids[1] = joinerClan;  // the result upload reads it from here
    setRoomPw(pw);
}

// Once the master is alone, the opponent's place is opened again; with two or more players left
// nothing changes. His own clan is written as the owner, so if he belongs to the former opponent,
// that clan now holds the first place.
void GTClanWar::OnPlayerLeft(const Arg&) {
    if (!modes::isMasterClient(runtime())) return;
    auto* net = runtime().service<RoomNet>();
    if (!net || net->client().players().size() > 1) return;
    setRoomPw({ownClan(), 0});
}

// Carries _started to the other clients, so that one who joins during play shows the clock and not
// the waiting dashes. An empty stream leaves the local value as it is.
void GTClanWar::OnSerializeState(ObservedStream& stream, const MessageInfo&) {
    if (stream.isWriting())
        stream.write(Value(_started));
    else if (!stream.atEnd())
        _started = stream.read<bool>();
}

void GTClanWar::UpdateHUD() {
    if (!hud || !hud->timer) return;
    if (!_started) {
        modes::timerDashes(hud.tryGet());
        // No real time equals -1, so the first number after the dashes is always passed to the
        // timer.
        _shownTimer = -1;
        return;
    }
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    // Rounded down and held at zero: 12.7 seconds left shows 12, and a time already past shows 0.
    // The timer is set only when this whole number changes.
    const int left =
        static_cast<int>(std::max(0.0, std::floor(bcs->gameEndTime - runtime().realtimeSinceStartup())));
    if (left != _shownTimer) {
        _shownTimer = left;
        hud->timer->setTimer(left);
    }
}

// Holds back the team shooter's tick while the room is short of players.
void GTClanWar::UpdateTick() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    auto* net = runtime().service<RoomNet>();
    if (!_started && bcs && net) {
        // With nnplayers at 5 the room needs 10 players. Once _started is set the number is no
        // longer checked, so a player who leaves doesn't put the match back to waiting.
        if (static_cast<std::int32_t>(net->client().players().size()) < 2 * nnplayers) {
            UpdateHUD();
            modes::systemMessage(hud.tryGet(), modes::text("clan_war_wait", "Wait players"), modes::kRed, 10);
            return;
        }
        // A full room isn't enough, as players may still be without a team; both sides must have
        // exactly nnplayers. _restartAsked keeps the request from being sent again on the ticks
        // before _started is set.
        if (modes::isMasterClient(runtime()) && !_restartAsked && bcs->playersInTeam[0] == nnplayers &&
            bcs->playersInTeam[1] == nnplayers && bcs->NO) {
            _restartAsked = true;
            bcs->NO->RoundRestart(4);
        }
    }
    TeamShooterController::UpdateTick();
}

// Turns waiting into play. Scores and kills made while waiting are dropped, and the clock starts
// anew.
Routine GTClanWar::_EndRoundAndRestart() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) co_return;
    _started = true;
    bcs->teamScore = {0, 0, 0, 0};
    // The fraction is cut off before adding: at 95.8 seconds with a _gameMaxTime of 600 the match
    // ends at 695.
    bcs->gameEndTime = static_cast<std::int32_t>(runtime().realtimeSinceStartup()) + bcs->_gameMaxTime;
    // A spectator is in the game without an avatar; anyone else who has none goes back to the
    // start stage.
    bcs->setGameProcess(bcs->ps || bcs->isSpectator() ? GameProcess::game : GameProcess::start);
    if (PlayerScript* avatar = bcs->ps.tryGet()) {
        avatar->kills = 0;
        avatar->SurvivalRespawn(findSpawnPos(avatar->team));
    }
    // Asked for after the local values are set, so that they don't overwrite what the answer
    // brings.
    if (!modes::isMasterClient(runtime()) && bcs->NO) bcs->NO->SendMeGameParams();
    co_return;
}

// ---- Crystal hunt --------------------------------------------------------------------------------

void CrystalGameConfig::describe(Type<CrystalGameConfig>& type) {
    type.field("timeToSpawnGem", &CrystalGameConfig::timeToSpawnGem, true)
        .field("maxCountGemInGame", &CrystalGameConfig::maxCountGemInGame, true)
        .field("timeToEndGame", &CrystalGameConfig::timeToEndGame, true)
        .field("CountGemForEndGame", &CrystalGameConfig::CountGemForEndGame, true);
}

void CrystalGame::describe(Type<CrystalGame>& type) { (void)type; }

void CrystalGame::onStart() {
    // Added to the field and not assigned, so a value already there acts as an extra delay. From
    // 0, a start at second 30 makes the first crystal due at 40.
    timeToRespawnGem += runtime().realtimeSinceStartup() + 10;
    CrystalSpawn = Ref<Object>(runtime().find("CrystalSpawn"));
    modes::keepCrystalsApart(runtime());
}

void CrystalGame::Initialize() {
    TeamShooterController::Initialize();
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // Settings that are absent or of another type leave the pointer on the built-in defaults, so
    // the later uses can do without a null test.
    if (bcs)
        if (auto* config = dynamic_cast<const CrystalGameConfig*>(bcs->_gamesTypeConfig.tryGet()))
            crystalGameConfig = config;
    // The crystal hunt is won by the crystals held when its countdown ends, not by the kill limit.
    if (crystalGameConfig) modes::showGoal(hud.tryGet(), crystalGameConfig->CountGemForEndGame);
    modes::showTimer(hud.tryGet(), true);
}

void CrystalGame::BeginGame() { TeamShooterController::BeginGame(); }

void CrystalGame::CreateGem() {
    auto* net = runtime().service<RoomNet>();
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!net || !bcs) return;
    // A level whose packages lack the crystal's template drops none.
    if (!modes::netTemplateKnown("gem")) return;
    // Created where it falls, so that every client sees it there, and hung under the spawn place.
    const glm::vec3 offset(static_cast<float>(bcs->random().range(-1, 1)), 0,
                           static_cast<float>(bcs->random().range(-1, 1)));
    // The offset is in the spawn place's own space and so follows its rotation and scale; without
    // a spawn place it is used as a world position.
    const glm::vec3 at = CrystalSpawn ? CrystalSpawn->transform().transformPoint(offset) : offset;
    if (Object* gem = net->instantiate("gem", at, glm::quat(1, 0, 0, 0)))
        if (CrystalSpawn) gem->setParent(CrystalSpawn.tryGet(), true);
}

void CrystalGame::onUpdate() {
    if (modes::isMasterClient(runtime()) && runtime().realtimeSinceStartup() >= timeToRespawnGem) {
        CreateGem();
        // Counted from the planned time, not from now, so a late frame doesn't shift the rhythm: a
        // crystal due at 40 and dropped at 40.3 is followed by one due at 42 with the default
        // interval.
        timeToRespawnGem += crystalGameConfig->timeToSpawnGem;
    }
    UpdateTick();
    UpdateHUD();
}

// Replaces the team shooter's tick without calling it, so the ending here depends on the holds
// alone.
void CrystalGame::UpdateTick() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    const double now = runtime().realtimeSinceStartup();
    // teamScore is the number of crystals a team has. By default 10 of them must be held for 10
    // seconds; holds[team] keeps the countdown between ticks.
    for (std::size_t team = 0; team < 2; ++team) {
        const bool over = modes::advanceCrystalHold(holds[team], bcs->teamScore[team],
                                                    crystalGameConfig->CountGemForEndGame,
                                                    crystalGameConfig->timeToEndGame, now);
        if (over && bcs->ps) {
            modes::endByScores(*this);
            return;
        }
    }
}

// Shows the countdown of the team that is holding. When both are, the one with more crystals owns
// the clock: 12 against 10 shows team 0's time, and a tie shows dashes.
void CrystalGame::UpdateHUD() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || !hud || !hud->timer) return;
    const double now = runtime().realtimeSinceStartup();
    auto left = [&](std::size_t t) { return static_cast<int>(std::floor(holds[t].endTime - now)); };
    if (holds[0].running && holds[1].running) {
        if (bcs->teamScore[0] == bcs->teamScore[1])
            modes::timerDashes(hud.tryGet());
        else
            hud->timer->setTimer(left(bcs->teamScore[0] > bcs->teamScore[1] ? 0 : 1));
    } else if (holds[0].running || holds[1].running) {
        hud->timer->setTimer(left(holds[0].running ? 0 : 1));
    } else {
        modes::timerDashes(hud.tryGet());
    }
}

// Sets the shown end time and then waits equally long. The underscore keeps the parameter from
// hiding the seconds() function awaited below.
Routine CrystalGame::StartEndGame(std::int32_t seconds_) {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) co_return;
    bcs->gameEndTime = static_cast<std::int32_t>(runtime().realtimeSinceStartup()) + seconds_;
    co_await seconds(static_cast<float>(seconds_));
    modes::endByScores(*this);
}

}  // namespace vexa
