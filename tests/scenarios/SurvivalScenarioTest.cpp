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
    std::vector<DrivenClient*> all;

    DrivenClient& guest(const std::string& profile, const std::string& name) {
        const fs::path prefs = folder() / "clients" / profile;
        fs::create_directories(prefs);
        std::ofstream(prefs / "preferences.json") << R"({"texts": {"socialmenu.sn2": "mob"}})";
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        c.must("click UI/MainMenu/dialog_name/Field");
        c.must("step 0.1");
        c.must("type " + name);
        c.must("step 0.1");
        c.must("click UI/MainMenu/dialog_name/Apply");
        all.push_back(&c);
        EXPECT_TRUE(
            stepAllUntil(30, [&] { return !c.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); }));
        takeDailyBonus(c);
        return c;
    }

    /// Avatars that hold out against the monsters as players who fight and heal would: each step
    /// puts their health back up.
    std::vector<std::pair<DrivenClient*, std::string>> guarded;

    bool stepAllUntil(double seconds, const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < deadline) {
            for (DrivenClient* c : all) c->must("step 0.05");
            for (auto& [c, avatar] : guarded) c->command("set " + avatar + " PlayerScript.health 100");
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    /// Presses the mode's play button of the online tab.
    void play(DrivenClient& c, int mode) {
        c.must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        const std::string button = "UI/MainMenu/online_menu/Mode" + std::to_string(mode) + "/Play";
        ASSERT_TRUE(stepAllUntil(30, [&] { return c.command("click " + button).at("ok").asBool(); }))
            << "no entry of mode " << mode;
    }

    static std::optional<std::string> avatarOf(DrivenClient& c, const std::string& name) {
        for (int i = 0; i < 8; ++i) {
            const std::string path = "Player(Clone)#" + std::to_string(i);
            Json answer = c.command("get " + path + " PlayerScript.playerName");
            if (!answer.at("ok").asBool()) return std::nullopt;
            if (answer.at("value").asString() == name) return path;
        }
        return std::nullopt;
    }
    static double number(DrivenClient& c, const std::string& path, const std::string& field) {
        Json answer = c.command("get " + path + " " + field);
        if (!answer.at("ok").asBool()) return -1000;
        const Json& v = answer.at("value");
        return v.isBool() ? (v.asBool() ? 1 : 0) : v.asNumber();
    }
    static int match(DrivenClient& c, const std::string& f) {
        return static_cast<int>(number(c, "BattleController", "BattleControllerScript." + f));
    }
};

// The end types: 2 a win, 3 a loss; the phases: 1 game, 2 end.

TEST_F(SoloModeMatch, BattleRoyaleRefusesALateJoinerAndEndsWithOneWinner) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    // Alpha opens the battle's room and waits in its lobby; Bravo's quick play then finds it.
    play(a, 10);
    ASSERT_TRUE(stepAllUntil(120, [&] { return a.command("tree UI/PrivateRoomMenu").at("ok").asBool(); }))
        << "Alpha did not reach the battle's lobby";
    play(b, 10);
    // The lobby counts down and both land on the battle's map.
    ASSERT_TRUE(stepAllUntil(120, [&] {
        for (DrivenClient* x : all)
            if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
        return true;
    })) << "the two players did not meet in the battle";
    for (DrivenClient* x : all) EXPECT_EQ(match(*x, "gameType"), 10) << x->name();
    // The monsters of the battle come for both; they hold out until the test says otherwise.
    guarded = {{&a, *avatarOf(a, "Alpha")}, {&b, *avatarOf(b, "Bravo")}};

    // The room closed at the start: a third player cannot come in.
    DrivenClient& c = guest("charlie", "Charlie");
    play(c, 10);
    stepAllUntil(15, [] { return false; });
    EXPECT_FALSE(avatarOf(a, "Charlie").has_value()) << "a late joiner entered the battle";
    std::erase(all, &c);
    c.command("quit");

    // Bravo falls out of the world and stays dead: Bravo loses and Alpha, the last one, wins.
    const std::string bravo = *avatarOf(b, "Bravo");
    guarded.pop_back();
    b.must("send " + bravo + R"( Teleport {"x": 60, "y": -120, "z": 60})");
    EXPECT_TRUE(stepAllUntil(60,
                             [&] {
                                 return match(a, "_lastEndGameType") == 2 &&
                                        match(b, "_lastEndGameType") == 3 && match(a, "StatsSent") == 1 &&
                                        match(b, "StatsSent") == 1;
                             }))
        << "the battle did not end with Alpha winning and Bravo losing: Alpha's end "
        << match(a, "_lastEndGameType") << " in phase " << match(a, "_gameProcess") << ", Bravo's "
        << match(b, "_lastEndGameType") << " in phase " << match(b, "_gameProcess") << " with health "
        << number(b, bravo, "PlayerScript.health");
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
    guarded = {{&a, alpha}};
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(stepAllUntil(60, [&] { return match(a, "_gameProcess") == 1; }))
            << "round " << round << " did not start";
        // Nothing ends a round in play before its clock.
        stepAllUntil(10, [] { return false; });
        ASSERT_EQ(match(a, "_gameProcess"), 1) << "round " << round << " ended before its clock";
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
