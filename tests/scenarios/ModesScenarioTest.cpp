#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"
#include "server/accounts/AccountStore.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// Two guests who enter a team mode through its own entry of the online tab.
class ModeMatch : public Scenario {
protected:
    /// Opens the online tab, presses the mode's own play button and joins the team (none in a
    /// mode without teams, -1).
    void enter(DrivenClient& c, const std::string& name, int mode, int team) {
        c.must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        const std::string play = "UI/MainMenu/online_menu/Mode" + std::to_string(mode) + "/Play";
        ASSERT_TRUE(stepAllUntil(30, [&] { return c.command("click " + play).at("ok").asBool(); }))
            << name << " found no entry of mode " << mode;
        const std::string join = "UI/start_teams/Team" + std::to_string(team) + "/Join";
        if (team >= 0) {
            ASSERT_TRUE(stepAllUntil(120, [&] { return c.command("click " + join).at("ok").asBool(); }))
                << name << " never reached the team choice";
        }
        ASSERT_TRUE(stepAllUntil(60, [&] { return avatarOf(c, name).has_value(); }))
            << name << " has no avatar";
    }

    /// Both avatars are on both clients, with their teams known to the players table.
    void meet() {
        ASSERT_TRUE(stepAllUntil(60, [&] {
            for (DrivenClient* x : all)
                if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
            return true;
        })) << "the two avatars are not on both clients";
        // The modes count a team's players from the players table, which learns the copies' teams
        // from their state and is refreshed every 2 s.
        auto teamOf = [](DrivenClient& x, const std::string& name) {
            auto path = avatarOf(x, name);
            if (!path) return -2;
            Json answer = x.command("get " + *path + " PlayerScript.team");
            return answer.at("ok").asBool() ? static_cast<int>(answer.at("value").asNumber()) : -2;
        };
        ASSERT_TRUE(stepAllUntil(30, [&] {
            for (DrivenClient* x : all)
                if (teamOf(*x, "Alpha") != 0 || teamOf(*x, "Bravo") != 1) return false;
            return true;
        })) << "the teams are not known on both clients";
        stepAllUntil(2.5, [] { return false; });
    }

    /// A third player joins a team late (blue unless named) and learns the score, red's at least
    /// `redScore` and blue's exactly `blueScore`; then Alpha, the master client, leaves, and the
    /// match goes on for the two others.
    DrivenClient& lateJoinerAndMasterLeaving(DrivenClient& a, DrivenClient& b, int mode, int redScore,
                                             int blueScore = 0, int lateTeam = 1) {
        DrivenClient& c = guest("charlie", "Charlie");
        enter(c, "Charlie", mode, lateTeam);
        EXPECT_TRUE(stepAllUntil(30,
                                 [&] {
                                     const auto s = teamScore(c);
                                     return s.size() >= 2 && s[0] >= redScore && s[1] == blueScore;
                                 }))
            << "the late joiner does not see the score: " << ::testing::PrintToString(teamScore(c));
        a.command("quit");
        std::erase(all, &a);
        EXPECT_TRUE(stepAllUntil(30, [&] { return !avatarOf(b, "Alpha") && !avatarOf(c, "Alpha"); }))
            << "the master's avatar did not leave with it";
        stepAllUntil(3, [] { return false; });
        for (DrivenClient* x : all)
            EXPECT_EQ(field(*x, "_gameProcess"), 1) << x->name() << " left the game phase";
        return c;
    }

    static std::vector<int> teamScore(DrivenClient& c) {
        Json answer = c.command("get BattleController BattleControllerScript.teamScore");
        std::vector<int> out;
        if (!answer.at("ok").asBool()) return out;
        for (const Json& v : answer.at("value").items()) out.push_back(static_cast<int>(v.asNumber()));
        return out;
    }
    static int field(DrivenClient& c, const std::string& f) {
        Json answer = c.command("get BattleController BattleControllerScript." + f);
        if (!answer.at("ok").asBool()) return -1000;
        const Json& v = answer.at("value");
        return v.isBool() ? (v.asBool() ? 1 : 0) : static_cast<int>(v.asNumber());
    }
    static void teleport(DrivenClient& c, const std::string& avatar, double x, double y, double z) {
        c.must("send " + avatar + " Teleport {\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
               ",\"z\":" + std::to_string(z) + "}");
    }
    static std::optional<std::array<double, 3>> where(DrivenClient& c, const std::string& path) {
        Json answer = c.command("where " + path);
        if (!answer.at("ok").asBool()) return std::nullopt;
        const Json& p = answer.at("position");
        return std::array<double, 3>{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
    }
    /// The avatar turns with the mouse until it faces the heading, in degrees.
    static void turnTo(DrivenClient& c, const std::string& avatar, double heading) {
        double perPixel = 0;
        for (int i = 0; i < 20; ++i) {
            const double before = number(c, avatar, "PlayerScript.rotationX");
            const double off = std::remainder(heading - before, 360.0);
            if (std::abs(off) < 1) return;
            const double pixels = perPixel == 0 ? (off > 0 ? 10 : -10) : off / perPixel;
            c.must("mouse " + std::to_string(pixels) + " 0");
            c.must("step 0.05");
            const double turned = std::remainder(number(c, avatar, "PlayerScript.rotationX") - before, 360.0);
            if (std::abs(turned) > 0.01) perPixel = turned / pixels;
        }
    }
    /// The shooter walks up to the victim and fires at his body until he falls. The victim stands
    /// three metres ahead of the shooter, on his floor; a place behind a wall, on another floor or
    /// past an edge he slides off is tried on another side. False when the victim did not die.
    bool shootDead(DrivenClient& a, const std::string& shooter, DrivenClient& b, const std::string& victim) {
        constexpr double kPi = 3.14159265358979;
        const std::string me = *avatarOf(a, shooter), him = *avatarOf(b, victim);
        const auto deaths = number(b, him, "PlayerScript.deadTimes");
        auto died = [&] { return number(b, him, "PlayerScript.deadTimes") > deaths; };
        const auto eye = where(a, me);
        if (!eye) return false;
        const double yaw = number(a, me, "PlayerScript.rotationX") * kPi / 180;
        // The games keep to the clock meanwhile: stepped faster, they would hear each other's
        // state seldom enough, counted in their own time, to take a still shooter for one who
        // has gone silent, and his hits would be refused.
        const bool paced = keepPace;
        keepPace = true;
        bool fired = false;
        for (int side = 0; side < 8 && !died(); ++side) {
            const double heading = yaw + side * kPi / 4;
            const std::array<double, 3> at{(*eye)[0] + 3 * std::sin(heading), (*eye)[1] + 0.2,
                                           (*eye)[2] + 3 * std::cos(heading)};
            teleport(b, him, at[0], at[1], at[2]);
            // On the ground at the place, on his own client and as the shooter sees him.
            auto standsThere = [&] {
                const auto copy = avatarOf(a, victim);
                const auto own = where(b, him), seen = copy ? where(a, *copy) : std::nullopt;
                return own && seen && std::hypot((*own)[0] - at[0], (*own)[2] - at[2]) < 0.5 &&
                       std::abs((*own)[1] + 0.2 - at[1]) < 0.3 &&
                       number(b, him, "PlayerScript.grounded") == 1 &&
                       std::hypot((*own)[0] - (*seen)[0], (*own)[2] - (*seen)[2]) < 0.3;
            };
            if (!stepAllUntil(15, standsThere)) continue;
            // He stands a while of game time, however slowly the machine runs, so that the hits are
            // checked against where he stands; one who has slid off an edge meanwhile costs no shot.
            waitAll(2);
            if (!standsThere()) continue;
            // After shots at a place that did not kill him, the shooter reloads first.
            if (fired) {
                a.must("key r down");
                waitAll(0.05);
                a.must("key r up");
                waitAll(3);
            }
            // The shooter turns to him and looks at his chest, and fires a shot at a time.
            turnTo(a, me, heading * 180 / kPi);
            a.must("set " + me + " PlayerScript.rotationY " +
                   std::to_string(std::atan2(1.0 - 1.6, 3) * 180 / kPi));
            fired = true;
            for (int shot = 0; shot < 40 && !died() && standsThere(); ++shot) {
                a.must("key mouse0 down");
                waitAll(0.05);
                a.must("key mouse0 up");
                waitAll(0.3);
            }
        }
        keepPace = paced;
        return died();
    }
    /// The match clock runs out on every client at once: the test's short limit.
    void endClock() {
        for (DrivenClient* c : all) c->must("set BattleController BattleControllerScript.gameEndTime 0");
    }
    /// Every client ended its match with the expected result, and reported it.
    void expectEnds(const std::vector<std::pair<DrivenClient*, int>>& results) {
        // The end types: 2 a win, 3 a loss.
        EXPECT_TRUE(stepAllUntil(30, [&] {
            for (auto [c, type] : results)
                if (field(*c, "_lastEndGameType") != type || field(*c, "StatsSent") != 1) return false;
            return true;
        })) << "the match did not end as expected on every client";
        for (auto [c, type] : results) {
            EXPECT_EQ(field(*c, "_lastEndGameType"), type) << c->name();
            EXPECT_EQ(field(*c, "StatsSent"), 1) << c->name();
        }
    }
};

// Quarry and Harbour hold the flags in these cells; the item ids are x | z << 8 | y << 16.
struct FlagCells {
    int red[3], blue[3];
};
constexpr FlagCells kQuarry{{11, 7, 11}, {52, 7, 52}};
constexpr FlagCells kHarbour{{12, 7, 11}, {12, 7, 52}};
std::string itemName(const int (&cell)[3]) {
    return "Item " + std::to_string(cell[0] | cell[2] << 8 | cell[1] << 16);
}

TEST_F(ModeMatch, CaptureTheFlagScoresACaptureSurvivesALateJoinerAndTheMasterLeaving) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    enter(a, "Alpha", 6, 0);
    enter(b, "Bravo", 6, 1);
    meet();
    const bool quarry = a.command("tree " + itemName(kQuarry.blue)).at("ok").asBool();
    const FlagCells& cells = quarry ? kQuarry : kHarbour;
    ASSERT_TRUE(a.command("tree " + itemName(cells.blue)).at("ok").asBool()) << "no blue flag in the map";

    // Alpha takes blue's flag from its base and brings it to red's.
    const std::string alpha = *avatarOf(a, "Alpha");
    teleport(a, alpha, cells.blue[0], cells.blue[1] - 0.5, cells.blue[2]);
    stepAllUntil(2, [] { return false; });
    teleport(a, alpha, cells.red[0], cells.red[1] - 0.5, cells.red[2]);
    ASSERT_TRUE(stepAllUntil(20, [&] {
        for (DrivenClient* x : all) {
            const auto s = teamScore(*x);
            if (s.size() < 2 || s[0] != 1 || s[1] != 0) return false;
        }
        return true;
    })) << "the capture did not score 1 : 0 on both clients";

    DrivenClient& c = lateJoinerAndMasterLeaving(a, b, 6, 1);
    endClock();
    expectEnds({{&b, 3}, {&c, 3}});
}

// The first control point of each map: Quarry's north yard, Harbour's north quay.
constexpr int kQuarryPoint[3] = {28, 4, 8};
constexpr int kHarbourPoint[3] = {36, 4, 20};

TEST_F(ModeMatch, DominationScoresHeldPointsSurvivesALateJoinerAndTheMasterLeaving) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    enter(a, "Alpha", 7, 0);
    enter(b, "Bravo", 7, 1);
    meet();
    const bool quarry = a.command("tree " + itemName(kQuarryPoint)).at("ok").asBool();
    const int(&point)[3] = quarry ? kQuarryPoint : kHarbourPoint;
    ASSERT_TRUE(a.command("tree " + itemName(point)).at("ok").asBool()) << "no control point in the map";

    // Alpha stands on the point for its 3 s; red then earns a point every 5 s while both play.
    teleport(a, *avatarOf(a, "Alpha"), point[0], point[1] - 0.5, point[2]);
    ASSERT_TRUE(stepAllUntil(30, [&] {
        for (DrivenClient* x : all) {
            const auto s = teamScore(*x);
            if (s.size() < 2 || s[0] < 1 || s[1] != 0) return false;
        }
        return true;
    })) << "the held point did not score for red on both clients";

    DrivenClient& c = lateJoinerAndMasterLeaving(a, b, 7, 1);
    endClock();
    expectEnds({{&b, 3}, {&c, 3}});
}

TEST_F(ModeMatch, BombRoundsEndTheMatchAtTenForTheWinnerOnEveryClient) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    // Both are the round restart's own log lines: every restart logs the first, and the master
    // whose match has ended refuses the game parameters asked for after it.
    expectError("EndRoundAndRestart");
    expectError("bad time");
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    enter(a, "Alpha", 8, 0);
    enter(b, "Bravo", 8, 1);
    meet();
    // The test's short limit: blue starts one round short of the match.
    for (DrivenClient* x : all) x->must("set BattleController BattleControllerScript.teamScore [0, 9, 0, 0]");

    // The only attacker falls out of the world before any plant: the round and the match go to blue,
    // on the referee (Alpha, the master client) and on Bravo's client alike.
    teleport(a, *avatarOf(a, "Alpha"), 20, -120, 20);
    ASSERT_TRUE(stepAllUntil(30, [&] {
        for (DrivenClient* x : all) {
            const auto s = teamScore(*x);
            if (s.size() < 2 || s[1] != 10) return false;
        }
        return true;
    })) << "blue's round point did not reach both clients";
    expectEnds({{&a, 3}, {&b, 2}});
}

TEST_F(ModeMatch, BombSurvivesALateJoinerAndTheMasterLeaving) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    expectError("EndRoundAndRestart");
    expectError("bad time");
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    enter(a, "Alpha", 8, 0);
    enter(b, "Bravo", 8, 1);
    meet();
    // The only attacker falls out of the world: blue takes the round on both clients.
    teleport(a, *avatarOf(a, "Alpha"), 20, -120, 20);
    ASSERT_TRUE(stepAllUntil(30, [&] {
        for (DrivenClient* x : all) {
            const auto s = teamScore(*x);
            if (s.size() < 2 || s[1] != 1) return false;
        }
        return true;
    })) << "blue's round point did not reach both clients";

    // Charlie joins the attackers late; Alpha, the master client, leaves.
    DrivenClient& c = lateJoinerAndMasterLeaving(a, b, 8, 0, 1, 0);
    ASSERT_TRUE(stepAllUntil(60, [&] { return avatarOf(b, "Charlie") && avatarOf(c, "Bravo"); }))
        << "the two who stay do not see each other";
    // The test's short limit: blue is one round short of the match; the new attacker falls too.
    for (DrivenClient* x : all) x->must("set BattleController BattleControllerScript.teamScore [0, 9, 0, 0]");
    ASSERT_TRUE(stepAllUntil(60, [&] { return field(c, "_gameProcess") == 1; }));
    teleport(c, *avatarOf(c, "Charlie"), 20, -120, 20);
    expectEnds({{&b, 2}, {&c, 3}});
}

// Where crystals fall: Quarry's middle yard, Harbour's market.
constexpr int kQuarryCrystals[3] = {32, 5, 16};
constexpr int kHarbourCrystals[3] = {21, 5, 40};

TEST_F(ModeMatch, CrystalHuntEndsForTheTeamHoldingTenSurvivesALateJoinerAndTheMasterLeaving) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    enter(a, "Alpha", 11, 0);
    enter(b, "Bravo", 11, 1);
    meet();
    const bool quarry = a.command("tree " + itemName(kQuarryCrystals)).at("ok").asBool();
    const int(&spot)[3] = quarry ? kQuarryCrystals : kHarbourCrystals;
    ASSERT_TRUE(a.command("tree " + itemName(spot)).at("ok").asBool()) << "no crystal place in the map";
    // Crystals fall within a cell of the place; a player standing at its corner takes each one.
    auto standAtCrystals = [&](DrivenClient& x, const std::string& name) {
        teleport(x, *avatarOf(x, name), spot[0] - 0.5, spot[1] - 0.5, spot[2] - 0.5);
    };

    // Alpha waits at the place for the first crystal, which counts for red on both clients.
    standAtCrystals(a, "Alpha");
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all) {
            const auto s = teamScore(*x);
            if (s.size() < 2 || s[0] < 1 || s[1] != 0) return false;
        }
        return true;
    })) << "a taken crystal did not score for red on both clients";
    // He steps away so that blue's crystals are Bravo's alone.
    teleport(a, *avatarOf(a, "Alpha"), spot[0] + 8, spot[1] + 2, spot[2] + 8);
    const int red = teamScore(a)[0];

    // Charlie joins red late and Alpha, who drops the crystals, leaves: the new master drops them.
    DrivenClient& c = lateJoinerAndMasterLeaving(a, b, 11, red, 0, 0);
    standAtCrystals(b, "Bravo");
    // Blue holds ten for the hunt's ten seconds: Bravo wins and Charlie loses.
    ASSERT_TRUE(stepAllUntil(90, [&] {
        const auto s = teamScore(b);
        return s.size() >= 2 && s[1] >= 10;
    })) << "blue did not gather ten crystals";
    expectEnds({{&b, 2}, {&c, 3}});
}

TEST_F(ModeMatch, ClanWarStartsWhenBothHalvesAreFullScoresKillsRefusesAFullHalfAndSurvivesTheMasterLeaving) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    // The war starts with a round restart, which logs a line of its own; a client that asks for
    // the game parameters while that restart runs is refused with the other.
    expectError("EndRoundAndRestart");
    expectError("bad time");
    server();
    // Alpha and Charlie lead and join the clan Red, Bravo leads Blue; the players sign in again to
    // learn their clans.
    for (auto [profile, name] : {std::pair{"alpha", "Alpha"}, {"bravo", "Bravo"}, {"charlie", "Charlie"}})
        guest(profile, name).command("quit");
    all.clear();
    std::int64_t redClan = 0, blueClan = 0;
    {
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        auto accountOf = [&](const std::string& name) {
            for (const server::Account& x : store.top(100))
                if (x.name == name) return x;
            ADD_FAILURE() << "no account " << name;
            return server::Account{};
        };
        auto join = [&](server::Account member, std::int64_t clan) {
            member.clanId = clan;
            store.save(member);
            store.setMembership({clan, member.id, true});
        };
        server::Account alpha = accountOf("Alpha"), bravo = accountOf("Bravo");
        server::Clan red{.id = 0, .name = "Red", .sname = "RED", .home = "", .owner = alpha.id};
        server::Clan blue{.id = 0, .name = "Blue", .sname = "BLU", .home = "", .owner = bravo.id};
        const auto redId = store.insertClan(red), blueId = store.insertClan(blue);
        ASSERT_TRUE(redId && blueId);
        join(alpha, *redId);
        join(accountOf("Charlie"), *redId);
        join(bravo, *blueId);
        redClan = *redId;
        blueClan = *blueId;
    }
    auto again = [&](const std::string& profile) -> DrivenClient& {
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        all.push_back(&c);
        takeDailyBonus(c);
        // The test's short limit: one player a side.
        c.must("set GameParams GameParamsScript.clanwarNumPlayers 2");
        return c;
    };
    // From his clan's page a player opens a war, or joins the one his clan is part of.
    auto openWar = [&](DrivenClient& c) {
        ASSERT_TRUE(stepAllUntil(
            30, [&] { return c.command("click UI/MainMenu/Head/home/Social/ClansBtn").at("ok").asBool(); }));
        ASSERT_TRUE(stepAllUntil(
            30, [&] { return c.command("click UI/MainMenu/clans_menu/Tabs/MyT").at("ok").asBool(); }));
        ASSERT_TRUE(stepAllUntil(
            60, [&] { return c.command("click UI/MainMenu/clans_menu/My/Clan/War").at("ok").asBool(); }))
            << c.name() << " has no war button";
    };
    DrivenClient& a = again("alpha");
    DrivenClient& b = again("bravo");
    openWar(a);
    ASSERT_TRUE(stepAllUntil(120, [&] { return avatarOf(a, "Alpha").has_value(); }))
        << "Alpha did not enter: game type " << field(a, "gameType") << ", phase " << field(a, "_gameProcess")
        << ", players per side " << a.command("get BattleController GTClanWar.nnplayers").dump()
        << ", clan war " << a.command("get GameParams GameParamsScript.clanwarNumPlayers").dump();
    openWar(b);
    ASSERT_TRUE(stepAllUntil(120, [&] { return avatarOf(b, "Bravo").has_value(); })) << "Bravo did not enter";
    meet();
    // Both halves are full: the war starts with a fresh clock and 0 : 0 on both clients. Until
    // the start the clock reads "---", and the start puts every avatar back at a spawn point.
    ASSERT_TRUE(stepAllUntil(30, [&] {
        for (DrivenClient* x : all)
            if (field(*x, "_gameProcess") != 1 || teamScore(*x) != std::vector<int>{0, 0, 0, 0} ||
                clockSeconds(*x) <= 0)
                return false;
        return true;
    })) << "the war did not start on both clients";

    // A kill counts for the killer's side, as in team shooting.
    ASSERT_TRUE(shootDead(a, "Alpha", b, "Bravo")) << "Alpha did not kill Bravo";
    EXPECT_TRUE(stepAllUntil(30,
                             [&] {
                                 for (DrivenClient* x : all)
                                     if (teamScore(*x) != std::vector<int>{1, 0, 0, 0}) return false;
                                 return true;
                             }))
        << "the kill did not score 1 : 0 on both clients: " << ::testing::PrintToString(teamScore(a)) << " "
        << ::testing::PrintToString(teamScore(b));

    // Charlie of Red comes late: his half is full, so he watches without an avatar.
    DrivenClient& c = again("charlie");
    openWar(c);
    ASSERT_TRUE(stepAllUntil(120, [&] { return c.command("tree BattleController").at("ok").asBool(); }))
        << "Charlie did not reach the war's map";
    stepAllUntil(10, [] { return false; });
    EXPECT_FALSE(avatarOf(c, "Charlie").has_value()) << "a player entered a full half";
    EXPECT_FALSE(avatarOf(b, "Charlie").has_value());

    // Alpha's clock runs out first: Red leads and Alpha wins. Alpha, the master client, then
    // leaves, and the war goes on for Bravo until his own clock runs out: Blue lost.
    a.must("set BattleController BattleControllerScript.gameEndTime 0");
    expectEnds({{&a, 2}});
    a.command("quit");
    std::erase(all, &a);
    EXPECT_TRUE(stepAllUntil(30, [&] { return !avatarOf(b, "Alpha"); })) << "the master's avatar stayed";
    stepAllUntil(3, [] { return false; });
    EXPECT_EQ(field(b, "_gameProcess"), 1) << "Bravo left the game phase";
    EXPECT_EQ(teamScore(b), (std::vector<int>{1, 0, 0, 0}));
    b.must("set BattleController BattleControllerScript.gameEndTime 0");
    expectEnds({{&b, 3}});
    // The server counts Red's win once, however many clients report the war.
    auto record = [&] {
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        const auto red = store.clan(redClan), blue = store.clan(blueClan);
        return red && blue ? std::array<std::int64_t, 4>{red->wins, red->loses, blue->wins, blue->loses}
                           : std::array<std::int64_t, 4>{};
    };
    EXPECT_TRUE(stepAllUntil(30, [&] { return record()[0] > 0; }))
        << "the war's result did not reach the server";
    stepAllUntil(3, [] { return false; });
    EXPECT_EQ(record(), (std::array<std::int64_t, 4>{1, 0, 0, 1}));
}

/// A mode whose match a second player joins while it runs, and which goes on for him when the
/// first, the master client, leaves; the end that the one who stays gets at the clock.
struct LateJoin {
    const char* name;
    int mode;
    bool teams;
    int stayerEnd;  ///< 2 a win, 3 a loss
};

void PrintTo(const LateJoin& row, std::ostream* out) { *out << row.name; }

class ModeLateJoin : public ModeMatch, public ::testing::WithParamInterface<LateJoin> {
protected:
    /// Survival's monsters come for the players, who hold out as ones who fight and heal would.
    /// By name: an avatar's path changes when another leaves.
    std::vector<std::pair<DrivenClient*, std::string>> guarded;
    void afterStep() override {
        for (auto& [c, name] : guarded)
            if (auto avatar = avatarOf(*c, name)) c->command("set " + *avatar + " PlayerScript.health 500");
    }
};

TEST_P(ModeLateJoin, SurvivesALateJoinerAndTheMasterLeaving) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    const LateJoin& row = GetParam();
    // A round of survival ends with a restart, which logs a line of its own.
    expectError("EndRoundAndRestart");
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    enter(a, "Alpha", row.mode, row.teams ? 0 : -1);
    ASSERT_FALSE(HasFatalFailure());
    guarded = {{&a, "Alpha"}};
    // Bravo comes once the match has run a while.
    stepAllUntil(5, [] { return false; });
    enter(b, "Bravo", row.mode, row.teams ? 1 : -1);
    ASSERT_FALSE(HasFatalFailure());
    guarded.emplace_back(&b, "Bravo");
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all)
            if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
        return true;
    })) << "the two avatars are not on both clients";
    EXPECT_EQ(field(b, "gameType"), field(a, "gameType"));
    // The late joiner runs the match's clock, not a fresh one.
    EXPECT_TRUE(stepAllUntil(20,
                             [&] {
                                 const int shownA = clockSeconds(a), shownB = clockSeconds(b);
                                 return shownA > 0 && shownB > 0 && std::abs(shownA - shownB) <= 2;
                             }))
        << "the clocks disagree: " << clockSeconds(a) << " and " << clockSeconds(b);

    // Alpha, the master client, leaves; the match goes on for Bravo.
    guarded.erase(guarded.begin());
    a.command("quit");
    std::erase(all, &a);
    EXPECT_TRUE(stepAllUntil(30, [&] { return !avatarOf(b, "Alpha"); })) << "the master's avatar stayed";
    stepAllUntil(5, [] { return false; });
    EXPECT_EQ(field(b, "_gameProcess"), 1) << "Bravo left the game phase";
    EXPECT_TRUE(avatarOf(b, "Bravo").has_value());
    endClock();
    expectEnds({{&b, row.stayerEnd}});
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeLateJoin,
                         ::testing::Values(LateJoin{"FreeForAll", 2, false, 2},
                                           LateJoin{"BountyHunting", 12, true, 3},
                                           LateJoin{"Survival", 13, false, 2}),
                         [](const ::testing::TestParamInfo<LateJoin>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vexa::testing
