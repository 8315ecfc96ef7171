/*
 * Checks how DrawList turns submitted items into a DrawPlan: which ones survive culling, in what
 * order they draw and which neighbours share a batch. Each test fills a fresh Scene, plans it
 * against a camera at its default pose and compares indices, which count submissions from 0. No
 * window is opened.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vexa {
namespace {

std::unique_ptr<Mesh> cube() {
    auto m = std::make_unique<Mesh>();
    // One triangle is enough: its corners reach from -0.5 to 0.5 on each axis, so its bounds are
    // those of a unit cube.
    m->setVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
    m->setTriangles({0, 1, 2});
    return m;
}

glm::mat4 at(float x, float y, float z) { return glm::translate(glm::mat4(1), {x, y, z}); }

struct Scene {
    std::unique_ptr<Mesh> meshOwner = cube(), otherOwner = cube();
    Material stoneMat{ShaderKind::Standard}, grassMat{ShaderKind::Standard},
        glassMat{ShaderKind::Transparent};
    // Members are initialised in declaration order, so the owners must stay above the pointers
    // taken from them.
    const Mesh* mesh = meshOwner.get();
    const Mesh* other = otherOwner.get();
    const Material* stone = &stoneMat;
    const Material* grass = &grassMat;
    const Material* glass = &glassMat;
    CameraView camera;
    DrawList list;
    Scene() { camera.screenSize = {640, 480}; }
};

TEST(DrawList, CullsByLayerMaskAndFrustum) {
    Scene s;
    s.list.add({s.mesh, 0, s.stone, at(0, 0, 5), 0});
    s.list.add({s.mesh, 0, s.stone, at(0, 0, -5), 0});            // behind
    s.list.add({s.mesh, 0, s.stone, at(0, 0, 6), 5});             // layer masked out
    s.list.add({s.mesh, 0, s.stone, at(0, 0, -6), 0, {}, true});  // always drawn
    // Bit 5 is cleared, so item 2 drops out by its layer, and the culled count of 1 below covers
    // item 1 alone.
    DrawPlan plan = s.list.plan(s.camera, kAllLayers & ~(1u << 5));
    EXPECT_EQ(plan.order, (std::vector<std::uint32_t>{0, 3}));
    EXPECT_EQ(plan.culled, 1u);
}

TEST(DrawList, OpaqueItemsGroupByMaterialIntoBatches) {
    Scene s;
    // Interleaved submission: stone, grass, stone, grass, stone (other mesh), skinned stone.
    s.list.add({s.mesh, 0, s.stone, at(0, 0, 5), 0});
    s.list.add({s.mesh, 0, s.grass, at(1, 0, 5), 0});
    s.list.add({s.mesh, 0, s.stone, at(2, 0, 5), 0});
    s.list.add({s.mesh, 0, s.grass, at(3, 0, 5), 0});
    s.list.add({s.other, 0, s.stone, at(4, 0, 5), 0});
    s.list.add({s.mesh, 0, s.stone, at(0, 1, 5), 0, {glm::mat4(1)}});
    DrawPlan plan = s.list.plan(s.camera, kAllLayers);
    ASSERT_EQ(plan.order.size(), 6u);
    // Stone with the first mesh (and the skinned one, which draws alone), stone with the other mesh, grass.
    std::vector<std::uint32_t> sizes;
    for (auto& b : plan.batches) sizes.push_back(b.count);
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{2, 1, 1, 2}));
    for (auto& b : plan.batches)
        for (std::uint32_t i = 1; i < b.count; ++i) {
            // Two lookups: b.first counts within plan.order, and the entry found there is the
            // index of the submitted item.
            const DrawItem& a = s.list.items()[plan.order[b.first]];
            const DrawItem& c = s.list.items()[plan.order[b.first + i]];
            EXPECT_EQ(a.material, c.material);
            EXPECT_EQ(a.mesh, c.mesh);
        }
}

TEST(DrawList, TransparentItemsDrawAfterOpaqueFromFarToNear) {
    Scene s;
    s.list.add({s.mesh, 0, s.glass, at(0, 0, 5), 0});
    s.list.add({s.mesh, 0, s.glass, at(0, 0, 20), 0});
    s.list.add({s.mesh, 0, s.stone, at(0, 0, 10), 0});
    s.list.add({s.mesh, 0, s.glass, at(0, 0, 12), 0});
    DrawPlan plan = s.list.plan(s.camera, kAllLayers);
    // The stone comes first although one glass item lies nearer and two lie further; the glass
    // then runs z 20, 12, 5, which is 1, 3, 0.
    EXPECT_EQ(plan.order, (std::vector<std::uint32_t>{2, 1, 3, 0}));
}

}  // namespace
}  // namespace vexa
