/*
 * Feeds the rule functions of the team, domination, bomb, crystal and clan war modes plain values
 * and compares the results, with no room, scene or clock behind them. Red sits at index 0 and blue
 * at index 1 of the team arrays. The crystal calls share one CrystalHold that carries progress
 * from call to call, so their order matters; the other checks stand alone. Tables of cases pass a
 * name to SCOPED_TRACE, so a failure tells which row broke.
 */
#include <gtest/gtest.h>

#include "game/modes/ModeRules.h"

namespace vexa::modes {
namespace {

TEST(ModeRules, TeamPickWeighsOnlyTeamsWithSpawnPoints) {
    // A team with spawn points weighs one more than its count, so 3 gives 4 and an empty team
    // still gets 1. Teams 2 and 3 have none and weigh 0 despite their 5 and 9.
    EXPECT_EQ(teamPickWeights({3, 0, 5, 9}, {true, true, false, false}), (std::array<int, 4>{4, 1, 0, 0}));
    EXPECT_EQ(teamPickWeights({0, 0, 0, 0}, {false, false, false, false}), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(ModeRules, PeerTeamNumbersAreCheckedAgainstTheTable) {
    EXPECT_TRUE(teamInTable(0, 4));
    EXPECT_TRUE(teamInTable(3, 4));
    EXPECT_FALSE(teamInTable(4, 4));
    EXPECT_FALSE(teamInTable(-1, 4));
    EXPECT_FALSE(teamInTable(1000000, 2));
}

TEST(ModeRules, DominationScoresOwnedPointsOnlyWhileBothTeamsPlay) {
    // Two points for blue and one for red add 2 and 1; nobody's point and a bad owner add nothing.
    EXPECT_EQ(dominationPass({1, 1, 0, -1, 9}, true), (std::array<std::int32_t, 4>{1, 2, 0, 0}));
    EXPECT_EQ(dominationPass({1, 1, 0}, false), (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

TEST(ModeRules, BombBlastFallsOffWithDistance) {
    // The fall-off is linear: at 3 of a radius of 4 a quarter is left, 60 x 1/4 = 15. From the
    // radius outwards the result stays 0 and never turns negative.
    EXPECT_EQ(bombDamage(3, 4, 60), 15);
    EXPECT_EQ(bombDamage(0, 4, 60), 60);
    EXPECT_EQ(bombDamage(1, 4, 60), 45);
    EXPECT_EQ(bombDamage(4, 4, 60), 0);
    EXPECT_EQ(bombDamage(10, 4, 60), 0);
}

TEST(ModeRules, BombEliminationDecidesTheRound) {
    struct Case {
        const char* what;
        std::array<std::int32_t, 2> dead, players;
        bool planted;
        BombRound result;
    };
    const Case cases[] = {
        {"red out before a plant", {1, 0}, {1, 1}, false, BombRound::blueWins},
        {"red out after a plant: the bomb decides", {1, 0}, {1, 1}, true, BombRound::none},
        {"blue out", {0, 2}, {1, 2}, false, BombRound::redWins},
        {"blue out with a bomb planted", {0, 2}, {1, 2}, true, BombRound::redWins},
        {"a lone team wiped out", {1, 0}, {1, 0}, false, BombRound::noWinner},
        {"both sides still stand", {1, 1}, {2, 2}, false, BombRound::none},
        {"an empty room", {0, 0}, {0, 0}, false, BombRound::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bombElimination(c.dead, c.players, c.planted), c.result);
    }
    EXPECT_FALSE(bombMatchOver(9));
    EXPECT_TRUE(bombMatchOver(10));
}

TEST(ModeRules, CrystalHoldRunsFromAWholeSecondAndRestartsAfterADrop) {
    CrystalHold hold;
    EXPECT_FALSE(advanceCrystalHold(hold, 9, 10, 10, 100.4));
    EXPECT_FALSE(hold.running);
    // The end time drops the fraction of the clock: 100.4 counts as 100, plus 10 gives 110.
    EXPECT_FALSE(advanceCrystalHold(hold, 10, 10, 10, 100.4));
    EXPECT_EQ(hold.endTime, 110);
    // The clock must pass the end time, not just meet it, so 110.0 is still too early and 110.01
    // wins.
    EXPECT_FALSE(advanceCrystalHold(hold, 12, 10, 10, 110.0));
    EXPECT_TRUE(advanceCrystalHold(hold, 12, 10, 10, 110.01));
    // A drop below the threshold cancels it; reaching it again takes the full time from then.
    EXPECT_FALSE(advanceCrystalHold(hold, 9, 10, 10, 105));
    EXPECT_FALSE(hold.running);
    EXPECT_FALSE(advanceCrystalHold(hold, 10, 10, 10, 106.7));
    EXPECT_EQ(hold.endTime, 116);
}

TEST(ModeRules, ClanWarTakesAsOpponentOnlyAnotherClan) {
    struct Case {
        const char* what;
        ClanPair pw;
        std::int32_t master, joiner;
        bool registers;
    };
    const Case cases[] = {
        {"another clan joins first", {12, 0}, 12, 40, true},
        {"a clanmate joins first", {12, 0}, 12, 12, false},
        {"a player without a clan", {12, 0}, 12, 0, false},
        {"an opponent is already set", {12, 40}, 12, 41, false},
        {"the room is another clan's", {13, 0}, 12, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(registersOpponent(c.pw, c.master, c.joiner), c.registers);
    }
    // Three per clan: two others of the team leave a place for the local player.
    EXPECT_TRUE(clanTeamHasPlace(2, 3));
    EXPECT_FALSE(clanTeamHasPlace(3, 3));
}

}  // namespace
}  // namespace vexa::modes
