/*
 * Holds the arithmetic of damage as functions without state, working in 16-bit amounts. Bullets
 * use falloff, and pellets pass through pelletShare and pelletAtDistance first. The last two
 * functions pack a horizontal position into 16 bits and unpack it.
 */
#include "game/weapons/DamageRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexa::damage {

std::int16_t roundToDamage(double amount) {
    if (!std::isfinite(amount)) return 0;
    const double rounded = std::nearbyint(amount);  // the default rounding sends halves to even
    const double lo = std::numeric_limits<std::int16_t>::min();
    const double hi = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(rounded, lo, hi));
}

std::int16_t falloff(std::int16_t damage, float hitDistance, float fatalDistance) {
    // Written as a negated comparison so that a NaN distance also leaves the damage whole.
    if (!(hitDistance > fatalDistance)) return damage;
    const float beyond = std::max(1.0f, hitDistance - fatalDistance);
    return roundToDamage(static_cast<float>(damage) / beyond);
}

std::int16_t pelletShare(std::int16_t damage, std::int32_t rounds) {
    return static_cast<std::int16_t>(damage / std::max(1, rounds));
}

std::int16_t pelletAtDistance(std::int16_t share, float hitDistance, float fatalDistance) {
    if (!(hitDistance > fatalDistance)) return share;
    // Divides by the whole distance, not by the part beyond the knee: a share of 12 with a
    // fatalDistance of 10 becomes 1 at 12 m.
    return roundToDamage(static_cast<float>(share) / std::max(1.0f, hitDistance));
}

namespace {
/// x × 0.01 × (100 − percent) in single precision, in that order, truncated toward zero.
std::int32_t percentLeft(std::int32_t x, float percent) {
    // The volatile steps force each product to be stored as a float, since extra precision could
    // change the truncated result.
    volatile float scaled = static_cast<float>(x) * 0.01f;
    volatile float left = scaled * (100.0f - percent);
    const float value = left;
    // Positive infinity becomes 32767; NaN and negative infinity become 0.
    if (!std::isfinite(value)) return value > 0 ? std::numeric_limits<std::int16_t>::max() : 0;
    return static_cast<std::int32_t>(
        std::clamp(std::trunc(value), static_cast<float>(std::numeric_limits<std::int16_t>::min()),
                   static_cast<float>(std::numeric_limits<std::int16_t>::max())));
}
}  // namespace

std::int16_t throughArmor(std::int16_t damage, float armorPercent, bool perkApplies, float perkPercent) {
    std::int32_t x = percentLeft(damage, armorPercent);
    // The perk works on what the armour left: 50 damage through 30 percent gives 35, and a 10
    // percent perk then gives 31.
    if (perkApplies) x = percentLeft(x, perkPercent);
    return static_cast<std::int16_t>(std::max(1, x));
}

std::int16_t encodePosXZ(glm::vec3 position) {
    auto whole = [](float v) {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(std::nearbyint(v), -32768.0f, 32767.0f));
    };
    // x = 3 and z = 2 pack to 3 + 512 = 515.
    const int packed = whole(position.x) | (whole(position.z) << 8);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(packed & 0xFFFF));
}

glm::vec3 decodePosXZ(std::int16_t packed) {
    // A z of 128 or more makes the packed value negative; masking after the shift strips the sign
    // bits, so -14336 gives z = 200.
    const int v = packed;
    return {static_cast<float>(v & 255), 0.0f, static_cast<float>((v >> 8) & 255)};
}

}  // namespace vexa::damage
