// Arbitrary bytes as a voxel map file, loaded into a world with a small cube set and items.

#include <memory>
#include <vector>

#include "engine/base/Json.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/actors/GameMapItem.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/Registration.h"
#include "game/world/WorldCubes.h"
#include "tests/fuzz/HarnessKit.h"
#include "tests/fuzz/Harnesses.h"

namespace vexa::fuzz {
namespace {

using namespace vexa::map;

/// A cube set of 300 types, some of them map items, triggers, areas and wires.
struct World {
    Runtime runtime{registeredTypes<registerRenderTypes, registerPhysicsTypes, registerWorldTypes>()};
    // Owns the item templates, while the cube set holds plain pointers to them. The vector may
    // grow without moving the templates themselves, so those pointers stay valid.
    std::vector<std::unique_ptr<Template>> templates;
    CubeGenAssets* assets = nullptr;

    World() {
        assets = &runtime.createObject("CubeSet").addComponent<CubeGenAssets>();
        assets->blockTypes.resize(300);
        assets->blockTypes[160] = {BlockType::mapItem, 5, 0};
        assets->blockTypes[200] = {BlockType::mapItem, 7, 0};
        // The values -1 here and 600 on the next line lie outside the 117 item slots; the 5, 7,
        // 112 and 116 of the other types match slots filled below.
        assets->blockTypes[201] = {BlockType::mapItem, -1, 0};
        assets->blockTypes[202] = {BlockType::mapItem, 600, 0};
        assets->blockTypes[277] = {BlockType::mapItem, 112, 0};
        assets->blockTypes[299] = {BlockType::mapItem, 116, 0};
        // Must come before the first add, which writes by index without a check. Slots that no add
        // fills, such as 4 or 50, keep their default.
        assets->gameItemsGO.resize(117);
        for (int n : {0, 1, 2, 3, 5, 9, 15})
            add(n, R"({"name": "Thing", "components": [{"type": "ItemPropsScript"}]})");
        add(7,
            R"({"name": "Trigger", "components": [{"type": "ItemPropsScript"}, {"type": "TriggerScript"}]})");
        for (int n = 110; n <= 115; ++n)
            add(n,
                R"({"name": "Area", "components": [{"type": "ItemPropsScript"}, {"type": "ActionAreaScript"}]})");
        add(116, R"({"name": "Wire", "components": [{"type": "WireScript"}]})");
        CubeGen::ASS = assets;
    }
    // Both globals point at components of this runtime, so they are cleared before the members are
    // destroyed.
    ~World() {
        CubeGen::ASS.reset();
        CubeGen::WCS.reset();
    }
    void add(int number, const char* json) {
        templates.push_back(
            std::make_unique<Template>(runtime, "item" + std::to_string(number), Json::parse(json)));
        assets->gameItemsGO[static_cast<std::size_t>(number)] = templates.back().get();
    }
};

}  // namespace

int mapFile(const std::uint8_t* data, std::size_t size) {
    quietLog();
    World world;
    WorldCubes& cubes = world.runtime.createObject("WorldCubes").addComponent<WorldCubes>();
    // Set before loading, as the cube set already is by the world's constructor; the world's
    // destructor clears both.
    CubeGen::WCS = &cubes;
    std::span<const std::uint8_t> bytes(data, size);
    // The input's length drives the first flag, so both values get tried: 7 bytes pass true and 8
    // pass false.
    cubes._LoadWorld(bytes, (size & 1) != 0, false);
    // Runs one frame of 0.02 seconds, so that the world is also updated after the load and not
    // just built.
    world.runtime.frame(0.02f);
    return 0;
}

}  // namespace vexa::fuzz
