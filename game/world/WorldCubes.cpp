/*
 * Builds the voxel world's tables and grids, places map items from templates, and keeps one block
 * object for each 16 x 16 column that holds a cube. Init comes first and works once; it sizes the
 * storage that RedrawWorld later scans to create, refresh or drop blocks. Items and action areas
 * are entered in gameItems, the list the Find methods search. Wires stay off that list but look up
 * their trigger and target in it through CubeGen::WCS, so those must be placed before the wire.
 * Templates and cube types come from CubeGen::ASS.
 */
#include "game/world/WorldCubes.h"

#include <chrono>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/GameMapItem.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/TriggerScript.h"
#include "game/world/BlockScript.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/WireScript.h"

namespace vexa::map {

namespace {

// Item numbers from 0 to 511 have a slot in itemToCube.
constexpr std::size_t itemCount = 512;
constexpr int sidesTexRows = 128;
constexpr int atlasTiles = 64;

// An inclusive range of cube types that share one draw kind and one physics kind.
struct TypeDefault {
    int first, last;
    CubeDrawTypes draw;
    CubePhys phys;
};
// Types in the gaps, 96 to 127 and 154 to 255, keep the none and air that Init fills in first.
// Type 256 is drawn as solid but acts as lava.
constexpr TypeDefault typeDefaults[] = {
    {0, 0, CubeDrawTypes::none, CubePhys::air},
    {1, 63, CubeDrawTypes::solid, CubePhys::solid},
    {64, 74, CubeDrawTypes::transparent, CubePhys::solid},
    {75, 95, CubeDrawTypes::solid, CubePhys::solid},
    {128, 128, CubeDrawTypes::water, CubePhys::water},
    {129, 129, CubeDrawTypes::lava, CubePhys::lava},
    {130, 153, CubeDrawTypes::solid, CubePhys::solid},
    {256, 256, CubeDrawTypes::solid, CubePhys::lava},
};

constexpr std::array<std::int32_t, 3> sidesTexRowsSet[] = {
    {0, 0, 0}, {1, 2, 3}, {15, 16, 15}, {36, 37, 21}, {36, 38, 3}};

}  // namespace

// Shared by all users of the world. WCS is the world a wire searches for its trigger and target,
// and ASS holds the cube types and templates; both may be empty, so users test them first.
Ref<WorldCubes> CubeGen::WCS;
Ref<CubeGenAssets> CubeGen::ASS;

WorldCubes::WorldCubes() = default;
WorldCubes::~WorldCubes() = default;

void WorldCubes::describe(Type<WorldCubes>& type) {
    type.field("maxWaterLevel", &WorldCubes::maxWaterLevel)
        .field("sunR", &WorldCubes::sunR)
        .field("sunG", &WorldCubes::sunG)
        .field("sunB", &WorldCubes::sunB)
        .field("sunInt", &WorldCubes::sunInt)
        .field("moonR", &WorldCubes::moonR)
        .field("moonG", &WorldCubes::moonG)
        .field("moonB", &WorldCubes::moonB)
        .field("mapname", &WorldCubes::mapname)
        .field("wireItemNum", &WorldCubes::wireItemNum);
}

void WorldCubes::onCreate() { PrepareItemMaps(); }

void WorldCubes::onStart() {
    // A world placed in a level without a cube set at hand takes the items standing below it.
    if (gameItemsSet || !runtime().isPlaying()) return;
    gameItems = object().getComponentsInChildren<ItemPropsScript>(true);
    gameItemsSet = true;
    // Ids become list positions, replacing those the items carried: the fourth item found gets id
    // 3.
    for (std::size_t i = 0; i < gameItems.size(); ++i) gameItems[i]->id = static_cast<std::int32_t>(i);
}

// Numbers the block with x fastest, then y, then z. With a block height of 64, the vector (16, 0,
// 32) gives 16 + 32 * 16 * 64 = 32784, so part 1 is named "mesh32784_1.asset". The block sizes
// must already be those of the saved world, or the name changes.
std::string WorldCubes::mapPath(glm::vec3 block, int p) const {
    const float n = block.x + block.y * static_cast<float>(blockSizeX) +
                    block.z * static_cast<float>(blockSizeX) * static_cast<float>(blockSizeY);
    return std::string(MESHPATH) + mapname + "/mesh" + std::to_string(std::lround(n)) + "_" +
           std::to_string(p) + ".asset";
}

void WorldCubes::PrepareItemMaps() {
    // Without a cube set gameItemsSet stays as it was, which lets onStart gather the items itself.
    if (!CubeGen::ASS) return;
    const auto& blockTypes = CubeGen::ASS->blockTypes;
    // Init runs this again, so items entered before Init drop off the list; place them after it.
    gameItems.clear();
    gameItemsSet = true;
    itemToCube.assign(itemCount, 0);
    cubeToItem.assign(blockTypes.size(), -1);
    for (std::size_t i = 0; i < blockTypes.size(); ++i)
        if (blockTypes[i].type != 0) cubeToItem[i] = blockTypes[i].itemId;
    // If two map item types name the same item number, the later type wins. A slot left at 0 means
    // no cube type.
    for (std::size_t l = 0; l < blockTypes.size(); ++l) {
        const BlockType& b = blockTypes[l];
        // Only item numbers the table has room for: a map item of the cube set may name none (-1).
        if (b.type == BlockType::mapItem && b.itemId >= 0 && static_cast<std::size_t>(b.itemId) < itemCount)
            itemToCube[static_cast<std::size_t>(b.itemId)] = static_cast<std::int32_t>(l);
    }
}

void WorldCubes::Init(int _sizeX, int _sizeY, int _sizeZ, bool needCreateTex) {
    (void)needCreateTex;
    // A second call is ignored, even with other sizes.
    if (initialized) return;
    PrepareItemMaps();
    log::info("Init: {} {} {}", _sizeX, _sizeY, _sizeZ);
    sizeX = _sizeX;
    sizeY = _sizeY;
    sizeZ = _sizeZ;
    blockSizeX = 16;
    // A block spans the full height of the world, hence a single layer of blocks along y.
    blockSizeY = sizeY;
    blockSizeZ = 16;
    // Sizes along x and z should be multiples of 16: 40 gives 2 blocks, and cells 32 to 39 belong
    // to none.
    nBlocksX = sizeX / 16;
    nBlocksY = 1;
    nBlocksZ = sizeZ / 16;
    cubes.assign(
        static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeY) * static_cast<std::size_t>(sizeZ),
        CubeStruct{});

    // With no cube set both type tables are empty, and drawKind() answers none for every type.
    const std::size_t types = CubeGen::ASS ? CubeGen::ASS->blockTypes.size() : 0;
    cubesDrawTypes.assign(types, CubeDrawTypes::none);
    cubePhys.assign(types, CubePhys::air);
    // The range is cut at the table's end, so a cube set with fewer types than the defaults cover
    // is fine.
    for (const auto& d : typeDefaults)
        for (int t = d.first; t <= d.last && static_cast<std::size_t>(t) < types; ++t) {
            cubesDrawTypes[static_cast<std::size_t>(t)] = d.draw;
            cubePhys[static_cast<std::size_t>(t)] = d.phys;
        }

    lightSurface.assign(static_cast<std::size_t>(sizeX) * static_cast<std::size_t>(sizeZ), 0);
    sunLight = std::make_unique<LightData>(sizeX, sizeY, sizeZ);
    lightR = std::make_unique<LightData>(sizeX, sizeY, sizeZ);
    lightG = std::make_unique<LightData>(sizeX, sizeY, sizeZ);
    lightB = std::make_unique<LightData>(sizeX, sizeY, sizeZ);
    _cubegrid = std::make_unique<CubeGrid>(sizeX, sizeY, sizeZ);
    // The three views are built from the grid, which therefore has to exist first.
    cubeTypes = std::make_unique<CubeTypesGrid>(*_cubegrid);
    cubeData = std::make_unique<CubeDataGrid>(*_cubegrid);
    waterLevel = std::make_unique<CubeWaterGrid>(*_cubegrid);

    // Rows past the preset ones name tile 0 for top, side and bottom.
    cubesSidesTex.assign(sidesTexRows, {0, 0, 0});
    for (std::size_t r = 0; r < std::size(sidesTexRowsSet); ++r) cubesSidesTex[r] = sidesTexRowsSet[r];
    cubesTexUV.assign(atlasTiles, {});
    // The atlas is 8 x 8 tiles, numbered from its top row, while v grows upward, hence the 1 - v.
    // Tile 10 is column 2, row 1: u = 0.25 and v = 0.125, giving corners (0.25, 0.75), (0.25,
    // 0.875), (0.375, 0.875) and (0.375, 0.75).
    for (int l = 0; l < atlasTiles; ++l) {
        const float u = static_cast<float>(l % 8) / 8.0f;
        const int row = l / 8;
        const float v = static_cast<float>(row) / 8.0f;
        cubesTexUV[static_cast<std::size_t>(l)] = {glm::vec2(u, 1 - v - 0.125f), glm::vec2(u, 1 - v),
                                                   glm::vec2(u + 0.125f, 1 - v),
                                                   glm::vec2(u + 0.125f, 1 - v - 0.125f)};
    }
    initialized = true;
}

// Templates face +Z, and each code turns that axis to its direction: a quarter turn about Y
// carries +Z to +X. Code 0 and unknown codes leave the item unturned.
glm::quat WorldCubes::itemRotation(int code) {
    const float quarter = glm::half_pi<float>();
    switch (code) {
        case 1:
            return glm::angleAxis(quarter, glm::vec3(0, 1, 0));  // +X
        case 2:
            return glm::angleAxis(-quarter, glm::vec3(0, 1, 0));  // -X
        case 3:
            return glm::angleAxis(2 * quarter, glm::vec3(0, 1, 0));  // -Z
        case 4:
            return glm::angleAxis(-quarter, glm::vec3(1, 0, 0));  // +Y
        case 5:
            return glm::angleAxis(quarter, glm::vec3(1, 0, 0));  // -Y
        default:
            return glm::quat(1, 0, 0, 0);  // +Z, the template's own
    }
}

// Gives nullptr for a negative number, one past the table or an entry with no template, so callers
// need only one test.
Template* WorldCubes::itemTemplate(int numItem) const {
    if (!CubeGen::ASS || numItem < 0) return nullptr;
    const auto& table = CubeGen::ASS->gameItemsGO;
    if (static_cast<std::size_t>(numItem) >= table.size()) return nullptr;
    return table[static_cast<std::size_t>(numItem)].tryGet();
}

// The new object becomes a child of the world's own object, where onStart and other searches below
// the world can find it.
Object& WorldCubes::_Instantiate(Template& original, glm::vec3 position, glm::quat rotation) {
    return runtime().instantiate(original, position, rotation, &object());
}

void WorldCubes::CreateGameItem(int numItem, std::uint8_t rotation, int x, int y, int z, int state, int id,
                                bool redraw) {
    (void)state;
    (void)redraw;
    Template* tpl = itemTemplate(numItem);
    if (!tpl) {
        log::error("No map item template for item number {}", numItem);
        return;
    }
    Object& item = _Instantiate(*tpl, glm::vec3(x, y, z), itemRotation(rotation));
    // Only an item with a descriptor enters gameItems; FindObject and the other lookups can't see
    // one without it.
    auto props = item.getComponent<ItemPropsScript>();
    if (!props) {
        log::error("Map item {} has no item descriptor", numItem);
        return;
    }
    props->id = id;
    props->type = numItem;
    gameItems.push_back(props);
}

void WorldCubes::CreateNewAA(int x1, int y1, int z1, int x2, int y2, int z2, int type, int materialType,
                             int status, int coordState, int soundType, int prop1, int prop2, int prop3,
                             int id) {
    // A kind from the file that names no action area creates nothing, as a missing template does.
    if (type < 0 || type >= static_cast<int>(AAnumInShop.size())) return;
    // The kind picks the item number: kind 2 uses item 112.
    Template* tpl = itemTemplate(AAnumInShop[static_cast<std::size_t>(type)]);
    if (!tpl) return;
    Object& area = _Instantiate(*tpl, glm::vec3(x1, y1, z1), glm::quat(1, 0, 0, 0));
    if (auto aa = area.getComponent<ActionAreaScript>())
        aa->SetParameters(x1, y1, z1, x2, y2, z2, type, materialType, status, coordState, soundType, prop1,
                          prop2, prop3, id);
    if (auto props = area.getComponent<ItemPropsScript>()) {
        // This id packs the first corner: (5, 2, 3) gives 5 + 2 * 65536 + 3 * 256 = 131845.
        // FindObject compares it, whereas FindAAGO compares the id of the ActionAreaScript.
        props->id = x1 + y1 * 65536 + z1 * 256;
        gameItems.push_back(props);
    }
}

// The wire stands at the origin, as its links and not its position matter here. Its trigger and
// any target object must already be in gameItems, because SetParameters looks them up at once.
void WorldCubes::CreateNewWire(int triggerId_1, int triggerId_2, int delay, int targetType, int xt, int yt,
                               int zt, int id) {
    Template* tpl = itemTemplate(wireItemNum);
    if (!tpl) return;
    Object& wire = _Instantiate(*tpl, glm::vec3(0), glm::quat(1, 0, 0, 0));
    if (auto w = wire.getComponent<WireScript>())
        w->SetParameters(triggerId_1, triggerId_2, delay, targetType, xt, yt, zt, id);
}

// Unlike _Instantiate, this gives the object no parent, and it is not entered in gameItems. The
// result is empty if the template is missing or carries no GameMapItem.
Ref<GameMapItem> WorldCubes::_CreateNewMagic(int numItem) {
    Template* tpl = itemTemplate(numItem);
    if (!tpl) return {};
    Object& magic = runtime().instantiate(*tpl, glm::vec3(0), glm::quat(1, 0, 0, 0));
    return magic.getComponent<GameMapItem>();
}

// Entries may have become empty and are skipped. If ids repeat, the item created first wins.
Object* WorldCubes::FindObject(int id) const {
    for (const auto& item : gameItems)
        if (item && item->id == id) return &item->object();
    return nullptr;
}

// Compares the TriggerScript's own id, not the item id that FindObject uses.
Object* WorldCubes::FindTrigger(int triggerId) const {
    for (const auto& item : gameItems) {
        if (!item) continue;
        auto t = item->object().getComponent<TriggerScript>();
        if (t && t->id == triggerId) return &item->object();
    }
    return nullptr;
}

Object* WorldCubes::FindAAGO(int id) const {
    for (const auto& item : gameItems) {
        if (!item) continue;
        auto a = item->object().getComponent<ActionAreaScript>();
        if (a && a->id == id) return &item->object();
    }
    return nullptr;
}

// The slot runs with bz fastest, the order in which RedrawWorld fills the list. With 1 layer and 4
// blocks along z, block (2, 0, 3) is slot (2 * 1 + 0) * 4 + 3 = 11. The list must have been sized,
// as RedrawWorld does, before a block inside the world is asked for.
Ref<BlockScript> WorldCubes::blockAt(int bx, int by, int bz) const {
    if (bx < 0 || by < 0 || bz < 0 || bx >= nBlocksX || by >= nBlocksY || bz >= nBlocksZ) return {};
    return blocks[(static_cast<std::size_t>(bx) * static_cast<std::size_t>(nBlocksY) +
                   static_cast<std::size_t>(by)) *
                      static_cast<std::size_t>(nBlocksZ) +
                  static_cast<std::size_t>(bz)];
}

void WorldCubes::RedrawWorld() {
    if (!initialized) return;
    const auto started = std::chrono::steady_clock::now();
    // Resizing keeps the blocks of an earlier call, so they are refreshed below and not made anew.
    blocks.resize(static_cast<std::size_t>(nBlocksX) * static_cast<std::size_t>(nBlocksY) *
                  static_cast<std::size_t>(nBlocksZ));
    Template* blockTemplate = CubeGen::ASS ? CubeGen::ASS->blockTemplate.tryGet() : nullptr;
    std::size_t slot = 0;
    // slot advances in the loop header, so the continue for an empty block still moves it on.
    for (int bx = 0; bx < nBlocksX; ++bx)
        for (int by = 0; by < nBlocksY; ++by)
            for (int bz = 0; bz < nBlocksZ; ++bz, ++slot) {
                const glm::ivec3 start(bx * blockSizeX, by * blockSizeY, bz * blockSizeZ);
                bool occupied = false;
                // Every loop tests occupied, so the scan ends at the first cube; only an empty
                // block is read in full.
                for (int x = start.x; x < start.x + blockSizeX && !occupied; ++x)
                    for (int y = start.y; y < start.y + blockSizeY && !occupied; ++y)
                        for (int z = start.z; z < start.z + blockSizeZ && !occupied; ++z)
                            occupied = _cubegrid->get(x, y, z) != 0;
                Ref<BlockScript>& block = blocks[slot];
                if (!occupied) {
                    // The block is told to destroy itself before its reference is dropped, since
                    // the reference is the only handle on it here.
                    if (block) block->DestroyBlock();
                    block.reset();
                    continue;
                }
                if (!block) {
                    Object* made = nullptr;
                    if (blockTemplate) {
                        made = &runtime().instantiate(*blockTemplate, glm::vec3(start), glm::quat(1, 0, 0, 0),
                                                      &object());
                    } else {
                        made = &runtime().createObject("Block");
                        made->setParent(&object(), false);
                        made->transform().setPosition(glm::vec3(start));
                    }
                    block = made->getComponent<BlockScript>();
                    // Covers both a plain object and a template that carries no BlockScript.
                    if (!block) block = &made->addComponent<BlockScript>();
                    // The bounds are set once, on creation. The second corner is exclusive: block
                    // (1, 0, 0) in a world 64 high runs from (16, 0, 0) to (32, 64, 16).
                    block->SetBlock(glm::vec3(start),
                                    glm::vec3(start + glm::ivec3(blockSizeX, blockSizeY, blockSizeZ)));
                }
                block->RefreshMeshes();
                block->RecountLight();
            }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    log::info("Delta time: {}", ms.count());
}

void WireScript::describe(Type<WireScript>& type) {
    type.field("targetObj", &WireScript::targetObj, true)
        .field("targetType", &WireScript::targetType)
        .field("id", &WireScript::id)
        .field("delay", &WireScript::delay)
        .field("targetCube", &WireScript::targetCube);
}

void WireScript::SetParameters(int triggerId_1, int triggerId_2, int _delay, int _targetType, int _xt,
                               int _yt, int _zt, int _id) {
    WorldCubes* world = CubeGen::WCS.tryGet();
    // The trigger's id arrives as two parts, low part first: 3 and 2 give 3 + 2 * 256 = 515. If
    // there is no world or no such trigger, the wire keeps its other settings but no trigger lists
    // it.
    if (world)
        if (Object* owner = world->FindTrigger(triggerId_1 + triggerId_2 * 256))
            if (auto trigger = owner->getComponent<TriggerScript>()) trigger->wires.emplace_back(this);
    delay = static_cast<float>(_delay);
    targetType = static_cast<TriggerTargetType>(_targetType);
    id = _id;
    // For a trigger or an action area the three numbers form one id: (7, 1, 0) gives 7 + 256 =
    // 263. For coords they are the cube itself and are stored unpacked.
    const int number = _xt + _yt * 256 + _zt * 65536;
    switch (targetType) {
        case TriggerTargetType::trigger:
            targetObj = world ? world->FindTrigger(number) : nullptr;
            break;
        case TriggerTargetType::AA:
            targetObj = world ? world->FindAAGO(number) : nullptr;
            break;
        case TriggerTargetType::coords:
            targetCube = Int3(_xt, _yt, _zt);
            break;
        // The remaining kinds, item among them, leave targetObj and targetCube as they were.
        default:
            break;
    }
}

}  // namespace vexa::map
