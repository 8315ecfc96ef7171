#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Template;
class MonsterRespawnScript;

/// A one-shot summoner in a level: when it starts on the master client it has one monster of a
/// random kind created near itself. (The monster spawn points are `MonsterRespawnScript`.)
class SummonMonsterScript : public Component {
public:
    static void describe(Type<SummonMonsterScript>& type);

    std::vector<std::string> monstersName;  ///< monster templates it may summon
    Ref<Template> summonEffectGO;
    float radiusToSummon = 3;

    /// Up to this many random places are tried.
    static constexpr int kTries = 100;

protected:
    void onStart() override;
};

/// The rows of the session's monster table a spawn point draws from: the first four, as many as
/// there are.
std::size_t spawnPointKinds(std::size_t tableRows);

/// Network-creates a monster of a random one of the table's first kinds at spawn point `index`
/// and tells it where it came from; none when the table, the point or the room is missing.
Object* createMonsterAtPoint(MonsterRespawnScript& point, std::int32_t index);

}  // namespace vexa
