/*
 * Runs the single-map missions: reaching an exit, holding out, and killing monsters, with or
 * without a clock. A factory at the end adds one controller to a host object; on creation it
 * switches the mission's scene objects, on start it reads its goals from the map's number list,
 * and in each update it checks the clock or kill count and reports a win or loss to the battle
 * controller. Monsters come from one of two shared paths: SpawnMonsters creates them directly,
 * while MapRespawnCheck asks the hub to refill the level's own spawn points. Exit events and kill
 * counts reach the controllers as messages.
 */
#include "game/modes/Missions.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Gui.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/account/Catalogues.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/VUI.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/modes/ModeCommon.h"
#include "game/monsters/MonsterScript.h"
#include "game/player/PlayerScript.h"
#include "game/vehicles/TransportScript.h"

namespace vexa {

namespace mission {

// Later kinds are reached only when the coin toss passes over the earlier ones, so table order
// weighs the result. If kinds 0, 2 and 3 have monsters in the wave, they come out about 1/2, 1/4
// and 1/4 of the time.
int chooseMonsterKind(const std::vector<ObjectsHolderScript::MonsterDesc>& table, int monsterType, int wave,
                      Random& random) {
    if (monsterType >= 0) return monsterType < static_cast<int>(table.size()) ? monsterType : -1;
    // Only type -1 honours the given wave; any other negative type draws one even when a wave is
    // passed.
    const int w = monsterType == -1 && wave != -1 ? wave : random.range(1, 5);
    int choice = -1;
    for (std::size_t k = 0; k < table.size(); ++k) {
        const auto& counts = table[k].waveCount;
        // A kind whose list stops short of the wave has no monsters in it.
        if (w < 0 || static_cast<std::size_t>(w) >= counts.size() || counts[static_cast<std::size_t>(w)] < 1)
            continue;
        // Stored before the toss, so when no toss stops the walk the last qualifying kind is the
        // result rather than -1.
        choice = static_cast<int>(k);
        if (random.value() > 0.5f) break;
    }
    return choice;
}

// Missing entries read as 0, so a caller whose default is not 0 has to test the size itself, as
// MissionHoldNSecond does for its monster type.
int configAt(const std::vector<int>& config, std::size_t i) { return i < config.size() ? config[i] : 0; }

// The fraction is dropped: 4.9 shows 4, and the clock already shows 0 during the last second
// before a mission's time is up.
int clockSeconds(float left) { return left > 0 ? static_cast<int>(left) : 0; }

}  // namespace mission

namespace {

// Without a network service or outside a room this client counts as master, so respawn work still
// runs when nobody else could do it.
bool isMasterClient(const Runtime& runtime) {
    auto* net = runtime.service<RoomNet>();
    return !net || !net->client().inRoom() || net->client().isMaster();
}

bool inGame() { return Vexa::BCS && Vexa::BCS->gameProcess() == GameProcess::game; }

PlayerScript* localAvatar() { return Vexa::BCS ? Vexa::BCS->ps.tryGet() : nullptr; }

// False both for a dead avatar and for none at all. The exit handlers do not use it because they
// turn away only a dead avatar, not a missing one.
bool localAlive() {
    PlayerScript* ps = localAvatar();
    return ps && !ps->dead;
}

void showTimer(UIHUD* hud, bool shown) {
    if (hud && hud->timer) hud->timer->object().setActive(shown);
}

void setTimer(UIHUD* hud, float left) {
    if (hud && hud->timer) hud->timer->setTimer(mission::clockSeconds(left));
}

void hideStats(UIHUD* hud) {
    if (hud && hud->curstat) hud->curstat->object().setActive(false);
}

void showKills(UIHUD* hud, int killed, int needed) {
    if (!hud || !hud->curstat || hud->curstat->values.empty() || !hud->curstat->values[0]) return;
    hud->curstat->values[0]->setValue(Arg(fmt::format("{}/{}", killed, needed)));
}

void endGame(bool win) {
    if (Vexa::BCS) Vexa::BCS->EndGame(win ? EndGameType::win : EndGameType::lose, true);
}

// Lives at namespace scope because config() returns a reference, which needs something lasting to
// refer to when no map is set.
const std::vector<int> kNoConfig;

}  // namespace

// ---- The base ---------------------------------------------------------------------------------

void MissionBase::describe(Type<MissionBase>& type) {
    type.field("lastCheckMonstersDeltaTime", &MissionBase::lastCheckMonstersDeltaTime)
        .field("aliveLimit", &MissionBase::aliveLimit);
}

// The reference points into the current map's own list, so use it at once and do not keep it
// across a map change.
const std::vector<int>& MissionBase::config() {
    if (Vexa::OH && Vexa::OH->tempMap) return Vexa::OH->tempMap->missionConfig;
    return kNoConfig;
}

void MissionBase::onCreate() {
    GameTypeControllerBase::onCreate();
    ActivateMission();
}

std::int32_t MissionBase::CalcGameStats() { return GameTypeControllerBase::CalcGameStats(); }

void MissionBase::ActivateMission() {
    // Without a map the id is 0, which is also the default of MissionActivator::mission, so
    // activators left at 0 would match.
    const int id = Vexa::OH && Vexa::OH->tempMap ? Vexa::OH->tempMap->missionId : 0;
    for (const Ref<MissionActivator>& activator : runtime().findAll<MissionActivator>())
        if (activator && activator->mission == id) activator->Activate();
}

// Goes by the scene tag, so tagged objects without a MonsterScript count too: they are ours if
// they have no network view or if that view is ours.
int MissionBase::ownMonsters() const {
    int n = 0;
    for (Object* m : runtime().findAllWithTag("Monster")) {
        auto monster = m->getComponent<MonsterScript>();
        if (monster ? monster->ownsView()
                    : !m->getComponent<NetView>() || m->getComponent<NetView>()->isMine())
            ++n;
    }
    return n;
}

void MissionBase::SpawnMonsters(int monsterType, int wave) {
    const float now = runtime().time();
    if (!(now - lastCheckMonstersTime > lastCheckMonstersDeltaTime)) return;
    // Stamped before the remaining checks, so an attempt that ends without a monster also uses up
    // the interval and the next one has to wait for it again.
    lastCheckMonstersTime = now;
    const int count = ownMonsters();
    if (!Vexa::OH) return;
    // The kind is drawn before the limit is tested, so a refused attempt still advances random_.
    const int kind = mission::chooseMonsterKind(Vexa::OH->monsterPrefabName, monsterType, wave, random_);
    if (kind < 0 || count >= aliveLimit) return;
    std::vector<Ref<MonsterRespawnScript>> points = runtime().findAll<MonsterRespawnScript>();
    // A level without monster spawn points gets no monsters.
    if (points.empty()) return;
    const auto& point = points[random_.below(static_cast<std::uint32_t>(points.size()))];
    RoomNet* net = runtime().service<RoomNet>();
    const std::string name = Vexa::OH->monsterPrefabName[static_cast<std::size_t>(kind)].name();
    if (!net || !point || name.empty()) return;
    net->instantiate(name, point->transform().position(), glm::quat(1, 0, 0, 0), 0);
}

// Works in two independent passes, each with its own stamp kept by the caller. The monster pass
// has no master check here, so callers that want only the master to ask for monsters test that
// first; the vehicle pass tests it itself. If the hub or the level is missing, neither stamp moves
// and the check is tried again at the next call.
void MissionBase::MapRespawnCheck(float& monsterStamp, float& transportStamp, std::int32_t* budget) {
    const float now = runtime().time();
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    NetworkObjectScript* hub = bcs ? bcs->NO.tryGet() : nullptr;
    WorldHolderScript* level = Vexa::WHS.tryGet();
    if (!hub || !level) return;
    if (now - monsterStamp > 2) {
        std::vector<Object*> monsters = runtime().findAllWithTag("Monster");
        auto& points = level->monsterRespawnS;
        for (std::size_t i = 0; i < points.size() && i < level->monsterLastDieTime.size(); ++i) {
            // A die time in the future marks a point as occupied. The loop looks for a living
            // monster that carries this point's index and frees the point if there is none.
            if (!points[i] || !(level->monsterLastDieTime[i] > now)) continue;
            bool served = false;
            for (Object* m : monsters)
                if (auto monster = m->getComponent<MonsterScript>())
                    if (monster->createdFromRespawnNum == static_cast<std::int32_t>(i)) served = true;
            // Zero makes the point look long overdue, so the loop below can ask for a monster in
            // the same pass. With now 100, a die time of 1000 and a delay of 30, the reset gives
            // 100 - 0 > 30 and a request goes out; without it, 100 - 1000 would keep the point
            // waiting.
            if (!served) level->monsterLastDieTime[i] = 0;
        }
        for (std::size_t i = 0; i < points.size() && i < level->monsterLastDieTime.size(); ++i) {
            if (!points[i]) continue;
            if (now - level->monsterLastDieTime[i] > static_cast<float>(points[i]->respawnDelay())) {
                hub->RequestToRespawnMonster(static_cast<std::int32_t>(i));
                // Counts requests, not monsters that appeared, and does not stop the loop: a
                // budget of 1 with three points due ends at -2. Callers therefore test for less
                // than 1 before the call, not for exactly 0.
                if (budget) --*budget;
            }
        }
        monsterStamp = now;
    }
    if (isMasterClient(runtime()) && now - transportStamp > 2) {
        auto& points = level->transportRespawnS;
        for (std::size_t k = 0; k < points.size(); ++k) {
            TransportRespawnScript* point = points[k].tryGet();
            if (!point) continue;
            // Vehicles are matched by the point's own id, while the request below passes its index
            // in the level's list; the two must not be swapped.
            const bool served = vehicleServes(runtime(), point->id);
            if (point->transportLastDieTime > now && !served) point->transportLastDieTime = 0;
            if (now - point->transportLastDieTime > static_cast<float>(point->respawnDelay()))
                hub->RequestToRespawnTransport(static_cast<std::int32_t>(k));
        }
        transportStamp = now;
    }
}

// ---- Reach the exit ---------------------------------------------------------------------------

void MissionReachTheExit::describe(Type<MissionReachTheExit>& type) {
    type.field("frags", &MissionReachTheExit::frags)
        .message("TriggerExitReached", &MissionReachTheExit::TriggerExitReached);
}

// Called from both onStart and the exit handler, whichever comes first. The flag keeps a second
// call from refilling a budget that is already partly spent.
void MissionReachTheExit::startOnce() {
    if (initialized) return;
    initialized = true;
    frags = mission::configAt(config(), 0);
}

void MissionReachTheExit::onStart() {
    startOnce();
    if (Vexa::BCS) NO = Vexa::BCS->NO;
    hideStats(hud.tryGet());
}

void MissionReachTheExit::onUpdate() {
    // Once the budget is gone the whole check is skipped, so vehicle requests stop together with
    // monster requests.
    if (!isMasterClient(runtime()) || !inGame() || frags < 1) return;
    MapRespawnCheck(lastMonsterCheck, lastTransportCheck, &frags);
}

void MissionReachTheExit::TriggerExitReached() {
    PlayerScript* ps = localAvatar();
    // A dead avatar cannot finish the mission; with no local avatar the exit still counts.
    if (ps && ps->dead) return;
    startOnce();
    endGame(true);
}

// ---- Hold out ---------------------------------------------------------------------------------

void MissionHoldNSecond::describe(Type<MissionHoldNSecond>& type) {
    type.field("monsterType", &MissionHoldNSecond::monsterType)
        .field("endTime", &MissionHoldNSecond::endTime)
        .message("PlayerDie", &MissionHoldNSecond::PlayerDie)
        .message("PlayerRespawn", &MissionHoldNSecond::PlayerRespawn);
}

void MissionHoldNSecond::onStart() {
    if (initialized) return;
    initialized = true;
    if (Vexa::BCS) NO = Vexa::BCS->NO;
    const auto& c = config();
    // The clock runs from this start step, not from the moment the game phase begins.
    endTime = runtime().time() + static_cast<float>(mission::configAt(c, 1));
    // Tests the size instead of using configAt, because a missing entry must leave -1 (draw from
    // the table) and not become 0, which is the first kind.
    if (c.size() > 2) monsterType = c[2];
    showTimer(hud.tryGet(), true);
    hideStats(hud.tryGet());
}

void MissionHoldNSecond::onUpdate() {
    if (!inGame()) return;
    const float left = endTime - runtime().time();
    const bool alive = localAlive();
    // While the avatar is dead the display stands still and no monsters are spawned, but endTime
    // does not move, so the time spent dead still counts.
    if (alive) {
        DisplayPoints();
        setTimer(hud.tryGet(), left);
    }
    if (left < 0) {
        // The result rests on the PlayerDie and PlayerRespawn messages: dying earlier is forgiven
        // if the respawn came before the clock ran out.
        endGame(!playerDead);
        return;
    }
    // Wave -1 makes the chooser draw a wave from 1 to 4 for each attempt when the type is
    // negative.
    if (alive) SpawnMonsters(monsterType, -1);
}

// ---- Kill a number of monsters ----------------------------------------------------------------

void MissionKillNMonsters::describe(Type<MissionKillNMonsters>& type) {
    type.field("monsterKilled", &MissionKillNMonsters::monsterKilled)
        .field("frags", &MissionKillNMonsters::frags)
        .message("KilledMonster", &MissionKillNMonsters::KilledMonster);
}

void MissionKillNMonsters::onStart() {
    if (initialized) return;
    initialized = true;
    if (Vexa::BCS) NO = Vexa::BCS->NO;
    const auto& c = config();
    monsterKilled = 0;
    // Configuration order: kills needed, monsters alive at once, kind, wave. Short lists give 0,
    // which has effects: no kills needed wins at the first game update, and a limit of 0 spawns
    // nothing. Type and wave also become 0 here, not the -1 of their declarations.
    frags = mission::configAt(c, 0);
    aliveLimit = mission::configAt(c, 1);
    monsterType = mission::configAt(c, 2);
    wave = mission::configAt(c, 3);
    // The first monster is held back 5 to 15 seconds from the start.
    nextSpawn = runtime().time() + random_.range(5.0f, 15.0f);
}

void MissionKillNMonsters::KilledMonster(Ref<PlayerScript> ps) {
    PlayerScript* local = localAvatar();
    // Kills credited to other players are ignored, and nothing counts while there is no local
    // avatar.
    if (local && ps.tryGet() == local) ++monsterKilled;
}

void MissionKillNMonsters::onUpdate() {
    if (!inGame()) return;
    DisplayPoints();
    showKills(hud.tryGet(), monsterKilled, frags);
    if (monsterKilled >= frags) {
        endGame(true);
        return;
    }
    const float now = runtime().time();
    // Two limits apply: the battle controller's monster count here, and this client's own monsters
    // inside SpawnMonsters. Reading BCS without a test relies on inGame() above having checked it.
    if (now > nextSpawn && Vexa::BCS->currentNumMonsters < aliveLimit) {
        SpawnMonsters(monsterType, wave);
        // Rescheduled whether or not a monster appeared. Wave 3 waits 1 to 4 seconds, a negative
        // wave 1 to 5. When the wait is shorter than the base's interval of 2 seconds by default,
        // SpawnMonsters turns the attempt down and another wait is drawn.
        nextSpawn =
            now + (wave < 0 ? random_.range(1.0f, 5.0f) : random_.range(1.0f, static_cast<float>(wave + 1)));
    }
}

// ---- Kill monsters against the clock ----------------------------------------------------------

void MissionKillMonstersInTime::describe(Type<MissionKillMonstersInTime>& type) {
    type.field("monsterKilled", &MissionKillMonstersInTime::monsterKilled)
        .field("frags", &MissionKillMonstersInTime::frags)
        .field("endTime", &MissionKillMonstersInTime::endTime)
        .message("KilledMonster", &MissionKillMonstersInTime::KilledMonster);
}

void MissionKillMonstersInTime::onStart() {
    if (initialized) return;
    initialized = true;
    if (Vexa::BCS) NO = Vexa::BCS->NO;
    const auto& c = config();
    monsterKilled = 0;
    endTime = runtime().time() + static_cast<float>(mission::configAt(c, 1));
    frags = mission::configAt(c, 0);
    showTimer(hud.tryGet(), true);
}

// The player is ignored on purpose of the shared goal: whoever made the kill, it counts towards
// frags.
void MissionKillMonstersInTime::KilledMonster(Ref<PlayerScript>) { ++monsterKilled; }

void MissionKillMonstersInTime::onUpdate() {
    if (!inGame()) return;
    const float left = endTime - runtime().time();
    showKills(hud.tryGet(), monsterKilled, frags);
    setTimer(hud.tryGet(), left);
    // The clock is tested before the kills, so a last kill that is first seen after time has run
    // out does not save the mission.
    if (left < 0) {
        endGame(false);
        return;
    }
    // No budget is passed, so the spawn points keep refilling until the mission ends.
    MapRespawnCheck(lastMonsterCheck, lastTransportCheck, nullptr);
    if (monsterKilled >= frags) endGame(true);
}

// ---- Reach the exit against the clock ---------------------------------------------------------

void MissionExitInTime::describe(Type<MissionExitInTime>& type) {
    type.field("frags", &MissionExitInTime::frags)
        .field("endWaitTime", &MissionExitInTime::endWaitTime)
        .field("endTime", &MissionExitInTime::endTime)
        .message("TriggerExitReached", &MissionExitInTime::TriggerExitReached);
}

void MissionExitInTime::onCreate() {
    // The base's step keeps the HUD and activates the mission's objects; the avatar waits for the
    // other players.
    MissionBase::onCreate();
    syncStart = true;
}

void MissionExitInTime::startOnce() {
    if (initialized) return;
    initialized = true;
    frags = mission::configAt(config(), 0);
    // Only the wait is timed here. The mission's own clock, endTime, is set when the wait ends, so
    // waiting for players costs no play time.
    endWaitTime = runtime().time() + 10;
}

void MissionExitInTime::onStart() {
    startOnce();
    if (Vexa::BCS) NO = Vexa::BCS->NO;
    hideStats(hud.tryGet());
    showTimer(hud.tryGet(), true);
}

std::string MissionExitInTime::waitText(float secondsLeft) {
    return fmt::format("{} {}", modes::text("mission_wait_players", "Ожидаем игроков"),
                       static_cast<int>(std::nearbyint(secondsLeft)));
}

void MissionExitInTime::onGui() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::start) return;
    const Input* input = runtime().service<Input>();
    const glm::ivec2 pixels = input ? input->screenSize() : glm::ivec2(1280, 720);
    const float w = static_cast<float>(pixels.x), h = static_cast<float>(pixels.y);
    // Centred across the screen, with its top 150 pixels above the bottom edge: on the 1280 by 720
    // fallback it starts at 440, 570.
    gui::box({w / 2 - 200, h - 150, 400, 35}, waitText(endWaitTime - runtime().time()));
}

void MissionExitInTime::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    const float now = runtime().time();
    if (bcs->gameProcess() == GameProcess::start) {
        RoomNet* net = runtime().service<RoomNet>();
        // Outside a room there is nobody to wait for, so the game starts at the first update in
        // the start phase.
        bool full = !net || !net->client().inRoom();
        if (!full) {
            const int most = net->client().roomMaxPlayers();
            // A player limit of 0 means the room can never count as full, and only the 10 second
            // wait ends this phase.
            full = most > 0 && static_cast<int>(net->client().players().size()) >= most;
        }
        if (now > endWaitTime || full) {
            // Set before EnterGame so that the game branch below finds a valid deadline; endTime
            // is 0 until then and would read as a loss.
            endTime = now + static_cast<float>(mission::configAt(config(), 1));
            if (net && net->client().inRoom()) {
                RoomClient& client = net->client();
                // The open flag and the player limit are passed back as they are; only the flag
                // between them is forced to false.
                client.setRoomFlags(client.roomOpen(), false,
                                    static_cast<std::uint8_t>(client.roomMaxPlayers()));
            }
            bcs->EnterGame();
        }
        return;
    }
    if (bcs->gameProcess() != GameProcess::game) return;
    const float left = endTime - now;
    setTimer(hud.tryGet(), left);
    if (left < 0) {
        endGame(false);
        return;
    }
    if (isMasterClient(runtime()) && frags >= 1)
        MapRespawnCheck(lastMonsterCheck, lastTransportCheck, &frags);
}

void MissionExitInTime::TriggerExitReached() {
    PlayerScript* ps = localAvatar();
    if (ps && ps->dead) return;
    // Covers an exit reached before onStart has run.
    startOnce();
    endGame(true);
}

// ---- Mission objects --------------------------------------------------------------------------

void MissionActivator::describe(Type<MissionActivator>& type) {
    type.field("enableObjects", &MissionActivator::enableObjects)
        .field("disableObjects", &MissionActivator::disableObjects)
        .field("mission", &MissionActivator::mission);
}

// Disabling comes second, so an object in both lists ends up inactive. Empty references are
// skipped.
void MissionActivator::Activate() {
    for (const auto& o : enableObjects)
        if (o) o->setActive(true);
    for (const auto& o : disableObjects)
        if (o) o->setActive(false);
}

Ref<GameTypeControllerBase> addMissionController(Object& host, MissionType type) {
    switch (type) {
        case MissionType::holdNSeconds:
            return Ref<GameTypeControllerBase>(&host.addComponent<MissionHoldNSecond>());
        case MissionType::killNMonsters:
            return Ref<GameTypeControllerBase>(&host.addComponent<MissionKillNMonsters>());
        case MissionType::killNMonstersInMSeconds:
            return Ref<GameTypeControllerBase>(&host.addComponent<MissionKillMonstersInTime>());
        case MissionType::reachTheExitInTime:
            return Ref<GameTypeControllerBase>(&host.addComponent<MissionExitInTime>());
        // Because of this default, a new MissionType value without a case of its own is accepted
        // silently and plays as reach-the-exit.
        default:
            return Ref<GameTypeControllerBase>(&host.addComponent<MissionReachTheExit>());
    }
}

}  // namespace vexa
