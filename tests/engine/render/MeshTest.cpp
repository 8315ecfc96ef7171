/*
 * Builds small meshes by hand and checks what they report: default colours, the whole-mesh check,
 * the triangles fit to draw, normals and bounds. Several tests start from one shared clockwise
 * quad and then change one array to see what follows. The setters accept arrays that do not match
 * yet, and problem() gives the verdict on the mesh as it stands. A short material test at the end
 * covers shader lookup and render queues.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vexa {
namespace {

// Corner order fixes the facing: for 0, 1, 2 the edges (0,1,0) and (1,1,0) have the cross product
// (0,0,-1), so both triangles face -z. Reordering the corners would break the normals test.
std::unique_ptr<Mesh> quad() {
    auto m = std::make_unique<Mesh>();
    m->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m->setTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

TEST(Mesh, ColoursReadWhiteWhenAbsentAndClearDropsThem) {
    auto quadOwner = quad();
    Mesh& m = *quadOwner;
    EXPECT_FALSE(m.hasColors());
    for (auto c : m.colors()) EXPECT_EQ(c, glm::u8vec4(255));
    m.setColors(std::vector<glm::u8vec4>(4, {10, 20, 30, 40}));
    EXPECT_EQ(m.colors()[2], glm::u8vec4(10, 20, 30, 40));
    m.clear();
    m.setVertices({{0, 0, 0}});
    EXPECT_EQ(m.colors(), std::vector<glm::u8vec4>(1, glm::u8vec4(255)));
}

TEST(Mesh, ArraysSetOneAtATimeAreCheckedOnlyAsAWhole) {
    auto quadOwner = quad();
    Mesh& m = *quadOwner;
    // Growing the vertices before the other arrays is a normal step in between.
    m.setUV(std::vector<glm::vec2>(4));
    m.setVertices(std::vector<glm::vec3>(6));
    ASSERT_TRUE(m.problem().has_value());
    EXPECT_NE(m.problem()->find("uv"), std::string::npos);
    m.setUV(std::vector<glm::vec2>(6));
    EXPECT_FALSE(m.problem().has_value());

    struct Case {
        std::vector<std::uint32_t> indices;
        bool ok;
    };
    // Six vertices allow indices 0 to 5, so 6 is one past the end. Two indices fail because
    // triangles need a multiple of three.
    for (const Case& c : {Case{{0, 1, 2}, true}, Case{{0, 1, 6}, false}, Case{{0, 1}, false}}) {
        m.setTriangles(c.indices);
        EXPECT_EQ(!m.problem().has_value(), c.ok) << c.indices.size();
    }
}

TEST(Mesh, DegenerateTrianglesAreNotDrawn) {
    Mesh m;
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 0}});
    // A good one, one with a repeated corner, one of three points on a line, one out of range.
    m.setTriangles({0, 1, 2, 1, 1, 2, 0, 2, 3, 0, 1, 9});
    EXPECT_EQ(m.drawableTriangles(0), (std::vector<std::uint32_t>{0, 1, 2}));

    Mesh all;
    all.setVertices({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    all.setTriangles({0, 1, 2, 0, 0, 0});
    EXPECT_TRUE(all.drawableTriangles(0).empty());
    // With no usable triangle the normals must come out as exact zeros. Normalizing a zero sum
    // would give NaN, which never compares equal.
    all.recalculateNormals();
    for (auto n : all.normals()) EXPECT_EQ(n, glm::vec3(0));
}

TEST(Mesh, NormalsFaceTheViewerOfClockwiseTriangles) {
    auto quadOwner = quad();
    Mesh& m = *quadOwner;  // clockwise seen from -z
    m.recalculateNormals();
    for (auto n : m.normals()) {
        EXPECT_NEAR(n.z, -1, 1e-6);
        EXPECT_NEAR(glm::length(n), 1, 1e-6);
    }
    // A vertex no triangle uses sums to zero and stays zero.
    m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 5}});
    m.recalculateNormals();
    EXPECT_EQ(m.normals()[4], glm::vec3(0));
}

TEST(Mesh, BoundsFollowTheVertices) {
    auto quadOwner = quad();
    Mesh& m = *quadOwner;
    EXPECT_EQ(m.bounds().min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(m.bounds().max(), glm::vec3(1, 1, 0));
    auto before = m.version();
    m.setVertices({{-2, 0, 0}, {0, 3, 0}, {1, 1, 4}, {1, 0, 0}});
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.bounds().min(), glm::vec3(-2, 0, 0));
    EXPECT_EQ(m.bounds().max(), glm::vec3(1, 3, 4));
}

TEST(Mesh, SubMeshesAndReadsAreCopies) {
    auto quadOwner = quad();
    Mesh& m = *quadOwner;
    // Setting only index 2 grows the count to 3 and leaves submesh 1 present but empty. Reading
    // index 3 throws instead of growing.
    m.setTriangles({0, 2, 3}, 2);
    EXPECT_EQ(m.subMeshCount(), 3);
    EXPECT_TRUE(m.triangles(1).empty());
    auto v = m.vertices();
    v[0] = {9, 9, 9};
    EXPECT_EQ(m.vertices()[0], glm::vec3(0));
    EXPECT_THROW(m.triangles(3), std::out_of_range);
}

TEST(Material, ShadersByNameAndQueues) {
    EXPECT_EQ(shaderByName("Vexa/Water"), ShaderKind::Water);
    EXPECT_EQ(shaderByName("Lava"), ShaderKind::Lava);
    EXPECT_FALSE(shaderByName("Nope").has_value());
    Material m(ShaderKind::Standard);
    EXPECT_EQ(m.renderQueue(), queue::Geometry);
    // The queue was not set by hand here, so it follows the shader.
    m.setShader(ShaderKind::Particle);
    EXPECT_EQ(m.renderQueue(), queue::Transparent);
    EXPECT_EQ(m.color("_Color"), Color::white());
}

}  // namespace
}  // namespace vexa
