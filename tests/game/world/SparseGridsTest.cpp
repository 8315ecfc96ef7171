/*
 * Covers three pieces of compact cube storage. QuadData packs four-bit cells two to a byte,
 * BitData packs single bits into words, and layOutAtlases fills the tile and atlas numbers of a
 * type list in place. The two grids differ outside their areas: a QuadData read throws, while a
 * BitData read logs an error and gives false, and only its write throws.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/world/BlockType.h"
#include "game/world/SparseGrids.h"

namespace vexa::map {
namespace {

TEST(QuadData, StoresNibblesModulo16TwoCellsAByte) {
    // A size of 16 makes two areas along x, so x = 16 still reads as an empty cell and x = 32 is
    // already outside.
    QuadData grid(16, 16, 16);
    EXPECT_EQ(grid.sx, 2);
    grid.set(3, 3, 3, 0);
    EXPECT_EQ(grid(3, 3, 3), 0);
    // 17 does not fit in a nibble and is kept as 17 mod 16 = 1.
    grid.set(0, 0, 0, 17);
    grid.set(1, 0, 0, 15);
    EXPECT_EQ(grid(0, 0, 0), 1);
    EXPECT_EQ(grid(1, 0, 0), 15);
    grid.set(0, 0, 0, 9);
    EXPECT_EQ(grid(1, 0, 0), 15) << "the other nibble of the byte is kept";
    EXPECT_EQ(grid(16, 15, 16), 0);
    EXPECT_THROW(grid(32, 0, 0), std::out_of_range);
}

TEST(BitData, SetsAndClearsSingleBits) {
    BitData grid(16, 16, 16);
    EXPECT_EQ(grid.sx * grid.sy * grid.sz, 8);
    grid.set(5, 3, 7, false);
    EXPECT_FALSE(grid(5, 3, 7));
    grid.set(5, 3, 7, true);
    grid.set(6, 3, 7, true);
    EXPECT_TRUE(grid(5, 3, 7));
    grid.set(6, 3, 7, false);
    EXPECT_TRUE(grid(5, 3, 7));
    EXPECT_FALSE(grid(6, 3, 7));
    EXPECT_FALSE(grid(5, 3, 6)) << "the even z row of the same word";
    grid.set(15, 15, 15, true);
    EXPECT_TRUE(grid(15, 15, 15)) << "the word's top bit";
}

TEST(BitData, ReadsOutsideItsAreasAsFalseWithAnError) {
    std::vector<std::string> errors;
    const int receiver = log::addReceiver([&](std::string_view m, std::string_view, LogKind kind) {
        if (kind == LogKind::Error) errors.emplace_back(m);
    });
    BitData grid(16, 16, 16);
    EXPECT_FALSE(grid(0, 0, 40));
    EXPECT_FALSE(grid(-20, 0, 0));
    // Removed while errors is still alive, because the callback writes into it by reference, and
    // before the throwing write, so that just the two reads are counted.
    log::removeReceiver(receiver);
    EXPECT_EQ(errors, (std::vector<std::string>{"fdf", "fdf"}));
    EXPECT_THROW(grid.set(0, 0, 40, true), std::out_of_range);
}

TEST(BlockType, AtlasLayoutHandsOutTilesPerGroupOf64) {
    std::vector<BlockType> types(70);
    types[2] = {BlockType::mapItem, 7, 0};
    types[3] = {BlockType::drawnCube, -1, 0};  // a multi-texture row takes two tiles
    types[4] = {BlockType::drawnCube, -3, 0};  // rows 3 and 4 take one
    types[5] = {BlockType::drawnCube, 0, -1};  // no atlas, no tile
    layOutAtlases(types);
    // Types 0 and 1 take tiles 0 and 1, the map item keeps its 7 and uses none, type 3 takes tiles
    // 2 and 3, type 4 takes tile 4, which leaves tile 5 for type 6.
    const int tiles[] = {0, 1, 7, -1, -3, 0, 5};
    const int atlases[] = {0, 0, 0, 0, 0, -1, 0};
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(types[j].itemId, tiles[j]) << "type " << j;
        EXPECT_EQ(types[j].atlas, atlases[j]) << "type " << j;
    }
    EXPECT_EQ(types[64].itemId, 0);
    EXPECT_EQ(types[64].atlas, 1);
    EXPECT_EQ(types[65].itemId, 1);
}

}  // namespace
}  // namespace vexa::map
