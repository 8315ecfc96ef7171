#pragma once

#include <array>
#include <cstdint>
#include <map>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/actors/GameMapItem.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/modes/ShooterModes.h"

namespace vexa {

class NetView;

/// Battle royale's settings.
class BattleRoyaleGameConfig : public GamesTypeConfig {
public:
    using GamesTypeConfig::GamesTypeConfig;
    BattleRoyaleGameConfig() : GamesTypeConfig("BattleRoyaleGameConfig") {}
    static void describe(Type<BattleRoyaleGameConfig>& type);

    float timeToCreateKillCube = 5;  ///< seconds before the end at which the zone appears
    std::int32_t timeToStartGame = 25;
    float timeToCheckStartRound = 5;
    Color KillCubeZoneColor{0, 0.8f, 0, 0.5f};
    float deltaAlivePoints = 5;
    std::int32_t alivePoints = 1;
    float deltaCaseTime = 20;
    std::array<glm::vec3, 5> KillCubePos{glm::vec3(63, -50, 63), glm::vec3(63, 73, 193),
                                         glm::vec3(63, 73, -66), glm::vec3(-66, 73, 63),
                                         glm::vec3(193, 73, 63)};
    std::int32_t MaxLocalMonster = 3;
    float deltaMonsterSpawn = 15;
};

/// The damaging zone: each client's own copy hurts only this client's avatar.
class GasDamageScript : public GameMapItem {
public:
    static void describe(Type<GasDamageScript>& type);

    float delay = 1;
    std::map<NetView*, float> nextDamage;
    std::int32_t damage = 10;
    std::int16_t weaponType = -3;
    bool killVexaTrigger = false;
    bool notDestroy = false;
    std::int16_t killer_ID = 0;

protected:
    void onTriggerStay(Ref<Collider> other) override;
    void onTriggerExit(Ref<Collider> other) override;
};

/// Last player standing: no respawn, a landing near the lobby's pick, loot boxes, monsters of
/// one's own, alive points and a zone that sweeps in over the last seconds of the clock.
class BattleRoyale : public RoundGameType {
public:
    static void describe(Type<BattleRoyale>& type);

    static const BattleRoyaleGameConfig* Config;
    /// The landing pick of the lobby, x and z in 0..128.
    static glm::vec3 PRM;
    static Ref<GasDamageScript> KillCube;
    static constexpr glm::vec3 kCentre{63, 73, 63};

    std::uint8_t DefaultCubeParams = 0;
    float _timeToCheckStartRound = 0;
    float _nextAlivePoints = 0;
    std::array<glm::vec3, 5> _KillCubePos{};
    float _killCubeSpeed = 0;
    std::int32_t _currentNumDeadPlayers = 0;
    std::int32_t _currentNumPlayers = 0;
    float _nextSpawn = 0;
    std::int32_t _currentBox = 0;
    float _nextcaseAwakeTime = 0;
    std::int32_t _state = 0;

    void BeginGame() override;
    void UpdateGUI() override;
    void CreateKillCube(std::uint8_t index);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    const BattleRoyaleGameConfig& config() const;
    void SpawnMonsters();
    void CheckDeadPlayers();
    Routine EndGameTable(bool win);
};

}  // namespace vexa
