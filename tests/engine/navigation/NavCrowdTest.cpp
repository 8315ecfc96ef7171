/*
 * Steps a NavCrowd over small worlds baked on the spot and checks where its agents end up. The
 * cases follow one order: build boxes in a NavTestWorld, bake them, hand the mesh to the crowd,
 * then add agents and give them destinations. Agents move in crowd.update(), so time is counted in
 * updates of a sixtieth of a second and not by a clock. A NavAgent is a handle whose readings
 * change as the crowd runs, which lets a lambda watch an agent during walkUntil().
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavTestWorld.h"

namespace vexa {
namespace {

constexpr float frame = 1.0f / 60.0f;

std::shared_ptr<const NavMesh> bake(const test::NavTestWorld& w, float offset = 0) {
    NavBakeSettings settings;
    settings.heightOffset = offset;
    return std::make_shared<const NavMesh>(NavMesh::bake(w.geometry, settings));
}

/// Runs frames until the agent is within reach of a point, calling each() every frame.
bool walkUntil(NavCrowd& crowd, const NavAgent& agent, glm::vec3 point, float reach, float seconds,
               const std::function<void()>& each = {}) {
    // Seconds are simulated: 8 s is about 480 updates however fast the machine is. The callback
    // runs before the update, so a destination set in it is in place for that frame. The distance
    // includes height, so an agent standing below its goal has not arrived.
    for (float t = 0; t < seconds; t += frame) {
        if (each) each();
        crowd.update(frame);
        if (glm::distance(agent.position(), point) < reach) return true;
    }
    return false;
}

TEST(NavCrowd, AgentWalksRoundAWall) {
    test::NavTestWorld w;
    w.cubeFloor(24, 24);
    // The wall covers x 0 to 18 of a floor 24 wide, so from x = 3 the way across is the gap at x
    // 18 to 24.
    for (int x = 0; x < 18; ++x) w.box({x, 0, 12}, {x + 1, 3, 13});
    NavCrowd crowd;
    crowd.setMesh(bake(w));
    NavAgent agent = crowd.addAgent({3, 0, 4}, glm::quat(1, 0, 0, 0), {});
    const glm::vec3 goal{3, 0, 20};
    float xAtWall = 0;
    bool crossed = false;
    const bool arrived = walkUntil(crowd, agent, goal, 0.3f, 30, [&] {
        EXPECT_TRUE(agent.setDestination(goal));  // as a chasing monster does, every frame
        // z = 12.5 is the middle of the wall's thickness, and the flag keeps the x of the first
        // crossing. If the agent never gets there, xAtWall stays 0 and fails the check below.
        if (!crossed && agent.position().z > 12.5f) {
            crossed = true;
            xAtWall = agent.position().x;
        }
    });
    EXPECT_TRUE(arrived) << agent.position().x << ", " << agent.position().z;
    EXPECT_GT(xAtWall, 18.0f);
}

TEST(NavCrowd, AgentClimbsStairsOnAMeshAboveTheCubes) {
    test::NavTestWorld w;
    w.cubeFloor(16, 16);
    // Steps topping out at 0.5, 1 and 1.5 between x = 5 and 8 lead to the platform, whose top is
    // at 2.
    for (int k = 1; k <= 3; ++k) w.box({4 + k, 0, 4}, {5 + k, 0.5f * float(k), 8});
    w.box({8, 0, 0}, {15, 2, 14});
    NavCrowd crowd;
    crowd.setMesh(bake(w, 0.3f));
    NavAgentSettings settings;
    settings.baseOffset = -0.3f;  // the pose stands on the cubes, the mesh floats above them
    NavAgent agent = crowd.addAgent({2, 0, 6}, glm::quat(1, 0, 0, 0), settings);
    // Read before the first update: mesh height 0.3 plus base offset -0.3 puts the pose at 0.
    EXPECT_NEAR(agent.position().y, 0, 0.05f);
    ASSERT_TRUE(agent.setDestination({12, 2, 11}));
    EXPECT_TRUE(walkUntil(crowd, agent, {12, 2, 11}, 0.3f, 20));
    EXPECT_NEAR(agent.position().y, 2, 0.1f);
}

TEST(NavCrowd, ClosedObstacleStallsTheAgentWithoutRerouting) {
    // A wall with a door at x 4..6 and a second, far gap at x 17..19.
    test::NavTestWorld w;
    w.cubeFloor(20, 20);
    for (int x = 0; x < 20; ++x)
        if (x < 4 || (x >= 6 && x < 17) || x >= 19) w.box({x, 0, 10}, {x + 1, 3, 11});
    NavCrowd crowd;
    crowd.setMesh(bake(w));
    NavObstacle door = crowd.addObstacle({{5, 1, 10.5f}, {1, 1, 0.5f}, 0});
    NavAgent agent = crowd.addAgent({5, 0, 4}, glm::quat(1, 0, 0, 0), {});
    const glm::vec3 goal{5, 0, 16};
    ASSERT_TRUE(agent.setDestination(goal));
    EXPECT_FALSE(walkUntil(crowd, agent, goal, 0.3f, 8));
    EXPECT_LT(agent.position().z, 10.0f - 0.45f);
    // Still near x = 5, so it did not set off for the open gap at x 17 to 19.
    EXPECT_NEAR(agent.position().x, 5, 1.0f);
    EXPECT_LT(glm::length(agent.velocity()), 0.3f);
    const glm::vec3 forward = agent.rotation() * glm::vec3(0, 0, 1);
    EXPECT_LE(glm::dot(agent.velocity(), forward), 0.05f);  // what a monster takes for "not advancing"

    door.setEnabled(false);
    // There is no new setDestination(): the goal given before the stall must still be in force
    // once the door opens.
    EXPECT_TRUE(walkUntil(crowd, agent, goal, 0.3f, 8));
}

TEST(NavCrowd, UnreachableDestinationWalksToTheClosestPlace) {
    test::NavTestWorld w;
    w.cubeFloor(16, 16);
    w.box({10, 0, 10}, {13, 3, 13});
    NavCrowd crowd;
    crowd.setMesh(bake(w));
    NavAgent agent = crowd.addAgent({2, 0, 2}, glm::quat(1, 0, 0, 0), {});
    ASSERT_TRUE(agent.setDestination({11.5f, 3, 11.5f}));
    // Ten simulated seconds are run in full, since the agent cannot come within reach of a goal on
    // top of the block.
    for (int i = 0; i < 600; ++i) crowd.update(frame);
    EXPECT_TRUE(agent.pathPartial());
    EXPECT_NEAR(agent.position().y, 0, 0.1f);
    // Beside the block, as near its centre as the floor goes.
    EXPECT_LT(glm::distance(glm::vec2(agent.position().x, agent.position().z), glm::vec2(11.5f)), 2.6f);
    EXPECT_LT(glm::length(agent.velocity()), 0.1f);
}

TEST(NavCrowd, AgentSnapsStopsResumesAndHalts) {
    test::NavTestWorld w;
    w.cubeFloor(30, 8);
    NavCrowd crowd;
    crowd.setMesh(bake(w));

    NavAgent agent = crowd.addAgent({2, 1.5f, 4}, glm::quat(1, 0, 0, 0), {});  // above the floor
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.position().y, 0, 0.05f);
    EXPECT_FALSE(agent.setDestination({2, 0, 40}));  // off the mesh: ignored
    EXPECT_FALSE(agent.hasDestination());

    ASSERT_TRUE(agent.setDestination({28, 0, 4}));
    for (int i = 0; i < 60; ++i) crowd.update(frame);
    EXPECT_GT(agent.velocity().x, 1.0f);
    // GLM takes this angle from an arcsine, so it does not exceed 90, and headings on either side
    // of +x read as slightly less.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(agent.rotation()).y), 90, 5);  // facing +x

    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    const glm::vec3 held = agent.position();
    ASSERT_TRUE(agent.setDestination({27, 0, 4}));  // planned, but the agent waits
    for (int i = 0; i < 30; ++i) crowd.update(frame);
    EXPECT_EQ(agent.position(), held);

    // Takes up the destination given during the stop, x = 27.
    agent.resume();
    EXPECT_FALSE(agent.isStopped());
    for (int i = 0; i < 30; ++i) crowd.update(frame);
    EXPECT_GT(agent.position().x, held.x + 0.5f);

    // Starts from the agent's present settings so that the stopping distance is the one value that
    // changes.
    NavAgentSettings settings = agent.settings();
    settings.stoppingDistance = 3;
    agent.setSettings(settings);
    for (int i = 0; i < 600; ++i) crowd.update(frame);
    // Stopping 3 short of x = 27 gives 24.
    EXPECT_NEAR(agent.position().x, 24, 0.6f);
    EXPECT_LE(agent.remainingDistance(), 3.0f);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST(NavCrowd, WalkerGoesRoundAStoppedAgentWithoutShiftingIt) {
    test::NavTestWorld w;
    w.cubeFloor(20, 8);
    NavCrowd crowd;
    crowd.setMesh(bake(w));
    NavAgent standing = crowd.addAgent({10, 0, 4}, glm::quat(1, 0, 0, 0), {});
    standing.stop();
    const glm::vec3 held = standing.position();
    // A straight walk along z = 4.2 would pass 0.2 from the standing agent, well under the 0.5
    // demanded below.
    NavAgent walker = crowd.addAgent({2, 0, 4.2f}, glm::quat(1, 0, 0, 0), {});
    ASSERT_TRUE(walker.setDestination({18, 0, 4.2f}));
    float closest = 1e9f;
    const bool arrived = walkUntil(crowd, walker, {18, 0, 4.2f}, 0.3f, 15, [&] {
        closest = std::min(closest, glm::distance(walker.position(), standing.position()));
    });
    EXPECT_TRUE(arrived);
    EXPECT_EQ(standing.position(), held);
    EXPECT_GT(closest, 0.5f);  // the two radii less a little give-and-take
    standing.resume();         // and it walks on from where it stood
    crowd.update(frame);
    EXPECT_LT(glm::distance(standing.position(), held), 0.01f);
}

TEST(NavCrowd, DisabledAgentReadsStillAndIgnoresCalls) {
    test::NavTestWorld w;
    w.cubeFloor(20, 8);
    NavCrowd crowd;
    crowd.setMesh(bake(w));
    NavAgent agent = crowd.addAgent({2, 0, 4}, glm::quat(1, 0, 0, 0), {});
    ASSERT_TRUE(agent.setDestination({18, 0, 4}));
    for (int i = 0; i < 30; ++i) crowd.update(frame);
    ASSERT_GT(glm::length(agent.velocity()), 0.5f);

    agent.setEnabled(false);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    // A refused destination must leave the old one alone, which the walk to x = 18 at the end
    // confirms.
    EXPECT_FALSE(agent.setDestination({2, 0, 4}));
    agent.stop();
    EXPECT_FALSE(agent.isStopped());
    const glm::vec3 held = agent.position();
    for (int i = 0; i < 30; ++i) crowd.update(frame);
    EXPECT_EQ(agent.position(), held);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));

    agent.setEnabled(true);  // back on the mesh, still heading for its old destination
    EXPECT_TRUE(walkUntil(crowd, agent, {18, 0, 4}, 0.3f, 10));
}

TEST(NavCrowd, AgentFarFromAnyMeshStandsStill) {
    test::NavTestWorld w;
    w.cubeFloor(8, 8);
    NavCrowd crowd;
    crowd.setMesh(bake(w));
    NavAgent agent = crowd.addAgent({4, 50, 4}, glm::quat(1, 0, 0, 0), {});
    EXPECT_FALSE(agent.isOnNavMesh());
    // The target lies on the mesh, so the refusal comes from the agent being 50 above it.
    EXPECT_FALSE(agent.setDestination({4, 0, 4}));
    crowd.update(frame);
    EXPECT_EQ(agent.position(), glm::vec3(4, 50, 4));
    agent.warp({4, 0.5f, 4});
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.position().y, 0, 0.05f);
}

}  // namespace
}  // namespace vexa
