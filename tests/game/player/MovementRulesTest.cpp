/*
 * Checks the movement formulas as plain functions of their arguments, without a runtime or an
 * input. Each expectation can be worked out by hand; the fuel level is the one value carried from
 * call to call, and the caller holds it.
 */
#include <gtest/gtest.h>

#include "game/player/MovementRules.h"

namespace vexa::movement {
namespace {

TEST(LandingDamage, HurtsOnlyBeyondTheSafeSpeed) {
    struct Case {
        float speed;
        std::optional<int> damage;
    };
    // The sign of the speed is ignored and exactly 10 is still harmless. Beyond it, -15 gives (15
    // - 10) * 10 = 50, while 10.05 gives 0.5, cut to 0, which is a result and not the same as no
    // damage.
    const Case cases[] = {{10, std::nullopt}, {-10, std::nullopt}, {10.05f, 0},
                          {-15, 50},          {20, 100},           {0, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(landingDamage(c.speed, 10, 10), c.damage) << c.speed;
}

TEST(CellSpeeds, WaterSinksWithTheFrameAndLiftsCarry) {
    EXPECT_FLOAT_EQ(swim(0, 0, 6, -15, 1.0f / 60, false, false, false).y, -5);
    // Sinking grows with the frame time, so twice the frame gives twice the speed.
    EXPECT_FLOAT_EQ(swim(0, 0, 6, -15, 1.0f / 30, false, false, false).y, -10);
    EXPECT_FLOAT_EQ(swim(0, 0, 6, -15, 1.0f / 60, true, false, false).y, 0);
    // Vertical swimming runs at 0.6 of the speed, 6 * 0.6 = 3.6, and replaces the sinking.
    // Sideways input is halved, 2 and 4 becoming 1 and 2.
    EXPECT_FLOAT_EQ(swim(2, 4, 6, -15, 0.1f, false, true, false).y, 3.6f);
    const glm::vec3 diving = swim(2, 4, 6, -15, 0.1f, false, false, true);
    EXPECT_FLOAT_EQ(diving.x, 1);
    EXPECT_FLOAT_EQ(diving.y, -3.6f);
    EXPECT_FLOAT_EQ(diving.z, 2);
    EXPECT_FLOAT_EQ(lift(0, 0, 6, false).y, 5);
    EXPECT_FLOAT_EQ(lift(0, 0, 6, true).y, 11);
    EXPECT_FLOAT_EQ(climb(0, 0, 6, true, true).y, 6);
    EXPECT_FLOAT_EQ(climb(0, 0, 6, false, true).y, -3.6f);
    EXPECT_FLOAT_EQ(climb(0, 0, 6, false, false).y, 0);
}

TEST(JetPack, FillsInTwentyFiveSecondsAndBurnsInAThird) {
    float fuel = 0;
    for (int i = 0; i < 25 * 60; ++i) fuel = refuel(fuel, false, 1.0f / 60);
    EXPECT_NEAR(fuel, 1, 1e-3f);
    int frames = 0;
    while (fuel > 0) {
        fuel = refuel(fuel, true, 1.0f / 60);
        ++frames;
    }
    // Burning takes about 0.3 of a tank per second, roughly 200 frames.
    EXPECT_NEAR(frames / 60.0f, 3.33f, 0.05f);
}

TEST(Speeds, SprintOnlyForwardAndBackingAtRunSpeed) {
    const Speeds s{2, 5, 10};
    EXPECT_EQ(forwardSpeed(s, true, false, true, 1), 10);
    // Backwards the sprint flag is ignored, so the speed is 5 and not 10.
    EXPECT_EQ(forwardSpeed(s, false, true, true, -1), -5);
    EXPECT_EQ(forwardSpeed(s, true, false, false, 0.5f), 2.5f);
    EXPECT_EQ(forwardSpeed(s, false, false, true, 0), 0);
}

TEST(Gravity, ActsOnlyInAirAndSolidCells) {
    EXPECT_TRUE(feelsGravity(CubePhys::air));
    EXPECT_TRUE(feelsGravity(CubePhys::solid));
    for (CubePhys k : {CubePhys::water, CubePhys::ice, CubePhys::ledder, CubePhys::liftOn, CubePhys::lava})
        EXPECT_FALSE(feelsGravity(k));
}

}  // namespace
}  // namespace vexa::movement
