/*
 * Creates monsters over the network in two ways: a component that summons one near itself when it
 * starts, and a function that fills a numbered spawn point. Both draw the kind from the monsters'
 * shared random source. The component looks for a place inside the world first, while the function
 * uses the point's own position and rotation and then passes the point's settings to the new
 * monster by message.
 */
#include "game/monsters/MonsterSpawns.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/actors/RespawnPoints.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/monsters/MonsterRules.h"
#include "game/player/PlayerCombat.h"

namespace vexa {

void SummonMonsterScript::describe(Type<SummonMonsterScript>& type) {
    type.field("monstersName", &SummonMonsterScript::monstersName, true)
        .field("summonEffectGO", &SummonMonsterScript::summonEffectGO, true)
        .field("radiusToSummon", &SummonMonsterScript::radiusToSummon, true);
}

void SummonMonsterScript::onStart() {
    RoomNet* net = runtime().service<RoomNet>();
    // Only the master goes on, so a room gets one monster and not one per client. The empty check
    // also keeps the random index below from being drawn out of zero names.
    if (!net || !net->client().isMaster() || monstersName.empty()) return;
    Random& random = monsters::random();
    const std::string& name = monstersName[random.below(static_cast<std::uint32_t>(monstersName.size()))];
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // The cube root spreads places evenly through the ball's volume; a plain factor would
        // crowd them at the centre. With radius 3, a draw of 0.125 gives 1.5, and that inner half
        // holds an eighth of the volume.
        glm::vec3 offset = random.onUnitSphere() * (radiusToSummon * std::cbrt(random.value()));
        const glm::vec3 candidate = transform().position() + offset;
        const WorldHolderScript* world = Vexa::WHS.tryGet();
        if (!world || !world->IsInWorld(static_cast<int>(candidate.x), static_cast<int>(candidate.y),
                                        static_cast<int>(candidate.z)))
            continue;
        BattleControllerScript* bcs = combat::match();
        if (bcs && bcs->NO)
            bcs->NO->SummonMonster(candidate, name);
        else
            net->instantiate(name, candidate, glm::quat(1, 0, 0, 0));
        // The first place inside the world ends the search. If every try falls outside, nothing is
        // summoned.
        return;
    }
}

std::size_t spawnPointKinds(std::size_t tableRows) { return std::min<std::size_t>(tableRows, 4); }

Object* createMonsterAtPoint(MonsterRespawnScript& point, std::int32_t index) {
    RoomNet* net = Vexa::attached() ? Vexa::runtime().service<RoomNet>() : nullptr;
    if (!net || !Vexa::OH) return nullptr;
    const auto& table = Vexa::OH->monsterPrefabName;
    const std::size_t kinds = spawnPointKinds(table.size());
    if (kinds == 0) return nullptr;
    // The draw covers the first `kinds` rows only: a table of 6 rows gives indices 0 to 3, one of
    // 2 rows gives 0 or 1.
    const auto& row = table[monsters::random().below(static_cast<std::uint32_t>(kinds))];
    const Transform& at = point.transform();
    Object* monster = net->instantiate(row.name(), at.position(), at.rotation());
    if (!monster) {
        log::error("Cant spawn: {}", row.name());
        return nullptr;
    }
    monster->sendMessage("SetRespawnNum", Arg(index));
    monster->sendMessage("SetHealthMultiplier", Arg(point.healthMultiplier));
    monster->sendMessage("SetDamageMultiplier", Arg(point.damageMultiplier));
    return monster;
}

}  // namespace vexa
