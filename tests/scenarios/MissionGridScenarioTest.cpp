#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Scenario.h"
#include "server/accounts/Account.h"

namespace vexa::testing {
namespace {

using Clock = std::chrono::steady_clock;

const std::string kGrid = "UI/MainMenu/missions_menu/Grid";
const std::string kStart = "UI/MainMenu/dialog_mission_play";

/// Words joined into one command or path; appending keeps GCC's bounds check quiet.
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

/// Missions started from the grid of all missions: a win is paid once, opens the next mission and
/// survives a restart, and the bonus its monsters give counts for a story task that is claimed
/// once; a mission against the clock is lost.
class MissionGridPlay : public Scenario {
protected:
    DrivenClient& signIn(const std::string& profile, bool fresh, const std::string& name = "Mira") {
        const std::filesystem::path prefs = folder() / "clients" / profile;
        if (fresh) {
            rememberGuestSignIn(prefs);
        }
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        if (fresh) {
            c.must("clickable UI/MainMenu/dialog_name/Field 60");
            c.must("click UI/MainMenu/dialog_name/Field");
            c.must("step 0.1");
            c.must(cat({"type ", name}));
            c.must("step 0.1");
            c.must("click UI/MainMenu/dialog_name/Apply");
            for (int i = 0; i < 600 && c.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); ++i)
                c.must("step 0.1");
        }
        takeDailyBonus(c);
        return c;
    }
    /// Each player (profile, name) signs in once and quits, so that the server keeps his account;
    /// the store then counts the first `won` missions as won for each of them.
    void firstVisitWithMissionsWon(const std::vector<std::pair<std::string, std::string>>& players, int won) {
        for (const auto& [profile, name] : players) {
            DrivenClient& first = signIn(profile, true, name);
            first.must("quit");
            EXPECT_EQ(first.process().wait(std::chrono::seconds(30)), 0);
        }
        for (const auto& [profile, name] : players)
            ASSERT_TRUE(editAccount(name,
                                    [&](server::Account& account) {
                                        for (int id = 1; id <= won; ++id) account.missions[id] = 1;
                                    }))
                << "the server keeps no account for " << name;
    }
    static std::int64_t number(const Json& answer) { return answer.at("value").asInt(); }
    /// The player's own avatar on this client, among the copies of the others' avatars.
    std::string self(DrivenClient& c) {
        const auto found = own_.find(&c);
        return found == own_.end() ? std::string("Player(Clone)") : found->second;
    }
    /// Finds the own avatar as the one that the mouse turns.
    void findSelf(DrivenClient& c) {
        own_.erase(&c);
        auto heading = [&](const std::string& path) {
            const Json answer = c.command(cat({"get ", path, " PlayerScript.rotationX"}));
            return answer.at("ok").asBool() ? answer.at("value").asNumber() : 0.0;
        };
        std::vector<double> before;
        for (int i = 0; i < 4; ++i) before.push_back(heading(cat({"Player(Clone)#", std::to_string(i)})));
        c.must("mouse 60 0");
        c.must("step 0.1");
        for (int i = 0; i < 4; ++i) {
            const std::string path = cat({"Player(Clone)#", std::to_string(i)});
            if (heading(path) != before[static_cast<std::size_t>(i)]) own_[&c] = path;
        }
    }
    std::map<DrivenClient*, std::string> own_;
    /// The nearest of the living monsters of that name, from the player: its path and place.
    std::optional<std::pair<std::string, Point>> nearestLiving(DrivenClient& c, const std::string& name) {
        const auto me = where(c, self(c));
        if (!me) return std::nullopt;
        std::optional<std::pair<std::string, Point>> best;
        double bestDistance = 0;
        for (int i = 0; i < 12; ++i) {
            const std::string copy = cat({name, "#", std::to_string(i)});
            const auto at = where(c, copy);
            if (!at) break;
            const Json health = c.command(cat({"get ", copy, " MonsterScript.health"}));
            if (!health.at("ok").asBool() || health.at("value").asNumber() <= 0) continue;
            const double d = distance(*at, *me);
            if (!best || d < bestDistance) {
                best = {copy, *at};
                bestDistance = d;
            }
        }
        return best;
    }
    double heading(DrivenClient& c) {
        return c.must(cat({"get ", self(c), " PlayerScript.rotationX"})).at("value").asNumber();
    }
    static double wrap(double d) {
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        return d;
    }
    /// Turns the player with the mouse toward `target` and fires a short burst at its chest.
    void shootAt(DrivenClient& c, const Point& target) {
        constexpr double kDegrees = 180 / 3.14159265358979;
        const auto me = where(c, self(c));
        if (!me) return;
        const double yaw = std::atan2(target.x - me->x, target.z - me->z) * kDegrees;
        const double pitch =
            std::atan2((target.y + 1.1) - (me->y + 1.6), std::hypot(target.x - me->x, target.z - me->z)) *
            kDegrees;
        for (int i = 0; i < 12; ++i) {
            const double off = wrap(yaw - heading(c));
            if (std::abs(off) < 1.5) break;
            const long pixels = perPixel_ == 0 ? (off > 0 ? 10 : -10) : std::lround(off / perPixel_);
            if (pixels == 0) break;
            const double before = heading(c);
            c.must(cat({"mouse ", std::to_string(pixels), " 0"}));
            c.must("step 0.05");
            const double turned = wrap(heading(c) - before);
            if (std::abs(turned) > 0.01) perPixel_ = turned / static_cast<double>(pixels);
        }
        c.must(cat({"set ", self(c), " PlayerScript.rotationY ", std::to_string(pitch)}));
        c.must("step 0.05");
        c.must("key mouse0 down");
        c.must("step 0.3");
        c.must("key mouse0 up");
        c.must("step 0.1");
    }
    /// Puts the player two and a half metres short of `target`, on the side he comes from.
    void closeIn(DrivenClient& c, const Point& target) {
        const auto me = where(c, self(c));
        if (!me) return;
        const double dx = me->x - target.x, dz = me->z - target.z;
        const double length = std::hypot(dx, dz);
        if (length < 3) return;
        const double x = target.x + dx / length * 2.5, z = target.z + dz / length * 2.5;
        c.must(cat({"send ", self(c), " Teleport {\"x\":", std::to_string(x),
                    ",\"y\":", std::to_string(target.y + 0.2), ",\"z\":", std::to_string(z), "}"}));
        c.must("step 0.2");
    }
    double perPixel_ = 0;
    /// The money the top bar shows.
    static std::int64_t money(DrivenClient& c) {
        const Json answer = c.must("tree UI/MainMenu/Head/Bar/Money/Value");
        return std::stoll(answer.at("tree").at(0).at("text").asString());
    }
    static std::string tree(DrivenClient& c, const std::string& path) {
        return c.must(cat({"tree ", path})).dump();
    }
    /// Whether an object is shown; false when there is none.
    static bool shown(DrivenClient& c, const std::string& path) {
        return c.command(cat({"tree ", path})).at("ok").asBool();
    }
    /// Opens the home page's first task row, the first story task, and claims it once its target is
    /// reached: the claim pays the task's money once. `progress` is what its dialog must show.
    void claimFirstStoryTask(DrivenClient& c, const std::string& progress) {
        c.must("clickable UI/MainMenu/Head/home/Tasks/Grid/TaskRow(Clone) 60");
        c.must("click UI/MainMenu/Head/home/Tasks/Grid/TaskRow(Clone)");
        c.must("clickable UI/MainMenu/dialog_storytasks/Done 60");
        const std::string dialog = tree(c, "UI/MainMenu/dialog_storytasks");
        EXPECT_NE(dialog.find(progress), std::string::npos) << dialog.substr(0, 2000);
        const std::int64_t before = money(c);
        c.must("click UI/MainMenu/dialog_storytasks/Done");
        // The game's frames run faster than the clock, while the server answers in real time.
        for (const auto until = Clock::now() + std::chrono::seconds(90);
             Clock::now() < until && money(c) == before;)
            c.must("step 0.1");
        EXPECT_EQ(money(c), before + 500) << "the claim pays the task's money";
        c.command("click UI/MainMenu/dialog_storytasks/Done");
        c.must("step 3");
        EXPECT_EQ(money(c), before + 500) << "and only once";
        c.command("click UI/MainMenu/dialog_storytasks/Close");  // unless it closed after its gift
        // The gift's own dialog shows what the task gave; it is closed as a player would.
        for (int i = 0; i < 20 && !shown(c, "UI/MainMenu/dialog_casegift"); ++i) c.must("step 0.1");
        if (shown(c, "UI/MainMenu/dialog_casegift")) c.must("click UI/MainMenu/dialog_casegift/Ok");
        c.must("step 0.5");
    }
    void openGrid(DrivenClient& c) {
        c.must("clickable UI/MainMenu/Head/Bar/Tools/OnlineBtn 60");
        c.must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        c.must("clickable UI/MainMenu/online_menu/Missions/All 60");
        c.must("click UI/MainMenu/online_menu/Missions/All");
        c.must(cat({"until ", kGrid, "/Slot9 60"}));
    }
    /// Opens the start dialog of slot `i` and presses play.
    void play(DrivenClient& c, int i, const std::string& title) {
        const std::string slot = cat({kGrid, "/Slot", std::to_string(i)});
        c.must(cat({"clickable ", slot, " 60"}));
        c.must(cat({"click ", slot}));
        c.must(cat({"clickable ", kStart, "/Play 60"}));
        EXPECT_NE(tree(c, kStart).find(title), std::string::npos) << "the start dialog shows " << title;
        c.must(cat({"click ", kStart, "/Play"}));
        c.must("scene HUDMob 120");
        c.must("until BattleController 120");
        c.must("until Player(Clone) 120");
        for (int i = 0;
             i < 1200 && number(c.must("get BattleController BattleControllerScript._gameProcess")) != 1; ++i)
            c.must("step 0.1");
        ASSERT_EQ(number(c.must("get BattleController BattleControllerScript._gameProcess")), 1) << "playing";
        findSelf(c);
        ASSERT_TRUE(own_.count(&c)) << "no avatar that the mouse turns";
        // The player stays alive however long the hunt takes: a health pick-up fills up to the
        // maximum, and a respawn starts the counters of the match bonuses again.
        c.must(cat({"set ", self(c), " PlayerScript.maxHealth 1000000000"}));
        c.must(cat({"set ", self(c), " PlayerScript.health 1000000000"}));
    }
    /// Clicks through the end screens until the main menu; true when the mission result showed.
    bool leave(DrivenClient& c, std::string* resultMoney) {
        bool result = false;
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while (Clock::now() < deadline) {
            if (shown(c, "UI/MainMenu")) {
                // Back from a match the menu may ask for a rating or offer a video first.
                for (int i = 0; i < 6; ++i) {
                    c.must("step 0.5");
                    for (const char* button :
                         {"UI/MainMenu/dialog_rateapp/No", "UI/MainMenu/dialog_video/Close"})
                        if (shown(c, button)) c.command(cat({"click ", button}));
                }
                return result;
            }
            if (shown(c, "UI/mission_end")) {
                result = true;
                if (resultMoney) *resultMoney = tree(c, "UI/mission_end/Box/Money/Value");
                c.command("click UI/mission_end/Box/Exit");
            }
            for (const char* button : {"UI/popup_revive/Box/Close", "UI/EndRoundPVP/Box/Continue",
                                       "UI/konec_raunda_NEW/Box/Continue", "UI/dialog_levelup/Box/Continue"})
                if (shown(c, button)) c.command(cat({"click ", button}));
            c.command("step 0.5");
        }
        ADD_FAILURE() << "never back in the main menu";
        return result;
    }
};

TEST_F(MissionGridPlay, TheSecondMissionIsWonOncePaidOnceEarnsAStoryTaskAndStaysWonAfterARestart) {
    server();
    std::int64_t afterWin = 0;
    {
        DrivenClient& c = signIn("mira", true);
        const std::int64_t before = money(c);
        openGrid(c);
        EXPECT_TRUE(shown(c, cat({kGrid, "/Slot2/Lock"}))) << "the third mission waits for the second";
        play(c, 1, "Monster hunt");
        EXPECT_EQ(number(c.must("get BattleController MissionKillNMonsters.frags")), 6);
        // The player shoots every monster that comes out with the starting gun, until the hunt is
        // won.
        const auto deadline = Clock::now() + std::chrono::seconds(170);
        int misses = 0;
        while (Clock::now() < deadline &&
               number(c.must("get BattleController BattleControllerScript._gameProcess")) == 1) {
            if (auto zombie = nearestLiving(c, "Zombie(Clone)")) {
                // One hit is enough, so that the starting gun's ammunition lasts the hunt.
                c.must(cat({"set ", zombie->first, " MonsterScript.health 1"}));
                shootAt(c, zombie->second);
                // A monster that a wall keeps from the shots is met face to face.
                const Json health = c.command(cat({"get ", zombie->first, " MonsterScript.health"}));
                if (health.at("ok").asBool() && health.at("value").asNumber() > 0 && ++misses % 2 == 0)
                    closeIn(c, zombie->second);
            } else {
                c.must("step 0.25");
            }
        }
        EXPECT_EQ(number(c.must("get BattleController MissionKillNMonsters.monsterKilled")), 6);
        EXPECT_EQ(number(c.must("get Player(Clone) PlayerScript.deadTimes")), 0) << "all in one life";
        EXPECT_EQ(number(c.must("get BattleController BattleControllerScript._gameProcess")), 3) << "won";
        std::string shownMoney;
        EXPECT_TRUE(leave(c, &shownMoney)) << "a first win ends in the mission result";
        EXPECT_NE(shownMoney.find("\"1500\""), std::string::npos)
            << "the full money of a first win: " << shownMoney;
        EXPECT_GE(money(c), before + 1500) << "the mission's money is paid";
        // Six monsters in one mission earned the bonus that the first story task asks for; the
        // match's end reported it, and the task is claimed.
        claimFirstStoryTask(c, "1/1");
        afterWin = money(c);
        openGrid(c);
        EXPECT_TRUE(shown(c, cat({kGrid, "/Slot1/Won"})));
        EXPECT_FALSE(shown(c, cat({kGrid, "/Slot2/Lock"}))) << "the win opens the next mission";
        c.must("quit");
        EXPECT_EQ(c.process().wait(std::chrono::seconds(30)), 0);
    }
    DrivenClient& again = signIn("mira", false);
    EXPECT_EQ(money(again), afterWin) << "the win was paid once";
    openGrid(again);
    EXPECT_TRUE(shown(again, cat({kGrid, "/Slot1/Won"}))) << "still won after a restart";
    EXPECT_FALSE(shown(again, cat({kGrid, "/Slot2/Lock"})));
}

TEST_F(MissionGridPlay, TheClockRunsOutOnTheRaceAndItStaysUnwon) {
    server();
    DrivenClient& c = signIn("nils", true);
    openGrid(c);
    play(c, 4, "Race to the exit");
    // The race allows 30 monster respawns, which the master client spends as the monsters come back;
    // how many are gone already depends on how long the machine took to get here.
    const double respawns = number(c.must("get BattleController MissionExitInTime.frags"));
    EXPECT_LE(respawns, 30);
    EXPECT_GT(respawns, 15);
    c.must("set BattleController MissionExitInTime.endTime 0");
    c.must("step 1");
    EXPECT_EQ(number(c.must("get BattleController BattleControllerScript._gameProcess")), 3) << "over";
    EXPECT_FALSE(leave(c, nullptr)) << "a lost mission has no result dialog";

    openGrid(c);
    EXPECT_FALSE(shown(c, cat({kGrid, "/Slot4/Won"}))) << "the race was lost";
}

// Holding the line is lost by a player who is dead when its clock runs out: he falls out of the
// world, presses nothing, and the round ends in the revive offer. Declined, the match reports the
// death and the loss; nothing is paid, the mission stays unwon and the next one stays locked, also
// after a restart.
TEST_F(MissionGridPlay, APlayerDeadWhenTheClockRunsOutLosesTheHoldUnpaidAndTheNextStaysLocked) {
    server();
    ASSERT_NO_FATAL_FAILURE(firstVisitWithMissionsWon({{"una", "Mira"}}, 2));
    auto stored = [&] {
        const auto account = storedAccount("Mira");
        if (!account) ADD_FAILURE() << "the server keeps no account for the player";
        return account.value_or(server::Account{});
    };
    const server::Account before = stored();
    {
        DrivenClient& c = signIn("una", false);
        const std::int64_t shownBefore = money(c);
        openGrid(c);
        EXPECT_FALSE(shown(c, cat({kGrid, "/Slot2/Lock"}))) << "the hold is open";
        EXPECT_TRUE(shown(c, cat({kGrid, "/Slot3/Lock"}))) << "the speed run waits for the hold";
        play(c, 2, "Hold the line");
        if (HasFatalFailure()) return;
        // An ordinary body again, which the fall kills.
        c.must(cat({"set ", self(c), " PlayerScript.maxHealth 100"}));
        c.must(cat({"set ", self(c), " PlayerScript.health 100"}));
        c.must("step 0.2");
        const auto spot = where(c, self(c));
        ASSERT_TRUE(spot);
        c.must(cat({"send ", self(c), " Teleport {\"x\":", std::to_string(spot->x),
                    ",\"y\":-150,\"z\":", std::to_string(spot->z), "}"}));
        for (int i = 0; i < 100 && number(c.must(cat({"get ", self(c), " PlayerScript.deadTimes"}))) == 0;
             ++i)
            c.must("step 0.1");
        ASSERT_EQ(number(c.must(cat({"get ", self(c), " PlayerScript.deadTimes"}))), 1) << "the fall kills";
        // He lies dead, pressing nothing, until the hold's own clock runs out.
        bool revive = false;
        for (const auto until = Clock::now() + std::chrono::seconds(240);
             Clock::now() < until &&
             number(c.must("get BattleController BattleControllerScript._gameProcess")) == 1;) {
            c.must("step 1");
        }
        EXPECT_EQ(number(c.must("get BattleController BattleControllerScript._gameProcess")), 3) << "over";
        EXPECT_EQ(number(c.must("get BattleController BattleControllerScript._lastEndGameType")), 3)
            << "lost";
        for (int i = 0; i < 20 && !revive; ++i) {
            revive = shown(c, "UI/popup_revive");
            if (!revive) c.must("step 0.25");
        }
        EXPECT_TRUE(revive) << "a loss offers a revive";
        EXPECT_FALSE(leave(c, nullptr)) << "a lost mission has no result dialog";
        // The round's report reached the server: the death counts.
        for (const auto until = Clock::now() + std::chrono::seconds(60);
             Clock::now() < until && stored().deaths == before.deaths;)
            c.must("step 0.5");
        const server::Account after = stored();
        EXPECT_EQ(after.deaths, before.deaths + 1) << "the loss was reported";
        EXPECT_EQ(after.money, before.money) << "a lost mission pays nothing";
        EXPECT_EQ(after.missions.count(3) ? after.missions.at(3) : 0, 0) << "and is not won";
        EXPECT_EQ(money(c), shownBefore);
        openGrid(c);
        EXPECT_FALSE(shown(c, cat({kGrid, "/Slot2/Won"}))) << "the hold was lost";
        EXPECT_TRUE(shown(c, cat({kGrid, "/Slot3/Lock"}))) << "the loss opens nothing";
        c.must("quit");
        EXPECT_EQ(c.process().wait(std::chrono::seconds(30)), 0);
    }
    DrivenClient& again = signIn("una", false);
    openGrid(again);
    EXPECT_FALSE(shown(again, cat({kGrid, "/Slot2/Won"}))) << "still unwon after a restart";
    EXPECT_TRUE(shown(again, cat({kGrid, "/Slot3/Lock"})));
}

// A player who has won the first four missions plays the kinds that end by their own rule: holding
// out to the end of the clock wins, the clock running out on the timed hunt loses, and reaching
// the exit wins the way out and the race. A loss offers a revive; a win does not.
TEST_F(MissionGridPlay, EachKindEndsByItsOwnRule) {
    server();
    ASSERT_NO_FATAL_FAILURE(firstVisitWithMissionsWon({{"ola", "Mira"}}, 4));
    struct Case {
        int slot;
        const char* title;
        const char* end;  ///< the command that ends it
        bool won;
    };
    DrivenClient& c = signIn("ola", false);
    for (const Case& k :
         {Case{2, "Hold the line", "set BattleController MissionHoldNSecond.endTime 0", true},
          Case{3, "Speed run", "set BattleController MissionKillMonstersInTime.endTime 0", false},
          Case{4, "Race to the exit", "send BattleController TriggerExitReached", true},
          Case{0, "The way out", "send BattleController TriggerExitReached", true}}) {
        SCOPED_TRACE(k.title);
        openGrid(c);
        play(c, k.slot, k.title);
        if (HasFatalFailure()) return;
        c.must(k.end);
        bool revive = false;
        for (int i = 0;
             i < 40 && number(c.must("get BattleController BattleControllerScript._gameProcess")) != 3; ++i) {
            c.must("step 0.25");
            revive = revive || shown(c, "UI/popup_revive");
        }
        for (int i = 0; i < 8 && !revive; ++i) {
            c.must("step 0.25");
            revive = shown(c, "UI/popup_revive");
        }
        EXPECT_EQ(number(c.must("get BattleController BattleControllerScript._gameProcess")), 3) << "over";
        EXPECT_EQ(revive, !k.won) << (k.won ? "a win offers no revive" : "a loss offers a revive");
        leave(c, nullptr);
    }
}

// The speed run is the mission of the shared rooms: a second player who starts it joins the room of
// the first, and the two hunt its monsters together. Every kill counts on both clients, an assist
// once more on the assisting one, so one may win first; he then waits at his result card, his game
// still running and still the room's master, while the other hunts on. The mission is won, and paid
// in full, on both.
TEST_F(MissionGridPlay, TwoPlayersHuntTheSpeedRunTogetherAndBothWinIt) {
    server();
    const std::vector<std::pair<std::string, std::string>> players{{"pia", "Pia"}, {"tom", "Tom"}};
    // Both have won the first three missions, which opens the speed run.
    ASSERT_NO_FATAL_FAILURE(firstVisitWithMissionsWon(players, 3));
    DrivenClient& pia = signIn("pia", false, "Pia");
    DrivenClient& tom = signIn("tom", false, "Tom");
    const std::vector<DrivenClient*> both{&pia, &tom};
    openGrid(pia);
    play(pia, 3, "Speed run");
    if (HasFatalFailure()) return;
    openGrid(tom);
    play(tom, 3, "Speed run");
    if (HasFatalFailure()) return;
    // Tom is in Pia's room: each client holds both avatars.
    for (int i = 0; i < 600 && !(where(pia, "Player(Clone)#1") && where(tom, "Player(Clone)#1")); ++i)
        for (DrivenClient* c : both) c->must("step 0.1");
    for (DrivenClient* c : both) {
        ASSERT_TRUE(where(*c, "Player(Clone)#1")) << c->name() << " does not see the other player";
        findSelf(*c);
        ASSERT_TRUE(own_.count(c)) << c->name() << " has no avatar that the mouse turns";
    }
    // Four kills are enough to show it; the clock of the hunt is not what is tried here.
    constexpr int kKills = 4;
    for (DrivenClient* c : both) {
        c->must(cat({"set BattleController MissionKillMonstersInTime.frags ", std::to_string(kKills)}));
        c->must("set BattleController MissionKillMonstersInTime.endTime 1000000");
    }
    auto killed = [](DrivenClient& c) {
        return number(c.must("get BattleController MissionKillMonstersInTime.monsterKilled"));
    };
    auto playing = [](DrivenClient& c) {
        return number(c.must("get BattleController BattleControllerScript._gameProcess")) == 1;
    };
    // Both shoot the monsters that their own clients show; the first, the room's master, owns
    // them and keeps their health, made so low that one hit kills.
    std::map<DrivenClient*, int> misses;
    const auto deadline = Clock::now() + std::chrono::seconds(240);
    // The level's points bring back monsters of any kind, each made by one of the two clients.
    const std::vector<std::string> kinds{"Zombie", "Hound", "Gunner", "Bomber", "Demon", "Brute"};
    auto nearest = [&](DrivenClient& c) {
        std::optional<std::pair<std::string, Point>> best;
        const auto me = where(c, self(c));
        auto away = [&](const Point& p) { return me ? distance(p, *me) : 0; };
        for (const std::string& k : kinds)
            if (auto m = nearestLiving(c, cat({k, "(Clone)"}));
                m && (!best || away(m->second) < away(best->second)))
                best = m;
        return best;
    };
    while (Clock::now() < deadline && (playing(pia) || playing(tom))) {
        // Each round stays at least a quarter of a second long on the clock: the room service
        // counts a client's messages against the clock, and frames run far faster here.
        const auto roundEnd = Clock::now() + std::chrono::milliseconds(250);
        for (DrivenClient* c : both)
            for (const std::string& k : kinds)
                for (int i = 0; i < 12; ++i) {
                    const std::string monster = cat({k, "(Clone)#", std::to_string(i)});
                    if (!where(*c, monster)) break;
                    const Json health = c->command(cat({"get ", monster, " MonsterScript.health"}));
                    if (health.at("ok").asBool() && health.at("value").asNumber() > 1)
                        c->command(cat({"set ", monster, " MonsterScript.health 1"}));
                }
        for (DrivenClient* c : both) {
            if (auto monster = playing(*c) ? nearest(*c) : std::nullopt) {
                shootAt(*c, monster->second);
                if (++misses[c] % 3 == 0) closeIn(*c, monster->second);
            } else {
                c->must("step 0.25");
            }
        }
        std::this_thread::sleep_until(roundEnd);
    }
    for (DrivenClient* c : both) {
        SCOPED_TRACE(c->name());
        EXPECT_GE(killed(*c), kKills) << "every kill counts on both clients";
        EXPECT_EQ(number(c->must("get BattleController BattleControllerScript._gameProcess")), 3) << "won";
    }
    for (DrivenClient* c : both) {
        SCOPED_TRACE(c->name());
        std::string shownMoney;
        EXPECT_TRUE(leave(*c, &shownMoney)) << "a first win ends in the mission result";
        EXPECT_NE(shownMoney.find("\"2500\""), std::string::npos) << shownMoney;
    }
}

}  // namespace
}  // namespace vexa::testing
