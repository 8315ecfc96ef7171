/*
 * Drives two game clients through text commands and checks the match from the JSON each one
 * answers. Both clients join a team before anything is read, because the checks expect two
 * players, and each client is asked separately, so the two views must agree.
 */
#include "Scenario.h"

namespace vexa::testing {
namespace {

/// Two players press quick play one after the other, meet in one room and one map, and choose
/// opposite teams; each plays team shooting with both hubs and both players in its table.
class TeamMatch : public Scenario {
protected:
    // The waits follow the screens in order, since each click needs its screen to exist. `team` is
    // an object name inside the path: "Team0" clicks UI/start_teams/Team0/Join.
    void enter(DrivenClient& c, const char* team) {
        c.must("scene MainMenu 90");
        c.must("send UI/MainMenu/Head/home onQuickPlay");
        c.must("scene HUDMob 120");
        c.must("until UI/start_teams 60");
        c.must(std::string("click UI/start_teams/") + team + "/Join");
    }
    static std::int64_t number(const Json& answer) { return answer.at("value").asInt(); }
    static std::size_t count(const std::string& text, const std::string& word) {
        std::size_t n = 0;
        // Resuming one character after each hit also counts overlapping matches: "aa" occurs twice
        // in "aaa".
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    }
};

TEST_F(TeamMatch, QuickPlayersMeetAndPlayInOpposingTeams) {
    server();
    auto& alice = client("alice");
    auto& bob = client("bob");
    enter(alice, "Team0");
    enter(bob, "Team1");
    for (DrivenClient* c : {&alice, &bob}) {
        SCOPED_TRACE(c->name());
        c->must("step 6");
        EXPECT_EQ(number(c->must("get BattleController BattleControllerScript.gameType")), 4)
            << "team shooting";
        EXPECT_EQ(number(c->must("get BattleController BattleControllerScript._gameProcess")), 1)
            << "playing";
        EXPECT_EQ(number(c->must("get BattleController BattleControllerScript.currentNumPlayers")), 2);
        const std::string tree = c->must("tree").dump();
        // The quotes in the search word make it match a whole JSON string, not part of a longer
        // name.
        EXPECT_EQ(count(tree, "\"NetworkObjectScript\""), 2u) << "one hub of each client";
        EXPECT_GE(count(tree, "\"PlayerScript\""), 1u) << "its own avatar";
    }
    // The end times are only required to be set; they are not compared with each other.
    const auto endA = number(alice.must("get BattleController BattleControllerScript.gameEndTime"));
    const auto endB = number(bob.must("get BattleController BattleControllerScript.gameEndTime"));
    EXPECT_GT(endA, 0);
    EXPECT_GT(endB, 0);
}

}  // namespace
}  // namespace vexa::testing
