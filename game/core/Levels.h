#pragma once

#include <cstdint>
#include <vector>

namespace vexa {

/// The experience curve as the client uses it: the number of levels is the number of rank
/// names, and the search starts from the profile's level.
struct Levels {
    static std::int32_t GetExp(std::int32_t level);
    /// The level that `exp` reaches; a total beyond the curve gives the number of levels, a
    /// negative one 0.
    static std::int32_t GetLevel(std::int32_t exp);
    static std::int32_t GetExpToLevelUp(std::int32_t currentLevel, std::int32_t exp);
    static std::int32_t GetExpFromLevelUp(std::int32_t currentLevel, std::int32_t exp);
    static float GetExpToLevelUpAlpha(std::int32_t level, std::int32_t exp);
    /// The experience each level begins at, one entry per rank name.
    static std::vector<std::int32_t> DoExp();
    static std::int32_t levelCount();
};

}  // namespace vexa
