#include <vector>

#include <gtest/gtest.h>

#include "game/monsters/AutoCanon.h"
#include "game/monsters/KillDummy.h"
#include "game/monsters/MonsterRules.h"
#include "game/monsters/MonsterScript.h"
#include "game/monsters/TrapScript.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {
namespace {

using namespace monsters;

constexpr std::int32_t kGrenade = static_cast<std::int32_t>(WeaponType::Grenade);

TEST(MonsterRules, HitAreasBySideHeadAndGrenade) {
    const glm::vec3 forward(0, 0, 1);
    struct Case {
        glm::vec3 offset;
        bool headBone;
        std::int32_t weapon;
        std::int32_t area;
    };
    const std::vector<Case> cases{
        {{-1, 1, 0}, false, 3, areaLeft},          // hit on its left (x toward the left of +z is -x)
        {{1, 1, 0}, false, 3, areaRight},          //
        {{0, 1, 1}, false, 3, areaBody},           // straight in front
        {{1, 1, 0}, true, 3, areaHead},            // the head bone wins over the side
        {{1, 1.8f, 0}, true, kGrenade, areaBody},  // a grenade is never a head or side hit
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitArea(forward, c.offset, c.headBone, c.weapon), c.area) << c.offset.x;
    // Turned round, left and right swap.
    EXPECT_EQ(hitArea(glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), false, 3), areaRight);
}

TEST(MonsterRules, AreaFactorsTruncate) {
    EXPECT_EQ(scaledDamage(10, areaHead, 4, 0.2f), 40);
    EXPECT_EQ(scaledDamage(4, areaLeft, 4, 0.2f), 0);  // a fifth of 4 truncates to nothing
    EXPECT_EQ(scaledDamage(26, areaRight, 4, 0.2f), 5);
    EXPECT_EQ(scaledDamage(26, areaBody, 4, 0.2f), 26);
}

TEST(MonsterRules, AssistSharesRoundUpAndClamp) {
    EXPECT_EQ(assistShare(10, 1, 100), 1);
    EXPECT_EQ(assistShare(10, 50, 100), 5);
    EXPECT_EQ(assistShare(10, 500, 100), 10);  // more than the full health counts as all of it
    EXPECT_EQ(assistShare(10, 0, 100), 0);
}

TEST(MonsterRules, OnlyGrenadesAndGibbingWeaponsTearBodies) {
    EXPECT_TRUE(weaponGibs(kGrenade, false));
    EXPECT_FALSE(weaponGibs(static_cast<std::int32_t>(WeaponType::Kick), true));
    EXPECT_TRUE(weaponGibs(5, true));
    EXPECT_FALSE(weaponGibs(5, false));
}

TEST(MonsterRules, TargetIsTheNearestSeenOrAnyWhenAngry) {
    const glm::vec3 at(0), forward(0, 0, 1);
    std::vector<Candidate> list{
        {{0, 0, 30}, true},  // ahead, in range
        {{0, 0, -5}, true},  // nearer but behind
        {{0, 0, 60}, true},  // ahead, out of sight range
        {{0, 0, 2}, false},  // nearest of all, but dead or spared
    };
    EXPECT_EQ(chooseTarget(at, forward, 50, 60, false, list), 0);
    EXPECT_EQ(chooseTarget(at, forward, 50, 60, true, list), 1);
    list[0].eligible = false;
    EXPECT_EQ(chooseTarget(at, forward, 50, 60, false, list), -1);  // a calm monster sees no one
    // Of two at the same distance the earlier stays.
    std::vector<Candidate> tie{{{3, 0, 4}, true}, {{-3, 0, 4}, true}};
    EXPECT_EQ(chooseTarget(at, forward, 50, 60, false, tie), 0);
}

TEST(MonsterRules, ShooterMuzzlesAlternateWithinTheirPair) {
    EXPECT_EQ(ShootMonsterScript::partnerMuzzle(0, 4), 1);
    EXPECT_EQ(ShootMonsterScript::partnerMuzzle(1, 4), 0);
    EXPECT_EQ(ShootMonsterScript::partnerMuzzle(2, 4), 3);
    EXPECT_EQ(ShootMonsterScript::partnerMuzzle(3, 4), 2);
    EXPECT_EQ(ShootMonsterScript::partnerMuzzle(1, 2), 1);  // two muzzles keep the drawn one
}

TEST(MonsterRules, TrapBlastFallsOffToNothingAtItsRadius) {
    EXPECT_EQ(TrapScript::blastDamage(60, 0, 2), 60);
    EXPECT_EQ(TrapScript::blastDamage(60, 1, 2), 30);
    EXPECT_EQ(TrapScript::blastDamage(60, 2, 2), 0);
    EXPECT_EQ(TrapScript::blastDamage(60, 1.95f, 2), 1);  // 1.5, truncated
}

TEST(MonsterRules, DummyHeadHitsCountHalfAgain) {
    EXPECT_EQ(KillDummy::hitDamage(15, true), 22);
    EXPECT_EQ(KillDummy::hitDamage(15, false), 15);
    EXPECT_NEAR(KillDummy::flatAngle({0, 5, 1}, {0, 0, 1}), 0, 1e-3);  // height does not count
}

TEST(MonsterRules, TurretAimsLevelWhenNearAndLimitsTheRiseWhenFar) {
    EXPECT_EQ(AutoCanon::aimDirection({0, 0, 0}, {0, 3, 5}), glm::vec3(0, 0, 5));
    EXPECT_EQ(AutoCanon::aimDirection({0, 0, 0}, {0, 6, 20}), glm::vec3(0, 2, 20));
    EXPECT_EQ(AutoCanon::aimDirection({0, 0, 0}, {0, -6, 20}), glm::vec3(0, -2, 20));
    EXPECT_EQ(AutoCanon::aimDirection({0, 0, 0}, {0, 1.5f, 20}), glm::vec3(0, 1.5f, 20));
}

}  // namespace
}  // namespace vexa
