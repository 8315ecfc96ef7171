#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/actors/ItemPropsScript.h"
#include "tests/game/world/WorldFixture.h"

namespace vexa::map::testing {
namespace {

TEST(LightData, KeepsFourBits) {
    LightData grid(20, 20, 20);
    grid.set(3, 4, 5, 255);
    grid.set(4, 4, 5, 17);
    grid.set(19, 19, 19, 15);
    EXPECT_EQ(grid(3, 4, 5), 240);
    EXPECT_EQ(grid(4, 4, 5), 16);  // the neighbour in the same byte
    EXPECT_EQ(grid(19, 19, 19), 0);
    grid.set(3, 4, 5, 15);
    EXPECT_EQ(grid(3, 4, 5), 0);
    EXPECT_EQ(grid(4, 4, 5), 16);
}

class LightTest : public WorldTest {
protected:
    // A 48 x 16 x 48 world with a floor of full cubes up to height 3.
    void floorWorld() {
        world->Init(48, 16, 48, true);
        for (int x = 0; x < 48; ++x)
            for (int z = 0; z < 48; ++z)
                for (int y = 0; y <= 3; ++y) world->_cubegrid->set(x, y, z, 1);
    }
    int sun(int x, int y, int z) { return (*world->sunLight)(x, y, z); }
    int surface(int x, int z) { return world->lightSurface[static_cast<std::size_t>(x * world->sizeZ + z)]; }
    void lightAll() { world->CalculateLight(0, world->nBlocksX - 1, 0, world->nBlocksZ - 1); }
};

TEST_F(LightTest, SkyLightFallsToTheFloorAndSpreadsUnderRoofs) {
    floorWorld();
    // A roof at y 6 over x 20 to 30, open to the sky on its sides.
    for (int x = 20; x <= 30; ++x)
        for (int z = 10; z <= 30; ++z) world->_cubegrid->set(x, 6, z, 2);
    // A column of shaped cubes lets light through.
    for (int y = 4; y < 16; ++y) world->_cubegrid->set(40, y, 40, 3, 1);
    lightAll();

    EXPECT_EQ(surface(5, 5), 4);
    EXPECT_EQ(sun(5, 4, 5), 240);
    EXPECT_EQ(sun(5, 15, 5), 240);
    EXPECT_EQ(sun(5, 3, 5), 0);
    EXPECT_EQ(sun(40, 4, 40), 240);
    // Under the roof, one and two cells in from its edge.
    EXPECT_EQ(surface(20, 20), 7);
    EXPECT_EQ(sun(20, 5, 20), 224);
    EXPECT_EQ(sun(21, 5, 20), 208);
    EXPECT_EQ(sun(25, 5, 20), 144);
    // The border columns are never lit.
    EXPECT_EQ(sun(0, 10, 10), 0);
    EXPECT_EQ(sun(10, 10, 0), 0);
    EXPECT_EQ(sun(47, 10, 10), 0);
}

TEST_F(LightTest, ItemsSpreadColouredLight) {
    floorWorld();
    Object& lamp = runtime.createObject("Lamp");
    auto& props = lamp.addComponent<ItemPropsScript>();
    props.lightColor = {1, 0.5f, 0, 1};
    lamp.transform().setPosition({10.7f, 5.2f, 10.9f});
    world->gameItems.push_back(&props);
    Object& far = runtime.createObject("Far");
    auto& outside = far.addComponent<ItemPropsScript>();
    outside.lightColor = {1, 1, 1, 1};
    far.transform().setPosition({200, 5, 10});  // outside the world and its light grids: skipped
    world->gameItems.push_back(&outside);
    lightAll();

    EXPECT_EQ((*world->lightR)(10, 5, 10), 240);
    EXPECT_EQ((*world->lightG)(10, 5, 10), 112);
    EXPECT_EQ((*world->lightB)(10, 5, 10), 0);
    EXPECT_EQ((*world->lightR)(11, 5, 10), 224);
    EXPECT_EQ((*world->lightG)(11, 5, 10), 96);
    EXPECT_EQ((*world->lightR)(10, 3, 10), 0);  // the floor is solid
}

TEST_F(LightTest, AWorldWithoutBlocksLightsOnlyItsItems) {
    world->Init(10, 10, 10, true);
    Object& lamp = runtime.createObject("Lamp");
    auto& props = lamp.addComponent<ItemPropsScript>();
    props.lightColor = {0, 0, 1, 1};
    lamp.transform().setPosition({5, 5, 5});
    world->gameItems.push_back(&props);
    lightAll();
    EXPECT_EQ(sun(5, 5, 5), 0);
    EXPECT_EQ((*world->lightB)(5, 5, 6), 224);
}

}  // namespace
}  // namespace vexa::map::testing
