#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Guests who enter battle royale or survival through the mode's own entry of the online tab.
class SoloModeMatch : public Scenario {
protected:
    /// Players whose avatars hold out against the monsters as players who fight and heal would:
    /// each step puts their health back up. By name: an avatar's path changes when another leaves.
    std::vector<std::pair<DrivenClient*, std::string>> guarded;

    void afterStep() override {
        for (auto& [c, name] : guarded)
            if (auto avatar = avatarOf(*c, name)) c->command("set " + *avatar + " PlayerScript.health 500");
    }

    /// Presses the mode's play button of the online tab.
    void play(DrivenClient& c, int mode) {
        c.must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        const std::string button = "UI/MainMenu/online_menu/Mode" + std::to_string(mode) + "/Play";
        ASSERT_TRUE(stepAllUntil(30, [&] { return c.command("click " + button).at("ok").asBool(); }))
            << "no entry of mode " << mode;
    }

    static int match(DrivenClient& c, const std::string& f) {
        return static_cast<int>(number(c, "BattleController", "BattleControllerScript." + f));
    }
};

// The end types: 2 a win, 3 a loss; the phases: 1 game, 2 end.

TEST_F(SoloModeMatch, BattleRoyaleRefusesALateJoinerSurvivesTheMasterLeavingAndEndsWithOneWinner) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    DrivenClient& d = guest("delta", "Delta");
    // Alpha opens the battle's room and waits in its lobby; the others' quick play then finds it.
    play(a, 10);
    ASSERT_TRUE(stepAllUntil(120, [&] { return a.command("tree UI/PrivateRoomMenu").at("ok").asBool(); }))
        << "Alpha did not reach the battle's lobby";
    play(b, 10);
    play(d, 10);
    // The lobby counts down and all three land on the battle's map.
    ASSERT_TRUE(stepAllUntil(120, [&] {
        for (DrivenClient* x : all)
            for (const char* name : {"Alpha", "Bravo", "Delta"})
                if (!avatarOf(*x, name)) return false;
        return true;
    })) << "the three players did not meet in the battle";
    for (DrivenClient* x : all) EXPECT_EQ(match(*x, "gameType"), 10) << x->name();
    // The monsters of the battle come for them; they hold out until the test says otherwise.
    guarded = {{&a, "Alpha"}, {&b, "Bravo"}, {&d, "Delta"}};

    // The room closed at the start: a fourth player cannot come in.
    DrivenClient& c = guest("charlie", "Charlie");
    play(c, 10);
    stepAllUntil(15, [] { return false; });
    EXPECT_FALSE(avatarOf(a, "Charlie").has_value()) << "a late joiner entered the battle";
    std::erase(all, &c);
    c.command("quit");

    // Alpha, the master client, leaves: the battle goes on for the two others.
    guarded.erase(guarded.begin());
    std::erase(all, &a);
    a.command("quit");
    EXPECT_TRUE(stepAllUntil(30, [&] { return !avatarOf(b, "Alpha") && !avatarOf(d, "Alpha"); }))
        << "the master's avatar stayed";
    stepAllUntil(8, [] { return false; });
    for (DrivenClient* x : all) {
        EXPECT_EQ(match(*x, "_gameProcess"), 1) << x->name() << " left the game phase";
        EXPECT_EQ(match(*x, "_lastEndGameType"), 0) << x->name() << "'s battle ended with the master";
    }

    // Delta falls out of the world and stays dead: Delta loses and Bravo, the last one, wins.
    const std::string delta = *avatarOf(d, "Delta");
    guarded.pop_back();
    d.must("send " + delta + R"( Teleport {"x": 60, "y": -120, "z": 60})");
    EXPECT_TRUE(stepAllUntil(60,
                             [&] {
                                 return match(b, "_lastEndGameType") == 2 &&
                                        match(d, "_lastEndGameType") == 3 && match(b, "StatsSent") == 1 &&
                                        match(d, "StatsSent") == 1;
                             }))
        << "the battle did not end with Bravo winning and Delta losing: Bravo's end "
        << match(b, "_lastEndGameType") << " in phase " << match(b, "_gameProcess") << ", Delta's "
        << match(d, "_lastEndGameType") << " in phase " << match(d, "_gameProcess") << " with health "
        << number(d, delta, "PlayerScript.health");
}

TEST_F(SoloModeMatch, ALonePlayerPlaysSurvivalThroughSeveralRounds) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    // The test's short limit: a round of survival lasts 20 s, each of its thirty waves two thirds
    // of a second.
    a.must(R"(set GameParams GameParamsScript.gameTypeConfig [{"gametype": 13, "damegeDelay": 3, )"
           R"("gameMaxTime": 20, "maxPlayers": 12, "minPlayers": 1}])");
    play(a, 13);
    ASSERT_TRUE(stepAllUntil(120, [&] { return avatarOf(a, "Alpha").has_value(); })) << "no avatar";
    const std::string alpha = *avatarOf(a, "Alpha");
    EXPECT_EQ(match(a, "gameType"), 13);
    // The round's own restart logs a line of its own on the error channel.
    static const std::string restartLine = "EndRoundAndRestart";
    expectError(restartLine);
    // The monsters come for the player, who holds out as one who fights and heals would. A round
    // is then won when its clock runs out, and starts again.
    guarded = {{&a, "Alpha"}};
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(stepAllUntil(60, [&] { return match(a, "_gameProcess") == 1; }))
            << "round " << round << " did not start";
        // Nothing ends a round in play before its clock. The clients' clocks run on the steps,
        // not on the wall, so the wait is for the clock shown, not for a time.
        ASSERT_TRUE(stepAllUntil(20, [&] { return clockSeconds(a) > 10; }))
            << "round " << round << ": the clock shows " << clockSeconds(a);
        ASSERT_TRUE(stepAllUntil(60,
                                 [&] {
                                     const int left = clockSeconds(a);
                                     return match(a, "_gameProcess") != 1 || (left >= 0 && left <= 3);
                                 }))
            << "round " << round << ": the clock did not run down";
        ASSERT_EQ(match(a, "_gameProcess"), 1)
            << "round " << round << " ended before its clock: end " << match(a, "_lastEndGameType")
            << ", deaths " << number(a, alpha, "PlayerScript.deadTimes") << ", clock shown "
            << clockSeconds(a);
        EXPECT_TRUE(a.command("where Zombie(Clone)").at("ok").asBool()) << "no monsters in round " << round;
        ASSERT_TRUE(stepAllUntil(40, [&] { return match(a, "_gameProcess") == 3; }))
            << "round " << round << " did not end by its clock";
        EXPECT_EQ(match(a, "_lastEndGameType"), 2) << "round " << round << " was not won";
    }
    EXPECT_EQ(match(a, "StatsSent"), 1) << "the rounds were not reported";
    EXPECT_EQ(match(a, "gameType"), 13);
}

}  // namespace
}  // namespace vexa::testing
