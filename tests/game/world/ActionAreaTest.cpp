// Action areas: the samples their geometry builds, door motion and placement, parameters from the
// map and commands.
#include <gtest/gtest.h>

#include "engine/physics/Colliders.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/actors/ActionAreaScript.h"
#include "tests/game/world/WorldFixture.h"

namespace vexa::map::testing {
namespace {

/// An area in a 64 x 16 x 64 world with a cube set whose type 3 is tile 4 of atlas 0.
class Areas : public ::testing::Test {
protected:
    Areas() : runtime(worldTypes(), {.playing = false}) {
        auto& assets = runtime.createObject("CubeSet").addComponent<CubeGenAssets>();
        assets.blockTypes.assign(blockTypeCount, BlockType{0, 0, -1});
        assets.blockTypes[3] = {0, 4, 0};
        CubeGen::ASS = &assets;
        auto& w = runtime.createObject("WorldCubes").addComponent<WorldCubes>();
        w.Init(64, 16, 64, false);
        CubeGen::WCS = &w;
        world = &w;
    }
    ~Areas() override {
        CubeGen::ASS.reset();
        CubeGen::WCS.reset();
    }
    ActionAreaScript& area(AAType kind, glm::ivec3 a, glm::ivec3 b, int status = 0, int prop2 = 0) {
        Object& o = runtime.createObject("Area");
        o.transform().setPosition(glm::vec3(a));
        if (kind == AAType::lift)
            for (const char* n : {"on", "off"}) {
                Object& e = runtime.createObject(n);
                e.setParent(&o, false);
                e.addComponent<ParticleSystem>();
            }
        auto& aa = kind == AAType::lift ? o.addComponent<LiftScript>() : o.addComponent<ActionAreaScript>();
        aa.SetParameters(a.x, a.y, a.z, b.x, b.y, b.z, static_cast<int>(kind), 3, status, 0, 0, 0, prop2, 0,
                         9);
        return aa;
    }
    static int vertices(const Ref<Object>& sample) {
        return sample->getComponent<MeshFilter>()->sharedMesh->vertexCount();
    }

    Runtime runtime;
    WorldCubes* world = nullptr;
};

TEST_F(Areas, AVerticalDoorGetsOneSlabPerRowWithOnlyItsOuterFaces) {
    auto& door = area(AAType::doorVertical, {10, 2, 20}, {12, 5, 21});
    ASSERT_EQ(door.AAsamples.size(), 4u);
    EXPECT_FLOAT_EQ(door.maxHeight, 3);
    for (std::size_t k = 0; k < 4; ++k) {
        // 2 x (3 x 2) + 2 x (3 x 1) + 2 x (2 x 1) faces of six vertices.
        EXPECT_EQ(vertices(door.AAsamples[k]), 22 * 6);
        const Mesh& mesh = *door.AAsamples[k]->getComponent<MeshFilter>()->sharedMesh;
        // The slab spans the box's width and depth, one cube high, around its first cube.
        EXPECT_EQ(mesh.bounds().size(), glm::vec3(3, 1, 2));
        // Its faces take the cube type's tile: tile 4 lies in the first row of the atlas.
        for (glm::vec2 uv : mesh.uv()) EXPECT_GE(uv.y, 0.875f - 1e-6f);
        EXPECT_EQ(door.AAsamples[k]->getComponent<MeshCollider>()->sharedMesh().tryGet(), &mesh);
    }
    // Closed, the slabs hang from the top row down, one per row.
    EXPECT_FLOAT_EQ(door.AAsamples[0]->transform().position().y, 5);
    EXPECT_FLOAT_EQ(door.AAsamples[3]->transform().position().y, 2);
}

TEST_F(Areas, ACubeTypeNamingASideTextureRowShowsTheRowsFirstTile) {
    // Row 1 of the side-texture table holds tiles 1, 2 and 3.
    CubeGen::ASS->blockTypes[5] = {0, -1, 0};
    ASSERT_NE(world->cubesTexUV[1], world->cubesTexUV[2]);
    auto& door = area(AAType::doorVertical, {10, 2, 20}, {10, 2, 20});
    door.SetParameters(10, 2, 20, 10, 2, 20, 0, 5, 0, 0, 0, 0, 0, 0, 9);
    ASSERT_EQ(door.AAsamples.size(), 1u);
    const auto& uv = door.AAsamples[0]->getComponent<MeshFilter>()->sharedMesh->uv();
    ASSERT_EQ(uv.size(), 36u);
    const auto& tile = world->cubesTexUV[1];
    const int order[] = {0, 1, 2, 2, 3, 0};
    for (std::size_t v = 0; v < uv.size(); ++v) EXPECT_EQ(uv[v], tile[order[v % 6]]) << v;
}

TEST_F(Areas, DoorsMoveAtTheirSpeedAndGatherAtTheirFirstSlabWhenOpen) {
    struct Case {
        int prop1;
        float seconds;  // a full stroke
    } cases[] = {{0, 0.1f}, {9, 1.0f}, {255, 25.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop1);
        float f = 0;
        int frames = 0;
        const float dt = c.seconds / 40;
        while (f < 1 && frames < 1000) f = ActionAreaScript::nextOpenFraction(f, 1, c.prop1, dt), ++frames;
        EXPECT_NEAR(frames, 40, 1);
    }
    EXPECT_EQ(ActionAreaScript::nextOpenFraction(0.5f, 2, 0, 0.1f), -1);

    auto& door = area(AAType::doorVertical, {10, 2, 20}, {10, 5, 20});
    door.coordState = 1;
    door.UpdateVerticalDoor();
    for (const auto& s : door.AAsamples) EXPECT_FLOAT_EQ(s->transform().position().y, 5);

    // A horizontal door with direction 3 slides along z towards its smallest corner.
    auto& slide = area(AAType::doorHorizontal, {30, 2, 40}, {34, 3, 41}, 0, 3);
    ASSERT_EQ(slide.AAsamples.size(), 2u);
    EXPECT_FLOAT_EQ(slide.maxHeight, -1);
    EXPECT_FLOAT_EQ(slide.AAsamples[1]->transform().position().z, 41);
    slide.coordState = 1;
    slide.UpdateHorizontalDoor();
    EXPECT_FLOAT_EQ(slide.AAsamples[1]->transform().position().z, 40);
}

TEST_F(Areas, CommandsSwitchTheStatusAndKeepTheOpenFractionOnTheByteScale) {
    auto& door = area(AAType::doorVertical, {10, 2, 20}, {10, 5, 20}, 1);
    door.coordState = 0.5f;
    door.Command_Toggle();
    EXPECT_EQ(door.status, 0);
    EXPECT_FLOAT_EQ(door.coordState, 127.0f / 255);
    door.Command_Toggle();
    EXPECT_EQ(door.status, 1);
    door.Command_Off();
    EXPECT_EQ(door.status, 0);
    door.Command_On();
    EXPECT_EQ(door.status, 1);
}

TEST_F(Areas, CornersBeyondTheWorldFallBackToItsEdge) {
    auto& kept = area(AAType::forceField, {64, 2, 10}, {60, 3, 12}, 1);
    EXPECT_EQ(kept.x1, 64);
    auto& moved = area(AAType::forceField, {65, 2, 10}, {60, 3, 66}, 1);
    EXPECT_EQ(moved.x1, 0);
    EXPECT_EQ(moved.z2, 0);
}

TEST_F(Areas, LiftsAndForceFieldsGetTheirVolumeAndBlock) {
    auto& lift = area(AAType::lift, {5, 1, 5}, {6, 3, 6}, 1);
    EXPECT_TRUE(lift.AAsamples.empty());
    auto volume = lift.object().getComponent<MeshCollider>();
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->isTrigger());
    EXPECT_TRUE(volume->convex());
    EXPECT_EQ(volume->sharedMesh()->bounds().size(), glm::vec3(2, 3, 2));
    for (std::size_t i = 0; i < lift.object().childCount(); ++i) {
        Object& e = lift.object().child(i);
        const bool on = e.name() == "on";
        EXPECT_FLOAT_EQ(e.getComponent<ParticleSystem>()->emissionRate(), on ? 36 : 12);
        EXPECT_EQ(e.getComponent<ParticleSystem>()->emissionEnabled(), on);
    }
    // Rebuilt for a taller box, it still has one volume, of the new size.
    lift.SetParameters(5, 1, 5, 6, 4, 6, 2, 3, 1, 0, 0, 0, 0, 0, 9);
    EXPECT_EQ(lift.object().getComponents<MeshCollider>().size(), 1u);
    EXPECT_EQ(lift.object().getComponent<MeshCollider>()->sharedMesh()->bounds().size(), glm::vec3(2, 4, 2));
    EXPECT_FLOAT_EQ(LiftScript::pushed(1, 1, 15, 0.02f), 1.3f);
    EXPECT_FLOAT_EQ(LiftScript::pushed(1, 0, 15, 0.02f), 1);

    // A one-cube field: a 1 x 1 x 1 box whose texture runs from 0 to 1, shown while on.
    auto& field = area(AAType::forceField, {8, 2, 8}, {8, 2, 8}, 1);
    ASSERT_EQ(field.AAsamples.size(), 1u);
    const Mesh& block = *field.AAsamples[0]->getComponent<MeshFilter>()->sharedMesh;
    EXPECT_EQ(block.vertexCount(), 36);
    EXPECT_EQ(block.bounds().size(), glm::vec3(1));
    for (glm::vec2 uv : block.uv()) EXPECT_TRUE(uv.x <= 1 && uv.y <= 1);
    EXPECT_TRUE(field.AAsamples[0]->activeSelf());
    field.SetParameters(8, 2, 8, 8, 2, 8, 3, 3, 0, 0, 0, 0, 0, 0, 9);
    EXPECT_FALSE(field.AAsamples[0]->activeSelf());
    // A status that is neither on nor off leaves the block as it stands.
    field.SetParameters(8, 2, 8, 8, 2, 8, 3, 3, 2, 0, 0, 0, 0, 0, 9);
    EXPECT_FALSE(field.AAsamples[0]->activeSelf());
    auto& odd = area(AAType::forceField, {8, 4, 8}, {8, 4, 8}, 2);
    ASSERT_EQ(odd.AAsamples.size(), 1u);
    EXPECT_TRUE(odd.AAsamples[0]->activeSelf());
}

TEST_F(Areas, CommandsSwitchALiftsEmittersAndAForceFieldsBlock) {
    auto& lift = area(AAType::lift, {5, 1, 5}, {6, 3, 6}, 1);
    auto emitting = [&](const char* name) {
        for (std::size_t i = 0; i < lift.object().childCount(); ++i)
            if (lift.object().child(i).name() == name)
                return lift.object().child(i).getComponent<ParticleSystem>()->emissionEnabled();
        return false;
    };
    lift.Command_Off();
    EXPECT_FALSE(emitting("on"));
    EXPECT_TRUE(emitting("off"));
    lift.Command_Toggle();
    EXPECT_TRUE(emitting("on"));
    EXPECT_FALSE(emitting("off"));

    auto& field = area(AAType::forceField, {8, 2, 8}, {9, 3, 8}, 1);
    field.Command_Off();
    EXPECT_FALSE(field.AAsamples[0]->activeSelf());
    field.Command_On();
    EXPECT_TRUE(field.AAsamples[0]->activeSelf());
}

TEST_F(Areas, CornersInEitherOrderGiveTheSameDoorAndLift) {
    auto& door = area(AAType::doorVertical, {10, 5, 20}, {10, 2, 20});
    EXPECT_FLOAT_EQ(door.maxHeight, 3) << "the travel is the box's height";
    ASSERT_EQ(door.AAsamples.size(), 4u);
    // Closed, the slabs fill the box from its top row down.
    door.coordState = 0;
    door.UpdateVerticalDoor();
    EXPECT_FLOAT_EQ(door.AAsamples[0]->transform().position().y, 5);
    EXPECT_FLOAT_EQ(door.AAsamples[3]->transform().position().y, 2);

    // The area object stands at its first corner, here the high one: the volume still covers the
    // box in world space.
    auto& lift = area(AAType::lift, {6, 3, 6}, {5, 1, 5}, 1);
    const glm::vec3 at = lift.object().transform().position();
    const auto bounds = lift.object().getComponent<MeshCollider>()->sharedMesh()->bounds();
    EXPECT_EQ(bounds.min() + at, glm::vec3(4.5f, 0.5f, 4.5f));
    EXPECT_EQ(bounds.max() + at, glm::vec3(6.5f, 3.5f, 6.5f));
}

}  // namespace
}  // namespace vexa::map::testing
