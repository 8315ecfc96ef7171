/*
 * Supplies the shared curve functions with the client's own state: the level count is the size of
 * the RankName table in Localize, and the search for a level takes the profile's current level
 * from Vexa::GPS. GetExp and the progress calculations pass their arguments straight through.
 */
#include "game/core/Levels.h"

#include <algorithm>

#include "common/LevelCurve.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"

namespace vexa {

// Gives 0 while RankName is unset, and DoExp is then empty.
std::int32_t Levels::levelCount() {
    const Localize::Table* ranks = Localize::table("RankName");
    return ranks && *ranks ? static_cast<std::int32_t>((*ranks)->size()) : 0;
}

std::int32_t Levels::GetExp(std::int32_t level) { return levels::GetExp(level); }

// Without a profile the search gets 0 as the player's level.
std::int32_t Levels::GetLevel(std::int32_t exp) {
    const std::int32_t playerLevel = Vexa::GPS ? Vexa::GPS->playerLevel : 0;
    return levels::GetLevel(exp, playerLevel, levelCount());
}

std::int32_t Levels::GetExpToLevelUp(std::int32_t currentLevel, std::int32_t exp) {
    return levels::GetExpToLevelUp(currentLevel, exp);
}

std::int32_t Levels::GetExpFromLevelUp(std::int32_t currentLevel, std::int32_t exp) {
    return levels::GetExpFromLevelUp(currentLevel, exp);
}

float Levels::GetExpToLevelUpAlpha(std::int32_t level, std::int32_t exp) {
    return levels::GetExpToLevelUpAlpha(level, exp);
}

std::vector<std::int32_t> Levels::DoExp() {
    std::vector<std::int32_t> out;
    out.reserve(static_cast<std::size_t>(std::max(levelCount(), 0)));
    for (std::int32_t l = 0; l < levelCount(); ++l) out.push_back(GetExp(l));
    return out;
}

}  // namespace vexa
