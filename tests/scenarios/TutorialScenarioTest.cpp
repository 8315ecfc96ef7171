// A new player's first start: the training yard, played to its end by the keys and mouse and by
// touch, and the main menu after it.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Scenario.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kAvatar = "Player(Clone)";
const std::string kGuide = "UI/HUD/HudTutorial(Clone)/Text";

class Training : public Scenario {
protected:
    DrivenClient* me = nullptr;

    void SetUp() override {
        ::setenv("LANG", "en_US.UTF-8", 1);
        server();
    }

    /// A guest on a first start, which goes into the training yard.
    void start(const std::vector<std::string>& extra) {
        rememberGuestSignIn(folder() / "clients" / "trainee");
        me = &newPlayer("trainee", extra);
        me->must("scene tutorial 180");
        me->must("until " + kAvatar + " 120");
        me->must("until " + kGuide + " 60");
    }

    bool stepUntil(double seconds, const std::function<bool()>& done, const std::string& step = "step 0.05") {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < deadline) {
            me->must(step);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    double z() {
        Json answer = me->command("where " + kAvatar);
        return answer.at("ok").asBool() ? answer.at("position").at(2).asNumber() : -1;
    }
    /// What the guide's overlay says.
    std::string guide() {
        Json answer = me->command("tree " + kGuide);
        if (!answer.at("ok").asBool()) return {};
        const Json& node = answer.at("tree").at(0);
        return node.find("text") ? node.at("text").asString() : std::string();
    }
    bool shows(const std::string& path) { return me->command("tree " + path).at("ok").asBool(); }
    bool targetsStand() {
        for (const char* t : {"\"Target 1\"", "\"Target 2\"", "\"Target 3\""})
            if (me->command(std::string("get ") + t + " TutorialPawn.health").at("ok").asBool()) return true;
        return false;
    }
    /// Fires shot after shot, as a player taps, until the targets are down; reloads now and then.
    bool shootDown(const std::function<void(bool)>& trigger, const std::function<void()>& reload) {
        int shots = 0;
        return stepUntil(120, [&] {
            trigger(true);
            me->must("step 0.1");
            trigger(false);
            me->must("step 0.15");
            if (++shots % 12 == 0) {
                reload();
                me->must("step 3");
            }
            return !targetsStand();
        });
    }
    int storedProgress() {
        std::ifstream in(folder() / "clients" / "trainee" / "preferences.json");
        std::stringstream text;
        text << in.rdbuf();
        const Json prefs = Json::parse(text.str());
        const Json* ints = prefs.find("ints");
        return ints && ints->find("tutorial") ? static_cast<int>(ints->at("tutorial").asNumber()) : -2;
    }
    /// The middle of a control on the screen, in pixels from the bottom left.
    std::pair<int, int> centreOf(const std::string& path) {
        Json answer = me->must("tree " + path);
        const Json& r = answer.at("tree").at(0).at("rect");
        return {static_cast<int>(r.at(0).asNumber() + r.at(2).asNumber() / 2),
                static_cast<int>(r.at(1).asNumber() + r.at(3).asNumber() / 2)};
    }
    void finger(int id, std::pair<int, int> at, const char* action) {
        me->must("touch " + std::to_string(id) + " " + std::to_string(at.first) + " " +
                 std::to_string(at.second) + " " + action);
    }
    /// The end: the screen darkens, the main menu comes and the progress says done.
    void arrive() {
        me->must("scene MainMenu 120");
        me->must("until UI/MainMenu/dialog_name 60");
        me->must("quit");
        me->process().wait(std::chrono::seconds(30));
        EXPECT_EQ(storedProgress(), 99);
    }
};

TEST_F(Training, ByKeyboardAndMouse) {
    ASSERT_NO_FATAL_FAILURE(start({}));
    EXPECT_EQ(guide(), "Look round: move the mouse");
    me->must("mouse 6 0");
    me->must("step 0.1");
    me->must("mouse -6 0");
    ASSERT_TRUE(stepUntil(10, [&] { return guide() == "Walk with W, A, S and D"; }));

    // Along the path to the hedge, then over it.
    me->must("key w down");
    ASSERT_TRUE(stepUntil(60, [&] { return guide() == "Jump over the hedge with Space"; })) << guide();
    int tries = 0;
    ASSERT_TRUE(stepUntil(60,
                          [&] {
                              if (++tries % 10 == 1) {
                                  me->must("key space down");
                                  me->must("step 0.1");
                                  me->must("key space up");
                              }
                              return z() > 19;
                          }))
        << "stuck at the hedge, z " << z();
    ASSERT_TRUE(stepUntil(60, [&] { return guide().find("right mouse button") != std::string::npos; }));
    me->must("key mouse1 down");
    me->must("step 0.5");
    me->must("key mouse1 up");
    ASSERT_TRUE(stepUntil(60, [&] { return guide().find("Shoot the three targets") != std::string::npos; }));

    // The shooting lane: the targets stand in a row ahead, and fall one after the other as the
    // player walks up to each and fires.
    ASSERT_TRUE(targetsStand());
    ASSERT_TRUE(shootDown([&](bool down) { me->must(std::string("key mouse0 ") + (down ? "down" : "up")); },
                          [&] {
                              me->must("key r down");
                              me->must("step 0.1");
                              me->must("key r up");
                          }))
        << "targets still standing; z " << z();
    ASSERT_TRUE(stepUntil(30, [&] { return guide() == "All targets are down: the gate is open!"; }))
        << guide();

    // Through the gate and into the garden, where the training ends.
    ASSERT_TRUE(stepUntil(60, [&] { return guide() == "Well done! Your training is complete"; }))
        << guide() << "; z " << z();
    me->must("key w up");
    arrive();
}

TEST_F(Training, ByTouchWithTheMouseAsTheFinger) {
    ASSERT_NO_FATAL_FAILURE(start({"--touch"}));
    EXPECT_EQ(guide(), "Look round: swipe across the screen");
    // The match leaves the pointer free, so that a press and drag of the mouse is a finger's swipe.
    EXPECT_FALSE(me->must("pointer").at("locked").asBool());
    me->must("mouse 900 400");
    me->must("step 0.05");
    me->must("key mouse0 down");
    for (int i = 0; i < 4; ++i) {
        me->must("mouse 20 0");
        me->must("step 0.05");
    }
    me->must("key mouse0 up");
    ASSERT_TRUE(stepUntil(10, [&] {
        return guide() == "Walk: hold the stick at the lower left and drag it";
    })) << guide();
}

TEST_F(Training, ByTouch) {
    ASSERT_NO_FATAL_FAILURE(start({"--touch"}));
    EXPECT_EQ(guide(), "Look round: swipe across the screen");
    // Only the stick and the look zone are there at first.
    EXPECT_FALSE(shows("UI/HUD/Touch/RightSide/wrap_jump/jump"));
    for (int x = 900; x <= 960; x += 20) {
        finger(2, {x, 400}, x == 900 ? "down" : "move");
        me->must("step 0.05");
    }
    for (int x = 960; x >= 900; x -= 20) {
        finger(2, {x, 400}, "move");
        me->must("step 0.05");
    }
    finger(2, {900, 400}, "up");
    ASSERT_TRUE(stepUntil(10, [&] {
        return guide() == "Walk: hold the stick at the lower left and drag it";
    })) << guide();

    const auto stick = centreOf("UI/HUD/Touch/LeftStick");
    finger(1, stick, "down");
    me->must("step 0.05");
    finger(1, {stick.first, stick.second + 80}, "move");
    ASSERT_TRUE(stepUntil(60, [&] { return guide() == "Jump over the hedge: tap the jump button"; }))
        << guide();
    const auto jump = centreOf("UI/HUD/Touch/RightSide/wrap_jump/jump");
    int tries = 0;
    ASSERT_TRUE(stepUntil(60,
                          [&] {
                              if (++tries % 10 == 1) {
                                  finger(4, jump, "down");
                                  me->must("step 0.1");
                                  finger(4, jump, "up");
                              }
                              return z() > 19;
                          }))
        << "stuck at the hedge, z " << z();
    ASSERT_TRUE(stepUntil(60, [&] { return guide().find("zoom button") != std::string::npos; })) << guide();
    ASSERT_TRUE(stepUntil(60, [&] {
        return guide().find("three targets and tap fire") != std::string::npos;
    })) << guide();

    // With automatic fire, as a phone starts, the gun fires at a target under the crosshair and
    // the fire button stays away; without it the button is tapped.
    const std::string fireButton = "UI/HUD/Touch/RightSide/wrap_fire/fire";
    const auto reload = centreOf("UI/HUD/Touch/RightSide/wrap_touchReload/touchReload");
    ASSERT_TRUE(targetsStand());
    ASSERT_TRUE(shootDown(
        [&](bool down) {
            if (shows(fireButton)) finger(5, centreOf(fireButton), down ? "down" : "up");
        },
        [&] {
            finger(6, reload, "down");
            me->must("step 0.1");
            finger(6, reload, "up");
        }))
        << "targets still standing; z " << z();
    ASSERT_TRUE(stepUntil(30, [&] { return guide() == "All targets are down: the gate is open!"; }))
        << guide();

    ASSERT_TRUE(stepUntil(60, [&] { return guide() == "Well done! Your training is complete"; }))
        << guide() << "; z " << z();
    finger(1, {stick.first, stick.second + 80}, "up");
    arrive();
}

TEST_F(Training, AWeaponShotDryIsRefilledSoATraineeWhoMissesCanGoOn) {
    ASSERT_NO_FATAL_FAILURE(start({}));
    // Every round of the first load goes into the ground, far from the targets.
    me->must("mouse 0 -300");
    auto rounds = [&] {
        Json count = me->must("tree UI/HUD/AmmoAnchor/Ammo/Count");
        Json total = me->must("tree UI/HUD/AmmoAnchor/Ammo/Total");
        return count.at("tree").at(0).at("text").asString() + total.at("tree").at(0).at("text").asString();
    };
    ASSERT_TRUE(stepUntil(10, [&] { return rounds() == "12/48"; })) << rounds();
    // Half as much again as the first load: without more rounds the gun would be empty.
    for (int shot = 1; shot <= 90; ++shot) {
        me->must("key mouse0 down");
        me->must("step 0.1");
        me->must("key mouse0 up");
        me->must("step 0.2");
        if (shot % 12 == 0) {
            me->must("key r down");
            me->must("step 0.1");
            me->must("key r up");
            me->must("step 3");
        }
    }
    me->must("step 3");
    EXPECT_NE(rounds(), "0/0");
    EXPECT_TRUE(targetsStand());
    EXPECT_EQ(me->must("errors").at("errors").size(), 0u);
}

}  // namespace
}  // namespace vexa::testing
