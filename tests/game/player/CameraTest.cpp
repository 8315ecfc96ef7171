/*
 * Checks how the camera behind the player is placed and how the weapon sways. Each camera test
 * builds a pivot 1.7 m up with a camera below it in the hierarchy, asks SmoothFollow for an offset
 * and lets a frame pass before it reads the result. Walls are box colliders that the camera has to
 * stay in front of. The sway test calls FPSCamera::stepBob directly, without a runtime.
 */
#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/base/Math.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/player/FPSCamera.h"
#include "game/player/SmoothFollow.h"

namespace vexa {
namespace {

class FollowCamera : public ::testing::Test {
protected:
    FollowCamera() { registerAllTypes(types()); }

    // Stores the new camera in `follow`, so the tests reach the latest one there, and returns its
    // pivot.
    Object& pivotFacing(float yaw) {
        Object& pivot = runtime.createObject("Pivot");
        pivot.transform().setPosition({0, 1.7f, 0});
        pivot.transform().setEulerAngles({0, yaw, 0});
        Object& camera = runtime.createObject("Camera");
        camera.setParent(&pivot, false);
        follow = camera.addComponent<SmoothFollow>();
        return pivot;
    }
    /// A wall 20 cm thick across the given heading.
    void wall(glm::vec3 at, float yaw) {
        Object& w = runtime.createObject("Wall");
        w.transform().setPosition(at);
        w.transform().setEulerAngles({0, yaw, 0});
        w.addComponent<BoxCollider>().setSize({4, 4, 0.2f});
    }

    TypeRegistry& registry = types();
    Runtime runtime{registry};
    Physics physics{runtime};
    Ref<SmoothFollow> follow;
};

TEST_F(FollowCamera, FirstPersonSitsOnThePivot) {
    pivotFacing(0);
    runtime.frame(1.0 / 60);
    follow->SetPosition({0, 0, 0});
    runtime.frame(1.0 / 60);
    EXPECT_EQ(follow->transform().localPosition(), glm::vec3(0));
}

TEST_F(FollowCamera, InTheOpenTheOffsetHolds) {
    pivotFacing(0);
    runtime.frame(1.0 / 60);
    follow->SetPosition({0.5f, 0, -1.5f});
    runtime.frame(1.0 / 60);
    EXPECT_EQ(follow->transform().localPosition(), glm::vec3(0.5f, 0, -1.5f));
}

TEST_F(FollowCamera, AWallPullsTheCameraInFrontOfItAtEveryHeading) {
    for (float yaw : {0.0f, 90.0f, 135.0f, 270.0f}) {
        // Starts every heading in an empty scene, so that the wall and pivot of the previous one
        // cannot affect it.
        Json empty = Json::object();
        empty["objects"] = Json::array();
        runtime.loadSceneNow("Empty", empty);
        pivotFacing(yaw);
        // A wall one metre behind the pivot, whatever way it faces.
        const glm::vec3 back = math::euler(0, yaw, 0) * glm::vec3(0, 0, -1);
        // The wall's centre lies at 1.1 m; half of its 0.2 m thickness puts the near face at 1 m.
        wall(glm::vec3(0, 1.7f, 0) + back * 1.1f, yaw);
        runtime.frame(1.0 / 60);
        follow->SetPosition({0, 0, -3});
        runtime.frame(1.0 / 60);
        const glm::vec3 camera = follow->transform().position();
        // The wall's face is 1 m behind; the camera stops half a metre short of it.
        EXPECT_NEAR(glm::length(camera - glm::vec3(0, 1.7f, 0)), 0.5f, 0.05f) << "yaw " << yaw;
        EXPECT_GT(glm::dot(camera - glm::vec3(0, 1.7f, 0), back), 0)
            << "still behind the pivot at yaw " << yaw;
    }
}

// Each call takes the previous result, so the sway's state lives in `bob`. After half a second of
// walking, ten seconds at rest must leave less than one percent of it.
TEST(WeaponBob, SwingsWhileWalkingAndSettlesAtRest) {
    const glm::vec3 freq{10, 5, 0}, amp{3, 4, 0};
    glm::vec3 bob{0};
    for (int i = 1; i <= 30; ++i)
        bob = FPSCamera::stepBob(bob, freq, amp, 0.0001f, i / 60.0f, 1 / 60.0f, true);
    EXPECT_GT(glm::length(bob), 0);
    const glm::vec3 walked = bob;
    for (int i = 0; i < 600; ++i)
        bob = FPSCamera::stepBob(bob, freq, amp, 0.0001f, i / 60.0f, 1 / 60.0f, false);
    EXPECT_LT(glm::length(bob), glm::length(walked) * 0.01f);
}

}  // namespace
}  // namespace vexa
