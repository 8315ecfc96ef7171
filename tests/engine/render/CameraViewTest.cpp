/*
 * Checks the camera's arithmetic on plain values, without a window or a scene. Points go from
 * world to viewport or screen and back, rays are compared with the points they were made from, and
 * boxes are tested against the view volume. Fog and quality levels follow as small lookups with
 * clamped ends.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Environment.h"

namespace vexa {
namespace {

// Compares axis by axis, so a failure names the component that is off.
void expectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Moved and turned about two axes, so that a wrong sign or a wrong order of rotation can't hide as
// it could at the origin. The pitch is applied first, then the yaw.
CameraView camera(bool orthographic) {
    CameraView c;
    c.position = {1, 2, -3};
    c.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
                 glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    c.screenSize = {800, 600};
    c.orthographic = orthographic;
    return c;
}

TEST(CameraView, PointAheadLandsInTheMiddleAtItsDistance) {
    // An untouched camera stands at the origin and looks along +z. The third component of a
    // converted point is its distance ahead.
    CameraView c;
    c.screenSize = {800, 600};
    expectNear(c.worldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    expectNear(c.worldToScreenPoint({0, 0, 10}), {400, 300, 10});
    // x right and y up on the screen, as in the world.
    glm::vec3 right = c.worldToViewportPoint({1, 1, 10});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_GT(right.y, 0.5f);
    // The top edge of a 60 degree view at distance d is d * tan(30°) up.
    EXPECT_NEAR(c.worldToViewportPoint({0, 10 * std::tan(glm::radians(30.0f)), 10}).y, 1, 1e-4);
}

TEST(CameraView, ANarrowScreenKeepsTheWidthOfTheShapeItIsToldOf) {
    CameraView c;
    c.keepWidthBelowAspect = 16.0f / 9.0f;
    // As wide as the shape or wider: the vertical view is the camera's own.
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1600, 720)}) {
        // 1280 by 720 is exactly 16:9 and 1600 by 720 is wider, so neither may change the angle.
        c.screenSize = size;
        EXPECT_FLOAT_EQ(c.verticalFieldOfView(), 60);
    }
    // At 4:3 the point on the right edge at 16:9 is on the right edge again.
    c.screenSize = {960, 720};
    // Half the width of the view at distance 10: 5.77 * 16 / 9 = 10.26. At 4:3 the half height
    // must grow to 10.26 / (4 / 3) = 7.70 to keep it, a vertical angle of about 75 degrees.
    const float edge = 10 * std::tan(glm::radians(30.0f)) * 16 / 9;
    EXPECT_NEAR(c.worldToViewportPoint({edge, 0, 10}).x, 1, 1e-4);
    EXPECT_GT(c.verticalFieldOfView(), 60);
    expectNear(c.viewportToWorldPoint(c.worldToViewportPoint({2, 3, 10})), {2, 3, 10});
    // Zero switches the rule off, even though the screen is still narrow.
    c.keepWidthBelowAspect = 0;
    EXPECT_FLOAT_EQ(c.verticalFieldOfView(), 60);
}

TEST(CameraView, ConversionsRoundTripForBothProjections) {
    for (bool ortho : {false, true}) {
        CameraView c = camera(ortho);
        // With a part of the screen as its target, viewport and screen coordinates differ by an
        // offset as well as a scale.
        c.rect = {0.25f, 0, 0.5f, 1};
        for (glm::vec3 world : {glm::vec3(0, 0, 5), glm::vec3(4, -1, 8), glm::vec3(-3, 5, 20)}) {
            glm::vec3 vp = c.worldToViewportPoint(world);
            expectNear(c.viewportToWorldPoint(vp), world);
            glm::vec3 sp = c.worldToScreenPoint(world);
            expectNear(c.screenToWorldPoint(sp), world);
            expectNear(c.screenToViewportPoint(c.viewportToScreenPoint(vp)), vp);
        }
    }
}

TEST(CameraView, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    for (bool ortho : {false, true}) {
        CameraView c = camera(ortho);
        glm::vec3 world(2, 3, 9);
        glm::vec3 sp = c.worldToScreenPoint(world);
        Ray ray = c.screenPointToRay(glm::vec2(sp));
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
        // Measured along the view direction, since an off-centre ray starts further than nearClip
        // from the camera in a straight line.
        EXPECT_NEAR(glm::dot(ray.origin - c.position, c.forward()), c.nearClip, 1e-4);
        // The nearest point on the ray to the target, which equals the target only if the ray
        // passes through it. This needs a direction of unit length.
        float along = glm::dot(world - ray.origin, ray.direction);
        expectNear(ray.point(along), world, 2e-3f);
        // Orthographic rays are parallel; what differs between pixels is where they start.
        if (ortho) expectNear(ray.direction, c.forward());
    }
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsTheRest) {
    CameraView c;
    c.screenSize = {640, 480};
    c.farClip = 100;
    Frustum f = c.frustum();
    struct Case {
        glm::vec3 center;
        bool visible;
    };
    // The box at 100.4 is centred behind the far plane but reaches back across it, and the one at
    // 0 surrounds the camera. Touching the view is enough to be kept.
    for (const Case& k : {Case{{0, 0, 10}, true}, Case{{0, 0, -10}, false}, Case{{0, 0, 150}, false},
                          Case{{100, 0, 10}, false}, Case{{0, 0, 100.4f}, true}, Case{{0, 0, 0}, true}}) {
        EXPECT_EQ(f.intersects(Bounds(k.center, glm::vec3(1.0f))), k.visible)
            << k.center.x << " " << k.center.z;
    }
}

TEST(Fog, VisibilityByMode) {
    FogSettings fog;
    EXPECT_EQ(fog.visibility(1000), 1);  // off
    fog.enabled = true;
    fog.start = 10;
    fog.end = 110;
    EXPECT_FLOAT_EQ(fog.visibility(5), 1);
    // Linear fog: (110 - 60) / (110 - 10) = 0.5, held at 1 before the start and at 0 past the end.
    EXPECT_FLOAT_EQ(fog.visibility(60), 0.5f);
    EXPECT_FLOAT_EQ(fog.visibility(200), 0);
    fog.mode = FogMode::Exponential;
    fog.density = 0.08f;
    // Here density alone counts, not start and end: exp(-0.08 * 10) is about 0.45.
    EXPECT_NEAR(fog.visibility(10), std::exp(-0.8f), 1e-6);
}

TEST(Quality, AtLeastThreeLevelsAndOutOfRangeClamps) {
    ASSERT_GE(quality::count(), 3);
    // Comparing addresses shows that an index out of range gives the very entry at the nearest
    // end, not an equal copy.
    EXPECT_EQ(&quality::level(-1), &quality::level(0));
    EXPECT_EQ(&quality::level(99), &quality::level(quality::count() - 1));
    EXPECT_LT(quality::level(0).pointLights, quality::level(quality::count() - 1).pointLights);
}

}  // namespace
}  // namespace vexa
