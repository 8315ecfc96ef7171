#pragma once

// The rules of the monsters that need no scene: hit areas, damage, shares, target choice.

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace vexa {
class Random;
}

namespace vexa::monsters {

/// The random source of the monsters' minds; tests seed it.
Random& random();

/// Where a hit struck: 0 front or back, 1 head, 2 left side, 3 right side.
enum HitArea : std::int32_t { areaBody = 0, areaHead = 1, areaLeft = 2, areaRight = 3 };

/// The area of a hit at `offset` from a monster facing `forward`; a grenade always counts as 0.
std::int32_t hitArea(glm::vec3 forward, glm::vec3 offset, bool headBone, std::int32_t weaponType);
/// The damage an area takes, truncated toward zero.
std::int32_t scaledDamage(std::int32_t damage, std::int32_t area, float headshotMul, float bodyMul);
/// The points of an assist: the share of the full health dealt locally, rounded up.
std::int32_t assistShare(std::int32_t points, float localDamage, std::int32_t maxHealth);
/// Whether a killing blow of this weapon tears the body apart.
bool weaponGibs(std::int32_t weaponType, bool weaponHasGibs);

/// One candidate of a target choice.
struct Candidate {
    glm::vec3 position{0};
    bool eligible = false;  ///< present, alive and not spared
};
/// The nearest eligible candidate that the monster sees (within `angryDist` and `viewAngle` of
/// its forward direction) or any when angry; -1 for none. Equal distances keep the earlier one.
int chooseTarget(glm::vec3 position, glm::vec3 forward, float angryDist, float viewAngle, bool angry,
                 std::span<const Candidate> candidates);

}  // namespace vexa::monsters
