#include <array>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "game/world/GeometryGenerator.h"
#include "tests/game/world/WorldFixture.h"

namespace vexa::map::testing {
namespace {

class GeometryTest : public WorldTest {
protected:
    GeometryTest() {
        assets->blockTypes[64].atlas = 1;  // glass on the transparent atlas
        assets->blockTypes[9].atlas = 2;
        world->Init(16, 16, 16, true);
    }
    void put(int x, int y, int z, int type, std::uint8_t data = 0) {
        world->_cubegrid->set(x, y, z, type, data);
    }

    /// Builds the block's mesh of one kind and atlas; returns the number of triangles written.
    int build(CubeDrawTypes kind, int atlas, bool uvHack = false) {
        gen.SetBlock(glm::vec3(0), glm::vec3(0), glm::vec3(16, 16, 16));
        gen.collect();
        gen.SetBlock(glm::vec3(0), glm::vec3(16, 16, 16), glm::vec3(0));
        gen.collect(kind, atlas);
        counted = gen.numTriangles;
        countedVerts = gen.numVerts;
        gen.RefreshMesh(&mesh, uvHack, atlas);
        return gen.numTriangles / 3;
    }
    GeometryGenerator gen;
    Mesh mesh;
    int counted = 0, countedVerts = 0;
};

TEST_F(GeometryTest, FacesShowWhereNothingHidesThem) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 5>> cubes;  // x, y, z, type, data
        CubeDrawTypes kind;
        int atlas;
        int triangles;
    } cases[] = {
        {"one cube in the air", {{5, 5, 5, 1, 0}}, CubeDrawTypes::solid, 0, 12},
        {"a cube on the border", {{0, 5, 5, 1, 0}}, CubeDrawTypes::solid, 0, 10},
        {"two cubes of one type", {{5, 5, 5, 1, 0}, {6, 5, 5, 1, 0}}, CubeDrawTypes::solid, 0, 20},
        {"two solid types", {{5, 5, 5, 1, 0}, {6, 5, 5, 2, 0}}, CubeDrawTypes::solid, 0, 20},
        {"glass beside stone: stone", {{5, 5, 5, 1, 0}, {6, 5, 5, 64, 0}}, CubeDrawTypes::solid, 0, 12},
        {"glass beside stone: glass", {{5, 5, 5, 1, 0}, {6, 5, 5, 64, 0}}, CubeDrawTypes::transparent, 1, 10},
        {"a slab beside a cube: cube", {{5, 5, 5, 1, 0}, {6, 5, 5, 1, 2}}, CubeDrawTypes::solid, 0, 24},
        {"another atlas", {{5, 5, 5, 9, 0}, {6, 5, 5, 1, 0}}, CubeDrawTypes::solid, 2, 10},
        {"a cube without a shape hides nothing",
         {{5, 5, 5, 1, 0}, {6, 5, 5, 1, 200}},
         CubeDrawTypes::solid,
         0,
         12},
        {"a buried cube", {}, CubeDrawTypes::solid, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        world->initialized = false;
        world->Init(16, 16, 16, true);
        for (const auto& c : k.cubes) put(c[0], c[1], c[2], c[3], static_cast<std::uint8_t>(c[4]));
        EXPECT_EQ(build(k.kind, k.atlas), k.triangles);
        EXPECT_EQ(gen.numTriangles, counted);
    }
}

TEST_F(GeometryTest, CountAndFillAgreeForEveryShape) {
    for (int d = 1; d < 48; ++d) {
        world->initialized = false;
        world->Init(16, 16, 16, true);
        put(5, 5, 5, 1, static_cast<std::uint8_t>(d));
        put(5, 4, 5, 1);
        build(CubeDrawTypes::solid, 0);
        EXPECT_EQ(gen.numTriangles, counted) << d;
        EXPECT_EQ(gen.numVerts, countedVerts - 2 * 6) << d;  // a shape hides nothing of the cube below
        EXPECT_FALSE(mesh.problem().has_value()) << d;
    }
}

TEST_F(GeometryTest, VerticesSitAroundTheirCubesWithTheirTiles) {
    put(3, 4, 5, 1);
    gen.SetBlock(glm::vec3(0), glm::vec3(0), glm::vec3(16, 16, 16));
    gen.collect();
    gen.collect(CubeDrawTypes::solid, 0);
    gen.SetBlock(glm::vec3(1, 0, 0), glm::vec3(0), glm::vec3(16, 16, 16));
    gen.RefreshMesh(&mesh, false, 0);
    const auto v = mesh.vertices();
    const auto uv = mesh.uv();
    // The first face is the top: its first corner is (-0.5, 0.5, -0.5) about the cube, less the
    // block's position, with tile 0's corner 0.
    EXPECT_EQ(v[0], glm::vec3(2 - 0.5f, 4.5f, 4.5f));
    EXPECT_EQ(uv[0], glm::vec2(0, 0.875f));
    EXPECT_EQ(mesh.vertexCount(), 6 * 6 + 300);  // six counted per face, and the slack
    gen.collect(CubeDrawTypes::solid, 0);
    gen.RefreshMesh(&mesh, true, 0);
    EXPECT_EQ(mesh.uv()[1], glm::vec2(0, 1));
}

TEST_F(GeometryTest, ATallerWorldLaterGrowsTheCubeList) {
    put(1, 1, 1, 1);
    build(CubeDrawTypes::solid, 0);
    world->initialized = false;
    world->Init(32, 64, 32, true);
    for (int y = 0; y < 64; y += 2)
        for (int x = 0; x < 16; x += 2)
            for (int z = 0; z < 16; z += 2) put(x, y, z, 1);
    gen.SetBlock(glm::vec3(0), glm::vec3(0), glm::vec3(16, 64, 16));
    gen.collect();
    EXPECT_EQ(gen.nncollected, 8 * 8 * 32);
    EXPECT_GE(gen.collected.size(), 16u * 64u * 16u);
}

// The block scan reads the cubes chunk by chunk and passes over buried cubes without testing
// them; the sides it lists must be the ones the test of a single cube gives, at the world's edges,
// across chunk borders and for every kind of neighbour: in a random mix, and inside solid ground
// with odd cubes (glass, lava, a kind that draws nothing, a high type, shapes) buried in it.
TEST_F(GeometryTest, TheBlockScanListsTheSidesThatEachCubeShows) {
    world->initialized = false;
    world->Init(40, 20, 40, true);
    std::uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    auto mixed = [&](int& t, std::uint8_t& d) {
        const int types[] = {0, 0, 1, 2, 64, 128, 129, 9};
        const std::uint8_t datas[] = {0, 0, 0, 2, 7, 30, 47, 60};
        t = types[next() % 8];
        d = datas[next() % 8];
    };
    auto ground = [&](int& t, std::uint8_t& d) {
        const int types[] = {64, 9, 100, 129, 256, 2, 1, 0, 64};
        const std::uint8_t datas[] = {0, 0, 0, 0, 0, 2, 60, 0, 0};
        const auto odd = next() % 64;
        t = odd < 9 ? types[odd] : 1;
        d = odd < 9 ? datas[odd] : 0;
    };
    for (const auto& fill : {std::function<void(int&, std::uint8_t&)>(mixed),
                             std::function<void(int&, std::uint8_t&)>(ground)}) {
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 20; ++y)
                for (int z = 0; z < 40; ++z) {
                    int t = 0;
                    std::uint8_t d = 0;
                    fill(t, d);
                    put(x, y, z, t, d);
                }
        // Clusters whose middle cube has only itself around it: one of a kind that draws nothing.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                for (int z = 0; z < 3; ++z) {
                    put(20 + x, 5 + y, 20 + z, 100);
                    put(30 + x, 10 + y, 8 + z, 64);
                }
        struct Block {
            glm::ivec3 from, to;
        } blocks[] = {{{0, 0, 0}, {16, 20, 16}},
                      {{16, 0, 16}, {32, 20, 32}},
                      {{32, 0, 32}, {48, 20, 48}},
                      {{5, 3, 7}, {21, 17, 30}}};
        for (const auto& block : blocks) {
            gen.SetBlock(glm::vec3(0), glm::vec3(block.from), glm::vec3(block.to));
            gen.collect();
            std::map<std::array<int, 3>, int> listed;
            for (int i = 0; i < gen.nncollected; ++i) {
                const int e = gen.collected[static_cast<std::size_t>(i)];
                listed[{(e >> 24) & 255, (e >> 16) & 255, (e >> 8) & 255}] = e & 63;
            }
            int expected = 0;
            for (int x = block.from.x; x < std::min(block.to.x, 40); ++x)
                for (int y = block.from.y; y < block.to.y; ++y)
                    for (int z = block.from.z; z < std::min(block.to.z, 40); ++z) {
                        int t = 0;
                        std::uint8_t d = 0;
                        world->_cubegrid->get(x, y, z, t, d);
                        int mask = 0;
                        if (t != 0 && t != 128 && GeometryGenerator::hasShape(d))
                            for (int k = 0; k < 6; ++k)
                                if (gen.sideVisible(x, y, z, t, d, k)) mask |= 1 << k;
                        if (mask == 0) continue;
                        ++expected;
                        auto it = listed.find({x, y, z});
                        ASSERT_NE(it, listed.end()) << x << " " << y << " " << z;
                        EXPECT_EQ(it->second, mask) << x << " " << y << " " << z;
                    }
            EXPECT_EQ(gen.nncollected, expected);
        }
    }
}

}  // namespace
}  // namespace vexa::map::testing
