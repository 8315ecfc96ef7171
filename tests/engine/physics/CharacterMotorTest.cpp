/*
 * Moves a capsule-shaped CharacterMotor through cube worlds and checks where it ends up and
 * whether it reports ground. Walker owns a physics world with one level and one motor, and its
 * frame() stands for a game frame: move, read ground contact, then work out the fall speed for the
 * next frame. The EveryFrameRate cases run at 30, 60 and 144 frames a second, as a motion that
 * works at one step length may snag or pass through at another. Cubes are one unit wide and
 * centred on whole coordinates, so their faces lie at halves.
 */
#include "engine/physics/CharacterMotor.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/CubeMesh.h"

namespace vexa {
namespace {

using test::CubeMesh;

constexpr float kGravity = -15.0f;  // the match's gravity
constexpr float kFloorTop = 0.5f;   // floor cubes sit at y = 0

/// An avatar-sized controller moved the way the avatar moves it: once per frame, with the game's gravity.
struct Walker {
    // Declared first so that it is destroyed last, after the collider and motor it created.
    PhysicsWorld world;
    std::unique_ptr<PhysicsCollider> level;
    std::unique_ptr<CharacterMotor> body;
    float vy = 0.0f;
    bool grounded = false;

    Walker(const CubeMesh& mesh, glm::vec3 feet) {
        ColliderDesc desc;
        desc.shape = ShapeDesc::triangles(mesh.build());
        desc.layer = 8;
        level = world.createCollider(desc);
        CharacterMotorDesc c;
        c.position = feet;
        c.radius = 0.4f;
        c.height = 2.0f;
        c.skinWidth = 0.08f;
        // The position is at the feet and the capsule's bottom sits one skin width above it:
        // centre 0.08 + 1 = 1.08, top 2.08.
        c.centre = glm::vec3(0.0f, c.skinWidth + c.height / 2, 0.0f);
        c.stepOffset = 0.55f;
        c.layer = 9;
        body = world.createMotor(c);
    }

    void frame(glm::vec3 velocity, float dt) {
        CollisionFlags flags = body->move(glm::vec3(velocity.x, vy, velocity.z) * dt, dt);
        grounded = body->isGrounded() || flags.below;
        // Reset before gravity is added, so standing leaves vy at one frame's worth: -15 / 60 =
        // -0.25 at 60 fps, a push of about 0.004 down per frame. That push keeps the motor in
        // touch with the floor.
        if (grounded) vy = 0.0f;
        vy += kGravity * dt;
    }
};

CubeMesh floor(int half = 20) {
    CubeMesh m;
    m.fill({-half, 0, -half}, {half, 0, half});
    return m;
}

class EveryFrameRate : public ::testing::TestWithParam<int> {
protected:
    float dt() const { return 1.0f / static_cast<float>(GetParam()); }
    // Rounds down, so a test that needs the time really run multiplies the frames by dt. 1.5 s is
    // 45, 90 or 216 frames.
    int frames(float seconds) const { return static_cast<int>(seconds * static_cast<float>(GetParam())); }
};

INSTANTIATE_TEST_SUITE_P(Fps, EveryFrameRate, ::testing::Values(30, 60, 144));

TEST_P(EveryFrameRate, WalksAcrossCubeSeamsWithoutSnaggingAndStaysGrounded) {
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, 1}, {-0.7071f, 0, 0.7071f}, {0.3f, 0, -0.954f}};
    const float speeds[] = {2.0f, 5.0f, 10.0f};
    for (glm::vec3 dir : directions) {
        for (float speed : speeds) {
            SCOPED_TRACE(::testing::Message() << "direction " << dir.x << "," << dir.z << " speed " << speed);
            Walker w(floor(), glm::vec3(0.0f, kFloorTop, 0.0f));
            // One still frame first: vy starts at 0 and gains its downward push here, so the
            // counted frames begin with it.
            w.frame(glm::vec3(0.0f), dt());
            int airborne = 0;
            float lowest = 1e9f, highest = -1e9f;
            for (int i = 0; i < frames(1.5f); ++i) {
                w.frame(dir * speed, dt());
                airborne += w.grounded ? 0 : 1;
                lowest = std::min(lowest, w.body->position().y);
                highest = std::max(highest, w.body->position().y);
            }
            glm::vec3 p = w.body->position();
            float travelled = glm::length(glm::vec2(p.x, p.z));
            // At 10 m/s the walk is 15 long, within the floor's 20.5, and may be 0.2 off.
            EXPECT_NEAR(travelled, speed * static_cast<float>(frames(1.5f)) * dt(), 0.02f * speed);
            EXPECT_EQ(airborne, 0);
            EXPECT_NEAR(lowest, kFloorTop, 0.01f);
            EXPECT_NEAR(highest, kFloorTop, 0.01f);
        }
    }
}

struct Climb {
    const char* name;
    std::function<void(CubeMesh&)> build;
    float topHeight;  ///< feet height at the top
};

TEST_P(EveryFrameRate, ClimbsSlabsStepsAndRamps) {
    const Climb climbs[] = {
        {"slabs",
         [](CubeMesh& m) {
             for (int x = -8; x <= 8; ++x) m.slab(x, 1, 3);
             m.fill({-8, 1, 4}, {8, 1, 12});
         },
         1.5f},
        {"steps",
         [](CubeMesh& m) {
             // Eight steps 0.5 deep and 0.25 high, starting at z = 2.5; the last tops out at 0.75
             // + 0.25 * 7 = 2.5.
             for (int s = 0; s < 8; ++s)
                 m.box(glm::vec3(-8.0f, 0.5f, 2.5f + 0.5f * s), glm::vec3(8.0f, 0.75f + 0.25f * s, 12.5f));
         },
         2.5f},
        {"ramps",
         [](CubeMesh& m) {
             for (int x = -8; x <= 8; ++x) {
                 m.wedge(x, 1, 3);
                 m.cube(x, 1, 4);
                 m.wedge(x, 2, 4);
                 m.fill({x, 1, 5}, {x, 2, 12});
             }
         },
         2.5f},
    };
    for (const Climb& climb : climbs) {
        for (float sideways : {0.0f, 0.4f}) {
            SCOPED_TRACE(::testing::Message() << climb.name << " sideways " << sideways);
            CubeMesh mesh = floor();
            climb.build(mesh);
            Walker w(mesh, glm::vec3(0.0f, kFloorTop, 0.0f));
            // Normalised, so the slanted walk is also 5 m/s: about 4.64 along z and 1.86 along x.
            // That is 3.7 sideways in 2 s, which stays on the climbs.
            glm::vec3 velocity = glm::normalize(glm::vec3(sideways, 0.0f, 1.0f)) * 5.0f;
            float lastZ = 0.0f;
            int stuck = 0;
            for (int i = 0; i < frames(2.0f); ++i) {
                w.frame(velocity, dt());
                // Counts frames that gain less than a fifth of the intended z, 0.0167 at 60 fps
                // straight ahead. A walker that hitches briefly could still pass the end checks
                // but not this one.
                stuck += w.body->position().z - lastZ < 0.2f * velocity.z * dt() ? 1 : 0;
                lastZ = w.body->position().z;
            }
            EXPECT_GT(w.body->position().z, 8.0f);
            EXPECT_NEAR(w.body->position().y, climb.topHeight, 0.02f);
            EXPECT_TRUE(w.grounded);
            EXPECT_EQ(stuck, 0);
        }
    }
}

TEST_P(EveryFrameRate, DoesNotWalkUpSlopesSteeperThanItsLimit) {
    for (float degrees : {60.0f, 75.0f}) {
        SCOPED_TRACE(degrees);
        CubeMesh mesh = floor();
        // Over the run from z = 3 to 7, 60 degrees rises 6.9 and 75 degrees 14.9, far beyond a
        // step.
        float rise = 4.0f * std::tan(glm::radians(degrees));
        mesh.face({-8, kFloorTop, 3}, {8, kFloorTop, 3}, {8, kFloorTop + rise, 7}, {-8, kFloorTop + rise, 7});
        Walker w(mesh, glm::vec3(0.0f, kFloorTop, 0.0f));
        float highest = 0.0f;
        for (int i = 0; i < frames(3.0f); ++i) {
            w.frame(glm::vec3(0.0f, 0.0f, 5.0f), dt());
            highest = std::max(highest, w.body->position().y);
        }
        EXPECT_LT(highest, kFloorTop + 0.6f);  // no higher than a step
        EXPECT_LT(w.body->position().z, 3.6f);
        EXPECT_NEAR(w.body->position().y, kFloorTop, 0.05f);  // slid back down to the floor
    }
}

TEST_P(EveryFrameRate, SlidesAlongWallsAndRestsInCornersWithoutPassingThrough) {
    CubeMesh mesh = floor();
    mesh.fill({-20, 1, 3}, {20, 2, 3});  // a wall two cubes high facing -z, its face at z = 2.5
    mesh.fill({3, 1, -20}, {3, 2, 2});   // and one facing -x, its face at x = 2.5
    const float radius = 0.4f;

    // Along the first wall, away from the corner.
    {
        Walker w(mesh, glm::vec3(0.0f, kFloorTop, 0.0f));
        float furthest = -1e9f;
        for (int i = 0; i < frames(2.0f); ++i) {
            w.frame(glm::vec3(-3.0f, 0.0f, 4.0f), dt());
            furthest = std::max(furthest, w.body->position().z + radius);
        }
        EXPECT_LT(furthest, 2.5f);
        // The gap left should be about the skin width: 2.5 - 0.08 = 2.42.
        EXPECT_GT(furthest, 2.4f);
        EXPECT_LT(w.body->position().x, -5.0f);  // most of the 6 m along the wall
        EXPECT_TRUE(w.grounded);
    }
    // Into the corner, where it must come to rest.
    {
        Walker w(mesh, glm::vec3(0.0f, kFloorTop, 0.0f));
        glm::vec3 previous(0.0f);
        float lastMoves = 0.0f;
        for (int i = 0; i < frames(2.0f); ++i) {
            w.frame(glm::vec3(4.0f, 0.0f, 3.0f), dt());
            glm::vec3 p = w.body->position();
            // Checked in every frame, as a capsule that went through and came back would not show
            // at the end.
            EXPECT_LT(p.x + radius, 2.5f);
            EXPECT_LT(p.z + radius, 2.5f);
            // Sums the movement over roughly the last half second, so trembling shows even when
            // the net change is zero.
            if (i > frames(1.5f)) lastMoves += glm::length(p - previous);
            previous = p;
        }
        EXPECT_GT(previous.x + radius, 2.35f);
        EXPECT_GT(previous.z + radius, 2.35f);
        EXPECT_LT(lastMoves, 0.01f);
        EXPECT_TRUE(w.grounded);
    }
}

TEST_P(EveryFrameRate, LandsFromSixtyMetresASecondWithoutPassingThrough) {
    for (float height : {3.0f, 17.3f, 40.0f}) {
        SCOPED_TRACE(height);
        Walker w(floor(), glm::vec3(0.25f, height, 0.25f));
        float lowest = 1e9f;
        for (int i = 0; i < frames(1.5f); ++i) {
            // Holds the fall at 60 m/s until landing. At 30 fps that is 2 m a frame, twice the
            // floor's thickness, so testing the end point alone could miss the floor.
            w.vy = w.grounded ? w.vy : -60.0f;
            w.frame(glm::vec3(0.0f), dt());
            lowest = std::min(lowest, w.body->position().y);
        }
        EXPECT_TRUE(w.grounded);
        EXPECT_NEAR(w.body->position().y, kFloorTop, 0.01f);
        EXPECT_GT(lowest, kFloorTop - 0.01f);
    }
}

TEST(CharacterMotor, ReportsGroundForATinyDownwardMoveAndNotInTheAir) {
    Walker w(floor(), glm::vec3(0.0f, kFloorTop, 0.0f));
    // About what one frame of gravity gives a standing avatar at 60 fps: 0.25 / 60.
    EXPECT_TRUE(w.body->move(glm::vec3(0.0f, -0.004f, 0.0f), 1.0f / 60).below);
    EXPECT_TRUE(w.body->isGrounded());
    EXPECT_NEAR(w.body->position().y, kFloorTop, 1e-3f);
    EXPECT_FALSE(w.body->move(glm::vec3(0.0f, 0.5f, 0.0f), 1.0f / 60).below);
    EXPECT_FALSE(w.body->move(glm::vec3(0.0f, -0.004f, 0.0f), 1.0f / 60).below);
    // velocity() is the displacement divided by dt: -0.004 * 60 = -0.24.
    EXPECT_NEAR(w.body->velocity().y, -0.004f * 60, 1e-3f);
}

TEST(CharacterMotor, IsNotBlockedByHitBoxesOrSpectators) {
    for (int layer : {0, 8, kBonesLayer, kSpectatorLayer}) {
        SCOPED_TRACE(layer);
        Walker w(floor(), glm::vec3(0.0f, kFloorTop, 0.0f));
        ColliderDesc box;
        box.shape = ShapeDesc::box(glm::vec3(4.0f, 3.0f, 0.5f));
        box.position = glm::vec3(0.0f, 2.0f, 2.0f);
        box.layer = layer;
        auto obstacle = w.world.createCollider(box);
        for (int i = 0; i < 60; ++i) w.frame(glm::vec3(0.0f, 0.0f, 5.0f), 1.0f / 60);
        bool passes = layer == kBonesLayer || layer == kSpectatorLayer;
        // Unhindered, the walk ends at z = 5; a box that blocks holds it short of its centre at z
        // = 2, so 3 tells the two apart.
        EXPECT_EQ(w.body->position().z > 3.0f, passes);
    }
}

TEST(CharacterMotor, TeleportsWhenItsPositionIsWrittenAndFollowsItsShape) {
    CubeMesh mesh = floor();
    mesh.fill({-20, 1, 3}, {20, 3, 3});
    Walker w(mesh, glm::vec3(0.0f, kFloorTop, 0.0f));
    // The wall from z = 2.5 to 3.5 lies between, but writing the position does not sweep, so it is
    // no obstacle.
    w.body->setPosition(glm::vec3(0.0f, kFloorTop, 6.0f));
    EXPECT_EQ(w.body->position(), glm::vec3(0.0f, kFloorTop, 6.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    w.body->setPosition(glm::vec3(nan));
    // One NaN component voids the whole move, including its valid z of 1.
    w.body->move(glm::vec3(nan, 0.0f, 1.0f), 1.0f / 60);
    EXPECT_EQ(w.body->position(), glm::vec3(0.0f, kFloorTop, 6.0f));
    w.frame(glm::vec3(0.0f), 1.0f / 60);
    EXPECT_TRUE(w.grounded);
    EXPECT_NEAR(w.body->collider().bounds().max().y, kFloorTop + 2.08f, 1e-3f);
    // Crouching lowers the capsule's top the same frame; the disabled controller stays put.
    w.body->setHeight(1.5f);
    // Height and centre change together to keep the bottom at 0.08: the centre is 0.83 and the top
    // 0.83 + 0.75 = 1.58. With the height alone the capsule would shrink from both ends and its
    // bottom would lift.
    w.body->setCentre(glm::vec3(0.0f, 0.08f + 0.75f, 0.0f));
    EXPECT_NEAR(w.body->collider().bounds().max().y, kFloorTop + 1.58f, 1e-3f);
    w.body->setEnabled(false);
    EXPECT_TRUE(w.body->move(glm::vec3(1.0f, 0.0f, 0.0f), 1.0f / 60).none());
    EXPECT_EQ(w.body->position().x, 0.0f);
}

}  // namespace
}  // namespace vexa
