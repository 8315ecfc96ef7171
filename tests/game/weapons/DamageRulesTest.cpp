#include <gtest/gtest.h>

#include "game/weapons/DamageRules.h"

namespace vexa {
namespace {

TEST(DamageFalloff, FullUpToTheKneeThenDividedByTheDistanceBeyondItRoundedHalvesToEven) {
    struct Case {
        std::int16_t damage;
        float distance;
        std::int16_t expected;
    };
    const float knee = 10;
    const Case cases[] = {
        {100, 5, 100},           // inside the knee
        {100, 10, 100},          // exactly at it
        {100, 10.5f, 100},       // just beyond: divided by at least 1, never multiplied
        {100, 11, 100},          // one metre beyond
        {100, 20, 10},           // ten metres beyond: a tenth
        {5, 12, 2},              // 2.5 rounds to the even 2
        {7, 12, 4},              // 3.5 rounds to the even 4
        {30000, 10.01f, 30000},  // a big hit just past the knee stays inside 16 bits
        {-40, 30, -2},           // a healing hit falls off alike
    };
    for (const Case& c : cases)
        EXPECT_EQ(damage::falloff(c.damage, c.distance, knee), c.expected)
            << c.damage << " at " << c.distance;
}

TEST(DamageFalloff, PelletsShareTheShotAndFallOffByTheirHitDistance) {
    EXPECT_EQ(damage::pelletShare(35, 8), 4);
    EXPECT_EQ(damage::pelletShare(7, 8), 0);    // too weak to hurt at all
    EXPECT_EQ(damage::pelletShare(35, 0), 35);  // a template without pellets shoots one
    EXPECT_EQ(damage::pelletAtDistance(40, 8, 10), 40);
    EXPECT_EQ(damage::pelletAtDistance(40, 16, 10), 2);  // 2.5, halves to even
}

TEST(ArmorDamage, SinglePrecisionTruncatedAndNeverBelowOne) {
    struct Case {
        std::int16_t damage;
        float armor;
        bool perk;
        float perkPercent;
        std::int16_t expected;
    };
    const Case cases[] = {
        {25, 30, false, 0, 17}, {50, 20, false, 0, 40},
        {50, 20, true, 50, 19},                        // the set perk takes its share of what is left
        {40, 20, false, 0, 31},                        // 31.999998 truncates
        {80, 100, false, 0, 1},                        // full armour still lets one point through
        {80, 150, false, 0, 1}, {0, 10, false, 0, 1},  // with armour worn, even a zero hit costs one
    };
    for (const Case& c : cases)
        EXPECT_EQ(damage::throughArmor(c.damage, c.armor, c.perk, c.perkPercent), c.expected)
            << c.damage << " through " << c.armor;
}

TEST(PackedPosition, CarriesWholeCellsOfXAndZInSixteenBits) {
    EXPECT_EQ(damage::encodePosXZ({3.4f, 9, 200.6f}), -14077);
    EXPECT_EQ(damage::decodePosXZ(-14077), glm::vec3(3, 0, 201));
    EXPECT_EQ(damage::decodePosXZ(damage::encodePosXZ({12.5f, 0, 13.5f})), glm::vec3(12, 0, 14));
    EXPECT_EQ(damage::decodePosXZ(damage::encodePosXZ({255, 0, 0})), glm::vec3(255, 0, 0));
}

}  // namespace
}  // namespace vexa
