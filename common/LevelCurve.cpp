#include "common/LevelCurve.h"

#include <cmath>
#include <limits>

namespace vexa::levels {

namespace {

/// One quadratic term of the curve, zero below its start level, in single precision as the
/// client has always computed it.
float term(std::int32_t level, std::int32_t start, float factor) {
    if (level < start) return 0.0f;
    float d = static_cast<float>(level - start);
    return factor * (d * d);
}

}  // namespace

std::int32_t GetExp(std::int32_t level) {
    std::int32_t l = level < 0 ? 0 : level;
    float sum = 700.0f * static_cast<float>(l);
    sum += term(l, 40, 4000.0f);
    sum += term(l, 20, 2000.0f);
    sum += term(l, 2, 300.0f);
    // Past level 615 the curve leaves the range of the result; it stays at the top there.
    if (sum >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::nearbyint(sum));  // default rounding: halves to even
}

std::int32_t GetLevel(std::int32_t exp, std::int32_t playerLevel, std::int32_t levelCount) {
    if (exp < 0) return 0;
    std::int32_t level = (playerLevel > 0 && GetExp(playerLevel) < exp) ? playerLevel : 0;
    for (; level < levelCount; ++level) {
        if (GetExp(level) <= exp && exp < GetExp(level + 1)) return level;
    }
    return levelCount;
}

std::int32_t GetExpToLevelUp(std::int32_t currentLevel, std::int32_t exp) {
    if (exp < GetExp(currentLevel)) return GetExp(currentLevel + 1);
    return GetExp(currentLevel + 1) - GetExp(currentLevel);
}

std::int32_t GetExpFromLevelUp(std::int32_t currentLevel, std::int32_t exp) {
    if (exp < GetExp(currentLevel)) return exp;
    return exp - GetExp(currentLevel);
}

float GetExpToLevelUpAlpha(std::int32_t level, std::int32_t exp) {
    return static_cast<float>(GetExpFromLevelUp(level, exp)) /
           static_cast<float>(GetExpToLevelUp(level, exp));
}

}  // namespace vexa::levels
