#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/match/GameTypeControllerBase.h"

namespace vexa {

/// A wave mode run by the master client and published in room properties that every other
/// client follows. No game type attaches it; a level that wants it carries it.
class ZombieMod : public GameTypeControllerBase {
public:
    static void describe(Type<ZombieMod>& type);

    enum class State : std::int32_t { begin = 0, wave = 1, endwave = 2, prewave = 3, end = 4, wait = 5 };

    struct MonsterWave {
        std::string prefabName;
        std::int32_t cnt = 0;
        std::int32_t id = 0;
        float prop = 0;
    };

    std::int32_t survivalWaveNum = 0;
    float nextWaveTime = 0;
    std::vector<MonsterWave> selectedMonsters;
    std::int32_t survivalKilledMonsters = 0;
    float survivalMonsterSpawnDeltaTime = 1;
    std::vector<std::int32_t> waveData;
    bool hasWaveData = false;
    std::int32_t waveOffset = 0;
    float lastCheckTransportTime = 0;
    float lastCheckTransportDeltaTime = 2;
    bool breakGame = true;

    State state() const { return state_; }
    /// Sets the state and publishes it.
    void setState(State s);
    void SendState();
    void UpdateState(const Properties& properties) override;
    void MonsterDead() { ++survivalKilledMonsters; }
    void StartNewWave();
    void EndWave();

protected:
    void onStart() override;
    void onUpdate() override;
    void onApplicationPause(bool paused) override;

private:
    void selectMonsters();
    /// The master moves to `master`, every other client waits; the move is published.
    void step(State master);
    Routine _SurvivalLoop();
    Routine _DoWave();
    Routine _EndWave();
    State state_ = State::begin;
};

/// A lone player's horde: the wave number rises every minute and this client keeps a few
/// monsters of its own alive; the avatar's death ends the match. No game type attaches it.
class HordeController : public GameTypeControllerBase {
public:
    static void describe(Type<HordeController>& type);

    std::int32_t aliveLimit = 4;
    std::int32_t wave = 0;
    float startTime = 0;
    bool initialized = false;
    bool playerDead = false;
    float lastCheckMonstersTime = 0;
    float lastCheckMonstersDeltaTime = 2;

    void UpWave() { ++wave; }
    void PlayerDie();
    void PlayerRespawn() { playerDead = false; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    std::int32_t shownSeconds_ = -1;
};

}  // namespace vexa
