#include <gtest/gtest.h>

#include <limits>

#include "common/LevelCurve.h"

namespace vexa {
namespace {

constexpr std::int32_t kLevels = 40;

TEST(LevelCurve, GetExp) {
    EXPECT_EQ(levels::GetExp(-3), 0);
    EXPECT_EQ(levels::GetExp(0), 0);
    EXPECT_EQ(levels::GetExp(1), 700);
    EXPECT_EQ(levels::GetExp(2), 1400);
    EXPECT_EQ(levels::GetExp(10), 26200);
    EXPECT_EQ(levels::GetExp(20), 700 * 20 + 300 * 18 * 18);  // the 20-term is still 0
    EXPECT_EQ(levels::GetExp(21), 700 * 21 + 2000 + 300 * 19 * 19);
}

TEST(LevelCurve, GetLevel) {
    struct Case {
        std::int32_t exp, playerLevel, level;
    };
    for (Case c : {Case{0, 0, 0}, Case{699, 0, 0}, Case{700, 0, 1}, Case{1400, 0, 2}, Case{1400, 30, 2},
                   Case{26200, 10, 10},  // exactly GetExp(10): the search starts at 0 and still finds 10
                   Case{26199, 10, 9}, Case{26201, 10, 10}}) {
        EXPECT_EQ(levels::GetLevel(c.exp, c.playerLevel, kLevels), c.level)
            << c.exp << " from " << c.playerLevel;
    }
}

TEST(LevelCurve, OutsideTheCurve) {
    EXPECT_EQ(levels::GetLevel(-1, 0, kLevels), 0);
    EXPECT_EQ(levels::GetLevel(-100000, 12, kLevels), 0);
    EXPECT_EQ(levels::GetLevel(levels::GetExp(kLevels), 0, kLevels), kLevels);
    EXPECT_EQ(levels::GetLevel(levels::GetExp(kLevels) - 1, 0, kLevels), kLevels - 1);
    // A level far beyond the table, as a stored profile may hold, keeps the curve at its top
    // rather than wrapping to a negative total.
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    EXPECT_GT(levels::GetExp(615), levels::GetExp(614));
    EXPECT_EQ(levels::GetExp(999), top);
    EXPECT_EQ(levels::GetExp(top), top);
    EXPECT_EQ(levels::GetExpFromLevelUp(999, 100), 100);
    EXPECT_EQ(levels::GetExpToLevelUp(999, 100), top);
}

TEST(LevelCurve, ProgressWithinALevel) {
    EXPECT_EQ(levels::GetExpToLevelUp(2, 1500), 1000);
    EXPECT_EQ(levels::GetExpFromLevelUp(2, 1500), 100);
    EXPECT_FLOAT_EQ(levels::GetExpToLevelUpAlpha(2, 1500), 0.1f);
    // A total below the level's start.
    EXPECT_EQ(levels::GetExpToLevelUp(2, 1000), 2400);
    EXPECT_EQ(levels::GetExpFromLevelUp(2, 1000), 1000);
}

}  // namespace
}  // namespace vexa
