/*
 * Runs a four-wheeled car and a jointed figure through whole manoeuvres and checks where they end
 * up. The car tests set torque, brake and steering on the wheels and then step the world, which
 * turns them into motion of the body. The ragdoll test switches between an animated pose and
 * simulated bones: while off, poses are set and then applied by update, and while on, stepping the
 * world moves the bones. Bounds are loose where the simulation decides the value and tight where a
 * formula does.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/WheelSet.h"
#include "tests/engine/physics/CubeMesh.h"

namespace vexa {
namespace {

/// A flat cube floor with its top at y = 0.5, and a small car standing on it.
struct Car {
    // Declaration order matters: members are destroyed in reverse, so the wheels go before the
    // body they were built on, and the world goes last.
    PhysicsWorld world;
    std::unique_ptr<PhysicsCollider> ground;
    std::unique_ptr<PhysicsBody> body;
    std::unique_ptr<WheelSet> wheels;

    // The wheel mounts sit at 1.3 - 0.2 = 1.1, which is 0.6 above the floor. That is within the
    // 0.7 of wheel radius plus suspension travel, so the wheels can reach the ground from the
    // start.
    Car() {
        test::CubeMesh floor;
        floor.fill({-40, 0, -40}, {40, 0, 40});
        ColliderDesc level;
        level.shape = ShapeDesc::triangles(floor.build());
        level.layer = 8;
        ground = world.createCollider(level);
        ColliderDesc chassis;
        chassis.shape = ShapeDesc::box({1.8f, 0.6f, 3.6f});
        chassis.position = {0, 1.3f, 0};
        chassis.layer = 15;
        BodyDesc b;
        b.mass = 600.0f;
        // Moves the centre of mass down to the underside of the chassis, which makes the car less
        // ready to tip in turns.
        b.centreOfMass = glm::vec3(0, -0.3f, 0);
        body = world.createBody(chassis, b);
        wheels = std::make_unique<WheelSet>(world, *body);
        // The nesting fixes the indices the tests rely on: 0 front left, 1 rear left, 2 front
        // right, 3 rear right, with +z as front and +x as right.
        for (float x : {-0.9f, 0.9f})
            for (float z : {1.3f, -1.3f}) wheels->add(WheelDesc{{x, -0.2f, z}, 0.4f, 0.3f});
    }
    // The cast drops a part step, so the time simulated may fall slightly short of the time asked
    // for.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / world.fixedStep()); ++i) world.step();
    }
    // Sets the torque on each wheel. It stays in force over later steps until it is set again.
    void drive(float torque) {
        for (std::size_t i = 0; i < wheels->size(); ++i) wheels->wheel(i).motorTorque = torque;
    }
    // Degrees between the car's front and +z, seen from above: 0 facing +z, 90 facing +x, -90
    // facing -x.
    float heading() const {
        glm::vec3 f = body->rotation() * glm::vec3(0, 0, 1);
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST(WheelSet, AFourWheeledBodyStandsDrivesBrakesAndReverses) {
    Car car;
    // Gives the suspension time to settle, so that the checks below see a car at rest.
    car.run(2.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(car.wheels->wheel(i).isGrounded());
        EXPECT_EQ(car.wheels->wheel(i).groundHit().collider, car.ground->id());
        EXPECT_NEAR(car.wheels->wheel(i).groundHit().point.y, 0.5f, 0.01f);
        EXPECT_FLOAT_EQ(car.wheels->wheel(i).radius(), 0.4f);
        EXPECT_FLOAT_EQ(car.wheels->wheel(i).suspensionDistance(), 0.3f);
    }
    EXPECT_NEAR(car.body->velocity().z, 0.0f, 0.05f);

    // Four wheels at 300 on a radius of 0.4 push with at most 3000, or 5 units per second squared
    // on 600 kg. That is at most about 22 units in three seconds, well inside the floor's 40.
    car.drive(300.0f);
    car.run(3.0f);
    EXPECT_GT(car.body->position().z, 3.0f);
    EXPECT_NEAR(car.body->position().x, 0.0f, 0.2f);
    EXPECT_NEAR(car.heading(), 0.0f, 2.0f);
    float rpm = car.wheels->wheel(0).rpm();
    // Rolling without slip: rpm follows the speed over the wheel's circumference.
    EXPECT_NEAR(rpm, car.body->velocity().z / (2 * glm::pi<float>() * 0.4f) * 60.0f, 0.1f * rpm);
    EXPECT_GT(rpm, 10.0f);

    // Without this the motors would go on working against the brakes.
    car.drive(0.0f);
    for (std::size_t i = 0; i < 4; ++i) car.wheels->wheel(i).brakeTorque = 2000.0f;
    car.run(3.0f);
    EXPECT_NEAR(car.body->velocity().z, 0.0f, 0.1f);

    // The brakes have to be released first, as 2000 of braking would hold the car against 300 of
    // torque.
    for (std::size_t i = 0; i < 4; ++i) car.wheels->wheel(i).brakeTorque = 0.0f;
    car.drive(-300.0f);
    car.run(2.0f);
    EXPECT_LT(car.body->velocity().z, -0.5f);
    EXPECT_LT(car.wheels->wheel(3).rpm(), -10.0f);
}

TEST(WheelSet, OnlyTheSteerAngleSteers) {
    // A fresh car for each side, so that the second turn doesn't start from the first one's speed
    // and heading.
    for (float steer : {-20.0f, 20.0f}) {
        SCOPED_TRACE(steer);
        Car car;
        car.run(1.0f);
        car.wheels->wheel(0).steerAngle = steer;  // the front pair
        car.wheels->wheel(2).steerAngle = steer;
        car.drive(300.0f);
        car.run(1.5f);
        // Positive angles turn right, towards +x.
        EXPECT_GT(car.heading() * steer / std::abs(steer), 20.0f);
        // The product is positive when the car has moved to the side it steers to: for -20 a
        // negative x is wanted.
        EXPECT_GT(car.body->position().x * steer, 0.0f);
        // Taking the body's rotation out leaves the wheel's turn relative to the chassis. The
        // angle has no sign, hence the absolute value, and it matches only if the rolling of the
        // wheel is not part of its rotation.
        EXPECT_NEAR(
            glm::degrees(glm::angle(glm::inverse(car.body->rotation()) * car.wheels->wheel(0).rotation())),
            std::abs(steer), 0.1f);
    }
}

// Seven bones, each listed after its parent, 46 kg together. Bone positions are in world space,
// shifted by the argument, while the offsets inside the shapes are relative to the bone.
std::vector<RagdollBoneDesc> figure(glm::vec3 at) {
    auto bone = [&](std::string name, std::string parent, glm::vec3 p, ShapeDesc shape, float mass) {
        RagdollBoneDesc d;
        d.name = std::move(name);
        d.parent = std::move(parent);
        d.position = at + p;
        d.shape = std::move(shape);
        d.mass = mass;
        return d;
    };
    return {
        bone("hips", "", {0, 1.0f, 0}, ShapeDesc::box({0.4f, 0.25f, 0.25f}), 10),
        bone("chest", "hips", {0, 1.3f, 0}, ShapeDesc::box({0.45f, 0.4f, 0.25f}, {0, 0.2f, 0}), 12),
        bone("head", "chest", {0, 1.75f, 0}, ShapeDesc::sphere(0.13f, {0, 0.12f, 0}), 4),
        bone("leftArm", "chest", {-0.3f, 1.6f, 0}, ShapeDesc::capsule(0.06f, 0.6f, {-0.3f, 0, 0}, 0), 3),
        bone("rightArm", "chest", {0.3f, 1.6f, 0}, ShapeDesc::capsule(0.06f, 0.6f, {0.3f, 0, 0}, 0), 3),
        bone("leftLeg", "hips", {-0.12f, 0.9f, 0}, ShapeDesc::capsule(0.08f, 0.85f, {0, -0.42f, 0}), 7),
        bone("rightLeg", "hips", {0.12f, 0.9f, 0}, ShapeDesc::capsule(0.08f, 0.85f, {0, -0.42f, 0}), 7),
    };
}

TEST(Ragdoll, FollowsItsPoseFallsLimpSettlesAndBlendsBack) {
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = ShapeDesc::box({20, 1, 20});
    ground.position = {0, -0.5f, 0};
    auto floor = world.createCollider(ground);
    Ragdoll doll(world, figure({0, 0.05f, 0}), kBonesLayer);
    ASSERT_EQ(doll.boneCount(), 7u);

    // The pose is only noted here; update puts the bone there.
    doll.setAnimatedPose("head", {0, 2.0f, 0.5f}, glm::quat(1, 0, 0, 0));
    doll.update(0.02f);
    EXPECT_NEAR(glm::distance(doll.position("head"), glm::vec3(0, 2.0f, 0.5f)), 0.0f, 1e-5f);
    world.step();
    // Kinematic while off: it stays where the animation put it.
    EXPECT_NEAR(glm::distance(doll.body("head")->position(), glm::vec3(0, 2.0f, 0.5f)), 0.0f, 1e-5f);
    // Puts the head back 0.45 above the chest before the joints take over. This is also the pose
    // that the blend at the end returns to.
    doll.setAnimatedPose("head", {0, 1.8f, 0}, glm::quat(1, 0, 0, 0));
    doll.update(0.02f);

    doll.setActive(true);
    // Pushes the figure off balance so that it topples instead of sinking on the spot.
    doll.body("chest")->addForce({0, 0, 60}, ForceMode::Impulse);
    int steps = 0;
    for (; steps < 500; ++steps) {
        world.step();
        // The first steps are not judged, since a figure that has barely begun to move could pass
        // for settled. If it never settles, the count reaches 500 and the check below fails.
        if (steps > 50 && doll.isSettled()) break;
    }
    EXPECT_LT(steps, 500);
    for (std::size_t i = 0; i < doll.boneCount(); ++i) {
        const std::string& name = doll.boneName(i);
        SCOPED_TRACE(name);
        EXPECT_GT(doll.position(name).y, 0.0f);  // on the floor, not through it
        EXPECT_LT(doll.position(name).y, 0.6f);  // lying, not standing
    }
    EXPECT_NEAR(glm::distance(doll.position("head"), doll.position("chest")), 0.45f, 0.1f);  // joined

    // Taken before switching off, because the blend starts from where the bones lay.
    glm::vec3 lying = doll.position("head");
    doll.setBlendTime(1.0f);
    doll.setActive(false);
    EXPECT_FLOAT_EQ(doll.blendWeight(), 1.0f);
    // Half of the blend time takes the weight from 1 to 0.5, so the head is midway between lying
    // and animated.
    doll.update(0.5f);
    EXPECT_NEAR(doll.blendWeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(glm::distance(doll.position("head"), glm::mix(glm::vec3(0, 1.8f, 0), lying, 0.5f)), 0.0f,
                1e-4f);
    // A further 0.6 would bring the weight to -0.1; it has to stop at 0 and leave the animated
    // pose exact.
    doll.update(0.6f);
    EXPECT_FLOAT_EQ(doll.blendWeight(), 0.0f);
    EXPECT_NEAR(glm::distance(doll.position("head"), glm::vec3(0, 1.8f, 0)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace vexa
