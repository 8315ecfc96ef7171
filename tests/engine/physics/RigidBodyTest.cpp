#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/CubeMesh.h"

namespace vexa {
namespace {

std::unique_ptr<PhysicsBody> floatingBall(PhysicsWorld& world, float mass = 2.0f) {
    ColliderDesc d;
    d.shape = ShapeDesc::sphere(0.5f);
    d.position = {0, 10, 0};
    BodyDesc b;
    b.mass = mass;
    b.useGravity = false;
    b.angularDamping = 0.0f;
    return world.createBody(d, b);
}

struct Push {
    ForceMode mode;
    float expectedSpeed;  ///< after one step, for 10 units on 2 kg
};

TEST(PhysicsBody, TheDefaultForceActsForOneStepWhileImpulsesAndVelocityChangesActAtOnce) {
    const Push pushes[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Push& push : pushes) {
        SCOPED_TRACE(static_cast<int>(push.mode));
        PhysicsWorld world;
        auto ball = floatingBall(world);
        ball->addForce({10, 0, 0}, push.mode);
        world.step();
        EXPECT_NEAR(ball->velocity().x, push.expectedSpeed, 1e-4f);
        world.step();  // nothing is left over for the next step
        EXPECT_NEAR(ball->velocity().x, push.expectedSpeed, 1e-4f);
    }
    PhysicsWorld world;
    auto ball = floatingBall(world);
    ball->addForce({1, 0, 0});  // default mode
    world.step();
    EXPECT_NEAR(ball->velocity().x, 0.01f, 1e-5f);
}

TEST(PhysicsBody, PushesAtAPointAlsoSpinAndDampingAndGravityAreSwitches) {
    PhysicsWorld world;
    auto ball = floatingBall(world);
    ball->addForceAtPosition({0, 0, 4}, ball->position() + glm::vec3(0.5f, 0, 0), ForceMode::Impulse);
    world.step();
    EXPECT_NEAR(ball->velocity().z, 2.0f, 1e-4f);
    EXPECT_GT(glm::length(ball->angularVelocity()), 1.0f);
    EXPECT_NEAR(ball->position().y, 10.0f, 1e-5f);

    ball->setUseGravity(true);
    world.step();
    EXPECT_NEAR(ball->velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(glm::length(ball->pointVelocity(ball->worldCentreOfMass()) - ball->velocity()), 0.0f, 1e-5f);
}

TEST(PhysicsBody, AnExplosionPushesAwayFromItsCentreLessWithDistanceAndNothingBeyondItsRadius) {
    // A ball of radius 0.5 on 2 kg at (0, 10, 0); the blast of 10 is an impulse over a radius of 4,
    // measured from the centre to the nearest point of the ball's bounds.
    struct Blast {
        glm::vec3 centre;
        float radius;
        float speed;  ///< expected, away from the centre
    };
    const Blast blasts[] = {
        {{-1.5f, 10, 0}, 4, 10 * (1 - 1.0f / 4) / 2},  // 1 from the bounds: three quarters
        {{-3.5f, 10, 0}, 4, 10 * (1 - 3.0f / 4) / 2},  // 3 from them: a quarter
        {{-4.5f, 10, 0}, 4, 0},                        // at the rim: nothing
        {{-9.5f, 10, 0}, 4, 0},                        // beyond it: nothing
        {{-9.5f, 10, 0}, 0, 10.0f / 2},                // no radius: no fall-off
        {{-0.2f, 10, 0}, 4, 10.0f / 2},                // inside the bounds: in full
    };
    for (const Blast& blast : blasts) {
        SCOPED_TRACE(blast.centre.x);
        PhysicsWorld world;
        auto ball = floatingBall(world);
        ball->addExplosionForce(10, blast.centre, blast.radius, 0, ForceMode::Impulse);
        world.step();
        EXPECT_NEAR(ball->velocity().x, blast.speed, 1e-2f);
        EXPECT_NEAR(ball->velocity().y, 0, 1e-4f);
    }
    // Lowering the centre lifts the ball; a kinematic body is not pushed at all.
    PhysicsWorld world;
    auto ball = floatingBall(world);
    ball->addExplosionForce(10, {-1.5f, 10, 0}, 4, 1, ForceMode::Impulse);
    world.step();
    EXPECT_GT(ball->velocity().y, 1.0f);
    EXPECT_GT(ball->velocity().x, 1.0f);
    auto still = floatingBall(world);
    still->setKinematic(true);
    still->addExplosionForce(10, {-1.5f, 10, 0}, 4, 0, ForceMode::Impulse);
    world.step();
    EXPECT_EQ(still->velocity(), glm::vec3(0));
}

TEST(PhysicsBody, SleepsWakesAndStaysPutWhileKinematic) {
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = ShapeDesc::box({20, 1, 20});
    ground.position = {0, -0.5f, 0};
    auto floor = world.createCollider(ground);
    auto ball = floatingBall(world);
    ball->setUseGravity(true);
    ball->teleport({0, 0.6f, 0}, glm::quat(1, 0, 0, 0));
    for (int i = 0; i < 300 && !ball->isSleeping(); ++i) world.step();
    EXPECT_TRUE(ball->isSleeping());
    ball->addForce({0, 0, 100}, ForceMode::Impulse);
    EXPECT_FALSE(ball->isSleeping());
    world.step();
    EXPECT_GT(ball->velocity().z, 10.0f);
    ball->sleep();
    EXPECT_TRUE(ball->isSleeping());
    ball->wakeUp();
    EXPECT_FALSE(ball->isSleeping());

    ball->setKinematic(true);
    glm::vec3 held = ball->position();
    ball->addForce({0, 100, 0}, ForceMode::Impulse);
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_EQ(ball->position(), held);
    ball->setKinematic(false);
    for (int i = 0; i < 50; ++i) world.step();
    EXPECT_NE(ball->position(), held);
}

TEST(PhysicsBody, MassAndCentreOfMassShapeHowItTurns) {
    PhysicsWorld world;
    ColliderDesc d;
    d.shape = ShapeDesc::box({2, 0.2f, 0.2f});
    d.position = {0, 5, 0};
    BodyDesc b;
    b.useGravity = false;
    b.centreOfMass = glm::vec3(1, 0, 0);  // at one end
    auto rod = world.createBody(d, b);
    EXPECT_NEAR(rod->worldCentreOfMass().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rod->position().x, 0.0f, 1e-5f);
    // A push through the centre of mass moves without turning.
    rod->addForceAtPosition({0, 1, 0}, rod->worldCentreOfMass(), ForceMode::Impulse);
    world.step();
    EXPECT_NEAR(glm::length(rod->angularVelocity()), 0.0f, 1e-4f);
    rod->setMass(4.0f);
    rod->addForce({4, 0, 0}, ForceMode::Impulse);
    world.step();
    EXPECT_NEAR(rod->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rod->collider().bounds().center.x, 0.0f, 0.05f);
}

// A small fast body, as a thrown grenade is, meets the level's cube faces: it neither passes into a
// wall nor sinks through the floor, whether it flies straight at the wall or rolls along the floor
// into the foot of one.
TEST(PhysicsBody, ASmallFastBodyStaysOutOfTheLevelsCubes) {
    struct Throw {
        glm::vec3 from;
        glm::vec3 velocity;
    };
    const Throw throws[] = {
        {{0, 2, 0}, {30, 0, 0}},        // straight at the wall
        {{0, 0.6f, 0}, {20, 0, 0.3f}},  // along the floor into its foot
        {{0, 3, 0}, {15, -10, 0}},      // down onto the floor just before the wall
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.velocity.x);
        test::CubeMesh mesh;
        mesh.fill({-5, 0, -5}, {20, 0, 5});  // the floor: its top at 0.5
        mesh.fill({10, 1, -5}, {14, 4, 5});  // a thick wall: its face at 9.5
        PhysicsWorld world;
        ColliderDesc level;
        level.shape = ShapeDesc::triangles(mesh.build());
        auto walls = world.createCollider(level);
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.1f);
        d.position = t.from;
        BodyDesc b;
        b.mass = 1;
        b.linearDamping = 0.2f;
        auto ball = world.createBody(d, b);
        ball->setVelocity(t.velocity);
        for (int i = 0; i < 150; ++i) {
            world.step();
            ASSERT_LT(ball->position().x, 9.5f) << "in the wall after " << i << " steps";
            ASSERT_GT(ball->position().y, 0.5f) << "in the floor after " << i << " steps";
        }
    }
}

TEST(RigidBody, ValuesThatAreNotNumbersNeverReachTheSimulation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const glm::vec3 bad[] = {{nan, 0, 0}, {0, inf, 0}, {0, 0, -inf}};
    for (glm::vec3 v : bad) {
        PhysicsWorld world;
        auto ball = floatingBall(world);
        ball->collider().setPose(v, glm::quat(1, 0, 0, 0));
        ball->collider().setPose({0, 10, 0}, glm::quat(nan, 0, 0, 0));
        ball->setPosition(v);
        ball->setVelocity(v);
        ball->setAngularVelocity(v);
        ball->addForce(v, ForceMode::Impulse);
        ball->addForceAtPosition({1, 0, 0}, v);
        ball->collider().setScale(v);
        world.step();
        EXPECT_EQ(ball->position(), glm::vec3(0, 10, 0));
        EXPECT_EQ(ball->velocity(), glm::vec3(0));
        EXPECT_FALSE(world.raycast(v, {0, -1, 0}));
        EXPECT_FALSE(world.raycast({0, 20, 0}, v));
        EXPECT_TRUE(world.overlapSphere(v, 1.0f).empty());
        EXPECT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}));  // the world still answers
    }
}

}  // namespace
}  // namespace vexa
