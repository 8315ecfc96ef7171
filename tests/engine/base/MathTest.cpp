/*
 * Checks the vector, rotation, angle, colour and box helpers, with angles in degrees. Rotations
 * are mostly compared by the angle between them or by where they send a vector, since different
 * Euler angles or quaternion signs can mean the same turn. Degenerate input such as zero vectors
 * and NaN has a defined answer, which the tests pin down.
 */
#include "engine/base/Math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace vexa {
namespace {

using namespace math;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// NaN in a component fails the check, and a tolerance of 0 demands equal values.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Angles compared on the circle, so that 359.9999 matches 0.
void expectSameAngles(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what = "") {
    EXPECT_NEAR(deltaAngle(a.x, b.x), 0, tolerance) << what << " x " << a.x << " vs " << b.x;
    EXPECT_NEAR(deltaAngle(a.y, b.y), 0, tolerance) << what << " y " << a.y << " vs " << b.y;
    EXPECT_NEAR(deltaAngle(a.z, b.z), 0, tolerance) << what << " z " << a.z << " vs " << b.z;
}

TEST(Math, AxesAreLeftHandedAndPositivePitchLooksDown) {
    expectNear(euler(0, 90, 0) * forward, right, 1e-6f, "yaw 90 faces right");
    expectNear(euler(90, 0, 0) * forward, -up, 1e-6f, "pitch 90 looks down");
    expectNear(euler(0, 0, 90) * right, up, 1e-6f, "roll 90 lifts the right side");
    // z first, then x, then y: a pitched and yawed view still has a level right-hand side.
    glm::quat q = euler(30, 45, 0);
    // Without roll the right-hand vector stays level. The next line shows the order: pitch acts
    // first, then yaw.
    EXPECT_NEAR((q * right).y, 0, 1e-6f);
    expectNear(q * forward, euler(0, 45, 0) * (euler(30, 0, 0) * forward), 1e-6f);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30},      {-10, 0, 0},       {0, -90, 0},
                               {0, 370, 0},       {45, 179.5f, -60}, {89.9f, 30, 0},
                               {-89.9f, 200, 10}, {0, 359.99f, 0},   {80, 0, 170}};
    for (const glm::vec3& c : cases) {
        glm::vec3 read = eulerAngles(euler(c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
        // Same rotation, and for pitches inside -90..90 the same angles.
        EXPECT_LT(angle(euler(read), euler(c)), 0.01f) << c.x << " " << c.y << " " << c.z;
        // Inputs may be negative or beyond a full turn, so they are wrapped before comparing: -10
        // becomes 350 and 370 becomes 10.
        glm::vec3 wrapped(wrapAngle(c.x), wrapAngle(c.y), wrapAngle(c.z));
        expectSameAngles(read, wrapped, 0.01f);
    }
}

// At these pitches yaw and roll turn about the same line, so only their combination can be read
// back. Pitch 90 with yaw 30 and roll 20 reads as yaw 10, roll 0; pitch -90 gives yaw 50.
TEST(Math, EulerAnglesStraightUpOrDownPutTheTurnInYaw) {
    for (float pitch : {90.0f, -90.0f, 270.0f}) {
        glm::quat q = euler(pitch, 30, 20);
        glm::vec3 read = eulerAngles(q);
        EXPECT_NEAR(read.z, 0, 1e-4f) << pitch;
        EXPECT_NEAR(deltaAngle(read.x, pitch), 0, 0.01f) << pitch;
        EXPECT_LT(angle(euler(read), q), 0.02f) << pitch;
    }
}

TEST(Math, RewritingEulerAnglesEveryFrameDoesNotDrift) {
    struct Case {
        glm::vec3 angles;
        float angleTolerance;  // near straight up or down yaw is ill-conditioned; the view is not
    };
    const Case cases[] = {{{30, 45, 0}, 1e-3f},
                          {{12, 359.999f, 5}, 1e-3f},
                          {{89.95f, 10, 0}, 0.02f},
                          {{-89.95f, 350, 0}, 0.02f},
                          {{90, 123, 0}, 1e-3f}};
    for (const Case& c : cases) {
        glm::vec3 first = eulerAngles(euler(c.angles));
        glm::vec3 e = first;
        // Each pass feeds the angles read back into a new rotation, so even a tiny bias would grow
        // 2000 times. The result is compared with the first reading, not with the input.
        for (int frame = 0; frame < 2000; ++frame) e = eulerAngles(euler(e));
        expectSameAngles(e, first, c.angleTolerance);
        EXPECT_LT(angle(euler(e), euler(c.angles)), 0.01f);
    }
}

TEST(Math, LookRotation) {
    expectNear(eulerAngles(lookRotation(right)), {0, 90, 0}, 1e-4f);
    // The direction need not have unit length.
    expectNear(lookRotation(glm::vec3(1, 2, 3)) * forward, glm::normalize(glm::vec3(1, 2, 3)), 1e-6f);
    EXPECT_NEAR(eulerAngles(lookRotation(up)).x, 270.0f, 1e-4f);  // -90 about x looks up
    EXPECT_NEAR(eulerAngles(lookRotation(-up)).x, 90.0f, 1e-4f);
    expectNear(lookRotation(up) * forward, up, 1e-6f);
    // No usable direction gives the identity rotation, not NaN.
    EXPECT_EQ(lookRotation(glm::vec3(0)), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(lookRotation(glm::vec3(nan, 0, 0)), glm::quat(1, 0, 0, 0));
}

TEST(Math, FromToRotationAndAngleBetweenRotations) {
    // For opposite vectors the cross product is zero and gives no axis. Many half turns are
    // correct, so only the rotated vector is checked.
    const glm::vec3 pairs[][2] = {
        {forward, right}, {forward, -forward}, {up, -up}, {{1, 2, 3}, {-3, 1, 0.5f}}};
    for (const auto& p : pairs) {
        expectNear(fromToRotation(p[0], p[1]) * glm::normalize(p[0]), glm::normalize(p[1]), 1e-5f);
    }
    EXPECT_EQ(fromToRotation(glm::vec3(0), up), glm::quat(1, 0, 0, 0));
    // The angle resolves a tenth of a degree and less.
    for (float degrees : {0.05f, 0.1f, 0.3f, 45.0f, 179.0f}) {
        // An arc cosine would be too coarse here: at 0.05 degrees the quaternions' dot product is
        // about 1 - 9.5e-8, less than two float steps below 1.
        EXPECT_NEAR(angle(euler(0, 10, 0), euler(0, 10 + degrees, 0)), degrees, 0.005f) << degrees;
    }
    // A quaternion and its negative are the same rotation.
    EXPECT_NEAR(angle(glm::quat(1, 0, 0, 0), -glm::quat(1, 0, 0, 0)), 0, 1e-6f);
}

TEST(Math, BlendsClampAndQuaternionLerpNormalises) {
    EXPECT_EQ(lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(lerp(0.0f, 10.0f, -1.0f), 0.0f);
    // A NaN blend factor counts as 0 and yields the start value.
    EXPECT_EQ(lerp(0.0f, 10.0f, nan), 0.0f);
    glm::quat a = euler(0, 0, 0), b = euler(0, 90, 0);
    // The plain midpoint of these two has length cos(22.5°), about 0.92, so lerp must rescale it.
    EXPECT_NEAR(glm::length(lerp(a, b, 0.5f)), 1.0f, 1e-6f);
    EXPECT_NEAR(angle(lerp(a, b, 2.0f), b), 0, 1e-3f);
    EXPECT_NEAR(angle(slerp(a, b, 0.5f), euler(0, 45, 0)), 0, 1e-3f);
    EXPECT_NEAR(angle(slerp(a, -b, 0.5f), euler(0, 45, 0)), 0, 1e-3f);  // the short way round
    // The step is a limit in degrees; a step longer than the 90 between them stops at the target.
    EXPECT_NEAR(angle(rotateTowards(a, b, 30), euler(0, 30, 0)), 0, 1e-3f);
    EXPECT_NEAR(angle(rotateTowards(a, b, 300), b), 0, 1e-3f);
}

TEST(Math, AnglesAndApproaches) {
    EXPECT_EQ(deltaAngle(350, 10), 20);
    EXPECT_EQ(deltaAngle(10, 350), -20);
    // The difference is the short way round with its sign, and an exact half turn comes out as
    // +180.
    EXPECT_EQ(deltaAngle(0, 540), 180);
    EXPECT_EQ(wrapAngle(-0.0f), 0.0f);
    // Needed besides the line above, because -0 compares equal to 0.
    EXPECT_FALSE(std::signbit(wrapAngle(-0.0f)));
    EXPECT_EQ(wrapAngle(360), 0);
    EXPECT_EQ(wrapAngle(-90), 270);
    // The result isn't wrapped: 350 plus half of the 20 degree difference is 360.
    EXPECT_EQ(lerpAngle(350, 10, 0.5f), 360);
    EXPECT_EQ(moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    expectNear(moveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 4), {4, 0, 0}, 1e-6f);
    // The velocity is the damper's memory: each call updates it, so it must be kept between frames
    // and start at 0 for a value at rest.
    float velocity = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        x = smoothDamp(x, 10, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);  // never overshoots
    }
    EXPECT_NEAR(x, 10, 1e-3f);
}

TEST(Math, NormalisingZeroGivesZero) {
    EXPECT_EQ(normalized(glm::vec3(0)), glm::vec3(0));
    // The square of 1e-20 falls below the smallest normal float, so such a vector counts as zero.
    EXPECT_EQ(normalized(glm::vec3(1e-20f, 0, 0)), glm::vec3(0));
    EXPECT_EQ(normalized(glm::vec3(nan, 1, 0)), glm::vec3(0));
    expectNear(normalized(glm::vec3(0, 3, 4)), {0, 0.6f, 0.8f}, 1e-6f);
    EXPECT_EQ(angle(glm::vec3(0), up), 0);
    EXPECT_NEAR(angle(forward, right), 90, 1e-5f);
}

TEST(Math, ClampsTolerateNaN) {
    // NaN ends up at the lower bound, here 0 and below 3; Color applies the same rule to each
    // channel.
    EXPECT_EQ(clamp01(nan), 0);
    EXPECT_EQ(clamp01(-1), 0);
    EXPECT_EQ(clamp01(2), 1);
    EXPECT_EQ(clamp(nan, 3, 5), 3);
    Color c = Color(nan, 2, -1, 0.5f).clamped();
    EXPECT_EQ(c, Color(0, 1, 0, 0.5f));
    EXPECT_GT(Color(0, 0, 0.1f).grayscale(), 0);
    EXPECT_GT(Color(0.1f, 0, 0).grayscale(), 0);
    EXPECT_EQ(Color::black().grayscale(), 0);
    EXPECT_NEAR(Color::white().grayscale(), 1, 1e-6f);
}

TEST(Math, BoundsContainTheirBoundary) {
    // The arguments are centre and full size, so this box runs from -1 to 1 on each axis.
    Bounds b(glm::vec3(0), glm::vec3(2));
    EXPECT_TRUE(b.contains({1, 1, 1}));
    EXPECT_TRUE(b.contains({-1, 0, 0.5f}));
    EXPECT_FALSE(b.contains({1.0001f, 0, 0}));
    EXPECT_TRUE(b.intersects(Bounds(glm::vec3(2, 0, 0), glm::vec3(2))));  // touching faces
    EXPECT_FALSE(b.intersects(Bounds(glm::vec3(2.01f, 0, 0), glm::vec3(2))));
    expectNear(b.closestPoint({5, 0.5f, -3}), {1, 0.5f, -1}, 0);
    expectNear(b.closestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f}, 0);
    // The nearest face is at x = 1, so the distance is 2 and its square 4.
    EXPECT_EQ(b.sqrDistance({3, 0, 0}), 4);
    // Growing moves only the sides that must move: x now runs from -1 to 3, which shifts the
    // centre to 1.
    b.encapsulate(glm::vec3(3, 0, 0));
    expectNear(b.min(), {-1, -1, -1}, 0);
    expectNear(b.max(), {3, 1, 1}, 0);
    expectNear(b.center, {1, 0, 0}, 0);
    b.encapsulate(Bounds(glm::vec3(0, 5, 0), glm::vec3(1)));
    expectNear(b.max(), {3, 5.5f, 1}, 0);
    // Extents are half sizes, and a negative size is taken as positive.
    expectNear(Bounds(glm::vec3(0), glm::vec3(-2, 4, 6)).extents, {1, 2, 3}, 0);
}

}  // namespace
}  // namespace vexa
