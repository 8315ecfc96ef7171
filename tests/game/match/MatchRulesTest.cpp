/*
 * Pins down the scoring and ending rules of a match with plain values and no runtime, room or
 * scene. Each test calls one free function of the match namespace and compares its result with
 * numbers worked out by hand, so the tests share no state and need no order among themselves. The
 * boundary cases carry the rules: whoever changes a rule has to work these numbers out again,
 * above all for the rewards, where one adjustment builds on the result of another.
 */
#include <gtest/gtest.h>

#include "game/account/Catalogues.h"
#include "game/match/MatchRules.h"

namespace vexa::testing {
namespace {

using match::RewardRules;
using match::RoundReward;

TEST(MatchRules, FinalEndsByGameType) {
    struct Case {
        GameType game;
        MissionType mission;
        EndGameType end;
        bool final;
    };
    // MissionType{} fills the rows whose game is no mission. For a mission the kind matters too:
    // leaving is final in survival but not in reachTheExit, and a network error is final in
    // neither, though it is final for teams.
    const Case cases[] = {
        {GameType::shooter, MissionType{}, EndGameType::win, true},
        {GameType::shooter, MissionType{}, EndGameType::lose, true},
        {GameType::teams, MissionType{}, EndGameType::netError, true},
        {GameType::teams, MissionType{}, EndGameType::exit, false},
        {GameType::survival, MissionType{}, EndGameType::exit, true},
        {GameType::bomb, MissionType{}, EndGameType::exit, true},
        {GameType::mission, MissionType::reachTheExit, EndGameType::win, true},
        {GameType::mission, MissionType::reachTheExit, EndGameType::exit, false},
        {GameType::mission, MissionType::reachTheExit, EndGameType::netError, false},
        {GameType::mission, MissionType::survival, EndGameType::exit, true},
        {GameType::mission, MissionType::survival, EndGameType::netError, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match::isFinalEnd(c.game, c.mission, c.end), c.final)
            << "game " << static_cast<int>(c.game) << " end " << static_cast<int>(c.end);
}

TEST(MatchRules, FragSeriesLosesFivePercentAFrag) {
    EXPECT_EQ(match::fragsToExp(0, 100), 0);
    EXPECT_EQ(match::fragsToExp(1, 100), 100);
    // The second frag adds 95 and the third 90, so the series runs 100, 195, 285.
    EXPECT_EQ(match::fragsToExp(2, 100), 195);
    EXPECT_EQ(match::fragsToExp(3, 100), 285);
}

TEST(MatchRules, RewardRulesApplyInOrder) {
    RoundReward earned{100, 4, 2, 0};
    RewardRules plain;
    plain.bonusExp = 20;
    plain.pointsToMoney = 0.5f;
    // The bonus is added before money is worked out: 100 + 20 = 120 experience, and 120 * 0.5 = 60
    // money.
    RoundReward r = match::applyRewardRules(earned, EndGameType::win, plain);
    EXPECT_EQ(r.exp, 120);
    EXPECT_EQ(r.money, 60);
    EXPECT_EQ(r.frags, 4);

    RewardRules vip = plain;
    vip.vip = true;
    vip.vipBonus = 50;
    // The VIP half is taken of the total with the bonus, 120 * 1.5 = 180. Taken before the bonus
    // it would give 150 + 20 = 170.
    EXPECT_EQ(match::applyRewardRules(earned, EndGameType::win, vip).exp, 180)
        << "VIP share of the bonus total";

    EXPECT_EQ(match::applyRewardRules(earned, EndGameType::exit, plain).money, 0) << "an exit earns no money";

    RewardRules privateRoom = plain;
    privateRoom.privateRoom = true;
    privateRoom.doubled = true;
    // Money has to be worked out before the private room clears the experience: 120 * 0.5 = 60,
    // doubled to 120. In the other order it would be 0.
    r = match::applyRewardRules(earned, EndGameType::win, privateRoom);
    EXPECT_EQ(r.exp, 0);
    EXPECT_EQ(r.frags, 0);
    EXPECT_EQ(r.kills, 0);
    EXPECT_EQ(r.money, 120) << "a private room keeps the money of the experience, and the offer doubles it";

    // The bonus still counts here, but -50 + 20 = -30 stays below zero, so both experience and
    // money end at 0.
    r = match::applyRewardRules(RoundReward{-50, 0, 0, 0}, EndGameType::lose, plain);
    EXPECT_EQ(r.exp, 0);
    EXPECT_EQ(r.money, 0) << "negative totals are clamped";
}

TEST(MatchRules, ThresholdsCrossedUpwardAreEachCountedOnce) {
    std::vector<InventoryScript::BonusParams> params(4);
    params[0].bonusVariable = BonusVariableType::kills;
    params[0].needForGetBonus = 3;
    params[1].bonusVariable = BonusVariableType::headshots;
    params[1].needForGetBonus = 3;
    params[2].bonusVariable = BonusVariableType::kills;
    params[2].needForGetBonus = 5;
    params[3].bonusVariable = BonusVariableType::kills;
    params[3].needForGetBonus = 10;
    using V = std::vector<std::size_t>;
    // The result holds indexes into params, in their order. A threshold counts when it is above
    // the old value and at most the new one: 3 and 5 lie between 2 and 6, 10 does not, and index 1
    // watches another counter. The parentheses keep the macro from splitting at the comma.
    EXPECT_EQ(match::crossedThresholds(params, BonusVariableType::kills, 2, 6), (V{0, 2}));
    EXPECT_EQ(match::crossedThresholds(params, BonusVariableType::kills, 3, 4), V{})
        << "3 was already reached";
    EXPECT_EQ(match::crossedThresholds(params, BonusVariableType::kills, 6, 2), V{})
        << "lowering awards nothing";
    EXPECT_EQ(match::crossedThresholds(params, BonusVariableType::kills, 6, 0), V{})
        << "a reset awards nothing";
    // Reaching a threshold exactly is enough. V{1} is a list holding index 1, not a vector of one
    // zero.
    EXPECT_EQ(match::crossedThresholds(params, BonusVariableType::headshots, 0, 3), V{1});
}

TEST(MatchRules, TeamWinsOnlyAheadOfEveryOtherSlot) {
    // The second argument is the slot asked about, and its score must be strictly greater than
    // each of the other three.
    EXPECT_TRUE(match::teamWins({250, 10, 0, 0}, 0));
    EXPECT_FALSE(match::teamWins({250, 10, 0, 0}, 1));
    EXPECT_FALSE(match::teamWins({0, 0, 0, 0}, 0)) << "0 : 0 is a loss for both";
    EXPECT_FALSE(match::teamWins({5, 5, 0, 0}, 1)) << "a tie loses";
    EXPECT_FALSE(match::teamWins({5, 1, 0, 7}, 0)) << "teams 2 and 3 count too";
    EXPECT_FALSE(match::teamWins({5, 1, 0, 0}, -1)) << "no team, no win";
}

TEST(MatchRules, PlaceBonusesOfTheFirstThree) {
    EXPECT_EQ(match::placeBonus(0, 1), 0) << "a lone player gets no place";
    // The first argument counts places from 0, while the result counts from 1 and uses 0 for no
    // place.
    EXPECT_EQ(match::placeBonus(0, 2), 1);
    EXPECT_EQ(match::placeBonus(1, 2), 2);
    EXPECT_EQ(match::placeBonus(2, 5), 3);
    EXPECT_EQ(match::placeBonus(3, 5), 0);
}

TEST(MatchRules, PlayersTableBestFirst) {
    std::vector<BattleControllerScript::PlayerInfo> rows(3);
    // Frags and Score rank the three rows in exactly opposite orders, so sorting by the wrong
    // column cannot pass: false sorts by Frags, true by Score.
    rows[0].Frags = 1, rows[0].Score = 30, rows[0].Name = "a";
    rows[1].Frags = 5, rows[1].Score = 10, rows[1].Name = "b";
    rows[2].Frags = 3, rows[2].Score = 20, rows[2].Name = "c";
    match::sortPlayersTable(rows, false);
    EXPECT_EQ(rows[0].Name + rows[1].Name + rows[2].Name, "bca");
    match::sortPlayersTable(rows, true);
    EXPECT_EQ(rows[0].Name + rows[1].Name + rows[2].Name, "acb");
}

}  // namespace
}  // namespace vexa::testing
