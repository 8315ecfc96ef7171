#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Ref.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/match/GameTypeControllerBase.h"

namespace vexa {

class NetworkObjectScript;
class PlayerScript;
enum class MissionType : std::int32_t;

namespace mission {

/// The monster kind the spawner would create: `monsterType` itself when it is 0 or more, else a
/// walk over the table for a wave (the given one for type -1 with a wave set, else 1 to 4 drawn),
/// taking each kind that has at least one monster in that wave and stopping at it on a coin toss.
/// A kind whose wave list does not reach the wave does not qualify. -1 when none qualifies.
int chooseMonsterKind(const std::vector<ObjectsHolderScript::MonsterDesc>& table, int monsterType, int wave,
                      Random& random);

/// Entry `i` of a mission's configuration, 0 when the array is shorter.
int configAt(const std::vector<int>& config, std::size_t i);

/// The seconds shown on a mission clock: whole seconds left, never below 0.
int clockSeconds(float left);

}  // namespace mission

/// Base of the mission controllers: activates the mission's own scene objects and spawns monsters.
class MissionBase : public GameTypeControllerBase {
public:
    static void describe(Type<MissionBase>& type);

    float lastCheckMonstersTime = 0;
    float lastCheckMonstersDeltaTime = 2;
    std::int32_t aliveLimit = 5;  ///< monsters of this client the spawner allows

    std::int32_t CalcGameStats() override;
    /// Runs `Activate` of every mission activator of this mission in the scene.
    void ActivateMission();
    /// At most every 2 s: one monster of the kind at a random monster spawn point, while this client
    /// owns fewer than `aliveLimit`.
    void SpawnMonsters(int monsterType, int wave);

    /// The configuration of the mission being played.
    static const std::vector<int>& config();

protected:
    void onCreate() override;
    /// The monsters this client owns.
    int ownMonsters() const;
    /// The level's spawn points bring back their monsters (at most every 2 s by `monsterStamp`) and,
    /// on the master client, their vehicles (by `transportStamp`). With a `budget` each monster
    /// request lowers it.
    void MapRespawnCheck(float& monsterStamp, float& transportStamp, std::int32_t* budget);
    Random random_{0x3155};
};

/// Reach an exit while alive.
class MissionReachTheExit : public MissionBase {
public:
    static void describe(Type<MissionReachTheExit>& type);

    Ref<NetworkObjectScript> NO;
    bool initialized = false;
    std::int32_t frags = 0;  ///< the monster budget
    float lastMonsterCheck = 0, lastTransportCheck = 0;

    void TriggerExitReached();

protected:
    void onStart() override;
    void onUpdate() override;
    void startOnce();
};

/// Stay alive until the clock runs out.
class MissionHoldNSecond : public MissionBase {
public:
    static void describe(Type<MissionHoldNSecond>& type);

    Ref<NetworkObjectScript> NO;
    std::int32_t monsterType = -1;
    float endTime = 0;
    bool initialized = false;
    bool playerDead = false;

    void PlayerDie() { playerDead = true; }
    void PlayerRespawn() { playerDead = false; }

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Kill a number of monsters; kills and assists of the local player count.
class MissionKillNMonsters : public MissionBase {
public:
    static void describe(Type<MissionKillNMonsters>& type);

    Ref<NetworkObjectScript> NO;
    std::int32_t monsterKilled = 0;
    std::int32_t frags = 0;
    std::int32_t monsterType = -1;
    std::int32_t wave = -1;
    float nextSpawn = 0;
    bool initialized = false;

    void KilledMonster(Ref<PlayerScript> ps);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Kill a number of monsters before the clock runs out; every kill counts.
class MissionKillMonstersInTime : public MissionBase {
public:
    static void describe(Type<MissionKillMonstersInTime>& type);

    Ref<NetworkObjectScript> NO;
    std::int32_t monsterKilled = 0;
    float endTime = 0;
    std::int32_t frags = 0;
    bool initialized = false;
    float lastMonsterCheck = 0, lastTransportCheck = 0;

    void KilledMonster(Ref<PlayerScript> ps);

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Reach an exit before the clock runs out; waits up to 10 s for players first.
class MissionExitInTime : public MissionBase {
public:
    static void describe(Type<MissionExitInTime>& type);

    Ref<NetworkObjectScript> NO;
    bool initialized = false;
    std::int32_t frags = 0;  ///< the monster budget
    float lastMonsterCheck = 0, lastTransportCheck = 0;
    float endWaitTime = 0;
    float endTime = 0;

    void TriggerExitReached();
    /// The wait text: the seconds left to `endWaitTime`, rounded half to even.
    static std::string waitText(float secondsLeft);

protected:
    void onCreate() override;
    void onGui() override;
    void onStart() override;
    void onUpdate() override;
    void startOnce();
};

/// A mission map's switch: the objects of one mission come and go when it starts.
class MissionActivator : public Component {
public:
    static void describe(Type<MissionActivator>& type);

    std::vector<Ref<Object>> enableObjects;
    std::vector<Ref<Object>> disableObjects;
    std::int32_t mission = 0;

    void Activate();
};

/// The controller of a mission kind, added to `host`; the kinds without one of their own play as
/// reach-the-exit.
Ref<GameTypeControllerBase> addMissionController(Object& host, MissionType type);

}  // namespace vexa
