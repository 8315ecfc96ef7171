#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/match/GameTypeControllerBase.h"

namespace vexa {

class Pawn;
class NetView;

/// Survival: the room holds out against monsters until the clock runs out. Each client keeps its
/// own share of monsters alive, picked by the thirtieth of the clock; a player unhurt for a while
/// calls a ghost; the master client re-rolls the loot boxes; the dead leave revive markers.
class Survival : public RoundGameType {
public:
    static void describe(Type<Survival>& type);

    static constexpr float betweenLastDamage = 30;
    static constexpr std::int32_t RangeMinRnd = 60;
    static constexpr std::int32_t RangeMaxRnd = 180;
    static constexpr std::int32_t countWave = 30;

    std::int32_t MaxMonsterInGame = 30;
    std::int32_t MaxLocalMonster = 6;
    std::array<std::int32_t, 29> CommonMonsterCountWave{};
    std::vector<Ref<Object>> monsters;
    std::vector<Ref<Pawn>> monstersScript;  ///< the monster components of `monsters`
    float lastCheckMonstersTime = 0;
    float lastCheckMonstersDeltaTime = 2;
    float randomEmergenceGhostTime = 0;
    float chestAwakeTime = 20;
    std::int32_t BoxCount = 0;
    float nextHUD = 0;
    glm::vec3 respawnPlace{0};

    void BeginGame() override;
    void ReloadParams();
    /// Removes every room player's buffered messages and network objects; nothing calls it.
    void RoundEnd();
    void MonsterDead() {}
    /// The standing label and the clock.
    void UpdateHUD();

protected:
    void onStart() override;
    void onUpdate() override;
    Routine _EndRoundAndRestart() override;

private:
    void MonsterCreate();
};

/// The revive marker a dead survival player leaves: a living player who touches it brings him
/// back there.
class SurvivalRespawnScript : public Component {
public:
    static void describe(Type<SurvivalRespawnScript>& type);

    Ref<Object> playerGO;
    Ref<PlayerScript> ps;
    std::int32_t owner = 0;
    bool initialized = false;

    void SetPlayerGO(const Ref<Object>& player);

protected:
    void onUpdate() override;
    void onTriggerEnter(Ref<Collider> other) override;
};

}  // namespace vexa
