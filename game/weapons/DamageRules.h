#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace vexa::damage {

/// A computed amount as a 16-bit damage: rounded to the nearest whole number, halves to the
/// even neighbour, and held inside the 16-bit range.
std::int16_t roundToDamage(double amount);

/// A bullet's damage after distance fall-off: full up to `fatalDistance`, then divided by how far
/// beyond it the hit lies, but never by less than 1, so a hit just past the knee is not multiplied.
std::int16_t falloff(std::int16_t damage, float hitDistance, float fatalDistance);

/// The share of one pellet: the shot's damage over the pellets, truncated toward zero.
std::int16_t pelletShare(std::int16_t damage, std::int32_t rounds);

/// A pellet's damage before the bullet's own fall-off: beyond `fatalDistance` it is divided by
/// the hit distance (never by less than 1).
std::int16_t pelletAtDistance(std::int16_t share, float hitDistance, float fatalDistance);

/// Damage left after an armour piece that removes `armorPercent` percent, and a set perk that
/// removes `perkPercent` percent more when it applies; in single precision, truncated, at least 1.
std::int16_t throughArmor(std::int16_t damage, float armorPercent, bool perkApplies, float perkPercent);

/// A horizontal position packed into 16 bits: x in the low byte, z in the high one, each
/// rounded halves to even; exact for the 0..255 extent of a level. Height is not carried.
std::int16_t encodePosXZ(glm::vec3 position);
glm::vec3 decodePosXZ(std::int16_t packed);

}  // namespace vexa::damage
