#pragma once

#include <cstdint>

namespace vexa {

/// The experience curve that client and server share: the total at which each level begins
/// and the level a total reaches.
namespace levels {

/// Experience total at which `level` begins; a negative level counts as 0.
std::int32_t GetExp(std::int32_t level);

/// Level reached with `exp` when there are `levelCount` levels. The search starts at
/// `playerLevel` when that level begins below `exp`, which keeps it short for a known player.
/// A total beyond the curve gives `levelCount`; a negative total gives 0.
std::int32_t GetLevel(std::int32_t exp, std::int32_t playerLevel, std::int32_t levelCount);

/// Width of `currentLevel` in experience; when `exp` lies below the level's start, the total at
/// which the next level begins.
std::int32_t GetExpToLevelUp(std::int32_t currentLevel, std::int32_t exp);

/// Experience gained within `currentLevel`; `exp` itself when it lies below the level's start.
std::int32_t GetExpFromLevelUp(std::int32_t currentLevel, std::int32_t exp);

/// The filling of the level's progress bar: 0 at its start, approaching 1 at its end.
float GetExpToLevelUpAlpha(std::int32_t level, std::int32_t exp);

}  // namespace levels
}  // namespace vexa
