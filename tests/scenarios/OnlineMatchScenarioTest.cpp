#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"
#include "engine/base/Base64.h"
#include "server/accounts/Account.h"

namespace vexa::testing {
namespace {

/// Three guests in one quick-play match on the real server.
class OnlineMatch : public Scenario {
protected:
    OnlineMatch() { keepPace = true; }

    /// Gives the modes played here a short clock, as a quick test round wants.
    static void shortRounds(DrivenClient& c, int seconds) {
        std::string rows;
        for (int type : {2, 4, 12})
            rows += std::string(rows.empty() ? "" : ",") + "{\"gametype\":" + std::to_string(type) +
                    ",\"damegeDelay\":3,\"gameMaxTime\":" + std::to_string(seconds) +
                    ",\"maxPlayers\":12,\"minPlayers\":1}";
        c.must("set GameParams GameParamsScript.gameTypeConfig [" + rows + "]");
    }

    /// Picks the mode on the online tab and, in a team mode, joins the given side.
    void playMode(DrivenClient& c, const std::string& name, int mode, int team) {
        c.must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        const std::string play = "UI/MainMenu/online_menu/Mode" + std::to_string(mode) + "/Play";
        // The first visit asks for the region.
        ASSERT_TRUE(stepAllUntil(60,
                                 [&] {
                                     c.command("click UI/MainMenu/dialog_choose_server/Ok");
                                     return c.command("click " + play).at("ok").asBool();
                                 }))
            << name << " found no button for mode " << mode;
        if (team >= 0) {
            const std::string join = "UI/start_teams/Team" + std::to_string(team) + "/Join";
            ASSERT_TRUE(stepAllUntil(120, [&] { return c.command("click " + join).at("ok").asBool(); }))
                << name << " never reached the team choice";
        }
        ASSERT_TRUE(stepAllUntil(120, [&] { return avatarOf(c, name).has_value(); }))
            << name << " has no avatar";
    }

    static std::string process(DrivenClient& c) {
        Json answer = c.command("get BattleController BattleControllerScript._gameProcess");
        if (!answer.at("ok").asBool()) return "none";
        const Json& v = answer.at("value");
        if (v.isString()) return v.asString();
        static const char* names[] = {"start", "game", "restart", "end", "exit"};
        const int n = static_cast<int>(v.asNumber());
        return n >= 0 && n < 5 ? names[n] : "?";
    }

    /// The three meet in one map and see each other move; with `fight`, Alpha then kills Bravo.
    void play(bool fight);
    /// After `play(true)` with a short round: the round runs to its end screen on all three, the
    /// server pays Alpha for the kill, Alpha's daily task reports it, and all three go on to the
    /// next round.
    void toTheNextRound();
    /// A guest who has finished the story tasks up to `storyDone` (by default the first two
    /// episodes), so that the day's task is offered beside the first tasks of the episodes left:
    /// he signs in once, his story is written into the server's account, and he comes back.
    DrivenClient& withDailyTask(const std::string& profile, const std::string& name) {
        firstVisit(profile, name);
        EXPECT_TRUE(editAccount(name,
                                [&](server::Account& account) {
                                    for (int id = 101; id <= storyDone; ++id) {
                                        account.tasks[id].score = 1;
                                        account.tasks[id].paidBits = 1;
                                    }
                                }))
            << "the server keeps no account for " << name;
        return guest(profile, name);
    }
    /// Where the three enter: quick play into team shooting (mode 0), or a mode of the online tab.
    int mode = 0;
    int roundSeconds = 0;
    int storyDone = 106;

    static void press(DrivenClient& c, const std::string& key, bool down) {
        c.must("key " + key + (down ? " down" : " up"));
    }
};

void OnlineMatch::play(bool fight) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = roundSeconds > 0 ? withDailyTask("alpha", "Alpha") : guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    DrivenClient& c = guest("charlie", "Charlie");
    const std::vector<std::string> names{"Alpha", "Bravo", "Charlie"};

    for (DrivenClient* x : all) {
        if (roundSeconds > 0) shortRounds(*x, roundSeconds);
        playOnlyOn(*x, "Quarry");
    }

    // One after the other they press quick play (or a mode's own play button) and land in the
    // first one's room and map.
    if (mode == 0) {
        quickPlay(a, "Alpha", 0);
        quickPlay(b, "Bravo", 1);
        quickPlay(c, "Charlie", 1);
    } else {
        const bool teams = mode != 2;
        playMode(a, "Alpha", mode, teams ? 0 : -1);
        playMode(b, "Bravo", mode, teams ? 1 : -1);
        playMode(c, "Charlie", mode, teams ? 1 : -1);
    }
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all)
            for (const auto& n : names)
                if (!avatarOf(*x, n)) return false;
        return true;
    })) << "the three avatars are not on every client";
    for (DrivenClient* x : all) EXPECT_EQ(avatars(*x), 3) << x->name();

    // Standing still, every client has Alpha's avatar where Alpha's own client has it.
    std::string standing;
    EXPECT_TRUE(stepAllUntil(20,
                             [&] {
                                 const Point own = *whereIs(a, "Alpha");
                                 standing = "own " + show(own);
                                 bool all = true;
                                 for (DrivenClient* x : {&b, &c}) {
                                     auto seen = whereIs(*x, "Alpha");
                                     standing += ", " + x->name() + " " + (seen ? show(*seen) : "none");
                                     if (!seen || distance(*seen, own) > 0.3) all = false;
                                 }
                                 return all;
                             }))
        << "Alpha stands elsewhere on the others: " << standing;

    // Alpha walks and turns; the others see its avatar where Alpha's own client has it.
    const Point before = *whereIs(a, "Alpha");
    press(a, "w", true);
    int tries = 0;
    bool moved = stepAllUntil(30, [&] {
        auto now = whereIs(a, "Alpha");
        if (now && distance(*now, before) >= 1.5) return true;
        // Facing a wall, Alpha turns and walks on.
        if (++tries % 15 == 0) a.must("mouse 150 0");
        return false;
    });
    press(a, "w", false);
    ASSERT_TRUE(moved) << "Alpha did not walk";
    std::string seenText;
    EXPECT_TRUE(stepAllUntil(20,
                             [&] {
                                 const Point own = *whereIs(a, "Alpha");
                                 seenText = "own " + show(own) + ", before " + show(before);
                                 bool all = true;
                                 for (DrivenClient* x : {&b, &c}) {
                                     auto seen = whereIs(*x, "Alpha");
                                     seenText += ", " + x->name() + " " + (seen ? show(*seen) : "none");
                                     if (!seen || distance(*seen, own) > 0.5 || distance(*seen, before) < 1.0)
                                         all = false;
                                 }
                                 return all;
                             }))
        << "the others did not see Alpha move: " << seenText;

    if (!fight) return;

    // Alpha turns with the mouse and looks at a height on Bravo's body.
    auto aimAt = [&](double height) {
        if (const auto victim = whereIs(a, "Bravo")) face(a, "Alpha", *victim, height);
    };
    // Bravo's health as Bravo's own client keeps it; every hit that lowers it is noted.
    std::vector<int> hits;
    int health = intField(b, "Bravo", "health");
    // One shot at a time: Alpha fires, and the games run until Bravo's client has taken the hit
    // or a while has passed, so that every noted drop is one hit. The pistol is ready again a
    // quarter of a second after the shot.
    auto fireUntil = [&](double seconds, const std::function<bool()>& done) {
        return stepAllUntil(seconds, [&] {
            int drop = 0;
            for (int d : shootAndWatch(a, b, "Bravo", "mouse0", 1.0, 0.3, false)) drop += d;
            if (drop > 0) hits.push_back(drop);
            if (const int now = intField(b, "Bravo", "health"); now > -1000) health = now;
            return done();
        });
    };
    const int deathsBefore = intField(b, "Bravo", "deadTimes");
    auto bravoDied = [&] { return intField(b, "Bravo", "deadTimes") > deathsBefore; };
    auto shown = [&] {
        std::string t;
        for (int h : hits) t += std::to_string(h) + " ";
        return t;
    };

    // On open ground Bravo stands three metres in front of Alpha, and Alpha shoots at Bravo's
    // body. A body hit at three metres, well inside the weapon's full-damage reach, takes the
    // whole damage of Alpha's weapon; a hit on the head takes twice as much. The guests wear no
    // armour.
    ASSERT_TRUE(standOff(a, "Alpha", b, "Bravo", 3, 1.0));
    fireUntil(8, [&] { return !hits.empty() || bravoDied(); });
    ASSERT_FALSE(hits.empty()) << "Alpha never hit Bravo";
    const int weapon = intField(a, "Alpha", "currentWeapon");
    const int bodyHit = hits.front();
    EXPECT_GT(bodyHit, 0);
    aimAt(1.75);
    fireUntil(60, [&] { return bravoDied() || (hits.size() > 1 && hits.back() == 2 * bodyHit); });
    bool headShot = false;
    for (std::size_t i = 1; i < hits.size(); ++i) headShot = headShot || hits[i] == 2 * bodyHit;
    if (!bravoDied()) {
        EXPECT_TRUE(headShot) << "hits " << shown() << "with weapon " << weapon;
    }
    // Every hit but the last, which may take only what health was left, is a body or a head hit.
    for (std::size_t i = 1; i + 1 < hits.size(); ++i)
        EXPECT_TRUE(hits[i] == bodyHit || hits[i] == 2 * bodyHit) << "hits " << shown();
    const bool killed = bravoDied() || fireUntil(60, bravoDied);
    ASSERT_TRUE(killed) << "Bravo never died; Bravo's health " << health << "; hits " << shown() << "; "
                        << b.command("get BattleController BattleControllerScript.teamScore").dump() << " "
                        << b.command("get BattleController BattleControllerScript.gameEndTime").dump();

    // The corpse lies on all three.
    EXPECT_TRUE(stepAllUntil(20, [&] {
        for (DrivenClient* x : all)
            if (!x->command("where PlayerRagdoll(Clone)").at("ok").asBool()) return false;
        return true;
    })) << "not every client shows Bravo's corpse";

    // Kill feed and score agree on all three.
    EXPECT_TRUE(stepAllUntil(20, [&] {
        for (DrivenClient* x : all) {
            const std::string feed = x->must("tree UI/HUD/Kills").dump();
            if (feed.find("\"Alpha\"") == std::string::npos || feed.find("\"Bravo\"") == std::string::npos)
                return false;
            if (intField(*x, "Alpha", "frags") < 1) return false;
        }
        return true;
    })) << "the kill feed or the score disagree";
    for (DrivenClient* x : all) {
        EXPECT_EQ(intField(*x, "Alpha", "frags"), 1) << x->name();
        EXPECT_EQ(intField(*x, "Bravo", "deadTimes"), deathsBefore + 1) << x->name();
    }
    // In team shooting the kill counts for Alpha's side on every scoreboard.
    if (mode == 0 || mode == 4) {
        EXPECT_TRUE(stepAllUntil(20, [&] {
            for (DrivenClient* x : all) {
                const Json score =
                    x->must("get BattleController BattleControllerScript.teamScore").at("value");
                if (score.at(0).asNumber() != 1 || score.at(1).asNumber() != 0) return false;
            }
            return true;
        })) << "the team scores disagree";
    }
    // The kill scores for Alpha.
    EXPECT_GT(intField(a, "Alpha", "score"), 0);

    // Once the delay has passed, a click brings Bravo back with full health, and everybody sees it.
    EXPECT_TRUE(stepAllUntil(
        60,
        [&] {
            press(b, "mouse0", true);
            b.must("step 0.05");
            press(b, "mouse0", false);
            for (DrivenClient* x : all)
                if (intField(*x, "Bravo", "health") < 100) return false;
            return true;
        },
        0.05))
        << "Bravo did not respawn on every client";
}

void OnlineMatch::toTheNextRound() {
    // A client that has loaded the next round before the master client asks it for the clock,
    // and the master, not yet playing, logs that it has none to give.
    expectError("^bad time$");
    const auto before = storedAccount("Alpha");
    ASSERT_TRUE(before) << "the server keeps no account for Alpha";

    // The clock runs out and the end screen shows on all three.
    std::string states;
    ASSERT_TRUE(stepAllUntil(roundSeconds + 180.0,
                             [&] {
                                 states.clear();
                                 bool ended = true;
                                 for (DrivenClient* x : all) {
                                     states += x->name() + " " + process(*x) + " ";
                                     if (!x->command("tree UI/EndRoundPVP").at("ok").asBool()) ended = false;
                                 }
                                 return ended;
                             }))
        << "the round did not end on every client: " << states;
    for (DrivenClient* x : all) EXPECT_EQ(process(*x), "end") << x->name();

    // The server pays Alpha the kill's experience and money.
    std::optional<server::Account> after;
    EXPECT_TRUE(stepAllUntil(30,
                             [&] {
                                 after = storedAccount("Alpha");
                                 return after && after->exp > before->exp && after->money > before->money;
                             }))
        << "the server's account did not grow: exp " << before->exp << " -> " << (after ? after->exp : -1)
        << ", money " << before->money << " -> " << (after ? after->money : -1);

    // The kill counted for Alpha's daily task, whose first part asks for kills, and the end of the
    // round reported it.
    auto dailyKills = [&] {
        const auto now = storedAccount("Alpha");
        if (!now) return std::string();
        for (const auto& [id, task] : now->tasks)
            if (id >= 200) return task.progress;
        return std::string();
    };
    EXPECT_TRUE(stepAllUntil(30, [&] { return dailyKills().rfind("1;", 0) == 0; }))
        << "the daily task's progress on the server: \"" << dailyKills() << "\"";

    // After the countdown all three play the next round, with the score back at nothing.
    EXPECT_TRUE(stepAllUntil(180,
                             [&] {
                                 states.clear();
                                 bool playing = true;
                                 for (DrivenClient* x : all) {
                                     states += x->name() + " " + process(*x) + " ";
                                     if (process(*x) != "game" ||
                                         x->command("tree UI/EndRoundPVP").at("ok").asBool() ||
                                         avatars(*x) != 3 || intField(*x, "Alpha", "frags") != 0)
                                         playing = false;
                                 }
                                 return playing;
                             }))
        << "not every client went on to the next round: " << states;
}

TEST_F(OnlineMatch, ThreeGuestsPressQuickPlayMeetInOneMapAndSeeEachOtherMove) { play(false); }

TEST_F(OnlineMatch, AKillAgreesOnAllThreeInFeedScoreAndRespawn) { play(true); }

// Each mode with a short clock: a kill, the end screen, the server's pay and the next round.
TEST_F(OnlineMatch, TeamShootingRunsToItsEndAndOnToTheNextRound) {
    roundSeconds = 150;
    play(true);
    if (!HasFatalFailure()) toTheNextRound();
}

TEST_F(OnlineMatch, FreeForAllRunsToItsEndAndOnToTheNextRound) {
    mode = 2;
    roundSeconds = 150;
    play(true);
    if (!HasFatalFailure()) toTheNextRound();
}

TEST_F(OnlineMatch, BountyHuntingRunsToItsEndAndOnToTheNextRound) {
    mode = 12;
    roundSeconds = 150;
    play(true);
    if (!HasFatalFailure()) toTheNextRound();
}

// Alpha, whose story is all done, has only the day's task on the home page; its first part asks
// for one kill. He kills Bravo in team shooting and leaves the match; the part is reached, its
// prize is claimed and paid once, and a second claim or a restart pays nothing more.
TEST_F(OnlineMatch, TheDaysTaskIsDoneInPlayAndItsPrizeIsPaidOnce) {
    // Either task of the day asks first for one kill.
    shopServer({{"\"params\": \"a5;b2:3;d0:1\"", "\"params\": \"a1;b2:3;d0:1\""}});
    storyDone = 112;
    // A long round: its clock is not what is tried here.
    roundSeconds = 1800;
    play(true);
    if (HasFatalFailure()) return;
    DrivenClient& a = *all.front();
    ASSERT_EQ(a.name(), "alpha");

    // Alpha leaves through the match's menu; the end of his match reports the kill.
    press(a, "escape", true);
    a.must("step 0.05");
    press(a, "escape", false);
    clickOn(a, "UI/GameMenu/Box/Exit", 30);
    clickOn(a, "UI/EXIT_MENU/Box/Yes", 30);
    ASSERT_TRUE(stepAllUntil(120, [&] { return isShown(a, "UI/MainMenu/Head"); })) << "Alpha is not back";
    auto dailyProgress = [&] {
        const auto now = storedAccount("Alpha");
        if (!now) return std::string();
        for (const auto& [id, task] : now->tasks)
            if (id >= 200) return task.progress;
        return std::string();
    };
    EXPECT_TRUE(stepAllUntil(30, [&] { return dailyProgress().rfind("1;", 0) == 0; }))
        << "the day's task's progress on the server: \"" << dailyProgress() << "\"";
    for (DrivenClient* x : std::vector<DrivenClient*>(all.begin() + 1, all.end())) {
        x->command("quit");
        x->process().wait(std::chrono::seconds(30));
        std::erase(all, x);
    }
    // Back from a match the menu may ask for a rating or offer a video first.
    stepAllUntil(3, [] { return false; });
    for (const char* button : {"UI/MainMenu/dialog_rateapp/No", "UI/MainMenu/dialog_video/Close"})
        if (isShown(a, button)) a.command(std::string("click ") + button);

    const std::string row = "UI/MainMenu/dialog_tasks/Row0";
    auto openTask = [&](DrivenClient& c) {
        clickOn(c, "UI/MainMenu/Head/home/Tasks/Grid/TaskRow(Clone)");
        c.must("until UI/MainMenu/dialog_tasks 30");
    };
    openTask(a);
    EXPECT_EQ(textOf(a, row + "/Progress"), "1/1");
    const int prize = std::atoi(textOf(a, row + "/Prize/Value").c_str());
    EXPECT_TRUE(prize == 300 || prize == 400) << "the first part's prize: " << prize;
    const int before = coins(a);
    const auto stored = storedAccount("Alpha");
    ASSERT_TRUE(stored);
    clickOn(a, row + "/Take", 30);
    // The game's frames run faster than the clock, while the server answers in real time.
    EXPECT_TRUE(stepAllUntil(60, [&] { return coins(a) != before; })) << "the claim paid nothing";
    EXPECT_EQ(coins(a), before + prize) << "the claim pays the part's prize";
    EXPECT_FALSE(isShown(a, row + "/Take")) << "claimed";
    EXPECT_TRUE(isShown(a, row + "/Complete"));
    EXPECT_EQ(storedAccount("Alpha")->money, stored->money + prize);

    // A second claim of the same part is answered with nothing.
    a.must("send UI/MainMenu/dialog_tasks onBtn");
    waitAll(3);
    EXPECT_EQ(coins(a), before + prize) << "and only once";
    EXPECT_EQ(storedAccount("Alpha")->money, stored->money + prize);
    a.must("quit");
    EXPECT_EQ(a.process().wait(std::chrono::seconds(30)), 0);
    std::erase(all, &a);

    // After a restart the part is still claimed, and nothing more was paid.
    DrivenClient& again = guest("alpha", "Alpha");
    EXPECT_EQ(coins(again), before + prize);
    openTask(again);
    EXPECT_EQ(textOf(again, row + "/Progress"), "1/1");
    EXPECT_FALSE(isShown(again, row + "/Take"));
    EXPECT_TRUE(isShown(again, row + "/Complete"));
    EXPECT_EQ(storedAccount("Alpha")->money, stored->money + prize);
}

// Alpha owns a trap, an auto-turret and an ally bot in the quick slots 3, 4 and 2. In team shooting
// each, set down, hurts Bravo of the other side with its own blow: the trap's blast, the turret's
// shots of 10 and the bot's strikes of 20. None of them hurts Alpha.
TEST_F(OnlineMatch, TheTrapTheAutoTurretAndTheAllyBotFightForTheirOwner) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    firstVisit("alpha", "Alpha");
    // Items 11 (ally bot), 12 (trap) and 3 (auto-turret) as if bought, in quick slots 1 to 3.
    const bool found = editAccount("Alpha", [](server::Account& account) {
        auto slots = base64::decode(account.quickSlots);
        ASSERT_TRUE(slots && slots->size() >= 8);
        const std::uint8_t kItem = 3;
        for (auto [slot, item] : {std::pair{1, 11}, std::pair{2, 12}, std::pair{3, 3}}) {
            account.items[static_cast<std::size_t>(item)] = 1;
            (*slots)[static_cast<std::size_t>(slot * 2)] = kItem;
            (*slots)[static_cast<std::size_t>(slot * 2 + 1)] = static_cast<std::uint8_t>(item);
        }
        account.quickSlots = base64::encode(*slots);
    });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(found) << "the server keeps no account for Alpha";
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    for (DrivenClient* x : all) playOnlyOn(*x, "Quarry");
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all)
            if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
        return true;
    })) << "the two avatars are not on both clients";
    waitAll(3);  // past the spawn protection

    // Bravo stands its ground; every drop of its health is noted, as Bravo's own client has it.
    constexpr int kTough = 100000;
    b.must("set " + *avatarOf(b, "Bravo") + " PlayerScript.health " + std::to_string(kTough));
    waitAll(0.5);
    int health = intField(b, "Bravo", "health");
    std::vector<int> hits;
    auto noteHits = [&] {
        const int now = intField(b, "Bravo", "health");
        if (now < health && now > -1000) hits.push_back(health - now);
        if (now > -1000) health = now;
    };
    auto hitBy = [&](double seconds, const std::function<bool(int)>& blow) {
        return stepAllUntil(seconds, [&] {
            const std::size_t before = hits.size();
            noteHits();
            for (std::size_t i = before; i < hits.size(); ++i)
                if (blow(hits[i])) return true;
            return false;
        });
    };
    auto shown = [&] {
        std::string t;
        for (int h : hits) t += std::to_string(h) + " ";
        return t;
    };
    auto use = [&](int slot) {
        press(a, std::to_string(slot + 1), true);
        a.must("step 0.05");
        press(a, std::to_string(slot + 1), false);
    };
    auto onBoth = [&](const std::string& path) {
        return stepAllUntil(60, [&] { return where(a, path) && where(b, path); });
    };
    // Nothing is set down near one's own side's spawn points: Alpha stands on open ground, looks
    // along +x and sets the item down in front.
    // One item's use holds every item back for two seconds of the game.
    auto setDown = [&](int slot, Point at) {
        if (!placeAt(a, "Alpha", at)) return false;
        face(a, "Alpha", {at.x + 5, at.y, at.z}, 0);
        waitAll(2.5);
        use(slot);
        return true;
    };
    const int alphaHealth = intField(a, "Alpha", "health");

    // The trap, set down in front of Alpha, arms after five seconds; Alpha goes far off and Bravo
    // steps onto it.
    ASSERT_TRUE(setDown(2, kYardSpot));
    ASSERT_TRUE(onBoth("Trap(Clone)")) << "the trap is not on both clients";
    const Point trap = *where(a, "Trap(Clone)");
    ASSERT_TRUE(placeAt(a, "Alpha", kWestYardSpot));
    waitAll(6);
    noteHits();
    teleport(b, "Bravo", trap);
    EXPECT_TRUE(hitBy(20, [](int h) { return h > 20; })) << "the trap's blast never hurt Bravo: " << shown();
    EXPECT_TRUE(stepAllUntil(20, [&] { return !where(a, "Trap(Clone)") && !where(b, "Trap(Clone)"); }))
        << "the sprung trap stays";

    // Bravo stands five metres on, and Alpha sets the turret down between them; it fires at Bravo.
    ASSERT_TRUE(placeAt(b, "Bravo", {kYardSpot.x + 5, kYardSpot.y, kYardSpot.z}));
    noteHits();
    ASSERT_TRUE(setDown(3, kYardSpot));
    ASSERT_TRUE(onBoth("AutoTurret(Clone)")) << "the turret is not on both clients";
    EXPECT_TRUE(hitBy(40, [](int h) { return h == 10; })) << "the turret never hit Bravo: " << shown();

    // The ally bot, set down next in the east yard, out of the turret's reach, looks along +z;
    // Bravo comes into its sight, and the bot takes Bravo for its target and strikes.
    ASSERT_TRUE(setDown(1, kEastYardSpot));
    ASSERT_TRUE(onBoth("AllyBot(Clone)")) << "the bot is not on both clients";
    const Point born = *where(a, "AllyBot(Clone)");
    ASSERT_TRUE(placeAt(b, "Bravo", {born.x, kWestYardSpot.y, born.z + 4}))
        << "Bravo is not in the bot's sight";
    noteHits();
    // A strike of 20 while the bot hunts; the turret's shots are 10, or 20 on the head, so the bot
    // must be hunting and at Bravo's side as well.
    constexpr int kHunting = 1;
    auto hunting = [&] {
        const Json state = a.command("get AllyBot(Clone) BotScript.monsterBhv");
        return state.at("ok").asBool() && state.at("value").asInt() == kHunting;
    };
    EXPECT_TRUE(hitBy(60,
                      [&](int h) {
                          const auto bot = where(a, "AllyBot(Clone)");
                          const auto victim = whereIs(a, "Bravo");
                          return h == 20 && hunting() && bot && victim && distance(*bot, *victim) < 2.5;
                      }))
        << "the bot never struck Bravo: " << shown();
    const auto copy = where(b, "AllyBot(Clone)");
    const auto bot = where(a, "AllyBot(Clone)");
    ASSERT_TRUE(copy && bot);
    EXPECT_LT(distance(*copy, *bot), 1.5) << "Bravo sees the bot elsewhere";

    EXPECT_EQ(intField(a, "Alpha", "health"), alphaHealth) << "Alpha's own fighters hurt Alpha";
}

}  // namespace
}  // namespace vexa::testing
