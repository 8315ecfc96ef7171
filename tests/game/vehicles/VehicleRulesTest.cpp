#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "game/vehicles/SimpleCarScript.h"
#include "game/vehicles/SimpleTurelScript.h"
#include "game/vehicles/TransportScript.h"

namespace vexa {
namespace {

TEST(VehicleSeats, RequestsFillTheFirstFreeSeatAndRepeatsFindTheHeldOne) {
    std::vector<std::int32_t> ids{0, 0};
    EXPECT_EQ(seats::firstFree(ids), 0);
    ids[0] = 7;
    EXPECT_EQ(seats::firstFree(ids), 1);
    EXPECT_EQ(seats::seatOf(ids, 7), 0);  // a second request of player 7 is refused on this
    ids[1] = 9;
    EXPECT_EQ(seats::firstFree(ids), -1);   // full: the requester gets the notice
    EXPECT_EQ(seats::seatOf(ids, 0), -1);   // an empty seat's 0 is nobody
    EXPECT_EQ(seats::seatOf(ids, -1), -1);  // no local avatar matches no seat
}

TEST(VehicleSeats, ReceivedSeatNumbersOutsideTheTableAreRejected) {
    const std::vector<std::int32_t> ids{0, 0, 0};
    for (int seat : {-1, 3, 4, 1000}) EXPECT_FALSE(seats::valid(ids, seat)) << seat;
    for (int seat : {0, 1, 2}) EXPECT_TRUE(seats::valid(ids, seat)) << seat;
}

TEST(VehicleSeats, OccupantsTakeTheHitDividedByTheDefenceRateTowardZero) {
    struct Case {
        std::int16_t hit;
        float rate;
        std::int16_t passed;
    } cases[] = {{50, 3, 16}, {1, 3, 0}, {-50, 3, -16}, {90, 3, 30}, {10, 0, 10}};
    for (const Case& c : cases) EXPECT_EQ(seats::occupantDamage(c.hit, c.rate), c.passed) << c.hit;
}

TEST(CarPedals, ForwardAndReverseDriveOrBrakeByTheWheelSpeed) {
    // Forward while rolling backward brakes, and reverse while rolling forward.
    EXPECT_TRUE(car::pedal(1, -11, 10, 1000).brake);
    EXPECT_TRUE(car::pedal(-1, 11, 10, 1000).brake);
    EXPECT_FALSE(car::pedal(1, -10, 10, 1000).brake);
    // The torque falls with the mean speed and is 0 at and beyond maxRPM; the pedal is on or off.
    EXPECT_FLOAT_EQ(car::pedal(1, 500, 10, 1000).motor, 5);
    EXPECT_FLOAT_EQ(car::pedal(0.2f, 500, 10, 1000).motor, 5);
    EXPECT_FLOAT_EQ(car::pedal(1, 1000, 10, 1000).motor, 0);
    EXPECT_FLOAT_EQ(car::pedal(1, 1500, 10, 1000).motor, 0);
    EXPECT_FLOAT_EQ(car::pedal(-1, 0, 10, 1000).motor, -10);
    const car::Pedal idle = car::pedal(0.05f, 300, 10, 1000);
    EXPECT_TRUE(idle.friction);
    EXPECT_FALSE(idle.brake);
}

TEST(CarSteering, TurnsWithinFullLockAndReturnsToTheCentre) {
    const float step = 0.02f;
    float r = 0;
    for (int i = 0; i < 10; ++i) r = car::steer(r, true, false, step);
    EXPECT_FLOAT_EQ(r, 1);                                        // clamped at full lock
    EXPECT_FLOAT_EQ(car::steer(0, true, true, step), 15 * step);  // right wins
    EXPECT_FLOAT_EQ(car::steer(1, false, false, step), 1 - 15 * step);
    EXPECT_FLOAT_EQ(car::steer(-0.8f, false, false, step), -0.8f + 15 * step);
    EXPECT_FLOAT_EQ(car::steer(0.5f, false, false, step), 0);  // within 0.5 it snaps
    EXPECT_FLOAT_EQ(car::steer(-1, false, true, step), -1);
}

TEST(CarFollowing, PitchSpinAndBlendFactor) {
    EXPECT_FLOAT_EQ(car::pitch(0, 1000, 1.5f), 1);
    EXPECT_FLOAT_EQ(car::pitch(-1000, 1000, 1.5f), 2.5f);
    EXPECT_FLOAT_EQ(car::wrapAngle(190), -170);
    EXPECT_FLOAT_EQ(car::wrapAngle(-540), -180);
    EXPECT_FLOAT_EQ(car::wrapAngle(3 * 360 + 10), 10);
    // Angles driven by a peer's extreme torque come back at once and stay in range.
    for (float huge : {1e9f, -1e30f, std::numeric_limits<float>::max()}) {
        const float a = car::wrapAngle(huge);
        EXPECT_GE(a, -180) << huge;
        EXPECT_LE(a, 180) << huge;
    }
    EXPECT_EQ(car::wrapAngle(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(car::wrapAngle(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_FLOAT_EQ(car::follow(0.1f, 4), 0.4f);
    EXPECT_FLOAT_EQ(car::follow(1, 4), 1);  // a long frame does not overshoot
}

TEST(TurretHeat, TheVolleyPastOneAddsMoreAndTheGunWaitsUntilCool) {
    EXPECT_FLOAT_EQ(turret::heatAfterShot(0.5f), 0.6f);
    EXPECT_FLOAT_EQ(turret::heatAfterShot(0.98f), 1.38f);  // 0.1, and 0.3 more past 1
    float heat = 1.38f;
    EXPECT_FALSE(turret::canFire(1, heat, 100, 0, 0.5f));
    float waited = 0;
    while (!turret::canFire(1, heat, 100, 0, 0.5f)) {
        heat = turret::cool(heat, 0.01f);
        waited += 0.01f;
    }
    EXPECT_NEAR(waited, 2.53f, 0.02f);  // 0.38 of heat at 0.15 a second
    EXPECT_FLOAT_EQ(turret::cool(0, 1), 0);
}

TEST(TurretHeat, FiringNeedsTheControlAndTheInterval) {
    EXPECT_TRUE(turret::canFire(1, 0, 10, 9.4f, 0.5f));
    EXPECT_FALSE(turret::canFire(1, 0, 10, 9.5f, 0.5f));  // exactly the interval is not more
    EXPECT_FALSE(turret::canFire(0, 0, 10, 0, 0.5f));
}

TEST(TurretAim, ElevationStopsAtThirtyFiveDegreesEitherWay) {
    EXPECT_FLOAT_EQ(turret::elevation(0, -5), 20);
    EXPECT_FLOAT_EQ(turret::elevation(30, -5), 35);
    EXPECT_FLOAT_EQ(turret::elevation(350, 0), -10);  // read below 180 first
    EXPECT_FLOAT_EQ(turret::elevation(330, 5), -35);
}

}  // namespace
}  // namespace vexa
