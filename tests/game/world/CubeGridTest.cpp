/*
 * Pins down how cubes are kept in chunks of 16 a side and how those chunks travel as bytes. The
 * first tests write single cubes and read them back, through the grid and through helper grids
 * built on it. The stream tests then save a grid and check the bytes by position, or load short
 * streams made by hand. Their offsets rest on a two-byte head before a chunk's arrays and on a
 * single zero byte for an empty slot.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/world/ByteReader.h"
#include "game/world/CubeGrid.h"

namespace vexa::map {
namespace {

TEST(CubeGrid, NeverWrittenChunksReadAsAirAndAllocateNothing) {
    CubeGrid grid(32, 16, 32);
    EXPECT_EQ(grid.get(5, 5, 5), 0);
    EXPECT_EQ(grid.getdata(20, 3, 17), 0);
    // Three ways of writing zero are tried in turn; one that made a chunk would show as a non-null
    // pointer below.
    grid.set(1, 2, 3, 0);
    grid.setdata(1, 2, 3, 0);
    grid.set(1, 2, 3, 0, 0);
    EXPECT_EQ(grid.chunkAt(0, 0, 0), nullptr);
}

TEST(CubeGrid, KeepsTwelveBitTypesPerCube) {
    CubeGrid grid(16, 16, 16);
    // 300 is 256 + 44, so its low byte is 44 and its high nibble 1. Writing 44 afterwards leaves
    // the low byte as it was, and a nibble left standing would still read as 300.
    grid.set(4, 0, 0, 300);
    grid.set(5, 0, 0, 4095);
    EXPECT_EQ(grid.get(4, 0, 0), 300);
    grid.set(4, 0, 0, 44);
    EXPECT_EQ(grid.get(4, 0, 0), 44) << "the high nibble is cleared";
    EXPECT_EQ(grid.get(5, 0, 0), 4095) << "the cube sharing the nibble byte keeps its bits";
    grid.set(5, 0, 0, 129, 7);
    EXPECT_EQ(grid.get(5, 0, 0), 129);
    EXPECT_EQ(grid.getdata(5, 0, 0), 7);
}

TEST(CubeGrid, DataAloneMakesAChunkWithOnlyADataArray) {
    CubeGrid grid(16, 16, 16);
    grid.setdata(3, 4, 5, 5);
    int type = -1;
    std::uint8_t data = 0;
    EXPECT_EQ(grid.get(3, 4, 5, type, data), 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(data, 5);
    const Chunk* c = grid.chunkAt(0, 0, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->type.empty() && c->xtype.empty());
    std::vector<std::uint8_t> out;
    grid.save(out);
    ASSERT_EQ(out.size(), 2u + 4096u);
    EXPECT_EQ(out[0], 2) << "flags: a data array follows";
}

TEST(CubeGrid, CoordinatesOutsideTheGridThrow) {
    // 17 cubes need two chunks, so x runs to 31 and the first refused x is 32, not 17.
    CubeGrid grid(17, 16, 16);
    EXPECT_EQ(grid.sizeX, 2);
    for (const auto& [x, y, z] :
         std::vector<std::array<int, 3>>{{-1, 0, 0}, {32, 0, 0}, {0, 16, 0}, {0, 0, -5}}) {
        EXPECT_THROW(grid.get(x, y, z), std::out_of_range) << x << " " << y << " " << z;
        EXPECT_THROW(grid.set(x, y, z, 1), std::out_of_range);
    }
}

TEST(CubeWaterGrid, ReadsAndWritesLevelsOfAirAndWaterOnly) {
    CubeGrid grid(16, 16, 16);
    grid.set(0, 0, 0, 128, 5);
    grid.set(1, 0, 0, 0, 5);
    grid.set(2, 0, 0, 1, 5);
    CubeWaterGrid water(grid);
    EXPECT_EQ(water(0, 0, 0), 5);
    EXPECT_EQ(water(1, 0, 0), 5);
    EXPECT_EQ(water(2, 0, 0), 0);
    water.set(2, 0, 0, 3);
    EXPECT_EQ(grid.getdata(2, 0, 0), 5) << "a solid cube's data byte is not a level";
    water.set(3, 0, 0, 7);
    EXPECT_EQ(water(3, 0, 0), 7) << "air carries a level too";

    CubeTypesGrid types(grid);
    CubeDataGrid data(grid);
    types.set(4, 1, 2, 260);
    data.set(4, 1, 2, 9);
    EXPECT_EQ(types(4, 1, 2), 260);
    EXPECT_EQ(data(4, 1, 2), 9);
}

TEST(ChunkStream, WritesSlotsZOuterXMiddleYInnerWithArraysInTypeXtypeDataOrder) {
    CubeGrid grid(17, 16, 16);
    // Two slots without a chunk take one zero byte each, with no row byte after it.
    EXPECT_EQ(
        [&] {
            std::vector<std::uint8_t> out;
            grid.save(out);
            return out;
        }(),
        (std::vector<std::uint8_t>{0, 0}));

    grid.set(1, 2, 3, 200);      // slot (cx 0): types below 256 only
    grid.set(16, 0, 0, 300, 4);  // slot (cx 1): all three arrays
    std::vector<std::uint8_t> out;
    grid.save(out);
    // The first slot is 2 + 4096 = 4098 bytes. The second adds half a byte per cube for the high
    // nibbles, 4096 / 2 = 2048, and comes to 10242.
    ASSERT_EQ(out.size(), 2u + 4096u + 2u + 4096u + 2048u + 4096u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0) << "the chunk's row";
    EXPECT_EQ(out[2 + Chunk::indexOf(1, 2, 3)], 200);
    const std::size_t second = 2 + 4096;
    EXPECT_EQ(out[second], 1 | 2 | 4);
    EXPECT_EQ(out[second + 2], 300 & 0xFF) << "type array first";
    EXPECT_EQ(out[second + 2 + 4096], 300 >> 8) << "then the xtype array";
    EXPECT_EQ(out[second + 2 + 4096 + 2048], 4) << "then the data array";

    CubeGrid back(17, 16, 16);
    ByteReader in(out);
    back.load(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back.get(1, 2, 3), 200);
    EXPECT_EQ(back.get(16, 0, 0), 300);
    EXPECT_EQ(back.getdata(16, 0, 0), 4);
}

TEST(ChunkStream, LogsItsEmptySlots) {
    std::vector<std::string> lines;
    const int receiver =
        log::addReceiver([&](std::string_view m, std::string_view, LogKind) { lines.emplace_back(m); });
    CubeGrid grid(16, 32, 16);
    grid.set(0, 0, 0, 1);
    std::vector<std::uint8_t> out;
    grid.save(out);
    // The receiver holds lines by reference, so it has to go before the test returns; a later log
    // line would write to a destroyed vector.
    log::removeReceiver(receiver);
    EXPECT_EQ(lines, (std::vector<std::string>{"empty 1", "empty data1"}));
}

TEST(ChunkStream, ShortDataPadsWithChunksThatReadAsEmpty) {
    // One record cut inside its type array, then nothing for the second slot.
    std::vector<std::uint8_t> bytes{1, 0, 7, 8};
    CubeGrid grid(16, 32, 16);
    ByteReader in(bytes);
    grid.load(in);
    EXPECT_EQ(grid.get(0, 0, 0), 7);
    EXPECT_EQ(grid.get(1, 0, 0), 8);
    EXPECT_EQ(grid.get(2, 0, 0), 0);
    // The slot that got no bytes still has a chunk, with three arrays of full length and row -1,
    // and a read at y 20 finds air in it.
    const Chunk* padded = grid.chunkAt(0, 1, 0);
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->y, -1);
    EXPECT_EQ(padded->type.size(), 4096u);
    EXPECT_EQ(padded->xtype.size(), 2048u);
    EXPECT_EQ(padded->data.size(), 4096u);
    EXPECT_EQ(grid.get(0, 20, 0), 0);

    // Flags without any array bit give a chunk that saves as an empty slot.
    std::vector<std::uint8_t> bare{8, 3};
    // 8 is none of the array bits 1, 2 and 4, so the chunk exists without arrays. Two bytes come
    // in and one goes out: the row 3 is not kept.
    CubeGrid one(16, 16, 16);
    ByteReader bareIn(bare);
    one.load(bareIn);
    ASSERT_NE(one.chunkAt(0, 0, 0), nullptr);
    std::vector<std::uint8_t> out;
    one.save(out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0}));
}

}  // namespace
}  // namespace vexa::map
