/*
 * Steps a small world and compares the trigger and contact events it reports with the visits and
 * hits that were staged. The event lists describe the latest step alone, so a test reads them
 * after each step and keeps its own running counts. Colliders, bodies and motors are held by the
 * test through owning pointers, and events name them by id. Triggers come first, then solid
 * contacts with their points and normals.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/CubeMesh.h"

namespace vexa {
namespace {

/// What one collider heard over a run of steps.
struct Heard {
    // Events are counted, not steps, so a pair reported twice in one step would show up as a count
    // that is too high.
    int enter = 0, stay = 0, exit = 0;
};

// Adds the latest step's events for one pair to the counts passed in and returns the sum. Feed the
// result back in to count over a run, or leave out the last argument to look at a single step.
Heard triggersOf(const PhysicsWorld& world, ColliderId a, ColliderId b, Heard h = {}) {
    for (const TriggerEvent& e : world.triggerEvents()) {
        // The ids may come in either order, so both are accepted.
        bool pair = (e.a == a && e.b == b) || (e.a == b && e.b == a);
        if (!pair) continue;
        h.enter += e.phase == ContactPhase::Enter;
        h.stay += e.phase == ContactPhase::Stay;
        h.exit += e.phase == ContactPhase::Exit;
    }
    return h;
}

// Makes a trigger box without a body. The size is the full edge length: a size of 2 at y = 1 spans
// y from 0 to 2.
std::unique_ptr<PhysicsCollider> zone(PhysicsWorld& world, glm::vec3 at, glm::vec3 size) {
    ColliderDesc d;
    d.shape = ShapeDesc::box(size);
    d.position = at;
    d.trigger = true;
    d.layer = 24;
    return world.createCollider(d);
}

// The first of the 200 steps gives the Enter and the other 199 give one Stay each.
TEST(Triggers, AControllerStandingInATriggerGetsEnterStayEachStepAndExit) {
    PhysicsWorld world;
    auto area = zone(world, {0, 1, 0}, {2, 2, 2});
    CharacterMotorDesc c;
    c.position = {0, 0, 0};
    auto walker = world.createMotor(c);
    Heard h;
    for (int i = 0; i < 200; ++i) {  // four seconds of standing still: no sleep may end the touch
        // Steps 25 and 125 crouch to 1.5, steps 75 and 175 stand up to 2 again. A motor that
        // re-registered its shape on a height change would add an Exit and an Enter here.
        if (i % 50 == 25) walker->setHeight(i % 100 == 25 ? 1.5f : 2.0f);  // crouching is no new visit
        world.step();
        h = triggersOf(world, area->id(), walker->id(), h);
    }
    EXPECT_EQ(h.enter, 1);
    EXPECT_EQ(h.stay, 199);
    EXPECT_EQ(h.exit, 0);
    // The zone ends at x = 1, so x = 5 is well clear of it. The Exit is due on the step after the
    // move.
    walker->setPosition({5, 0, 0});
    world.step();
    h = triggersOf(world, area->id(), walker->id(), h);
    EXPECT_EQ(h.exit, 1);
    world.step();
    // Starts from fresh counts, which shows that the Exit was told once and not repeated.
    EXPECT_EQ(triggersOf(world, area->id(), walker->id()).exit, 0);
}

// Three ways into a trigger without an ordinary solid body moving in: a kinematic body is placed
// by hand, the trigger itself falls, or the trigger is moved by its pose.
TEST(Triggers, FireForKinematicBodiesAndForTriggersThatFallOrAreMoved) {
    PhysicsWorld world;
    auto area = zone(world, {0, 0, 0}, {2, 2, 2});

    // A kinematic monster walked through by its owner.
    ColliderDesc monster;
    monster.shape = ShapeDesc::capsule(0.4f, 1.8f);
    monster.position = {-4, 0, 0};
    monster.layer = 12;
    BodyDesc kinematic;
    kinematic.kinematic = true;
    auto body = world.createBody(monster, kinematic);
    Heard h;
    for (int i = 0; i < 100; ++i) {
        // Goes from x = -4 to 3.92 in steps of 0.08. With a radius of 0.4 against a half width of
        // 1 the two overlap for |x| < 1.4, about 35 steps, so more than 10 Stays leaves ample
        // room.
        body->setPosition({-4.0f + 0.08f * i, 0, 0});
        world.step();
        h = triggersOf(world, area->id(), body->id(), h);
    }
    EXPECT_EQ(h.enter, 1);
    EXPECT_EQ(h.exit, 1);
    EXPECT_GT(h.stay, 10);

    // A trigger on a falling body passes through solid ground and tells it.
    ColliderDesc ground;
    ground.shape = ShapeDesc::box({10, 1, 10});
    ground.position = {20, -0.5f, 0};
    auto floor = world.createCollider(ground);
    ColliderDesc drop;
    drop.shape = ShapeDesc::sphere(0.3f);
    drop.position = {20, 2, 0};
    drop.trigger = true;
    auto falling = world.createBody(drop, BodyDesc{});
    // The counts so far belong to the monster, so they are cleared before another pair is
    // followed.
    h = {};
    for (int i = 0; i < 100; ++i) {
        world.step();
        h = triggersOf(world, floor->id(), falling->id(), h);
    }
    EXPECT_EQ(h.enter, 1);
    EXPECT_EQ(h.exit, 1);
    // The slab reaches down to y = -1. A ball resting on it would stop near 0.3, so -3 proves that
    // it fell through.
    EXPECT_LT(falling->position().y, -3.0f);

    // A trigger moved by its transform onto a controller.
    CharacterMotorDesc c;
    c.position = {40, 0, 0};
    auto walker = world.createMotor(c);
    // Here the zone spans y from 4 to 6, above the walker, and must stay silent. Lowered to y = 1
    // it spans 0 to 2 and meets the walker.
    area->setPose({40, 5, 0}, glm::quat(1, 0, 0, 0));
    world.step();
    EXPECT_EQ(triggersOf(world, area->id(), walker->id()).enter, 0);
    area->setPose({40, 1, 0}, glm::quat(1, 0, 0, 0));
    world.step();
    EXPECT_EQ(triggersOf(world, area->id(), walker->id()).enter, 1);
}

// Two colliders without bodies overlap at the origin, yet the pair gives no event.
TEST(Triggers, StillSceneryTellsNothingAndAConcaveTriggerDoesNotBlock) {
    PhysicsWorld world;
    auto area = zone(world, {0, 0, 0}, {2, 2, 2});
    ColliderDesc rock;
    rock.shape = ShapeDesc::box({1, 1, 1});
    auto still = world.createCollider(rock);
    world.step();
    EXPECT_TRUE(world.triggerEvents().empty());

    test::CubeMesh lavaCubes;
    lavaCubes.fill({-2, 0, -2}, {2, 0, 2});
    ColliderDesc lava;
    lava.shape = ShapeDesc::triangles(lavaCubes.build());
    lava.position = {20, 0, 0};
    lava.trigger = true;
    auto pool = world.createCollider(lava);
    CharacterMotorDesc c;
    c.position = {20, 2, 0};
    auto walker = world.createMotor(c);
    // The moves add up to 6 units down, from y = 2 to -4. The cubes fill y from -0.5 to 0.5, so a
    // pool that blocked would hold the walker above them. No world step is needed, since the motor
    // moves within the call.
    for (int i = 0; i < 60; ++i) walker->move({0, -0.1f, 0}, 1.0f / 60);
    EXPECT_LT(walker->position().y, -2.0f);
}

// The ball drops 2.5 units before its underside meets the ground at y = 0, which gives it about 7
// units a second on landing.
TEST(Contacts, ABodyLandingReportsPointAndNormalThenStaysAndLeaves) {
    PhysicsWorld world;
    ColliderDesc ground;
    ground.shape = ShapeDesc::box({10, 1, 10});
    ground.position = {0, -0.5f, 0};
    auto floor = world.createCollider(ground);
    ColliderDesc ball;
    ball.shape = ShapeDesc::sphere(0.5f);
    ball.position = {1, 3, 2};
    auto body = world.createBody(ball, BodyDesc{});
    std::optional<ContactEvent> first;
    int stays = 0;
    for (int i = 0; i < 100; ++i) {
        world.step();
        for (const ContactEvent& e : world.contactEvents()) {
            // Keeps the first landing only; a later bounce could bring another Enter with other
            // values.
            if (e.phase == ContactPhase::Enter && !first) first = e;
            stays += e.phase == ContactPhase::Stay;
        }
    }
    // Stops the test before an empty optional or an empty point list is read.
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->points.empty());
    bool ballIsA = first->a == body->id();
    glm::vec3 up = first->points[0].normal * (ballIsA ? 1.0f : -1.0f);  // normal points from b to a
    EXPECT_NEAR(up.y, 1.0f, 1e-3f);
    EXPECT_NEAR(first->points[0].point.x, 1.0f, 0.05f);
    EXPECT_NEAR(first->points[0].point.y, 0.0f, 0.05f);
    // The relative velocity is that of a less that of b, so it takes the same sign flip as the
    // normal.
    EXPECT_LT((ballIsA ? 1.0f : -1.0f) * first->relativeVelocity.y, -1.0f);
    EXPECT_GT(stays, 10);

    // At 8 units a second upwards the ball is still in the air after these 10 steps (0.2 s), so it
    // can't land again and leave a second time.
    body->addForce({0, 8, 0}, ForceMode::VelocityChange);
    int exits = 0;
    for (int i = 0; i < 10; ++i) {
        world.step();
        for (const ContactEvent& e : world.contactEvents()) exits += e.phase == ContactPhase::Exit;
    }
    EXPECT_EQ(exits, 1);
}

// At 30 fps and 200 m/s one frame moves the rocket 6.7 units, far more than the wall's thickness
// of 1. The hit must therefore come from the path between two positions, as neither end need touch
// the wall.
TEST(Contacts, ARocketMovedByPositionHitsAOneCubeWallAtEveryFrameRate) {
    for (int fps : {30, 60, 144}) {
        for (float speed : {20.0f, 60.0f, 200.0f}) {
            SCOPED_TRACE(::testing::Message() << fps << " fps, " << speed << " m/s");
            PhysicsWorld world;
            test::CubeMesh wall;
            wall.fill({-3, -3, 10}, {3, 3, 10});  // one cube thick, faces at z = 9.5 and 10.5
            ColliderDesc level;
            level.shape = ShapeDesc::triangles(wall.build());
            level.layer = 8;
            auto cubes = world.createCollider(level);
            ColliderDesc shape;
            shape.shape = ShapeDesc::capsule(0.1f, 0.6f, glm::vec3(0), 2);
            BodyDesc flight;
            flight.useGravity = false;
            auto rocket = world.createBody(shape, flight);

            // The frame loop: frames of 1/fps, fixed steps of 0.02 s when due.
            float dt = 1.0f / static_cast<float>(fps), behind = 0.0f;
            bool hit = false;
            // Two seconds are enough even at 20 m/s, which reaches the face in under half a
            // second.
            for (int frame = 0; frame < fps * 2 && !hit; ++frame) {
                rocket->setPosition(rocket->position() + glm::vec3(0, 0, speed * dt));
                // The remainder is carried to the next frame. At 144 fps two or three frames pass
                // per step, at 30 fps one or two steps run per frame. Stopping at the hit keeps
                // the rocket where that step left it.
                for (behind += dt; behind >= world.fixedStep() && !hit; behind -= world.fixedStep()) {
                    world.step();
                    for (const ContactEvent& e : world.contactEvents()) {
                        if (e.phase != ContactPhase::Enter) continue;
                        EXPECT_TRUE((e.a == rocket->id() && e.b == cubes->id()) ||
                                    (e.b == rocket->id() && e.a == cubes->id()));
                        ASSERT_FALSE(e.points.empty());
                        EXPECT_NEAR(e.points[0].point.z, 9.5f, 0.05f);
                        hit = true;
                    }
                }
            }
            EXPECT_TRUE(hit);
            // The last setPosition may have put the rocket beyond the wall; after the step it must
            // be back on the near side.
            EXPECT_LT(rocket->position().z, 9.5f);
        }
    }
}

}  // namespace
}  // namespace vexa
