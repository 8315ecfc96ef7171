// Meshes every chunk block of a generated hilly world the way the game does, block by block,
// and reports the time per quad written.

#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/GeometryGenerator.h"
#include "game/world/Registration.h"
#include "game/world/WorldCubes.h"
#include "tools/bench/Bench.h"

namespace vexa::bench {
namespace {

constexpr int kSizeX = 128, kSizeY = 64, kSizeZ = 128, kBlock = 16;

/// Rolling hills of a few cube types; every tenth surface cube is shaped (slabs, slopes, corners).
void fillHills(map::WorldCubes& world) {
    for (int x = 0; x < kSizeX; ++x)
        for (int z = 0; z < kSizeZ; ++z) {
            double h = 24 + 10 * std::sin(x * 0.07) * std::cos(z * 0.05) + 6 * std::sin((x + 2 * z) * 0.11);
            int top = static_cast<int>(std::clamp(h, 1.0, kSizeY - 2.0));
            for (int y = 0; y <= top; ++y) {
                int type = y == top ? 3 : y > top - 4 ? 2 : 1;
                world._cubegrid->set(x, y, z, type, 0);
            }
            std::uint32_t hash =
                static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
            if (hash % 10 == 0)
                world._cubegrid->set(x, top + 1, z, 4, static_cast<std::uint8_t>(1 + hash % 47));
        }
}

}  // namespace

std::vector<Figure> meshBench(bool quick) {
    TypeRegistry types;
    registerRenderTypes(types);
    registerPhysicsTypes(types);
    map::registerWorldTypes(types);
    Runtime runtime(types);
    auto& assets = runtime.createObject("CubeSet").addComponent<map::CubeGenAssets>();
    assets.blockTypes.resize(300);
    for (int t = 1; t < 64; ++t)
        assets.blockTypes[static_cast<std::size_t>(t)] = {map::BlockType::drawnCube, t, 0};
    map::CubeGen::ASS = &assets;
    auto& world = runtime.createObject("WorldCubes").addComponent<map::WorldCubes>();
    map::CubeGen::WCS = &world;
    world.Init(kSizeX, kSizeY, kSizeZ, true);
    fillHills(world);

    map::GeometryGenerator gen;
    std::vector<Mesh> meshes(static_cast<std::size_t>((kSizeX / kBlock) * (kSizeZ / kBlock)));
    const int rounds = quick ? 1 : 20;
    double best = 1e30;
    std::int64_t quads = 0;
    for (int round = 0; round < rounds; ++round) {
        quads = 0;
        auto start = std::chrono::steady_clock::now();
        std::size_t m = 0;
        for (int bx = 0; bx < kSizeX; bx += kBlock)
            for (int bz = 0; bz < kSizeZ; bz += kBlock) {
                glm::vec3 s(bx, 0, bz), e(bx + kBlock, kSizeY, bz + kBlock);
                gen.SetBlock(s, s, e);
                gen.collect();
                gen.SetBlock(s, s, e);
                gen.collect(CubeDrawTypes::solid, 0);
                gen.RefreshMesh(&meshes[m++], false, 0);
                quads += gen.numTriangles / 6;  // two triangles of three indices each
            }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
    }
    map::CubeGen::ASS.reset();
    map::CubeGen::WCS.reset();
    return {{"mesh_ns_per_quad", quads > 0 ? best * 1e9 / static_cast<double>(quads) : 0},
            {"mesh_quads", static_cast<double>(quads)}};
}

}  // namespace vexa::bench
