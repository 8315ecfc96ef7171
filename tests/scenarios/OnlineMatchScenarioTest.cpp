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
#include "server/accounts/AccountStore.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kPi = 3.14159265358979;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

double distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
std::string show(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// Three guests in one quick-play match on the real server.
class OnlineMatch : public Scenario {
protected:
    std::vector<DrivenClient*> all;

    /// A guest who has chosen a name and is on the home page.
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
        EXPECT_TRUE(
            stepUntil({&c}, 30, [&] { return !c.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); }))
            << name << ": the name was not taken";
        takeDailyBonus(c);
        all.push_back(&c);
        return c;
    }

    /// Steps every client a little at a time until the condition holds, for at most `seconds` of
    /// real time: what the others send arrives in its own time, not in frames. The games are kept
    /// to the pace of the clock, as a player's game is: the match clock, the room clock and the
    /// victim's record of where it stood all count real seconds.
    /// `stepped` is the game time that one round of `done` adds to the step before it.
    bool stepUntil(const std::vector<DrivenClient*>& clients, double seconds,
                   const std::function<bool()>& done, double stepped = 0) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < deadline) {
            const auto next =
                Clock::now() + std::chrono::milliseconds(static_cast<int>((0.05 + stepped) * 1000));
            for (DrivenClient* c : clients) c->must("step 0.05");
            if (done()) return true;
            std::this_thread::sleep_until(next);
        }
        return false;
    }
    bool stepAllUntil(double seconds, const std::function<bool()>& done, double stepped = 0) {
        return stepUntil(all, seconds, done, stepped);
    }

    /// The path of the avatar of the named player as this client sees it, if it has one.
    static std::optional<std::string> avatarOf(DrivenClient& c, const std::string& name) {
        for (int i = 0; i < 8; ++i) {
            const std::string path = "Player(Clone)#" + std::to_string(i);
            Json answer = c.command("get " + path + " PlayerScript.playerName");
            if (!answer.at("ok").asBool()) return std::nullopt;
            if (answer.at("value").asString() == name) return path;
        }
        return std::nullopt;
    }
    static int avatars(DrivenClient& c) {
        int n = 0;
        while (c.command("get Player(Clone)#" + std::to_string(n) + " PlayerScript.playerName")
                   .at("ok")
                   .asBool())
            ++n;
        return n;
    }
    static std::optional<Vec3> where(DrivenClient& c, const std::string& path) {
        Json answer = c.command("where " + path);
        if (!answer.at("ok").asBool()) return std::nullopt;
        const Json& p = answer.at("position");
        return Vec3{p.at(0).asNumber(), p.at(1).asNumber(), p.at(2).asNumber()};
    }
    static std::optional<Vec3> whereIs(DrivenClient& c, const std::string& name) {
        auto path = avatarOf(c, name);
        return path ? where(c, *path) : std::nullopt;
    }
    static int intField(DrivenClient& c, const std::string& name, const std::string& field) {
        auto path = avatarOf(c, name);
        if (!path) return -1000;
        Json answer = c.command("get " + *path + " PlayerScript." + field);
        return answer.at("ok").asBool() ? static_cast<int>(answer.at("value").asNumber()) : -1000;
    }

    /// Presses quick play and joins the given side once the map shows the team choice.
    void quickPlay(DrivenClient& c, const std::string& name, int team) {
        c.must("click UI/MainMenu/Head/home/Play");
        const std::string join = "UI/start_teams/Team" + std::to_string(team) + "/Join";
        ASSERT_TRUE(stepAllUntil(120, [&] { return c.command("click " + join).at("ok").asBool(); }))
            << name << " never reached the team choice";
        ASSERT_TRUE(stepAllUntil(60, [&] { return avatarOf(c, name).has_value(); }))
            << name << " has no avatar";
    }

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

    /// The account that the server keeps for the named player.
    std::optional<server::Account> account(const std::string& name) {
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        for (const server::Account& a : store.top(100))
            if (a.name == name) return a;
        return std::nullopt;
    }

    /// The three meet in one map and see each other move; with `fight`, Alpha then kills Bravo.
    void play(bool fight);
    /// After `play(true)` with a short round: the round runs to its end screen on all three, the
    /// server pays Alpha for the kill, Alpha's daily task reports it, and all three go on to the
    /// next round.
    void toTheNextRound();
    /// A guest who has finished the first two episodes of the story, so that the day's task is
    /// offered beside the first tasks of the other two: he signs in once, his story is written
    /// into the server's account, and he comes back.
    DrivenClient& withDailyTask(const std::string& profile, const std::string& name) {
        {
            DrivenClient& first = guest(profile, name);
            first.must("quit");
            first.process().wait(std::chrono::seconds(30));
            std::erase(all, &first);
        }
        {
            server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
            bool found = false;
            for (server::Account account : store.top(100)) {
                if (account.name != name) continue;
                for (int id = 101; id <= 106; ++id) {
                    account.tasks[id].score = 1;
                    account.tasks[id].paidBits = 1;
                }
                store.save(account);
                found = true;
            }
            EXPECT_TRUE(found) << "the server keeps no account for " << name;
        }
        return returning(profile);
    }
    /// Where the three enter: quick play into team shooting (mode 0), or a mode of the online tab.
    int mode = 0;
    int roundSeconds = 0;

    static void press(DrivenClient& c, const std::string& key, bool down) {
        c.must("key " + key + (down ? " down" : " up"));
    }

    /// A guest coming back: the identity the first visit stored signs in again.
    DrivenClient& returning(const std::string& profile) {
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        takeDailyBonus(c);
        all.push_back(&c);
        return c;
    }

    /// Teleports the named player, on its own client, to `target`; true once it stands there on
    /// its own client and on `viewer` alike (not fallen to another floor).
    bool placeAt(DrivenClient& own, DrivenClient& viewer, const std::string& name, Vec3 target) {
        own.must("send " + *avatarOf(own, name) + " Teleport {\"x\":" + std::to_string(target.x) +
                 ",\"y\":" + std::to_string(target.y) + ",\"z\":" + std::to_string(target.z) + "}");
        stepAllUntil(1.5, [] { return false; });
        return stepAllUntil(5, [&] {
            auto mine = whereIs(own, name);
            auto seen = whereIs(viewer, name);
            return mine && seen && std::hypot(mine->x - target.x, mine->z - target.z) < 0.5 &&
                   std::abs(mine->y + 0.2 - target.y) < 0.3 && distance(*mine, *seen) < 0.3;
        });
    }
};

void OnlineMatch::play(bool fight) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = roundSeconds > 0 ? withDailyTask("alpha", "Alpha") : guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    DrivenClient& c = guest("charlie", "Charlie");
    const std::vector<std::string> names{"Alpha", "Bravo", "Charlie"};

    if (roundSeconds > 0)
        for (DrivenClient* x : all) shortRounds(*x, roundSeconds);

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
                                 const Vec3 own = *whereIs(a, "Alpha");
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
    const Vec3 before = *whereIs(a, "Alpha");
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
                                 const Vec3 own = *whereIs(a, "Alpha");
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

    const std::string me = *avatarOf(a, "Alpha");
    // Alpha turns with the mouse and looks at a height on Bravo's body.
    auto aimAt = [&](double height) {
        const Vec3 victim = *whereIs(a, "Bravo");
        const Vec3 eye = *whereIs(a, "Alpha");
        const double wanted = std::atan2(victim.x - eye.x, victim.z - eye.z) * 180.0 / kPi;
        auto yawNow = [&] { return a.must("get " + me + " PlayerScript.rotationX").at("value").asNumber(); };
        auto wrap = [](double d) { return std::remainder(d, 360.0); };
        double perPixel = 0;
        for (int i = 0; i < 20; ++i) {
            const double before = yawNow();
            const double off = wrap(wanted - before);
            if (std::abs(off) < 1) break;
            const double pixels = perPixel == 0 ? (off > 0 ? 10 : -10) : off / perPixel;
            a.must("mouse " + std::to_string(pixels) + " 0");
            a.must("step 0.05");
            const double turned = wrap(yawNow() - before);
            if (std::abs(turned) > 0.01) perPixel = turned / pixels;
        }
        const double across = std::hypot(victim.x - eye.x, victim.z - eye.z);
        const double pitch = std::atan2((victim.y + height) - (eye.y + 1.6), across) * 180.0 / kPi;
        a.must("set " + me + " PlayerScript.rotationY " + std::to_string(pitch));
    };
    // Bravo's health as Bravo's own client keeps it; every hit that lowers it is noted.
    std::vector<int> hits;
    int health = intField(b, "Bravo", "health");
    // One shot at a time: Alpha fires, and the games run until Bravo's client has taken the hit
    // or a while has passed, so that every noted drop is one hit.
    auto fireUntil = [&](double seconds, const std::function<bool()>& done) {
        return stepAllUntil(seconds, [&] {
            press(a, "mouse0", true);
            for (DrivenClient* x : all) x->must("step 0.05");
            press(a, "mouse0", false);
            stepAllUntil(1.0, [&] { return intField(b, "Bravo", "health") != health; });
            // The pistol is ready again a quarter of a second after the shot.
            stepAllUntil(0.3, [] { return false; });
            const int now = intField(b, "Bravo", "health");
            if (now < health && now > -1000) hits.push_back(health - now);
            if (now > -1000) health = now;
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

    // Bravo steps next to Alpha, on the floor Alpha stands on, and Alpha shoots at Bravo's body.
    // A place that drops Bravo to another floor, or one behind a wall or a window, is tried on
    // another side. A body hit at three metres, well inside the weapon's full-damage reach, takes
    // the whole damage of Alpha's weapon; a hit on the head takes twice as much. The guests wear no
    // armour.
    stepAllUntil(1, [] { return false; });
    const Vec3 shooter = *whereIs(a, "Alpha");
    const double yaw = a.must("get " + me + " PlayerScript.rotationX").at("value").asNumber() * kPi / 180.0;
    std::string front;
    // The first place is the one Alpha walked from, a floor with a way to Alpha.
    for (int side = -1; side < 8 && hits.empty() && !bravoDied(); ++side) {
        const double heading = yaw + side * kPi / 4;
        const double far = side % 2 == 0 ? 3 : 4;
        const Vec3 target = side < 0 ? Vec3{before.x, before.y + 0.2, before.z}
                                     : Vec3{shooter.x + far * std::sin(heading), shooter.y + 0.2,
                                            shooter.z + far * std::cos(heading)};
        b.must("send " + *avatarOf(b, "Bravo") + " Teleport {\"x\":" + std::to_string(target.x) +
               ",\"y\":" + std::to_string(target.y) + ",\"z\":" + std::to_string(target.z) + "}");
        stepAllUntil(1.5, [] { return false; });
        const bool placed = stepAllUntil(5, [&] {
            auto seen = whereIs(a, "Bravo");
            auto own = whereIs(b, "Bravo");
            front = "target " + show(target) + ", own " + (own ? show(*own) : "none") + ", seen " +
                    (seen ? show(*seen) : "none");
            return seen && own && std::hypot(own->x - target.x, own->z - target.z) < 0.5 &&
                   std::abs(own->y + 0.2 - target.y) < 0.3 && distance(*seen, *own) < 0.3;
        });
        if (!placed) continue;
        // The teleport is no move that the others' records of Bravo's path know: Bravo stands
        // there a while first, so that hits on it are checked against where it stands.
        stepAllUntil(2, [] { return false; });
        aimAt(1.0);
        fireUntil(8, [&] { return !hits.empty() || bravoDied(); });
    }
    ASSERT_FALSE(hits.empty()) << "Alpha never hit Bravo; last place " << front;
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
    const auto before = account("Alpha");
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
                                 after = account("Alpha");
                                 return after && after->exp > before->exp && after->money > before->money;
                             }))
        << "the server's account did not grow: exp " << before->exp << " -> " << (after ? after->exp : -1)
        << ", money " << before->money << " -> " << (after ? after->money : -1);

    // The kill counted for Alpha's daily task, whose first part asks for kills, and the end of the
    // round reported it.
    auto dailyKills = [&] {
        const auto now = account("Alpha");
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

// Alpha owns a trap, an auto-turret and an ally bot in the quick slots 3, 4 and 2. In team shooting
// each, set down, hurts Bravo of the other side with its own blow: the trap's blast, the turret's
// shots of 10 and the bot's strikes of 20. None of them hurts Alpha.
// TODO(allies): on a busy machine the trap set down by Alpha is sometimes not seen on Bravo's
// client in time, or Bravo finds no place in the bot's sight; set aside until it waits on both.
TEST_F(OnlineMatch, DISABLED_TheTrapTheAutoTurretAndTheAllyBotFightForTheirOwner) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    {
        DrivenClient& first = guest("alpha", "Alpha");
        first.must("quit");
        first.process().wait(std::chrono::seconds(30));
        std::erase(all, &first);
    }
    {
        // Items 11 (ally bot), 12 (trap) and 3 (auto-turret) as if bought, in quick slots 1 to 3.
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        bool found = false;
        for (server::Account account : store.top(100)) {
            if (account.name != "Alpha") continue;
            auto slots = base64::decode(account.quickSlots);
            ASSERT_TRUE(slots && slots->size() >= 8);
            const std::uint8_t kItem = 3;
            for (auto [slot, item] : {std::pair{1, 11}, std::pair{2, 12}, std::pair{3, 3}}) {
                account.items[static_cast<std::size_t>(item)] = 1;
                (*slots)[static_cast<std::size_t>(slot * 2)] = kItem;
                (*slots)[static_cast<std::size_t>(slot * 2 + 1)] = static_cast<std::uint8_t>(item);
            }
            account.quickSlots = base64::encode(*slots);
            store.save(account);
            found = true;
        }
        ASSERT_TRUE(found) << "the server keeps no account for Alpha";
    }
    DrivenClient& a = returning("alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepAllUntil(60, [&] {
        for (DrivenClient* x : all)
            if (!avatarOf(*x, "Alpha") || !avatarOf(*x, "Bravo")) return false;
        return true;
    })) << "the two avatars are not on both clients";
    stepAllUntil(3, [] { return false; });  // past the spawn protection

    // Bravo stands its ground; every drop of its health is noted, as Bravo's own client has it.
    constexpr int kTough = 100000;
    b.must("set " + *avatarOf(b, "Bravo") + " PlayerScript.health " + std::to_string(kTough));
    stepAllUntil(0.5, [] { return false; });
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
        return stepAllUntil(30, [&] { return where(a, path) && where(b, path); });
    };
    // Nothing is set down near one's own side's spawn points: Alpha walks on, turning at walls,
    // until the item stands in front of Alpha.
    auto setDown = [&](int slot, const std::string& path) {
        int tries = 0;
        return stepAllUntil(90, [&] {
            use(slot);
            if (stepAllUntil(2.5, [&] { return where(a, path).has_value(); })) return true;
            const Vec3 from = *whereIs(a, "Alpha");
            press(a, "w", true);
            stepAllUntil(1.5, [] { return false; });
            press(a, "w", false);
            if (distance(*whereIs(a, "Alpha"), from) < 0.5 || ++tries % 4 == 0) a.must("mouse 150 0");
            return false;
        });
    };
    const int alphaHealth = intField(a, "Alpha", "health");

    // The trap, set down in front of Alpha, arms after five seconds; Alpha steps back and Bravo
    // steps onto it.
    ASSERT_TRUE(setDown(2, "Trap(Clone)")) << "Alpha could not set the trap down";
    ASSERT_TRUE(onBoth("Trap(Clone)")) << "the trap is not on both clients";
    press(a, "s", true);
    stepAllUntil(1, [] { return false; });
    press(a, "s", false);
    const Vec3 trap = *where(a, "Trap(Clone)");
    stepAllUntil(6, [] { return false; });
    noteHits();
    ASSERT_TRUE(placeAt(b, a, "Bravo", {trap.x, trap.y + 0.2, trap.z})) << "Bravo cannot stand on the trap";
    EXPECT_TRUE(hitBy(20, [](int h) { return h > 20; })) << "the trap's blast never hurt Bravo: " << shown();
    EXPECT_TRUE(stepAllUntil(20, [&] { return !where(a, "Trap(Clone)") && !where(b, "Trap(Clone)"); }))
        << "the sprung trap stays";

    // Bravo steps back out of Alpha's way, and Alpha sets the turret down; it fires at Bravo.
    const Vec3 alpha = *whereIs(a, "Alpha");
    std::optional<Vec3> spot;
    for (int side = 0; side < 8 && !spot; ++side) {
        const double heading = side * kPi / 4;
        const Vec3 target{alpha.x + 5 * std::sin(heading), alpha.y + 0.2, alpha.z + 5 * std::cos(heading)};
        if (placeAt(b, a, "Bravo", target)) spot = target;
    }
    ASSERT_TRUE(spot) << "Bravo found no place near Alpha";
    noteHits();
    ASSERT_TRUE(setDown(3, "AutoTurret(Clone)")) << "Alpha could not set the turret down";
    ASSERT_TRUE(onBoth("AutoTurret(Clone)")) << "the turret is not on both clients";
    EXPECT_TRUE(hitBy(40, [](int h) { return h == 10; })) << "the turret never hit Bravo: " << shown();

    // The ally bot, set down next, looks along +z; Bravo comes into its sight, and the bot takes
    // Bravo for its target and strikes.
    ASSERT_TRUE(setDown(1, "AllyBot(Clone)")) << "Alpha could not set the bot down";
    ASSERT_TRUE(onBoth("AllyBot(Clone)")) << "the bot is not on both clients";
    const Vec3 born = *where(a, "AllyBot(Clone)");
    bool seen = false;
    // The ground in front of the bot is not always level: a few places along its sight are tried.
    for (double ahead : {4.0, 3.0, 5.0, 2.5, 3.5, 6.0}) {
        for (double aside : {0.0, 0.6, -0.6})
            if (placeAt(b, a, "Bravo", {born.x + aside, born.y + 0.2, born.z + ahead})) {
                seen = true;
                break;
            }
        if (seen) break;
    }
    ASSERT_TRUE(seen) << "Bravo found no place in the bot's sight";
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
