/*
 * Steps a manual clock by hand and checks game time, fixed physics steps, level time and calendar
 * dates. advance moves real time only; beginFrame then turns what has passed into one frame, and
 * nextFixedStep is called until it answers false. Dates are checked through conversion to and from
 * Unix seconds and through parsing.
 */
#include "engine/base/Clock.h"

#include <gtest/gtest.h>

#include "engine/base/Numbers.h"

namespace vexa {
namespace {

TEST(Clock, GameTimeIsScaledAndConstantWithinAFrame) {
    ManualClock clock({.startOffset = 2});
    EXPECT_EQ(clock.time(), 2.0f);  // a match presumes two seconds have passed
    clock.advance(0.5);
    EXPECT_EQ(clock.time(), 2.0f);  // not until the next frame
    EXPECT_DOUBLE_EQ(clock.realTimeSinceStart(), 2.5);
    clock.beginFrame();
    EXPECT_FLOAT_EQ(clock.time(), 2.333333f);  // a long frame counts as a third of a second
    // The unscaled delta is not capped, so unscaled time reaches 2 + 0.5 + 0.2 = 2.7 below, while
    // game time goes 2.3333 + 0.2 * 0.5 = 2.4333.
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.5f);
    clock.setTimeScale(0.5f);
    clock.advance(0.2);
    clock.beginFrame();
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(clock.time(), 2.433333f);
    EXPECT_FLOAT_EQ(clock.unscaledTime(), 2.7f);
    // Negative and NaN scales are ignored and the last good one stays; zero is accepted and
    // freezes game time.
    clock.setTimeScale(-1);
    clock.setTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(clock.timeScale(), 0.5f);
    clock.setTimeScale(0);
    clock.advance(1);
    clock.beginFrame();
    EXPECT_FLOAT_EQ(clock.time(), 2.433333f);
    EXPECT_EQ(clock.frameCount(), 3);
    // Ticks are milliseconds of real time including the start offset: 2 + 0.5 + 0.2 + 1 = 3.7 s.
    EXPECT_EQ(clock.ticks(), 3700);
}

TEST(Clock, PhysicsStepsFollowGameTime) {
    ManualClock clock;
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        clock.advance(1.0 / 60.0);
        clock.beginFrame();
        // Inside this loop deltaTime is the step length, and the step's time must not run ahead of
        // the frame's. The final false ends step mode and brings the frame's own delta back.
        while (clock.nextFixedStep()) {
            ++steps;
            EXPECT_EQ(clock.deltaTime(), 0.02f);
            EXPECT_LE(clock.time(), static_cast<float>(frame + 1) / 60.0f + 1e-6f);
        }
        EXPECT_FALSE(clock.inFixedStep());
        EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f / 60.0f);
    }
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
    // Frames of exactly one step take exactly one step each.
    ManualClock even;
    // Rounding that built up over the frames would show as a frame with no step or with two.
    for (int frame = 0; frame < 100; ++frame) {
        even.advance(0.02);
        even.beginFrame();
        int taken = 0;
        while (even.nextFixedStep()) ++taken;
        ASSERT_EQ(taken, 1) << frame;
    }
}

TEST(Clock, LevelLoadRestartsOnlyItsOwnCount) {
    ManualClock clock;
    clock.advance(0.25);
    clock.beginFrame();
    clock.levelLoaded();
    clock.advance(0.25);
    clock.beginFrame();
    EXPECT_FLOAT_EQ(clock.timeSinceLevelLoad(), 0.25f);
    EXPECT_FLOAT_EQ(clock.time(), 0.5f);
}

TEST(Clock, DatesAndUnixTime) {
    ManualClock clock({}, 1709658544.5);  // 2024-03-05 17:09:04.5 UTC
    EXPECT_EQ(clock.unixTime(), 1709658544);
    EXPECT_EQ(clock.nowUtc(), (DateTime{2024, 3, 5, 17, 9, 4, 500}));
    // The advance is one day plus 3661 s, which is 1 h, 1 min and 1 s.
    clock.setUnixTime(0);
    clock.advance(86400 + 3661);
    EXPECT_EQ(clock.nowUtc(), (DateTime{1970, 1, 2, 1, 1, 1, 0}));
    // Times before 1970 count backwards into the previous day instead of giving negative fields.
    EXPECT_EQ(utcDateFromUnix(-1), (DateTime{1969, 12, 31, 23, 59, 59, 0}));
    EXPECT_EQ(utcDateFromUnix(951782400), (DateTime{2000, 2, 29}));
    // The values include a negative one with a half second and one beyond a signed 32-bit count.
    // The local pair uses whatever time zone the machine has.
    for (double t : {0.0, 951782400.0, 1709658544.0, -86400.5, 4102444800.0}) {
        EXPECT_DOUBLE_EQ(unixFromUtcDate(utcDateFromUnix(t)), t);
        EXPECT_DOUBLE_EQ(unixFromLocalDate(localDateFromUnix(t)), t);
    }
    // Days of the year count from 1, so 1 March in a common year is 31 + 28 + 1 = 60. Weekdays
    // count from Sunday as 0.
    EXPECT_EQ((DateTime{2024, 12, 31}).dayOfYear(), 366);
    EXPECT_EQ((DateTime{2023, 3, 1}).dayOfYear(), 60);
    EXPECT_EQ((DateTime{2024, 3, 5}).dayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ((DateTime{1969, 12, 31}).dayOfWeek(), 3);
    EXPECT_TRUE((DateTime{2024, 3, 5, 1}) < (DateTime{2024, 3, 5, 2}));
}

TEST(Clock, ParsesDates) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Dots put the day first and slashes the month first, so "05.03." and "03/05/" name the same
    // day. The fraction is read as a decimal: .25 is 250 ms, not 25.
    const Case good[] = {{"2024-03-05", {2024, 3, 5}},
                         {" 2024-03-05 17:09 ", {2024, 3, 5, 17, 9}},
                         {"2024-03-05T17:09:04", {2024, 3, 5, 17, 9, 4}},
                         {"2024-03-05 17:09:04.25", {2024, 3, 5, 17, 9, 4, 250}},
                         {"05.03.2024", {2024, 3, 5}},
                         {"05.03.2024 7:09:04", {2024, 3, 5, 7, 9, 4}},
                         {"03/05/2024 17:09", {2024, 3, 5, 17, 9}},
                         {"2024-02-29", {2024, 2, 29}}};
    for (const Case& c : good) EXPECT_EQ(parseDate(c.text), c.expected) << c.text;
    // Days must exist in their month, hours end at 23, and zone suffixes and two-digit years are
    // refused. A T may join the time to the dashed form but not to the slashed one.
    const char* bad[] = {"",
                         "2024",
                         "2024-13-01",
                         "2023-02-29",
                         "2024-04-31",
                         "2024-03-05x",
                         "2024-03-05 24:00",
                         "2024-03-05 12:60",
                         "2024-03-05 12:00Z",
                         "5.3.24",
                         "03/05/2024T10:00",
                         "tomorrow"};
    for (const char* b : bad) {
        EXPECT_FALSE(tryParseDate(b)) << b;
        EXPECT_THROW(parseDate(b), ParseError) << b;
    }
}

}  // namespace
}  // namespace vexa
