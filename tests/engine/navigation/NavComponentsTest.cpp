/*
 * Checks the navigation components on a small baked world: a floor of 20 by 20 cut by a wall with
 * two gaps. The fixture bakes the mesh and gives it to a Navigation tied to the runtime, which
 * agents and surfaces then work through. The tests step the runtime and read the agents'
 * transforms to see them walk, stop at an obstacle, follow a teleport and lose their mesh.
 */
#include <gtest/gtest.h>

#include "engine/assets/Package.h"
#include "engine/navigation/NavComponents.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Transform.h"
#include "tests/engine/navigation/NavTestWorld.h"
#include "tests/engine/scene/SceneFixture.h"

namespace vexa {
namespace {

class NavComponents : public testing::SceneTest {
protected:
    NavComponents() {
        // The registry may hold these types already, so they are added only if the agent is not
        // found.
        if (!types().find("NavMeshAgent")) registerNavigationTypes(types());
        // A wall with a door at x 4..6 and a second, far gap at x 17..19.
        test::NavTestWorld w;
        w.cubeFloor(20, 20);
        // Boxes one unit wide stand at z 10 to 11 wherever there is no gap; x 4, 5, 17 and 18 stay
        // open.
        for (int x = 0; x < 20; ++x)
            if (x < 4 || (x >= 6 && x < 17) || x >= 19) w.box({x, 0, 10}, {x + 1, 3, 11});
        // The mesh is saved and loaded again, so the tests walk on what survives saving. The bytes
        // are kept to stand for a packaged asset later.
        baked = NavMesh::bake(w.geometry, {}).save();
        navigation.setMesh(std::make_shared<const NavMesh>(NavMesh::load(baked)));
    }
    std::vector<std::uint8_t> baked;
    Navigation navigation{runtime};
};

TEST_F(NavComponents, MonsterPressesAgainstAClosedDoorUntilItOpens) {
    // The obstacle spans x 4 to 6 and z 10 to 11, which fills the door. The monster starts at
    // height 2, above the floor.
    runtime.loadSceneNow("level", Json::parse(R"({"objects": [
        {"name": "door", "position": [5, 1, 10.5], "components": [{"type": "NavMeshObstacle", "size": [2, 2, 1]}]},
        {"name": "monster", "position": [5, 2, 4], "components": [{"type": "NavMeshAgent", "speed": 4}]}
    ]})"));
    Object& monster = *runtime.find("monster");
    Ref<NavMeshAgent> agent = monster.getComponent<NavMeshAgent>();
    ASSERT_TRUE(agent);
    EXPECT_NEAR(monster.transform().position().y, 0, 0.05f);  // placed onto the mesh
    const glm::vec3 goal{5, 0, 16};
    auto chase = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The goal is set again before every step, as a chase does, so repeated calls must not
            // keep the agent from moving.
            agent->SetDestination(goal);
            step();
        }
    };
    chase(300);
    EXPECT_LT(monster.transform().position().z, 9.51f);  // the door face less the radius
    // Staying near x 5 shows that the obstacle blocks the way without sending the agent round
    // through the far gap.
    EXPECT_NEAR(monster.transform().position().x, 5, 1.0f);
    // The velocity has to be the motion really made: an agent pushing against the door reports
    // almost none forward.
    EXPECT_LE(glm::dot(agent->velocity(), monster.transform().forward()), 0.05f);

    runtime.find("door")->getComponent<NavMeshObstacle>()->setEnabled(false);
    chase(300);
    EXPECT_LT(glm::distance(monster.transform().position(), goal), 0.3f);
    EXPECT_EQ(agent->surfaceName(), "");
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(NavComponents, DisabledAgentIgnoresCallsAndFollowsTeleports) {
    Object& monster = runtime.createObject("monster");
    monster.transform().setPosition({5, 0, 4});
    NavMeshAgent& agent = monster.addComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({15, 0, 4}));
    step(30);
    EXPECT_GT(monster.transform().position().x, 5.5f);

    agent.setEnabled(false);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    // A disabled agent refuses a goal by returning false, and Stop leaves no mark on it either.
    EXPECT_FALSE(agent.SetDestination({5, 0, 4}));
    agent.Stop();
    EXPECT_FALSE(agent.isStopped());

    agent.setEnabled(true);
    // The agent has to take up the position set from outside and not pull the transform back to
    // its own old one.
    monster.transform().setPosition({3, 0, 15});  // a respawn on the far side of the wall
    step(2);
    EXPECT_GT(monster.transform().position().z, 14.0f);
    agent.Stop();
    EXPECT_TRUE(agent.isStopped());
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST_F(NavComponents, LevelSurfaceLoadedFromItsPackageCarriesTheAgents) {
    AssetLoaders loaders;
    addNavigationLoaders(loaders);
    const std::unique_ptr<Asset> asset = (*loaders.find(AssetKind::NavMesh))("level", baked);
    // This pointer only looks into the asset, which asset owns and has to keep alive while the
    // surface refers to it.
    auto* meshAsset = dynamic_cast<NavMeshAsset*>(asset.get());
    ASSERT_TRUE(meshAsset);
    // One missing byte at the end is enough for the loader to throw instead of giving back a
    // partial mesh.
    std::vector<std::uint8_t> spoilt(baked.begin(), baked.end() - 1);
    EXPECT_THROW((*loaders.find(AssetKind::NavMesh))("bad", spoilt), NavMeshError);

    // The fixture's mesh is taken away first, so that the path found further down can come only
    // from the surface.
    navigation.setMesh(nullptr);
    EXPECT_EQ(Navigation::of(runtime)->findPath({5, 0, 4}, {15, 0, 4}).status, NavPath::Status::Invalid);
    Object& level = runtime.createObject("level");
    NavMeshSurface& surface = level.addComponent<NavMeshSurface>();
    // The surface is disabled while its mesh is assigned, so that enabling it hands the mesh to
    // the navigation.
    surface.setEnabled(false);
    surface.mesh = Ref<NavMeshAsset>(meshAsset);
    surface.setEnabled(true);
    EXPECT_EQ(navigation.mesh(), meshAsset->mesh.get());
    EXPECT_EQ(Navigation::of(runtime)->findPath({5, 0, 4}, {15, 0, 4}).status, NavPath::Status::Complete);

    Object& monster = runtime.createObject("monster");
    monster.transform().setPosition({5, 0, 4});
    NavMeshAgent& agent = monster.addComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({15, 0, 4}));
    step(30);
    EXPECT_GT(monster.transform().position().x, 5.5f);

    surface.setEnabled(false);  // the level goes: nothing to walk on
    EXPECT_EQ(navigation.mesh(), nullptr);
    EXPECT_FALSE(agent.isOnNavMesh());
    // The position is compared exactly: without a mesh the agent must not drift at all, though it
    // still has a goal.
    const glm::vec3 held = monster.transform().position();
    step(10);
    EXPECT_EQ(monster.transform().position(), held);
}

}  // namespace
}  // namespace vexa
