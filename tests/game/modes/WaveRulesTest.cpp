#include <gtest/gtest.h>

#include <deque>

#include "game/modes/WaveRules.h"

namespace vexa::modes {
namespace {

/// Draws that come from a list, then 0.99 (a draw that wins nothing below it).
struct Draws {
    std::deque<float> values;
    float operator()() {
        if (values.empty()) return 0.99f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

std::vector<WaveKind> table() {
    return {{"Zombie", 0, 0.5f, {3, 3, 0}}, {"Hound", 1, 0.4f, {0, 1, 2}}, {"Gunner", 2, 0.25f, {0, 0, 2}}};
}

TEST(WaveRules, LandingStaysOnTheLastPointAndNeedsOne) {
    EXPECT_EQ(landingIndex(5, 2), 2u);
    // Every point within reach: the draw may name one past the last.
    EXPECT_EQ(landingIndex(3, 3), 2u);
    EXPECT_FALSE(landingIndex(0, 0).has_value());
}

TEST(WaveRules, ZoneStartOutsideTheTableCountsAsTheFirst) {
    EXPECT_EQ(killCubeIndex(4, 5), 4u);
    for (std::optional<std::int64_t> bad :
         {std::optional<std::int64_t>(), std::optional<std::int64_t>(5), std::optional<std::int64_t>(-1),
          std::optional<std::int64_t>(255)})
        EXPECT_EQ(killCubeIndex(bad, 5), 0u);
}

TEST(WaveRules, RoyaleKindIsTheFirstQualifyingWinnerElseTheLastElseTheFirstRow) {
    Draws first{{0.1f}};
    EXPECT_EQ(royaleKind(table(), 1, std::ref(first)), 0u);
    Draws none{{0.9f, 0.9f}};
    EXPECT_EQ(royaleKind(table(), 1, std::ref(none)), 1u);
    // Wave 2: Zombie does not qualify (0), so Hound's win stops the walk.
    Draws hound{{0.2f}};
    EXPECT_EQ(royaleKind(table(), 2, std::ref(hound)), 1u);
    Draws unused;
    EXPECT_EQ(royaleKind(table(), 7, std::ref(unused)), 0u);
}

TEST(WaveRules, SurvivalSharesFollowTheWaveTotalAlsoPastTheTable) {
    EXPECT_EQ(waveTotal(table(), 2), 4);
    // Wave 2: Hound's share is 2/4, so 0.4 wins it and 0.6 passes on to Gunner.
    Draws wins{{0.4f}};
    EXPECT_EQ(survivalKind(table(), 2, std::ref(wins)), 1u);
    Draws passes{{0.6f, 0.6f}};
    EXPECT_EQ(survivalKind(table(), 2, std::ref(passes)), 2u);
    // A wave past the fixed 29 entries divides by the kinds that reach that far.
    std::vector<WaveKind> longKinds{{"A", 0, 1, std::vector<std::int32_t>(31, 1)},
                                    {"B", 0, 1, std::vector<std::int32_t>(31, 3)},
                                    {"C", 0, 1, std::vector<std::int32_t>(10, 9)}};
    EXPECT_EQ(waveTotal(longKinds, 29), 4);
    Draws quarter{{0.2f}};
    EXPECT_EQ(survivalKind(longKinds, 29, std::ref(quarter)), 0u);
    Draws beyond;
    EXPECT_EQ(survivalKind(longKinds, 40, std::ref(beyond)), 0u);
}

TEST(WaveRules, SurvivalShareOfMonstersAndWaveOfTheClock) {
    const std::pair<std::int32_t, std::int32_t> limits[] = {{1, 30}, {2, 15}, {3, 10}, {4, 7},
                                                            {5, 6},  {6, 5},  {10, 3}, {0, 30}};
    for (auto [players, limit] : limits) EXPECT_EQ(survivalLocalLimit(30, players), limit) << players;
    EXPECT_EQ(survivalWave(95, 600), 4);
    EXPECT_EQ(survivalWave(599.9, 600), 29);
    EXPECT_EQ(survivalWave(10, 0), 0);
}

TEST(WaveRules, StandingLabel) {
    EXPECT_EQ(standingLabel(0, 1, 25), "1/1 (+25)");
    EXPECT_EQ(standingLabel(1, 2, -40), "2/2 (-40)");
    EXPECT_EQ(standingLabel(0, 3, 0), "1/3 (0)");
}

TEST(WaveRules, ZombieWaveKindsAndTheFallback) {
    auto fixed = [](float lo, float) { return lo; };
    std::vector<WaveEntry> wave = zombieWaveKinds(table(), 2, fixed);
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_EQ(wave[0].prefabName, "Hound");  // the higher share first
    EXPECT_EQ(wave[1].cnt, 2);
    // Past every entry: the kinds whose first wave has come, counts growing with the wave.
    auto top = [](float, float hi) { return hi; };
    wave = zombieWaveKinds(table(), 9, top);
    ASSERT_EQ(wave.size(), 3u);
    EXPECT_EQ(wave[0].prefabName, "Zombie");
    EXPECT_EQ(wave[0].cnt, 5);  // ceil(10 x 0.5)
    EXPECT_EQ(wave[2].cnt, 3);  // ceil(10 x 0.25)
}

TEST(WaveRules, ZombieSpawnLowersOnlyAWinner) {
    std::vector<WaveEntry> wave{{0, "A", 1, 0.5f}, {1, "B", 2, 0.0f}};
    Draws lose{{0.9f, 0.0f}};
    // A has no win at 0.9; B, with a share of 0, never wins and keeps its count as the fallback.
    EXPECT_EQ(zombieSpawnChoice(wave, std::ref(lose)), 1u);
    EXPECT_EQ(wave[0].cnt, 1);
    EXPECT_EQ(wave[1].cnt, 2);
    Draws win{{0.1f}};
    EXPECT_EQ(zombieSpawnChoice(wave, std::ref(win)), 0u);
    EXPECT_EQ(wave[0].cnt, 0);
    std::vector<WaveEntry> empty{{0, "A", 0, 1}};
    Draws unused;
    EXPECT_FALSE(zombieSpawnChoice(empty, std::ref(unused)).has_value());
}

TEST(WaveRules, HordeClampsTheWaveAndSkipsEmptyLists) {
    std::vector<WaveKind> kinds{{"Empty", 0, 1, {}}, {"Short", 0, 1, {0, 2}}, {"Late", 0, 1, {0, 0, 0, 1}}};
    Draws unused;
    EXPECT_FALSE(hordeKind(kinds, 0, std::ref(unused)).has_value());
    // Wave 2 reads Short's last entry (2), and Late's third (0).
    Draws noWin{{0.1f}};
    EXPECT_EQ(hordeKind(kinds, 2, std::ref(noWin)), 1u);
    Draws both{{0.1f, 0.1f}};
    EXPECT_EQ(hordeKind(kinds, 5, std::ref(both)), 2u);
}

TEST(WaveRules, ZoneReachesTheCentreWhenTheClockRunsOut) {
    EXPECT_FLOAT_EQ(killCubeSpeed({63, -50, 63}, {63, 73, 63}, 5), 123.0f / 5);
    EXPECT_FLOAT_EQ(killCubeSpeed({63, 73, 63}, {63, 73, 63}, 0), 0);
}

}  // namespace
}  // namespace vexa::modes
