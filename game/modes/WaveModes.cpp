/*
 * Holds two wave modes that share little but the monster helpers. In ZombieMod a routine started
 * by onStart walks through prewave, wave and endwave; the master client decides the phase and
 * publishes it with SendState, and the others copy it in UpdateState. state_, survivalWaveNum and
 * nextWaveTime make up that shared picture, so a change to them on the master has to be followed
 * by a send. HordeController publishes nothing here: each client runs its own clock, gets UpWave
 * at a fixed pace and creates its own monsters in onUpdate.
 */
#include "game/modes/WaveModes.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/modes/ModeCommon.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

namespace {

Random& randomSource() {
    static Random fallback;
    return Vexa::BCS ? Vexa::BCS->random() : fallback;
}

const Value* property(const Properties& props, std::string_view key) {
    return rooms::findProperty(props, key);
}

// The published values differ in type: state and wave are integers, nextwave is a float and time a
// double. A missing key or a type not handled here returns false and leaves out untouched.
bool number(const Value* v, double& out) {
    if (!v) return false;
    if (v->isInteger()) {
        out = static_cast<double>(v->toInt64());
        return true;
    }
    if (const float* f = v->tryGet<float>()) {
        out = *f;
        return true;
    }
    if (const double* d = v->tryGet<double>()) {
        out = *d;
        return true;
    }
    return false;
}

double roomTime(const Runtime& runtime) {
    auto* net = runtime.service<RoomNet>();
    return net ? net->client().roomTime() : runtime.realtimeSinceStartup();
}

}  // namespace

// ---- Zombie waves --------------------------------------------------------------------------------

void ZombieMod::describe(Type<ZombieMod>& type) { type.message("MonsterDead", &ZombieMod::MonsterDead); }

void ZombieMod::setState(State s) {
    state_ = s;
    SendState();
}

// Sends the wait as seconds left and not as a due time, since runtime().time() differs between
// clients; the room time stamp lets a receiver take off the delay. On other clients it returns at
// once, so callers need no check of their own.
void ZombieMod::SendState() {
    if (!modes::isMasterClient(runtime()) || !Vexa::BCS || !Vexa::BCS->NO) return;
    Vexa::BCS->NO->ChangeMissionState({{"state", Value(static_cast<std::int32_t>(state_))},
                                       {"wave", Value(survivalWaveNum)},
                                       {"nextwave", Value(nextWaveTime - runtime().time())},
                                       {"time", Value(roomTime(runtime()))}});
}

void ZombieMod::UpdateState(const Properties& properties) {
    if (modes::isMasterClient(runtime())) return;
    double st = 0, wave = 0, next = 0, stamp = 0;
    // Nothing is followed until the master has published all four keys.
    if (!number(property(properties, "state"), st) || !number(property(properties, "wave"), wave) ||
        !number(property(properties, "nextwave"), next) || !number(property(properties, "time"), stamp))
        return;
    state_ = static_cast<State>(static_cast<std::int32_t>(st));
    survivalWaveNum = static_cast<std::int32_t>(wave);
    // With 15 seconds left, stamped at room time 100 and read at 102, the delay of 2 is taken off
    // and the wave is due 13 seconds from now on the local clock.
    nextWaveTime = runtime().time() + static_cast<float>(next - (roomTime(runtime()) - stamp));
}

void ZombieMod::onStart() {
    SendState();
    waveOffset = 0;
    waveData.clear();
    hasWaveData = false;
    breakGame = false;
    startRoutine(_SurvivalLoop());
}

// Just the master moves through the phases by itself. Another client drops back to wait after each
// one until UpdateState writes the master's state; if it becomes master, its next step out of wait
// leads to prewave.
void ZombieMod::step(State master) { setState(modes::isMasterClient(runtime()) ? master : State::wait); }

Routine ZombieMod::_SurvivalLoop() {
    co_await nextFrame();
    for (;;) {
        switch (state_) {
            case State::begin:
            case State::wait:
                step(State::prewave);
                co_await nextFrame();
                break;
            case State::prewave: {
                StartNewWave();
                // setState has already published prewave, but with the old nextWaveTime;
                // StartNewWave has now set the new one, so the state is sent again.
                SendState();
                auto waveDue = [this] { return runtime().time() >= nextWaveTime; };
                co_await until(waveDue);
                step(State::wave);
                co_await nextFrame();
                break;
            }
            case State::wave: {
                RoutineHandle wave = startRoutine(_DoWave());
                co_await finished(wave);
                step(State::endwave);
                co_await nextFrame();
                break;
            }
            case State::endwave: {
                ++survivalWaveNum;
                RoutineHandle end = startRoutine(_EndWave());
                co_await finished(end);
                step(State::prewave);
                co_await nextFrame();
                break;
            }
            // UpdateState casts whatever number it gets, so a state without a case can land here;
            // waiting a frame keeps the loop from spinning without end.
            default:
                co_await nextFrame();
                break;
        }
    }
}

void ZombieMod::selectMonsters() {
    // waveData replaces the wave number as far as it reaches: with {0, 2, 5}, wave 2 asks for 5,
    // while wave 3 is past the end and asks for 3 + waveOffset.
    const std::int32_t w =
        hasWaveData && survivalWaveNum >= 0 && static_cast<std::size_t>(survivalWaveNum) < waveData.size()
            ? waveData[static_cast<std::size_t>(survivalWaveNum)]
            : survivalWaveNum + waveOffset;
    Random& random = randomSource();
    selectedMonsters.clear();
    for (const modes::WaveEntry& e : modes::zombieWaveKinds(
             modes::monsterKinds(), w, [&](float lo, float hi) { return random.range(lo, hi); }))
        selectedMonsters.push_back({e.prefabName, e.cnt, static_cast<std::int32_t>(e.id), e.prop});
}

// Ends when nothing is left to spawn and no monster is alive, when all players are dead, or when
// state_ leaves wave. The last matters for clients other than the master, whose counts are not
// drawn down here.
Routine ZombieMod::_DoWave() {
    selectMonsters();
    survivalKilledMonsters = 0;
    float ghostTimer = 0, lastSpawn = 0;
    while (state_ == State::wave) {
        BattleControllerScript* bcs = Vexa::BCS.tryGet();
        if (!bcs) co_return;
        const std::int32_t alive = bcs->currentNumMonsters;
        if (bcs->currentNumDeadPlayers == bcs->currentNumPlayers) {
            bcs->EndGame(EndGameType::lose, true);
            co_return;
        }
        const bool master = modes::isMasterClient(runtime());
        if (master) {
            ghostTimer += runtime().deltaTime();
            if (ghostTimer >= 3) {
                if (bcs->NO) bcs->NO->SpawnGhost();
                ghostTimer = 0;
            }
        }
        std::int32_t left = 0;
        for (const MonsterWave& m : selectedMonsters) left += m.cnt;
        if (left > 0) {
            const float now = runtime().time();
            // The limit grows with the players: with 2 of them and 5 monsters for each, nothing
            // more spawns from 10 alive on.
            if (master && now - lastSpawn > survivalMonsterSpawnDeltaTime &&
                bcs->currentNumMonsters < bcs->currentNumPlayers * bcs->maxMonstersPerPlayer) {
                std::vector<modes::WaveEntry> entries;
                for (const MonsterWave& m : selectedMonsters)
                    entries.push_back({static_cast<std::size_t>(m.id), m.prefabName, m.cnt, m.prop});
                Random& random = randomSource();
                const auto choice = modes::zombieSpawnChoice(entries, [&] { return random.value(); });
                // zombieSpawnChoice is given a copy, so the counts are carried back from it. Both
                // lists keep the same order, which lets choice index either.
                for (std::size_t i = 0; i < entries.size(); ++i) selectedMonsters[i].cnt = entries[i].cnt;
                glm::vec3 position;
                glm::quat rotation;
                if (choice && modes::randomMonsterPoint(random, position, rotation) && bcs->NO) {
                    bcs->NO->SpawnMonster(selectedMonsters[*choice].prefabName, position);
                    lastSpawn = now;
                }
            }
            // With monsters left to spawn a pass takes 3.5 seconds; once the counts are zero the
            // loop looks every half second whether the last ones are dead.
            co_await seconds(3);
        } else if (alive == 0) {
            co_return;
        }
        co_await seconds(0.5);
    }
}

void ZombieMod::StartNewWave() {
    if (survivalWaveNum > 1)
        if (auto* net = runtime().service<RoomNet>(); net && net->client().inRoom()) {
            RoomClient& client = net->client();
            client.setRoomFlags(client.roomOpen(), false, static_cast<std::uint8_t>(client.roomMaxPlayers()));
        }
    // Wave 0 is due after 1 second, later waves after 15. Other clients keep their value until
    // UpdateState brings the master's.
    if (modes::isMasterClient(runtime()))
        nextWaveTime = runtime().time() + (survivalWaveNum == 0 ? 1.0f : 15.0f);
}

void ZombieMod::EndWave() { startRoutine(_EndWave()); }

Routine ZombieMod::_EndWave() {
    Object* siegeOff = nullptr;
    if (hud && hud->curstat) siegeOff = hud->curstat->object().findChild("siege_off");
    if (modes::isMasterClient(runtime())) {
        for (const Ref<TestRespawnWeapons>& box : runtime().findAll<TestRespawnWeapons>())
            if (box) box->SetState();
        if (Vexa::BCS && Vexa::BCS->NO) Vexa::BCS->NO->SendAllBoxes();
    }
    if (siegeOff) siegeOff->setActive(true);
    // The loop waits for this routine, so these 5 seconds come on top of the 15 of prewave: about
    // 20 seconds between waves.
    co_await seconds(5);
    if (siegeOff) siegeOff->setActive(false);
}

void ZombieMod::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs) return;
    if (hud && hud->curstat) {
        const auto& values = hud->curstat->values;
        // Matched by index to the HUD's curstat values, so the order must stay; a shorter list
        // shows fewer numbers.
        const std::int32_t shown[4] = {bcs->currentNumPlayers, survivalWaveNum, bcs->currentNumDeadPlayers,
                                       bcs->currentNumMonsters};
        for (std::size_t i = 0; i < 4 && i < values.size(); ++i)
            if (values[i]) values[i]->setValue(Arg(shown[i]));
    }
    DisplayPoints();
    if (hud && hud->SurvTimer) {
        const bool pause = state_ == State::prewave;
        hud->SurvTimer->object().setActive(pause);
        if (pause)
            hud->SurvTimer->setTimer(
                static_cast<int>(std::max(std::floor(nextWaveTime - runtime().time()), 0.0f)));
    }
    if (bcs->gameProcess() == GameProcess::game && modes::isMasterClient(runtime()))
        modes::transportCheck(runtime(), lastCheckTransportTime, lastCheckTransportDeltaTime);
}

// Phase changes and spawning come from the master and stall while its app is paused, so it gives
// up the connection; other clients stay connected.
void ZombieMod::onApplicationPause(bool paused) {
    if (!paused || !modes::isMasterClient(runtime())) return;
    if (auto* net = runtime().service<RoomNet>()) net->client().disconnect();
}

// ---- Horde ---------------------------------------------------------------------------------------

void HordeController::describe(Type<HordeController>& type) {
    type.message("UpWave", &HordeController::UpWave)
        .message("PlayerDie", &HordeController::PlayerDie)
        .message("PlayerRespawn", &HordeController::PlayerRespawn);
}

void HordeController::onStart() {
    if (!initialized) {
        startTime = runtime().time();
        initialized = true;
    }
    invokeRepeating("UpWave", 0.5f, 60);
    modes::showTimer(hud.tryGet(), true);
}

void HordeController::PlayerDie() {
    if (Vexa::BCS) Vexa::BCS->EndGame(EndGameType::lose, true);
    playerDead = true;
}

void HordeController::onUpdate() {
    BattleControllerScript* bcs = Vexa::BCS.tryGet();
    if (!bcs || bcs->gameProcess() != GameProcess::game) return;
    if (playerDead) return;
    const float now = runtime().time();
    const auto up = static_cast<std::int32_t>(now - startTime);
    // Whole seconds since the start, cut down: 61.9 shows as 61. shownSeconds_ spares the label a
    // new text on every frame.
    if (hud && hud->timer && up != shownSeconds_) {
        shownSeconds_ = up;
        hud->timer->setTimer(up);
    }
    if (now - lastCheckMonstersTime <= lastCheckMonstersDeltaTime) return;
    const std::vector<modes::WaveKind> kinds = modes::monsterKinds();
    Random& random = randomSource();
    const auto choice = modes::hordeKind(kinds, wave, [&] { return random.value(); });
    glm::vec3 position;
    glm::quat rotation;
    if (choice && modes::ownMonsterCount(runtime()) < aliveLimit &&
        modes::randomMonsterPoint(random, position, rotation))
        modes::createMonster(runtime(), kinds[*choice].name, position, glm::quat(1, 0, 0, 0));
    // Stamped even when nothing was created, so a reached limit or a missing point costs a whole
    // interval before the next try.
    lastCheckMonstersTime = now;
}

}  // namespace vexa
