/*
 * Feeds short map scripts to MapScript::parse and compares the grid, items, spawns, wires, monster
 * points, summoners and look it returns with values worked out by hand. Several tests append
 * statements to their own copy of one shared room script, so the items they add follow the room's
 * single item at index 0. Mistakes are expected as text in the errors list, and ok() is asserted
 * before any results are read.
 */
#include <gtest/gtest.h>

#include "engine/base/Compress.h"
#include "tools/content/MapScript.h"

namespace vexa {
namespace {

// A floor with a walled room on it, two spawn points that can walk to each other.
constexpr const char* room = R"(
size 32 16 32
sky 2
name stone 1   # the floor
name brick 4
name glass 64
fill stone 0 0 0 31 0 31
walls brick 4 1 4 12 3 12
clear 8 1 4 8 2 4          # a door
water 20 1 20 24 1 24 5
cube glass 16 1 16 2
item 7 10 1 12 3 1 2 3
spawn Respawn 6 1 6
spawn Respawn 20 1 20      # standing in the water, on the floor
)";

// Statements apply in the order written and both corners of a box belong to it: the fill up to 31
// reaches cell 31 of a world 32 wide, and the door is open because its clear comes after the
// walls.
TEST(MapScript, ReadsCubesItemsAndSpawns) {
    MapScript s = MapScript::parse(room);
    ASSERT_TRUE(s.ok()) << s.errors.front();
    EXPECT_EQ(s.contents.sizeY, 16);
    EXPECT_EQ(s.contents.skybox, 2);
    EXPECT_EQ(s.grid->get(31, 0, 31), 1);
    EXPECT_EQ(s.grid->get(4, 3, 7), 4);
    EXPECT_EQ(s.grid->get(7, 1, 7), 0);  // inside the walls
    EXPECT_EQ(s.grid->get(8, 1, 4), 0);  // the door
    // The water level is kept beside the cube, not in its type: each cell of the box holds type
    // 128 with the script's last number, 5, as data.
    EXPECT_EQ(s.grid->get(20, 1, 20), 128);
    EXPECT_EQ(s.grid->getdata(20, 1, 20), 5);
    EXPECT_EQ(s.grid->get(16, 1, 16), 64);
    EXPECT_EQ(s.grid->getdata(16, 1, 16), 2);
    ASSERT_EQ(s.contents.items.size(), 1u);
    // After the item's number 7 and its cell 10, 1, 12 comes the rotation, 3; the numbers left
    // over, 1 2 3, become the record's bytes.
    EXPECT_EQ(s.contents.items[0].rotation, 3);
    EXPECT_EQ(s.contents.items[0].record, (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_EQ(s.spawns.size(), 2u);
    // The map file reads back.
    const auto body = compress::inflate(s.mapFile(), compress::Format::Zlib, 1 << 24);
    ASSERT_TRUE(body);
    EXPECT_EQ(body.bytes[0], 0x04);
}

// The room text ends with a line break, so appended statements start on a line of their own.
// Without it the first would be swallowed by the comment after the last spawn.
TEST(MapScript, AreasAndTheLevelsLookAreRead) {
    std::string script = room;
    script.append("area slide 9 1 20 9 3 22 brick 1 8 3 5\nsun 1 0.5 0.25 0.75\n");
    script.append("fog 336699 80\ncamera 16 20 -4\n");
    MapScript s = MapScript::parse(script);
    ASSERT_TRUE(s.ok()) << s.errors.front();
    ASSERT_EQ(s.contents.items.size(), 2u);
    // Index 0 is the room's own item. The look "brick" becomes 4 through the room's name
    // statement, and 1 8 3 5 become status, speed, direction and id. The statement gives no sound,
    // so that byte is 0.
    const auto& area = s.contents.items[1];
    EXPECT_EQ(area.number, 111);  // a sliding door
    EXPECT_EQ(area.x, 9);
    EXPECT_EQ(area.z, 20);
    // Corners, kind, look, status, sound, speed, direction, spare and id, a byte each.
    EXPECT_EQ(area.record, (std::vector<std::uint8_t>{9, 1, 20, 9, 3, 22, 1, 4, 1, 0, 8, 3, 0, 5}));
    EXPECT_FLOAT_EQ(s.look.sunG, 0.5f);
    EXPECT_FLOAT_EQ(s.look.sunInt, 0.75f);
    // The colour is read as red, green, blue pairs, so index 2 is the 99 of 336699: 153 / 255 =
    // 0.6.
    EXPECT_FLOAT_EQ(s.look.fogColor[2], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(s.look.fogDistance, 80);
    EXPECT_TRUE(s.look.hasCamera);
    // The z of -4 lies outside the world and is still accepted, unlike the corners of a box.
    EXPECT_EQ(s.look.camera, map::Int3(16, 20, -4));
}

TEST(MapScript, TriggersExitsDoorsAndWiresAreRead) {
    std::string script(room);
    script.append(
        "trigger 5 1 5 onoff use 3\nexit 9 1 9 4\ndoor 8 1 4 1\nwire 3 area 7 10\nwire 4 cube 6 1 6\n");
    MapScript s = MapScript::parse(script);
    ASSERT_TRUE(s.ok()) << s.errors.front();
    const auto& items = s.contents.items;
    ASSERT_EQ(items.size(), 4u);
    // The nine-byte trigger record: cube, kind, state, delay, conditions (2: use), keys, id.
    EXPECT_EQ(items[1].number, 114);
    EXPECT_EQ(items[1].record, (std::vector<std::uint8_t>{5, 1, 5, 0, 0, 0, 2, 0, 3}));
    EXPECT_EQ(items[2].number, 115);
    // Same nine-byte layout as the trigger's; with no condition named in the script, the
    // conditions byte is 1.
    EXPECT_EQ(items[2].record, (std::vector<std::uint8_t>{9, 1, 9, 4, 0, 0, 1, 0, 4}));
    EXPECT_EQ(items[3].number, 117);
    EXPECT_EQ(items[3].rotation, 1);
    EXPECT_TRUE(items[3].record.empty());
    ASSERT_EQ(s.wires.size(), 2u);
    EXPECT_EQ(s.wires[0].trigger, 3);
    EXPECT_EQ(s.wires[0].targetType, 1);
    // An area is addressed by its id, which travels in target.x; the number after it is the delay.
    // No area statement here defines 7, and the script still parses.
    EXPECT_EQ(s.wires[0].target.x, 7);
    EXPECT_EQ(s.wires[0].delay, 10);
    EXPECT_EQ(s.wires[1].targetType, 4);
    EXPECT_EQ(s.wires[1].target.z, 6);
    // A cube target uses up three numbers, and with none left over the delay is 0.
    EXPECT_EQ(s.wires[1].delay, 0);
}

TEST(MapScript, MonsterPointsAndSummonersAreRead) {
    std::string script = room;
    script.append("monster 10 1 12\nmonster 14 1 6 7 90\nsummon Zombie,Hound 6 1 20 3\n");
    MapScript s = MapScript::parse(script);
    ASSERT_TRUE(s.ok()) << s.errors.front();
    ASSERT_EQ(s.monsters.size(), 2u);
    EXPECT_EQ(s.monsters[0].cell, map::Int3(10, 1, 12));
    EXPECT_EQ(s.monsters[0].respawnTime, 0);
    EXPECT_EQ(s.monsters[1].respawnTime, 7);
    EXPECT_EQ(s.monsters[1].turn, 90);
    ASSERT_EQ(s.summoners.size(), 1u);
    EXPECT_EQ(s.summoners[0].names, (std::vector<std::string>{"Zombie", "Hound"}));
    EXPECT_EQ(s.summoners[0].radius, 3);
    // The first gives a respawn time without a turn, the second lacks a coordinate and the third
    // lacks the radius.
    for (const char* bad : {"monster 1 1 1 8\n", "monster 1 1\n", "summon Zombie 1 1 1\n"}) {
        std::string wrong = room;
        wrong.append(bad);
        EXPECT_FALSE(MapScript::parse(wrong).ok()) << bad;
    }
}

TEST(MapScript, BadScriptsFailWithTheirLine) {
    struct Case {
        const char* script;
        // A fragment to look for, so the line number is checked only in rows that spell it out.
        // Lines count from 1. In the pit row the clear leaves only y = 0 solid, so the second
        // spawn stands at y = 1, five cells below the first at y = 6.
        const char* error;
    } cases[] = {
        {"fill 1 0 0 0 1 1 1", "\"size\" must come first"},
        {"size 30 16 32\nspawn Respawn 1 1 1", "multiples of 16"},
        {"size 16 16 16\nfill mud 0 0 0 1 1 1", "line 2: unknown cube type \"mud\""},
        {"size 16 16 16\nfill 1 0 0 0 16 0 0", "line 2: the box reaches outside the world"},
        {"size 16 16 16\nbuild 1 2 3", "unknown statement"},
        {"size 16 16 16\nwater 0 0 0 1 1 1 9", "water levels"},
        {"size 16 16 16\nfill 1 0 0 0 15 0 15", "no spawn point"},
        {"size 16 16 16\nfill 1 0 0 0 15 0 15\nfill 1 2 1 2 2 3 2\nspawn Respawn 2 1 2",
         "line 4: spawn point Respawn at 2, 1, 2 is inside a wall"},
        {"size 16 16 16\nfill 1 0 0 0 15 0 15\nspawn Respawn 2 5 2", "is over nothing"},
        {"size 16 16 16\nfill 1 0 0 0 15 0 15 2\nspawn Respawn 2 1 2", "is over nothing"},  // half slabs
        // A pit too deep to climb out of.
        {"size 16 16 16\nfill 1 0 0 0 15 5 15\nclear 6 1 6 9 5 9\nspawn Respawn 2 6 2\nspawn RespawnRed 7 1 "
         "7",
         "line 5: spawn point RespawnRed at 7, 1, 7 cannot walk to and from the one on line 4"},
        {"size 16 16 16\narea gate 1 1 1 2 2 2 1", "door, slide, lift or field"},
        {"size 16 16 16\narea door 1 1 1 2 2 20 1", "outside the world"},
        {"size 16 16 16\narea door 1 1 1 2 2 2 1 1 0 0 0 7", "at most status"},
        {"size 16 16 16\narea lift 1 1 1 2 2 2 1 300", "run from 0 to 255"},
        {"size 16 16 16\ntrigger 1 1 1 lever", "kind is onoff"},
        {"size 16 16 16\ntrigger 1 1 1 on use 300", "id runs from 0 to 255"},
        {"size 16 16 16\nexit 1 20 1", "outside the world"},
        {"size 16 16 16\ndoor 1 15 1", "inside the world"},
        {"size 16 16 16\nwire 1 lamp 2", "area, trigger or cube"},
        {"size 16 16 16\nwire 1 cube 2 2", "takes the cube"},
        {"size 16 16 16\nsun 1 1 1", "\"sun\" takes"},
        {"size 16 16 16\nfog blue 100", "RRGGBB"},
        {"size 16 16 16\nfog 8899zz 100", "RRGGBB"},
        // A wall between two halves.
        {"size 16 16 16\nfill 1 0 0 0 15 0 15\nfill 1 8 1 0 8 10 15\nspawn Respawn 2 1 2\nspawn Respawn 12 1 "
         "12",
         "cannot walk"},
    };
    for (const auto& k : cases) {
        const MapScript s = MapScript::parse(k.script);
        // A script that parses ends the whole test here, since the checks below need an error to
        // look at.
        ASSERT_FALSE(s.ok()) << k.script;
        bool found = false;
        // Every message is searched, not just the first: many rows also lack a spawn point, which
        // is an error in itself.
        for (const auto& e : s.errors) found = found || e.find(k.error) != std::string::npos;
        EXPECT_TRUE(found) << k.script << "\n  got: " << s.errors.front();
    }
}

// The walker stands at y = 1 on the floor, then at 2, 3 and 4 on the columns at x = 4, 5 and 6,
// where the second spawn is. Stepping on to x = 7 drops it from 4 to 1.
TEST(MapScript, StepsAndDropsThatAnAvatarManages) {
    // Stairs up one cell at a time, then a drop of three back to the floor.
    const MapScript s = MapScript::parse(R"(
size 16 16 16
fill 1 0 0 0 15 0 15
fill 1 4 1 4 4 1 8
fill 1 5 1 4 5 2 8
fill 1 6 1 4 6 3 8
spawn Respawn 2 1 6
spawn Respawn 6 4 6
)");
    EXPECT_TRUE(s.ok()) << (s.errors.empty() ? "" : s.errors.front());
}

}  // namespace
}  // namespace vexa
