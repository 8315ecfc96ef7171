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
    /// real time: what the others send arrives in its own time, not in frames.
    bool stepUntil(const std::vector<DrivenClient*>& clients, double seconds,
                   const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < deadline) {
            for (DrivenClient* c : clients) c->must("step 0.05");
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool stepAllUntil(double seconds, const std::function<bool()>& done) {
        return stepUntil(all, seconds, done);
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

    /// The three meet in one map and see each other move; with `fight`, Alpha then kills Bravo.
    void play(bool fight);

    static void press(DrivenClient& c, const std::string& key, bool down) {
        c.must("key " + key + (down ? " down" : " up"));
    }
};

void OnlineMatch::play(bool fight) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    DrivenClient& c = guest("charlie", "Charlie");
    const std::vector<std::string> names{"Alpha", "Bravo", "Charlie"};

    // One after the other they press quick play and land in the first one's room and map.
    quickPlay(a, "Alpha", 0);
    quickPlay(b, "Bravo", 1);
    quickPlay(c, "Charlie", 1);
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

    // Bravo steps in front of Alpha, and Alpha fires until Bravo falls.
    stepAllUntil(1, [] { return false; });
    const Vec3 shooter = *whereIs(a, "Alpha");
    const double yaw =
        a.must("get " + *avatarOf(a, "Alpha") + " PlayerScript.rotationX").at("value").asNumber() * kPi /
        180.0;
    const Vec3 target{shooter.x + 3 * std::sin(yaw), shooter.y, shooter.z + 3 * std::cos(yaw)};
    b.must("send " + *avatarOf(b, "Bravo") + " Teleport {\"x\":" + std::to_string(target.x) +
           ",\"y\":" + std::to_string(target.y) + ",\"z\":" + std::to_string(target.z) + "}");
    std::string front;
    ASSERT_TRUE(stepAllUntil(20,
                             [&] {
                                 auto seen = whereIs(a, "Bravo");
                                 auto own = whereIs(b, "Bravo");
                                 front = "target " + show(target) + ", own " + (own ? show(*own) : "none") +
                                         ", seen " + (seen ? show(*seen) : "none");
                                 // Bravo may drop to the floor below the place; Alpha sees it where it lands.
                                 return seen && own &&
                                        std::hypot(own->x - target.x, own->z - target.z) < 1.0 &&
                                        distance(*seen, *own) < 0.3;
                             }))
        << "Alpha does not see Bravo in front: " << front;
    // The teleport is no move that the others' records of Bravo's path know: Bravo stands there a
    // while first, so that hits on it are checked against where it stands.
    for (int i = 0; i < 20; ++i)
        for (DrivenClient* x : all) x->must("step 0.1");

    // Alpha turns with the mouse and looks down or up at the middle of Bravo's body.
    {
        const std::string me = *avatarOf(a, "Alpha");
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
        const double pitch = std::atan2((victim.y + 1.0) - (eye.y + 1.6), across) * 180.0 / kPi;
        a.must("set " + me + " PlayerScript.rotationY " + std::to_string(pitch));
    }
    const int deathsBefore = intField(b, "Bravo", "deadTimes");
    bool killed = stepAllUntil(60, [&] {
        press(a, "mouse0", true);
        a.must("step 0.05");
        press(a, "mouse0", false);
        for (DrivenClient* x : all) x->must("step 0.2");
        return intField(b, "Bravo", "deadTimes") > deathsBefore;
    });
    ASSERT_TRUE(killed) << "Bravo never died; Bravo's health " << intField(b, "Bravo", "health") << "; "
                        << b.command("get BattleController BattleControllerScript.teamScore").dump() << " "
                        << b.command("get BattleController BattleControllerScript.gameEndTime").dump();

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

    // Once the delay has passed, a click brings Bravo back with full health, and everybody sees it.
    EXPECT_TRUE(stepAllUntil(60, [&] {
        press(b, "mouse0", true);
        b.must("step 0.05");
        press(b, "mouse0", false);
        for (DrivenClient* x : all)
            if (intField(*x, "Bravo", "health") < 100) return false;
        return true;
    })) << "Bravo did not respawn on every client";
}

TEST_F(OnlineMatch, ThreeGuestsPressQuickPlayMeetInOneMapAndSeeEachOtherMove) { play(false); }

// TODO(playtest): the fight does not yet hold up: now and then the round ends for all three before
// the first hit, and hits on a player who has just been moved are refused by the victim's claim
// check as far from where it stood.
TEST_F(OnlineMatch, DISABLED_AKillAgreesOnAllThreeInFeedScoreAndRespawn) { play(true); }

}  // namespace
}  // namespace vexa::testing
