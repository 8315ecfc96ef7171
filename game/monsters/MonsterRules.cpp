/*
 * Holds the pure calculations behind monster hits, damage, assists and target choice. They work on
 * plain values and touch no scene object, and the one lasting state is the random source that the
 * monster code shares.
 */
#include "game/monsters/MonsterRules.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa::monsters {

Random& random() {
    // Created at the first call and shared by its callers; the fixed seed gives the same sequence
    // in each run.
    static Random source(20261229);
    return source;
}

std::int32_t hitArea(glm::vec3 forward, glm::vec3 offset, bool headBone, std::int32_t weaponType) {
    // Tested before the head bone, so a grenade never earns the head factor.
    if (weaponType == static_cast<std::int32_t>(WeaponType::Grenade)) return areaBody;
    if (headBone) return areaHead;
    // The vertical part of forward x offset: negative when the hit came from the left.
    const float side = forward.z * offset.x - forward.x * offset.z;
    // Facing (0,0,1) with an offset of (0.3,1,0.2), side is 0.3 and the hit is on the right. Only
    // exactly 0 counts as front or back.
    if (side < 0) return areaLeft;
    if (side > 0) return areaRight;
    return areaBody;
}

std::int32_t scaledDamage(std::int32_t damage, std::int32_t area, float headshotMul, float bodyMul) {
    float factor = 1;
    if (area == areaHead)
        factor = headshotMul;
    else if (area == areaLeft || area == areaRight)
        factor = bodyMul;
    // 30 damage with a factor of 0.75 gives 22.5 and so 22.
    return static_cast<std::int32_t>(std::trunc(static_cast<float>(damage) * factor));
}

std::int32_t assistShare(std::int32_t points, float localDamage, std::int32_t maxHealth) {
    if (localDamage <= 0 || maxHealth <= 0) return 0;
    // Damage beyond the full health earns no more than the full points. 25 of 100 health at 10
    // points gives 2.5, rounded up to 3.
    const float dealt = math::clamp(localDamage, 0.0f, static_cast<float>(maxHealth));
    return static_cast<std::int32_t>(
        std::ceil(static_cast<float>(points) * dealt / static_cast<float>(maxHealth)));
}

bool weaponGibs(std::int32_t weaponType, bool weaponHasGibs) {
    if (weaponType < 0) return weaponType == static_cast<std::int32_t>(WeaponType::Grenade);
    return weaponHasGibs;
}

int chooseTarget(glm::vec3 position, glm::vec3 forward, float angryDist, float viewAngle, bool angry,
                 std::span<const Candidate> candidates) {
    float best = 1e9f;
    int chosen = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        if (!c.eligible) continue;
        const glm::vec3 d = c.position - position;
        const float distance = glm::length(d);
        if (!(distance < best)) continue;
        // viewAngle is measured to either side of forward, so 60 covers a cone of 120 degrees. An
        // angry monster ignores both limits.
        const bool seen = distance < angryDist && math::angle(d, forward) < viewAngle;
        if (seen || angry) {
            best = distance;
            chosen = static_cast<int>(i);
        }
    }
    return chosen;
}

}  // namespace vexa::monsters
