#include <algorithm>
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

std::string fmt(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

/// Guests in one quick-play match on the quarry, with its buggy and its mounted gun.
class VehicleMatch : public Scenario {
protected:
    /// Whether the car stands on its wheels: its chase camera, 2.6 m above the body, is still above it.
    static bool upright(DrivenClient& c) { return cameraHeight(c) > 1.5; }
    static double cameraHeight(DrivenClient& c) {
        const auto body = where(c, "Car(Clone)");
        const auto camera = where(c, "Car(Clone)/Seat0Camera");
        return body && camera ? camera->y - body->y : -1000;
    }
    /// The seat the player with this online id holds in the car on this client, or -1.
    static int seatOf(DrivenClient& c, int id) {
        Json answer = c.command("get Car(Clone) TransportScript.driversId");
        if (!answer.at("ok").asBool()) return -1;
        int seat = 0;
        for (const Json& v : answer.at("value").items()) {
            if (static_cast<int>(v.asNumber()) == id) return seat;
            ++seat;
        }
        return -1;
    }
    void press(DrivenClient& c, const std::string& key) {
        c.must("key " + key + " down");
        for (DrivenClient* o : all) o->must("step 0.05");
        c.must("key " + key + " up");
    }
};

TEST_F(VehicleMatch, PlayersShareTheCarChangeSeatsGetOutAndDriveItUpTheRamp) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    DrivenClient& c = guest("charlie", "Charlie");
    ASSERT_NO_FATAL_FAILURE(quickPlay(a, "Alpha", 0));
    ASSERT_NO_FATAL_FAILURE(quickPlay(b, "Bravo", 1));
    ASSERT_NO_FATAL_FAILURE(quickPlay(c, "Charlie", 0));
    ASSERT_TRUE(stepAllUntil(90, [&] {
        return where(a, "Car(Clone)") && where(b, "Car(Clone)") && where(c, "Car(Clone)");
    })) << "the car is not on every client";
    // The car lies still on flat ground where its point stands.
    stepAllUntil(3, [] { return false; });
    const Point parked = *where(a, "Car(Clone)");
    EXPECT_TRUE(upright(a)) << "the parked car is not on its wheels";

    const int alpha = intField(a, "Alpha", "onlineId"), bravo = intField(b, "Bravo", "onlineId");
    // Alpha takes the wheel and Bravo the seat behind; every client seats both.
    a.must("send Car(Clone) TryToDrive " + std::to_string(alpha));
    ASSERT_TRUE(stepAllUntil(20, [&] { return seatOf(b, alpha) == 0 && seatOf(c, alpha) == 0; }))
        << "Alpha is not in the driver's seat";
    b.must("send Car(Clone) TryToDrive " + std::to_string(bravo));
    ASSERT_TRUE(stepAllUntil(20, [&] { return seatOf(a, bravo) == 1 && seatOf(c, bravo) == 1; }))
        << "Bravo did not get the second seat";
    // The copies of both avatars sit on their seats.
    EXPECT_TRUE(where(c, "Car(Clone)/Seat0/Player(Clone)") && where(c, "Car(Clone)/Seat1/Player(Clone)"));
    // A second request of a seated player leaves him where he is; the driver's seat is taken.
    b.must("send Car(Clone) TryToDrive " + std::to_string(bravo));
    press(b, "1");
    stepAllUntil(1, [] { return false; });
    EXPECT_EQ(seatOf(a, bravo), 1);
    EXPECT_EQ(seatOf(a, alpha), 0);

    // Alpha gets out with the use key, and Bravo moves to the wheel.
    press(a, "e");
    ASSERT_TRUE(stepAllUntil(20, [&] { return seatOf(b, alpha) == -1 && seatOf(c, alpha) == -1; }))
        << "Alpha did not get out";
    press(b, "1");
    ASSERT_TRUE(stepAllUntil(20, [&] { return seatOf(a, bravo) == 0 && seatOf(c, bravo) == 0; }))
        << "Bravo did not move to the driver's seat";

    // Bravo drives forward over the ramp, which ends 10 m ahead of the point, then brakes on the
    // flat ground beyond it. Charlie watches: the car moves there without jumps, and it ends on its
    // wheels.
    b.must("key w down");
    bool braking = false;
    int brakingSteps = 0;
    // A copy that follows smoothly moves no further in a step than the car itself did plus half of
    // the way it lagged behind; one that snaps to a state covers its whole lag at once.
    double highest = parked.y, worstJump = 0;
    std::string jump;
    std::optional<Point> last, lastDriven;
    for (int i = 0; i < 200 && brakingSteps < 40; ++i) {
        for (DrivenClient* o : all) o->must("step 0.05");
        const auto seen = where(c, "Car(Clone)");
        const auto driven = where(b, "Car(Clone)");
        ASSERT_TRUE(seen && driven);
        highest = std::max(highest, driven->y);
        if (last && lastDriven) {
            const double moved = distance(*seen, *last), carMoved = distance(*driven, *lastDriven);
            const double lag = distance(*last, *lastDriven);
            const double excess = moved - (std::max(1.0, lag / 2) + carMoved);
            if (excess > worstJump) {
                worstJump = excess;
                jump =
                    fmt(moved) + " m while the car moved " + fmt(carMoved) + " m, " + fmt(lag) + " m behind";
            }
        }
        const std::optional<Point> lastDrivenBefore = lastDriven ? lastDriven : driven;
        last = seen;
        lastDriven = driven;
        if (braking) {
            ++brakingSteps;
            if (driven->z - lastDrivenBefore->z < 0.02) b.must("key s up");  // stopped: not backward
        } else if (driven->z - parked.z > 11.5) {
            b.must("key w up");
            b.must("key s down");  // reverse while rolling forward brakes every wheel
            braking = true;
        }
    }
    const std::string driving = b.command("get Car(Clone) SimpleCarScript.meanRPM").dump();
    b.must("key w up");
    b.must("key s up");
    stepAllUntil(3, [] { return false; });
    const Point end = *where(b, "Car(Clone)");
    EXPECT_TRUE(braking) << "the car did not get past the ramp, at " << fmt(end.z - parked.z) << " m, rpm "
                         << driving;
    EXPECT_GT(highest - parked.y, 0.7) << "the car did not climb the ramp";
    EXPECT_TRUE(upright(b) && upright(c))
        << "the car did not stay on its wheels: its camera stands " << fmt(cameraHeight(b)) << " m above it, "
        << fmt(cameraHeight(c)) << " m on Charlie's client";
    EXPECT_LE(worstJump, 0) << "Charlie sees the car jump " << jump;
    const Point seenEnd = *where(c, "Car(Clone)");
    EXPECT_LT(std::hypot(seenEnd.x - end.x, seenEnd.z - end.z), 1.5) << "Charlie sees the car elsewhere";

    for (DrivenClient* o : all) EXPECT_TRUE(unexpectedErrors(o->errors(), {}).empty()) << o->name();
}

TEST_F(VehicleMatch, TheMountedGunAimsFiresOverheatsAndBurnsTheCarWhichComesBack) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& a = guest("alpha", "Alpha");
    DrivenClient& b = guest("bravo", "Bravo");
    ASSERT_NO_FATAL_FAILURE(quickPlay(a, "Alpha", 0));
    ASSERT_NO_FATAL_FAILURE(quickPlay(b, "Bravo", 1));
    ASSERT_TRUE(stepAllUntil(90, [&] {
        return where(a, "Car(Clone)") && where(b, "Car(Clone)") && where(a, "Turret(Clone)") &&
               where(b, "Turret(Clone)");
    })) << "the car and the gun are not on both clients";
    stepAllUntil(3, [] { return false; });
    const int bravo = intField(b, "Bravo", "onlineId");
    b.must("send Turret(Clone) TryToDrive " + std::to_string(bravo));
    const auto manned = [&](DrivenClient& c) {
        Json answer = c.command("get Turret(Clone) TransportScript.driversId");
        return answer.at("ok").asBool() && static_cast<int>(answer.at("value").at(0).asNumber()) == bravo;
    };
    ASSERT_TRUE(stepAllUntil(20, [&] { return manned(a) && manned(b); })) << "Bravo does not man the gun";

    // The look turns the platform: the muzzle swings round on the gunner's client and on Alpha's.
    const std::string muzzle = "Turret(Clone)/Platform/Gun/BarrelL/MuzzleL";
    const Point before = *where(b, muzzle);
    for (int i = 0; i < 10; ++i) {
        b.must("mouse 30 0");
        for (DrivenClient* o : all) o->must("step 0.05");
    }
    stepAllUntil(2, [] { return false; });
    const Point turned = *where(b, muzzle);
    EXPECT_GT(std::hypot(turned.x - before.x, turned.z - before.z), 0.3) << "the gun did not turn";
    const Point seen = *where(a, muzzle);
    EXPECT_LT(std::hypot(turned.x - seen.x, turned.z - seen.z), 0.15) << "Alpha sees the gun elsewhere";
    for (int i = 0; i < 10; ++i) {
        b.must("mouse -30 0");
        for (DrivenClient* o : all) o->must("step 0.05");
    }

    // Holding the trigger fires volleys until the gun is too hot, then it stays silent until cooled.
    const auto heat = [&](DrivenClient& c) {
        return number(c, "Turret(Clone)", "SimpleTurelScript.overHeat");
    };
    const auto lastShot = [&](DrivenClient& c) {
        return number(c, "Turret(Clone)", "SimpleTurelScript.lastShootTime");
    };
    b.must("key mouse0 down");
    ASSERT_TRUE(stepAllUntil(30, [&] { return heat(b) > 1; })) << "the gun never overheated";
    EXPECT_GT(lastShot(a), 0) << "Alpha saw no volley";
    const double silentFrom = lastShot(b), hot = heat(b);
    for (int i = 0; i < 20; ++i)  // one second of game time: hot as it is, it cools for two
        for (DrivenClient* o : all) o->must("step 0.05");
    EXPECT_EQ(lastShot(b), silentFrom) << "the hot gun fired: heat " << hot << " then " << heat(b);
    ASSERT_TRUE(stepAllUntil(10, [&] { return lastShot(b) > silentFrom; }))
        << "the cooled gun did not fire again";
    b.must("key mouse0 up");
    EXPECT_TRUE(stepAllUntil(10, [&] { return heat(b) < 0.5; })) << "the gun does not cool";

    // The car stands west of the gun, below its line: the gunner's sight, level, falls on it. Fire
    // on while raising the barrels slowly over it, half a degree a second of game time, until it
    // burns. Its point makes a new one 10 s after that.
    const Point car = *where(a, "Car(Clone)");
    b.must("key mouse0 down");
    const auto carBurns = [&] { return number(a, "Car(Clone)", "TransportScript.isDead") == 1; };
    bool burnt = false;
    for (int i = 0; i < 400 && !burnt; ++i) {
        if (i % 10 == 0) b.must("mouse 0 4");
        for (DrivenClient* o : all) o->must("step 0.05");
        burnt = carBurns();
    }
    burnt = burnt || stepAllUntil(10, carBurns);  // the last hits may still be on their way
    b.must("key mouse0 up");
    const std::string probe = "car " + a.command("where Car(Clone)").dump() + " muzzle " +
                              a.command("where " + muzzle).dump() + " cam " +
                              a.command("where Turret(Clone)/Platform/Seat0Camera").dump();
    ASSERT_TRUE(burnt) << "the gun did not burn the car: " << probe;
    ASSERT_TRUE(stepAllUntil(20, [&] { return !where(a, "Car(Clone)") && !where(b, "Car(Clone)"); }))
        << "the burnt car was not removed";
    ASSERT_TRUE(stepAllUntil(90, [&] { return where(a, "Car(Clone)") && where(b, "Car(Clone)"); }))
        << "no new car";
    const Point again = *where(b, "Car(Clone)");
    EXPECT_LT(std::hypot(again.x - car.x, again.z - car.z), 1.0) << "the new car is not at its point";
}

}  // namespace
}  // namespace vexa::testing
