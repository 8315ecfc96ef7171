#pragma once

#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "game/world/BlockType.h"

namespace vexa::cubeset {

/// Cube types of the cube set, by the names map scripts give them.
inline constexpr int grass = 1, dirt = 2, stone = 3, brick = 4, planks = 5, sand = 6, cobble = 7, glass = 64,
                     water = 128, lava = 129;

/// The records of every cube type: the tile or the (top, side, bottom) row of each drawn type, its
/// atlas (0 opaque, 1 glass, -2 lava, -1 water and undrawn types).
std::vector<map::BlockType> blockTypes();

/// One atlas of 8 x 8 tiles of `tilePixels` pixels, each drawn from a small palette with its own
/// pattern. Atlas 0 holds the opaque tiles, atlas 1 the glass.
Image paintAtlas(int atlas, int tilePixels = 16);

}  // namespace vexa::cubeset
