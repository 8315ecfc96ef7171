/*
 * Checks that a cube map keeps its cells in areas of 16 cells a side, which a write creates and a
 * read does not, and that written cells survive a trip through JSON text.
 */
#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/scene/Type.h"
#include "game/match/PhysData.h"
#include "game/match/Registration.h"

namespace vexa {
namespace {

TEST(PhysData, AreasAreMadeWhereCellsAreWritten) {
    PhysData map;
    EXPECT_EQ(map(3, 4, 5), CubePhys::air);
    EXPECT_FALSE(map._last.has_value());

    map.set(17, 0, 3, CubePhys::water);
    ASSERT_EQ(map.data.size(), 1u);
    EXPECT_NEAR(glm::distance(map.data[0].bounds.min(), glm::vec3(15.9f, -0.1f, -0.1f)), 0, 1e-5);
    // The area made for x = 17 spans 16 to 31, so this is its last cell and 32 already lies
    // outside.
    map.set(31, 15, 15, CubePhys::ice);
    EXPECT_EQ(map.data.size(), 1u);  // the same area
    EXPECT_EQ(map(31, 15, 15), CubePhys::ice);
    EXPECT_EQ(map(17, 0, 3), CubePhys::water);
    EXPECT_EQ(map(32, 0, 0), CubePhys::air);

    // Negative cells need rounding down: -1 belongs to the area from -16 to -1, where dividing
    // with truncation would pick area 0. Its local cell is 15, 15, 15, the last of 4096, hence
    // index 4095.
    map.set(-1, -1, -1, CubePhys::lava);
    ASSERT_EQ(map.data.size(), 2u);
    EXPECT_NEAR(glm::distance(map.data[1].bounds.center, glm::vec3(-16 + 7.9f)), 0, 1e-5);
    EXPECT_EQ(map.data[1].data[4095], CubePhys::lava);
    EXPECT_EQ(map(-1, -1, -1), CubePhys::lava);
}

TEST(PhysData, SurvivesTheSceneFormat) {
    registerMatchTypes(types());
    PhysData map;
    map.set(40, 2, 7, CubePhys::ledder);
    const Json saved = FieldCodec<PhysData>::write(map);
    PhysData loaded;
    struct NoRefs : FieldContext {
        Object* findObject(std::string_view) override { return nullptr; }
        Ref<Entity> findAsset(std::type_index, std::string_view) override { return {}; }
    } ctx;
    // Dumping and parsing again proves the text form, not just the Json object in memory.
    FieldCodec<PhysData>::read(Json::parse(saved.dump()), loaded, ctx);
    EXPECT_EQ(loaded(40, 2, 7), CubePhys::ledder);
    EXPECT_EQ(loaded(41, 2, 7), CubePhys::air);
}

}  // namespace
}  // namespace vexa
