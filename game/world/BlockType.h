#pragma once

#include <cstdint>
#include <span>

namespace vexa {
template <class T>
class Type;
}

namespace vexa::map {

/// What a cube set says of one cube type.
struct BlockType {
    static void describe(Type<BlockType>& type);

    static constexpr std::int32_t drawnCube = 0;
    static constexpr std::int32_t mapItem = 1;

    std::int32_t type = drawnCube;  ///< 0 a drawn cube, 1 a map item
    /// For a drawn cube its atlas tile 0 to 63, or minus a row of the world's multi-texture table
    /// (top, side and bottom tiles); for a map item its item number.
    std::int32_t itemId = 0;
    /// The atlas (material) of a drawn cube; -2 is drawn with lava, and a negative atlas takes no tile.
    std::int32_t atlas = 0;
};

/// Hands out atlas tiles in type order, each group of 64 types on an atlas of its own: a drawn cube
/// with a tile and an atlas takes the next tile of atlas type / 64. A multi-texture row keeps its
/// record and moves the count on by one tile (rows 3 and 4) or two; a cube without an atlas keeps
/// its record and moves it on by none (by one for type 0). Map items are skipped.
void layOutAtlases(std::span<BlockType> blockTypes);

}  // namespace vexa::map
