#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "game/world/BlockScript.h"
#include "tests/game/world/WorldFixture.h"

namespace vexa::map::testing {
namespace {

class BlockTest : public WorldTest {
protected:
    BlockTest() {
        assets->blockTypes[64].atlas = 1;
        assets->blockTypes[129].atlas = -2;
        world->Init(32, 16, 32, true);
        for (int x = 0; x < 32; ++x)
            for (int z = 0; z < 32; ++z) world->_cubegrid->set(x, 0, z, 1);
    }
    void draw() {
        world->CalculateLight(0, world->nBlocksX - 1, 0, world->nBlocksZ - 1);
        world->RedrawWorld();
    }
    BlockScript& block(int bx, int bz) { return *world->blockAt(bx, 0, bz); }
};

TEST_F(BlockTest, OccupiedBlocksGetLitMeshes) {
    world->_cubegrid->set(5, 1, 5, 64);     // glass
    world->_cubegrid->set(20, 1, 20, 129);  // lava
    draw();
    ASSERT_TRUE(world->blockAt(0, 0, 0));
    Mesh* ground = BlockScript::meshOf(block(0, 0).solidMeshObjects[0]);
    ASSERT_NE(ground, nullptr);
    EXPECT_FALSE(ground->problem().has_value());
    // Open sky over the inner floor: the top faces are 240 a channel, brightened by facing the sun,
    // and the corners take 99 % of three samples.
    const auto colors = ground->colors();
    const auto normals = ground->normals();
    const auto verts = ground->vertices();
    bool sawInnerTop = false;
    for (std::size_t i = 0; i < verts.size(); ++i) {
        if (normals[i] != glm::vec3(0, 1, 0) || verts[i].x < 2 || verts[i].z < 2 || verts[i].x > 12 ||
            verts[i].z > 12)
            continue;
        if (std::abs(verts[i].x - 5) < 1.6f && std::abs(verts[i].z - 5) < 1.6f) continue;  // beside the glass
        sawInnerTop = true;
        EXPECT_EQ(colors[i], glm::u8vec4(252, 252, 252, 252)) << i;
    }
    EXPECT_TRUE(sawInnerTop);
    Mesh* glass = BlockScript::meshOf(block(0, 0).transMeshObject);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(block(0, 0).numTransVerts, 20);  // five faces: the floor hides the bottom
    EXPECT_EQ(glass->colors()[0].a, 255);

    ASSERT_TRUE(block(1, 1).lavaMeshObject);
    EXPECT_EQ(block(1, 1).lavaMeshObject->name(), "lava");
    EXPECT_FALSE(BlockScript::meshOf(block(1, 1).lavaMeshObject)->hasColors());
    EXPECT_FALSE(block(0, 0).lavaMeshObject);
}

TEST_F(BlockTest, WaterSlopesBetweenLevels) {
    world->_cubegrid->set(5, 1, 5, 128, 7);
    world->_cubegrid->set(10, 1, 10, 128, 7);
    world->_cubegrid->set(11, 1, 10, 128, 3);
    draw();
    BlockScript& b = block(0, 0);
    EXPECT_EQ(b.numWaterVerts, 6 * (5 + 4 + 4));  // a lone full cell shows five faces
    Mesh* water = BlockScript::meshOf(b.waterMeshObject);
    ASSERT_NE(water, nullptr);
    const auto v = water->vertices();
    float nearTop = -1, farTop = -1, fullTop = -1;
    for (std::size_t i = 0; i < static_cast<std::size_t>(b.numWaterVerts); ++i) {
        if (std::abs(v[i].x - 10.5f) < 1e-4f) nearTop = std::max(nearTop, v[i].y);
        if (std::abs(v[i].x - 11.5f) < 1e-4f) farTop = std::max(farTop, v[i].y);
        if (std::abs(v[i].x - 4.5f) < 1e-4f) fullTop = std::max(fullTop, v[i].y);
    }
    EXPECT_NEAR(fullTop, 1.5f, 1e-5);
    EXPECT_NEAR(nearTop, 1.5f, 1e-5);                  // the shared edge is full
    EXPECT_NEAR(farTop, 1.5f - (1 - 3.0f / 7), 1e-5);  // the far edge is lowered
    EXPECT_EQ(water->colors()[0], glm::u8vec4(240, 240, 240, 255));

    // A level far above the full one lifts the surface out of the world, past the light grids'
    // own areas: those faces keep their colour and the others are lit as before.
    world->_cubegrid->set(5, 15, 5, 128, 255);
    EXPECT_NO_THROW(world->RedrawWorld());
    ASSERT_GT(b.numWaterVerts, 0);
    const auto lifted = water->vertices();
    const auto colors = water->colors();
    bool sawLifted = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(b.numWaterVerts); i += 6) {
        if (lifted[i + 2].y < 20) {
            EXPECT_EQ(colors[i].a, 255) << i;
            continue;
        }
        sawLifted = true;
    }
    EXPECT_TRUE(sawLifted);
}

TEST_F(BlockTest, TheLastCubeOfAnAtlasTakesItsFacesAlongWhenItGoes) {
    assets->blockTypes[2].atlas = 2;
    world->_cubegrid->set(5, 1, 5, 64);  // glass, the transparent atlas
    world->_cubegrid->set(8, 1, 8, 2);   // the block's only cube of atlas 2
    draw();
    BlockScript& b = block(0, 0);
    Mesh* glass = BlockScript::meshOf(b.transMeshObject);
    Mesh* second = BlockScript::meshOf(b.solidMeshObjects[2]);
    ASSERT_NE(glass, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(b.numTransVerts, 20);
    EXPECT_FALSE(second->drawableTriangles(0).empty());

    world->_cubegrid->set(5, 1, 5, 0);
    world->_cubegrid->set(8, 1, 8, 0);
    world->RedrawWorld();
    // The floor keeps the block; the meshes of the two atlases stay and hold nothing.
    ASSERT_TRUE(world->blockAt(0, 0, 0));
    EXPECT_EQ(BlockScript::meshOf(b.transMeshObject), glass);
    EXPECT_EQ(BlockScript::meshOf(b.solidMeshObjects[2]), second);
    EXPECT_EQ(b.numTransVerts, 0);
    EXPECT_TRUE(glass->drawableTriangles(0).empty());
    EXPECT_TRUE(second->drawableTriangles(0).empty());
}

TEST_F(BlockTest, EmptiedBlocksAreDestroyed) {
    draw();
    ASSERT_TRUE(world->blockAt(1, 0, 1));
    for (int x = 16; x < 32; ++x)
        for (int z = 16; z < 32; ++z) world->_cubegrid->set(x, 0, z, 0);
    world->RedrawWorld();
    EXPECT_FALSE(world->blockAt(1, 0, 1));
    EXPECT_TRUE(world->blockAt(0, 0, 0));
}

}  // namespace
}  // namespace vexa::map::testing
