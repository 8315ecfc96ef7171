/*
 * Takes maps through the writer and the loader and checks the world that comes out: cubes, items,
 * wires and the physics map. Most tests fill a MapFileContents, turn it into file bytes with
 * writeMapFile and give these to _LoadWorld; tests of damage change the body from writeMapBody
 * first and compress it afterwards. The legacy tests lay out raw planes of bytes by hand and load
 * them zlib-packed or as a picture. The loader's result does not report failure, so the tests read
 * the world's initialized flag and the collected error lines instead. A world keeps the extents of
 * its first load, which is why tests with several files ask newWorld for another one.
 */
#include <random>

#include <gtest/gtest.h>

#include "engine/base/Compress.h"
#include "engine/render/Image.h"
#include "engine/scene/Transform.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/TriggerScript.h"
#include "game/match/PhysData.h"
#include "game/world/MapFile.h"
#include "game/world/WireScript.h"
#include "tests/game/world/WorldFixture.h"

namespace vexa::map::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// A 32 x 20 x 17 grid with plain, wide, water and shaped cubes.
CubeGrid sampleGrid() {
    // 20 and 17 are not multiples of 16, so the grid has two chunks along each axis, and those at
    // the far y and z ends are partly used.
    CubeGrid g(32, 20, 17);
    // x + z reaches 31 + 16 = 47, so the floor carries the types 1 to 48, all of them below 256
    // and without data.
    for (int x = 0; x < 32; ++x)
        for (int z = 0; z < 17; ++z) g.set(x, 0, z, 1 + (x + z) % 60);
    g.set(3, 1, 3, 7, 13);     // a shaped cube
    g.set(4, 1, 3, 256, 0);    // a wide type: solid to draw, lava to touch
    g.set(5, 1, 3, 128, 5);    // water at level 5
    g.set(31, 19, 16, 64, 0);  // glass in the far corner
    return g;
}

// The result points at the grid and does not copy it, so the grid must live until the contents
// have been written. The extents are those of sampleGrid; a grid of another size needs its own.
MapFileContents contentsOf(const CubeGrid& grid, int sub) {
    MapFileContents c;
    c.subVersion = sub;
    c.sizeX = 32, c.sizeY = 20, c.sizeZ = 17;
    c.skybox = sub == 4 ? 3 : 0;
    c.cubes = &grid;
    return c;
}

// Compares the types and data bytes inside the given extents, not the unused rest of the last
// chunks. A failed ASSERT leaves this helper at the first differing cube, but the calling test
// runs on.
void expectSameCubes(const CubeGrid& want, const CubeGrid& got, int sx, int sy, int sz) {
    for (int x = 0; x < sx; ++x)
        for (int y = 0; y < sy; ++y)
            for (int z = 0; z < sz; ++z) {
                ASSERT_EQ(want.get(x, y, z), got.get(x, y, z)) << x << "," << y << "," << z;
                ASSERT_EQ(want.getdata(x, y, z), got.getdata(x, y, z)) << x << "," << y << "," << z;
            }
}

// Collects, in the order of gameItems, the T components that sit on the same objects as the listed
// item properties. Objects made from magic records are not in gameItems, so they have to be looked
// up through the runtime.
template <class T>
std::vector<Ref<T>> itemsWith(const WorldCubes& w) {
    std::vector<Ref<T>> out;
    for (const auto& item : w.gameItems)
        if (auto c = item->object().getComponent<T>()) out.push_back(c);
    return out;
}

TEST_F(WorldTest, AWrittenMapReadsBackEqual) {
    const CubeGrid grid = sampleGrid();
    MapFileContents c = contentsOf(grid, 4);
    // 30 % 17 is 13, which keeps z inside the 17 cubes of depth. The record starts with the same
    // cell, 10, 2, 13, and ends with the trigger's id, 42.
    c.items.push_back({triggerItem, 10, 2, 30 % 17, 1, {10, 2, 13, 3, 1, 4, 6, 9, 42}});
    c.items.push_back({thingItem, 1, 1, 1, 8, {7, 8, 9}});  // rotation 8 is code 2
    c.magic.push_back({magicItem, {0xAB, 0xCD}});
    const Bytes file = writeMapFile(c);

    Errors errors;
    EXPECT_EQ(world->_LoadWorld(file, false, false), 0);
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    EXPECT_EQ(world->sizeX, 32);
    EXPECT_EQ(world->skybox, 3);
    expectSameCubes(grid, *world->_cubegrid, 32, 20, 17);
    EXPECT_EQ(world->cell(4, 1, 3).phys, CubePhys::lava);
    EXPECT_EQ(world->cell(5, 1, 3).phys, CubePhys::water);
    EXPECT_EQ((*world->waterLevel)(5, 1, 3), 5);

    auto triggers = itemsWith<TriggerScript>(*world);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]->id, 42);
    EXPECT_TRUE(triggers[0]->cond1_press && triggers[0]->cond1_damage && !triggers[0]->cond1_near);
    EXPECT_TRUE(triggers[0]->cond2_red && triggers[0]->cond2_gold && !triggers[0]->cond2_blue);
    auto things = itemsWith<RecordKeeper>(*world);
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0]->read, (Bytes{7, 8, 9}));
    auto props = things[0]->object().getComponent<ItemPropsScript>();
    EXPECT_EQ(props->id, mapObjectId(1, 1, 1));
    EXPECT_EQ(props->type, thingItem);
    const glm::vec3 facing = things[0]->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, -1, 1e-5);  // code 2 faces -X

    // The runtime knows two keepers, the thing's and the magic object's, while gameItems led to
    // one. The magic object is made after the items, so it comes second.
    auto magic = runtime.findAll<RecordKeeper>();
    ASSERT_EQ(magic.size(), 2u);
    EXPECT_EQ(magic[1]->read, (Bytes{0xAB, 0xCD}));

    // Written again from what was read, the body is the same bytes.
    MapFileContents again = contentsOf(*world->_cubegrid, 4);
    // Items and magic records have become objects by now, so they are taken from the first
    // contents. The cubes are the part that has been through the loader, and the comparison is
    // about them.
    again.items = c.items;
    again.magic = c.magic;
    EXPECT_EQ(writeMapBody(again), writeMapBody(c));
}

// What the cube pass of each sub-version makes of a cube.
TEST_F(WorldTest, EachSubVersionRewritesItsCubes) {
    // A case gives the cube as written and the cube and number of items expected after the load.
    // The type and the data byte are checked apart because a rewrite may clear one and keep the
    // other, as the first case does.
    struct Case {
        int sub, type, data;
        int wantType, wantData;
        int wantItems;
    } cases[] = {
        {1, 300, 9, 0, 9, 0},    // a wide type of sub-version 1 becomes air, keeping its data
        {1, 277, 0, 277, 0, 0},  // except 275 to 281 (here an item cube of an unknown item)
        {2, 299, 0, 299, 0, 0},  // sub-version 2 keeps wide types
        {2, 160, 8, 160, 8, 1},  // an old-style item: item 5, and the cube of item 5
        {2, 170, 8, 0, 0, 1},    // an item number no cube type stands for: air, still an item
        {3, 160, 4, 160, 4, 1},  // sub-version 3 knows item cubes by their block record
        {4, 201, 0, 201, 0, 0},  // a map item record naming no item
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "sub " << k.sub << " type " << k.type);
        CubeGrid grid(16, 16, 16);
        grid.set(2, 3, 4, k.type, static_cast<std::uint8_t>(k.data));
        MapFileContents c;
        c.subVersion = k.sub;
        c.sizeX = c.sizeY = c.sizeZ = 16;
        c.cubes = &grid;
        // A world of its own for each case keeps the items of the case before out of the count.
        WorldCubes* w = newWorld();
        Errors errors;
        EXPECT_EQ(w->_LoadWorld(writeMapFile(c), false, false), 0);
        EXPECT_EQ(w->_cubegrid->get(2, 3, 4), k.wantType);
        EXPECT_EQ(w->_cubegrid->getdata(2, 3, 4), k.wantData);
        // This has to be an ASSERT: the lines below index the first item.
        ASSERT_EQ(static_cast<int>(w->gameItems.size()), k.wantItems);
        if (k.wantItems) {
            EXPECT_EQ(w->gameItems[0]->id, mapObjectId(2, 3, 4));
            // An old-style cube type less 155 is its item number: 160 gives 5, which is thingItem,
            // and 170 gives 15. Cube 170 turns to air because no cube type stands for item 15, yet
            // the item is still made with that number.
            EXPECT_EQ(w->gameItems[0]->type, k.type == 170 ? 15 : thingItem);
        }
    }
}

// Under sub-version 2 the item comes from the cube, here 160, and the record brings just its
// bytes. The two are matched by cell, so the record's item number can stay 0. A record whose cell
// holds no item is passed over without an error.
TEST_F(WorldTest, OldStyleItemRecordsFindTheirItemsByCube) {
    CubeGrid grid(16, 16, 16);
    grid.set(1, 2, 3, 160, 0);
    MapFileContents c;
    c.subVersion = 2;
    c.sizeX = c.sizeY = c.sizeZ = 16;
    c.cubes = &grid;
    c.items.push_back({0, 1, 2, 3, 0, {4, 5, 6}});
    c.items.push_back({0, 9, 9, 9, 0, {1, 1, 1}});  // no item there: skipped
    Errors errors;
    EXPECT_EQ(world->_LoadWorld(writeMapFile(c), false, false), 0);
    EXPECT_TRUE(errors.lines.empty());
    auto things = itemsWith<RecordKeeper>(*world);
    ASSERT_EQ(things.size(), 1u);
    EXPECT_EQ(things[0]->read, (Bytes{4, 5, 6}));
}

// The file offers an item cube as well as an item record, and with the second argument true
// neither ends up in gameItems. The solid cell at the origin shows that the cubes were still read
// and classified.
TEST_F(WorldTest, SkippingItemsReadsCubesOnly) {
    CubeGrid grid(16, 16, 16);
    grid.set(1, 2, 3, 160, 0);
    grid.set(0, 0, 0, 5, 0);
    MapFileContents c;
    c.sizeX = c.sizeY = c.sizeZ = 16;
    c.cubes = &grid;
    c.items.push_back({thingItem, 4, 4, 4, 0, {1, 2, 3}});
    EXPECT_EQ(world->_LoadWorld(writeMapFile(c), true, false), 0);
    EXPECT_TRUE(world->gameItems.empty());
    EXPECT_EQ(world->cell(0, 0, 0).phys, CubePhys::solid);
}

TEST_F(WorldTest, ItemsWithoutTemplateOrRecordAreReported) {
    CubeGrid grid(16, 16, 16);
    MapFileContents c;
    c.sizeX = c.sizeY = c.sizeZ = 16;
    c.cubes = &grid;
    c.items.push_back({99, 1, 1, 1, 0, {}});           // no such template
    c.items.push_back({triggerItem, 2, 2, 2, 0, {}});  // length 0: LoadMap gets an empty stream
    c.magic.push_back({98, {1, 2}});                   // no such template: record skipped
    c.magic.push_back({magicItem, {5, 6}});
    Errors errors;
    EXPECT_EQ(world->_LoadWorld(writeMapFile(c), false, false), 0);
    EXPECT_TRUE(errors.any("99"));
    // The trigger read its nine bytes from an empty record: the load stops there.
    EXPECT_TRUE(errors.any("stopped"));
    // The one item is the trigger. It was listed before its LoadMap ran, so the failed read does
    // not take it out again; item 99 had no template to build from.
    EXPECT_EQ(world->gameItems.size(), 1u);
}

// The cube set's item table, the action areas' kinds and the item rotations.
TEST_F(WorldTest, ItemMapsAreasAndRotations) {
    world->Init(16, 16, 16, true);
    // itemToCube and cubeToItem are inverse to each other where the item number fits: item 5 leads
    // to cube 160 and cube 160 back to item 5. An item number of 600 stays in cubeToItem, but it
    // is past the 512 entries of the other table.
    EXPECT_EQ(world->itemToCube[thingItem], 160);
    // Item numbers the item table has no room for (-1 and 600 here) are left out of it.
    EXPECT_EQ(world->cubeToItem[201], -1);
    EXPECT_EQ(world->cubeToItem[202], 600);
    EXPECT_EQ(world->itemToCube.size(), 512u);
    EXPECT_EQ(world->cubeToItem[160], thingItem);
    EXPECT_EQ(world->cubesDrawTypes[64], CubeDrawTypes::transparent);
    EXPECT_EQ(world->cubePhys[64], CubePhys::solid);
    EXPECT_EQ(world->cubesDrawTypes[256], CubeDrawTypes::solid);
    EXPECT_EQ(world->cubePhys[256], CubePhys::lava);
    EXPECT_EQ(world->cubesDrawTypes[96], CubeDrawTypes::none);
    // A tile is an eighth of the atlas wide and high. Tile 9 is the second in the second row, so
    // its corner 1, at the upper left, lies at u = 1/8 and v = 1 - 1/8 = 0.875.
    EXPECT_EQ(world->cubesTexUV[9][1], glm::vec2(0.125f, 0.875f));

    world->CreateNewAA(3, 4, 5, 6, 7, 8, 1, 2, 1, 255, 0, 0, 2, 0, 12);
    // The two calls differ in the kind, 1 against 6, and in the id. An unknown kind adds nothing,
    // so the list below still holds one area.
    world->CreateNewAA(3, 4, 5, 6, 7, 8, 6, 2, 1, 255, 0, 0, 2, 0, 13);  // no such kind
    ASSERT_EQ(world->gameItems.size(), 1u);
    // An item's id packs its cell with x in the low byte, z in the next and y above them: 3 + 5 *
    // 256 + 4 * 65536 = 263427. The id 12 passed to CreateNewAA is a separate number, and FindAAGO
    // searches by that one.
    EXPECT_EQ(world->gameItems[0]->id, 3 + 4 * 65536 + 5 * 256);
    EXPECT_EQ(world->FindAAGO(12), &world->gameItems[0]->object());

    const glm::vec3 facing[] = {{0, 0, 1}, {1, 0, 0},  {-1, 0, 0}, {0, 0, -1},
                                {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
    // Codes 0 to 3 turn about the upright axis, 4 looks up and 5 down. Code 6 is past the known
    // ones and faces +Z like code 0. Comparing the turned forward vector leaves any roll about it
    // unchecked.
    for (int code = 0; code < 7; ++code) {
        const glm::vec3 f = WorldCubes::itemRotation(code) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(f, facing[code]), 0, 1e-5) << code;
    }
}

TEST(MapItemRecords, SaveTheLowByteAndLoadTheFlags) {
    Runtime runtime(worldTypes());
    Object& o = runtime.createObject("Area");
    auto& area = o.addComponent<ActionAreaScript>();
    // A coordinate is saved in one byte, so 300 loses its 256 and comes back as 44. The values 3
    // and 7 fit and survive.
    area.x1 = 300;
    area.prop2 = 3;
    area.id = 7;
    Bytes buffer(32);
    VexaStream out{std::span<std::uint8_t>(buffer)};
    area.SaveMap(out);
    ASSERT_EQ(out.Length(), 14);
    EXPECT_EQ(buffer[0], 44);

    auto& fresh = runtime.createObject("Fresh").addComponent<ActionAreaScript>();
    // The buffer is larger than the record, so the stream is cut to the 14 bytes that SaveMap
    // wrote.
    VexaStream in{std::span<std::uint8_t>(buffer).first(14)};
    fresh.LoadMap(in);
    EXPECT_EQ(fresh.x1, 44);
    EXPECT_EQ(fresh.prop2, 3);
    EXPECT_EQ(fresh.id, 7);
    EXPECT_FLOAT_EQ(fresh.coordState, 1);  // a new area starts open

    // A trigger's record has nine bytes. With five, the read runs off the end of the stream, and
    // LoadMap lets the exception out to its caller.
    Bytes shortRecord(5);
    VexaStream truncated{std::span<std::uint8_t>(shortRecord)};
    auto& trigger = runtime.createObject("Trigger").addComponent<TriggerScript>();
    EXPECT_THROW(trigger.LoadMap(truncated), std::out_of_range);
}

// ---- Bad input ---------------------------------------------------------------------------------

TEST_F(WorldTest, UnreadableFilesLeaveTheWorldUntouched) {
    const Bytes notZlib = {0x12, 0x34, 0x56, 0x78, 0x9A};
    const CubeGrid grid = sampleGrid();
    Bytes cut = writeMapFile(contentsOf(grid, 4));
    cut.resize(cut.size() / 2);
    Bytes badCheck = writeMapFile(contentsOf(grid, 4));
    // A zlib stream ends with a checksum of the unpacked data. Flipping its last byte leaves the
    // packed data whole, so the checksum alone gives the damage away.
    badCheck.back() ^= 0xFF;
    const Bytes pngHead = {0x89, 0x50, 0x4E, 0x47, 1, 2, 3};
    struct Case {
        const char* what;
        Bytes file;
        bool logged;
    } cases[] = {
        {"two bytes", {0x78, 0x9C}, false}, {"not zlib", notZlib, true},         {"cut short", cut, true},
        {"damaged check", badCheck, true},  {"a broken picture", pngHead, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Errors errors;
        WorldCubes* w = newWorld();
        // A refused file returns 0 just as a good one does. What tells them apart is that the
        // world has not been initialized.
        EXPECT_EQ(w->_LoadWorld(k.file, false, false), 0);
        EXPECT_FALSE(w->initialized);
        EXPECT_EQ(!errors.lines.empty(), k.logged);
    }
}

TEST_F(WorldTest, ABodyThatEndsEarlyStopsWithAnError) {
    CubeGrid grid(16, 16, 16);
    grid.set(1, 1, 1, 3);
    MapFileContents c;
    c.sizeX = c.sizeY = c.sizeZ = 16;
    c.cubes = &grid;
    c.items.push_back({thingItem, 1, 1, 1, 0, {1, 2, 3}});
    const Bytes body = writeMapBody(c);
    // The empty 16-cube world of sub-version 4 is 15 bytes.
    Bytes empty = {0x04, 0x0A, 0x10, 0x10, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // 0x10 is 16, the extent on each axis, at one byte apiece. This full load of an empty world is
    // the counterpart to the shortened bodies below.
    EXPECT_EQ(world->_LoadWorld(compress::deflate(empty, compress::Format::Zlib), false, false), 0);
    // The cuts are taken from the tail, far behind the cube at 1, 1, 1, so that cube has been read
    // by the time the data runs out. The shortened body is compressed anew, which keeps the zlib
    // layer valid and lets the body reader meet the missing bytes.
    for (std::size_t keep : {body.size() - 1, body.size() - 6, body.size() - 12}) {
        Bytes part(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(keep));
        Errors errors;
        WorldCubes* w = newWorld();
        EXPECT_EQ(w->_LoadWorld(compress::deflate(part, compress::Format::Zlib), false, false), 0);
        EXPECT_TRUE(errors.any("ends early")) << keep;
        EXPECT_EQ(w->_cubegrid->get(1, 1, 1), 3);  // what was built stays
    }
}

TEST_F(WorldTest, CubeTypesOutsideTheCubeSetStopTheLoad) {
    for (int sub : {2, 3, 4}) {
        CubeGrid grid(16, 16, 16);
        grid.set(5, 5, 5, sub == 2 ? 150 : 350);  // under sub-version 2 a wide type is an item
        grid.set(6, 5, 5, 4000);
        MapFileContents c;
        c.subVersion = sub;
        c.sizeX = c.sizeY = c.sizeZ = 16;
        c.cubes = &grid;
        Errors errors;
        WorldCubes* w = newWorld();
        EXPECT_EQ(w->_LoadWorld(writeMapFile(c), false, false), 0);
        // The same cube of type 4000 is in all three files. Under sub-version 2 it counts as an
        // item and is not looked up in the cube set; under 3 and 4 it is looked up, and the load
        // reports it.
        EXPECT_EQ(errors.any("not in the cube set"), sub != 2) << sub;
    }
}

TEST_F(WorldTest, ASecondFileOfOtherExtentsIsRefused) {
    const CubeGrid grid = sampleGrid();
    ASSERT_EQ(world->_LoadWorld(writeMapFile(contentsOf(grid, 4)), false, false), 0);
    CubeGrid other(64, 64, 64);
    MapFileContents c;
    c.sizeX = c.sizeY = c.sizeZ = 64;
    c.cubes = &other;
    Errors errors;
    // The first load fixed the extents at 32 x 20 x 17. The second file says 64 on each axis, so
    // it is turned away with an error while the result stays 0.
    EXPECT_EQ(world->_LoadWorld(writeMapFile(c), false, false), 0);
    EXPECT_TRUE(errors.any("differ"));
    EXPECT_EQ(world->sizeX, 32);
}

TEST_F(WorldTest, AnOversizedBodyIsRefused) {
    // One byte over the limit is enough. The two head bytes are those of the current form, so the
    // size is what is wrong with this body, and the long run of zeros packs into a small file.
    Bytes huge(mapfile::maxBodySize + 1, 0);
    huge[0] = 0x04;
    huge[1] = 0x0A;
    Errors errors;
    EXPECT_EQ(world->_LoadWorld(compress::deflate(huge, compress::Format::Zlib, 1), false, false), 0);
    EXPECT_FALSE(world->initialized);
    EXPECT_FALSE(errors.lines.empty());
}

TEST_F(WorldTest, DamagedBodiesNeverCrash) {
    const CubeGrid grid = sampleGrid();
    MapFileContents c = contentsOf(grid, 4);
    c.items.push_back({triggerItem, 10, 2, 13, 1, {10, 2, 13, 3, 1, 4, 6, 9, 42}});
    c.magic.push_back({magicItem, {1, 2}});
    const Bytes body = writeMapBody(c);
    // The fixed seed makes a failing round come back on the next run. There is no expectation on
    // the outcome: a round passes when _LoadWorld returns without throwing or crashing.
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        Bytes damaged = body;
        for (int i = 0; i < 8; ++i) {
            // Mostly the head and the tail, where extents, flags, counts and lengths sit.
            const std::size_t at = random() % 2 ? random() % 16 : damaged.size() - 1 - random() % 40;
            damaged[at] = static_cast<std::uint8_t>(random());
        }
        // In every third round the body is also cut at a random length, which may be 0.
        if (round % 3 == 0) damaged.resize(random() % damaged.size());
        Errors errors;
        WorldCubes* w = newWorld();
        // The damage is done before compressing, so the zlib checksum fits and the changed bytes
        // reach the body reader instead of being refused at the outer layer.
        w->_LoadWorld(compress::deflate(damaged, compress::Format::Zlib, 1), false, false);
    }
}

// ---- The legacy image form ---------------------------------------------------------------------

/// A legacy byte stream of N pixels.
struct LegacyMap {
    // A pixel carries four bytes, so the stream is 4n long. Types start at byte 0, records at 3n/2
    // and the data bytes at 2n.
    explicit LegacyMap(std::size_t pixels) : n(pixels), bytes(pixels * 4, 0) {}
    int sx() const { return n == mapfile::smallMapPixels ? 128 : 224; }
    int sz() const { return sx(); }
    // x runs fastest, then z, then y. In the small map the cube at 10, 2, 20 has index 10 + 128 *
    // (20 + 128 * 2) = 35338.
    std::size_t index(int x, int y, int z) const {
        return static_cast<std::size_t>(x + sx() * (z + sz() * y));
    }
    // Type and data are stored as one byte each, so this form has no room for a type above 255.
    void cube(int x, int y, int z, int type, int data = 0) {
        bytes[index(x, y, z)] = static_cast<std::uint8_t>(type);
        bytes[2 * n + index(x, y, z)] = static_cast<std::uint8_t>(data);
    }
    // The small map's 128 x 128 x 96 types are 1572864 bytes, three halves of its 1024 x 1024
    // pixels. The records therefore begin where the types end.
    std::uint8_t* records(std::size_t at) { return &bytes[n * 3 / 2 + at]; }
    std::size_t n;
    Bytes bytes;
};

TEST_F(WorldTest, ALegacyMapLoadsFromRawBytesAndFromAPicture) {
    LegacyMap m(mapfile::smallMapPixels);
    for (int i = 0; i < 49; ++i) m.cube(i, 0, 0, 1 + i % 50, 3);  // plain cubes lose their data
    m.cube(0, 1, 0, 128, 6);                                      // water keeps its level... and counts
    m.cube(10, 2, 20, 155 + triggerItem, 9);                      // a trigger facing code 3
    const std::uint8_t area[14] = {3, 4, 5, 6, 7, 8, 0, 2, 1, 128, 0, 4, 0, 0};
    // Records lie in slots of fixed size: 30 bytes for an area, 15 for a trigger and 10 for a
    // wire. The slot number serves as the id, so slot 2 makes area 2 and slot 4 makes trigger 4,
    // and the wire refers to them by these numbers.
    std::copy(std::begin(area), std::end(area), m.records(mapfile::legacyAreasAt + 30 * 2));
    const std::uint8_t trigger[8] = {10, 2, 20, 1, 1, 0, 2, 0};
    std::copy(std::begin(trigger), std::end(trigger), m.records(mapfile::legacyTriggersAt + 15 * 4));
    const std::uint8_t wire[7] = {4, 0, 5, 2, 2, 0, 0};  // from trigger 4 to area 2
    std::copy(std::begin(wire), std::end(wire), m.records(mapfile::legacyWiresAt + 10 * 6));
    m.records(mapfile::legacyWiresAt + 10 * 7)[3] = 1;  // a wire without a target

    Image picture(1024, 1024);
    // Four bytes of the stream become the red, green, blue and alpha of one pixel. PNG is
    // lossless, so the loader gets the same bytes from the picture as from the zlib file.
    for (std::size_t j = 0; j < m.n; ++j)
        picture.pixels()[j] = {m.bytes[4 * j], m.bytes[4 * j + 1], m.bytes[4 * j + 2], m.bytes[4 * j + 3]};
    const Bytes png = picture.encodePng();

    const Bytes zipped = compress::deflate(m.bytes, compress::Format::Zlib, 1);
    for (const Bytes* file : std::initializer_list<const Bytes*>{&zipped, &png}) {
        Errors errors;
        WorldCubes* w = newWorld();
        EXPECT_EQ(w->_LoadWorld(*file, false, false), 0);  // 50 plain cubes
        EXPECT_TRUE(errors.lines.empty());
        EXPECT_EQ(w->sizeX, 128);
        EXPECT_EQ(w->sizeY, 96);
        EXPECT_EQ(w->_cubegrid->get(1, 0, 0), 2);
        EXPECT_EQ(w->_cubegrid->getdata(1, 0, 0), 0);
        EXPECT_EQ(w->_cubegrid->getdata(0, 1, 0), 6);
        EXPECT_EQ(w->cell(0, 1, 0).phys, CubePhys::water);
        EXPECT_EQ(w->_cubegrid->get(10, 2, 20), 200);  // the trigger's own cube type
        auto triggers = itemsWith<TriggerScript>(*w);
        ASSERT_EQ(triggers.size(), 1u);
        EXPECT_EQ(triggers[0]->id, 4);
        EXPECT_TRUE(triggers[0]->cond1_press);
        auto areas = itemsWith<ActionAreaScript>(*w);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0]->id, 2);
        // The area's byte of 128 is read as a fraction of 255, about 0.502, so this area starts
        // half open.
        EXPECT_NEAR(areas[0]->coordState, 128 / 255.0f, 1e-6);
        ASSERT_EQ(triggers[0]->wires.size(), 1u);
        EXPECT_EQ(triggers[0]->wires[0]->targetObj.tryGet(), &areas[0]->object());
        EXPECT_EQ(runtime.findAll<WireScript>().size() % 2, 0u);
    }

    // With 49 plain cubes the map is one short of the fifty above, and the result changes from 0
    // to 1.
    LegacyMap few(mapfile::smallMapPixels);
    for (int i = 0; i < 49; ++i) few.cube(i, 0, 0, 1);
    EXPECT_EQ(newWorld()->_LoadWorld(compress::deflate(few.bytes, compress::Format::Zlib, 1), false, false),
              1);
}

TEST_F(WorldTest, LegacyMapsOfOtherSizesAreRefused) {
    const LegacyMap big(mapfile::bigMapPixels);
    WorldCubes* w = newWorld();
    // The map has no cubes, which gives the result 1. The extents are set all the same, so the
    // world was built before the cubes were judged.
    EXPECT_EQ(w->_LoadWorld(compress::deflate(big.bytes, compress::Format::Zlib, 1), false, false), 1);
    EXPECT_EQ(w->sizeX, 224);
    EXPECT_EQ(w->sizeY, 125);

    // Four bytes make a pixel, so the three extra bytes drop out in the division and the size
    // still counts as that of a small map. The result is again the 1 of a map without cubes.
    Bytes odd(mapfile::smallMapPixels * 4 + 3, 0);  // a partial pixel is ignored
    EXPECT_EQ(newWorld()->_LoadWorld(compress::deflate(odd, compress::Format::Zlib, 1), false, false), 1);

    // A zlib stream of a version outside the current form is read as legacy raw bytes.
    Bytes v5(100, 0);
    v5[0] = 0x05;
    v5[1] = 0x0A;
    // 4000 bytes are 1000 pixels and the 100 bytes above are 25, neither of them the size of a
    // legacy map.
    const Bytes shortRaw = compress::deflate(Bytes(4000, 0), compress::Format::Zlib);
    const Image smallPicture(64, 64);
    const Bytes v5File = compress::deflate(v5, compress::Format::Zlib);
    const Bytes smallPictureFile = smallPicture.encodePng();
    // The references keep the list from copying the files. The address of file is then that of the
    // named variable, which the comparison with smallPictureFile below depends on.
    for (const Bytes& file : {std::cref(v5File), std::cref(shortRaw), std::cref(smallPictureFile)}) {
        Errors errors;
        WorldCubes* rejected = newWorld();
        EXPECT_EQ(rejected->_LoadWorld(file, false, false), 0);
        EXPECT_FALSE(rejected->initialized);
        EXPECT_EQ(errors.any("Bad map size"), &file != &smallPictureFile);
    }

    // A picture whose header names a huge size is refused by that size, before any decoding.
    Bytes huge = smallPictureFile;
    ASSERT_GE(huge.size(), 24u);
    // In a PNG the width stands at byte 16 and the height at byte 20, each as four bytes with the
    // highest first: 0x7530 is 30000.
    for (std::size_t at : {16u, 20u}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x75;  // 30000
        huge[at + 3] = 0x30;
    }
    Errors errors;
    WorldCubes* rejected = newWorld();
    EXPECT_EQ(rejected->_LoadWorld(huge, false, false), 0);
    EXPECT_FALSE(rejected->initialized);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// Outside play a load writes the special cells into the level's physics map; in play it does not.
TEST_F(WorldTest, TheBakeFillsThePhysicsMap) {
    CubeGrid grid(16, 16, 16);
    grid.set(2, 1, 2, 128, 7);
    grid.set(3, 1, 2, 129, 0);
    grid.set(4, 1, 2, 1, 0);
    MapFileContents c;
    c.sizeX = c.sizeY = c.sizeZ = 16;
    c.cubes = &grid;
    c.items.push_back({thingItem, 6, 1, 2, 0, {1, 2, 3}});
    const Bytes file = writeMapFile(c);
    for (bool playing : {false, true}) {
        Runtime bake(worldTypes(), Runtime::Options{.playing = playing});
        auto& w = bake.createObject("WorldCubes").addComponent<WorldCubes>();
        // CubeGen::WCS is shared by both passes, so it has to be set to this pass's world before
        // the load.
        CubeGen::WCS = &w;
        PhysData map;
        std::vector<Ref<ItemPropsScript>> holderItems;
        w.holderPhysAreas = &map;
        w.holderGameItems = &holderItems;
        w.LoadWorld(file);
        // The item list is filled in both modes; the playing flag makes a difference to the
        // physics map alone.
        EXPECT_EQ(holderItems.size(), 1u);
        EXPECT_EQ(map(2, 1, 2), playing ? CubePhys::air : CubePhys::water) << playing;
        EXPECT_EQ(map(3, 1, 2), playing ? CubePhys::air : CubePhys::lava);
        EXPECT_EQ(map(4, 1, 2), CubePhys::air);  // solid cells are left to the colliders
        EXPECT_EQ(w.cell(4, 1, 2).phys, CubePhys::solid);
    }
}

TEST(MapWriter, RefusesWhatTheFileCannotCarry) {
    CubeGrid grid(16, 16, 16);
    MapFileContents c;
    c.sizeX = c.sizeY = c.sizeZ = 16;
    c.cubes = &grid;
    // A record's length is kept in one byte, so 255 bytes is the most it can have and 256 is
    // refused.
    c.items.push_back({1, 0, 0, 0, 0, Bytes(256)});
    EXPECT_THROW(writeMapBody(c), std::invalid_argument);
    // The oversized record has to go first, or it could cause the next exception in place of the
    // extent. 300 is then too large for the single byte of an extent, while 40 fits it but reaches
    // past the grid.
    c.items.clear();
    c.sizeX = 300;
    EXPECT_THROW(writeMapBody(c), std::invalid_argument);
    c.sizeX = 40;
    EXPECT_THROW(writeMapBody(c), std::invalid_argument);  // the grid is 16 wide
}

}  // namespace
}  // namespace vexa::map::testing
