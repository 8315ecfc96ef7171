/*
 * Paints square tile pictures from arithmetic and seeded noise, and builds the block table that
 * refers to those tiles by number. Each pattern turns a pixel position into a shade number, and
 * paintAtlas looks that shade up in a palette and writes it into an 8 by 8 grid of tiles. Nothing
 * is random between runs, so the same atlas and tile size give the same picture. Tile numbers in
 * blockTypes have to agree with those in the tile lists.
 */
#include "tools/content/CubeSet.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vexa::cubeset {

namespace {

using Colour = glm::u8vec4;
using Palette = std::array<Colour, 4>;  // from dark to light

/// A repeatable value 0 to 1 per pixel and seed.
float hash(int x, int y, int seed) {
    // Unsigned arithmetic makes overflow wrap instead of being undefined.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits are divided by 65535, so both 0 and exactly 1 can come out.
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

/// Picks a palette entry 0 to 3 for a pixel of a tile `n` pixels wide.
using Pattern = std::function<int(int x, int y, int n)>;

// About 15% of pixels get shade 0, 40% shade 1, 35% shade 2 and 10% shade 3.
int noise(int x, int y, int seed) {
    const float v = hash(x, y, seed);
    return v < 0.15f ? 0 : v < 0.55f ? 1 : v < 0.9f ? 2 : 3;
}

const Pattern grassTop = [](int x, int y, int) { return noise(x, y, 11); };
// The fringe length is hashed from x alone, so a whole pixel column shares it: with n = 16 it
// hangs 4 to 8 pixels down.
const Pattern grassSide = [](int x, int y, int n) {
    // A fringe of grass hanging over dirt; 4 and up mark the dirt palette.
    const int fringe = n / 4 + static_cast<int>(hash(x, 0, 12) * (n / 4.0f));
    return y < fringe ? noise(x, y, 13) : 4 + noise(x, y, 14);
};
const Pattern dirtTile = [](int x, int y, int) { return 4 + noise(x, y, 15); };
const Pattern stoneTile = [](int x, int y, int n) {
    const int crack = (x * 3 + y * 5) % n == 0 || (x + 2 * y) % (n + 3) == 0;
    // Halving x and y gives 2 by 2 patches one shade; the sum peaks at 3, the last palette entry.
    return crack ? 0 : 1 + (hash(x / 2, y / 2, 16) > 0.6f ? 1 : 0) + (hash(x, y, 17) > 0.92f ? 1 : 0);
};
// Patterns divide by n / 4, so n must be at least 4. With n = 16 courses are 4 pixels high, and
// upright joints fall at x = 0 and 8, or 4 and 12 on odd rows.
const Pattern brickTile = [](int x, int y, int n) {
    const int row = y / (n / 4);
    const int offset = row % 2 ? n / 4 : 0;
    const bool mortar = y % (n / 4) == 0 || (x + offset) % (n / 2) == 0;
    return mortar ? 3 : (hash(x, y, 18) > 0.8f ? 0 : 1 + (hash(x / 3, row, 19) > 0.5f ? 1 : 0));
};
const Pattern planksTile = [](int x, int y, int n) {
    const int board = y / (n / 4);
    // Each board shifts its end joint by 5: for n = 16 they sit at x = 0, 11, 6 and 1.
    const bool seam = y % (n / 4) == 0 || (x + board * 5) % n == 0;
    return seam ? 0 : (hash(x / 4, y, 20 + board) > 0.7f ? 1 : 2) + (hash(x, y, 21) > 0.95f ? 1 : 0);
};
const Pattern sandTile = [](int x, int y, int) {
    return 1 + (hash(x, y, 22) > 0.7f ? 1 : 0) + (hash(x, y, 23) > 0.9f ? 1 : 0);
};
const Pattern cobbleTile = [](int x, int y, int n) {
    // Rounded stones in a loose grid, dark gaps between.
    const int cell = n / 4;
    const int cx = x / cell, cy = y / cell;
    const float jx = hash(cx, cy, 24) * 1.5f, jy = hash(cx, cy, 25) * 1.5f;
    // The jitter moves each stone's centre by up to 0.75 pixel either way.
    const float dx = x % cell - cell / 2.0f + jx - 0.75f, dy = y % cell - cell / 2.0f + jy - 0.75f;
    // Squared distance over the squared half cell, so 1 is a circle touching the cell's edges.
    const float d = (dx * dx + dy * dy) / (cell * cell / 4.0f);
    return d > 0.9f ? 0 : d > 0.5f ? 1 : (hash(x, y, 26) > 0.8f ? 3 : 2);
};
const Pattern glassTile = [](int x, int y, int n) {
    const bool frame = x == 0 || y == 0 || x == n - 1 || y == n - 1;
    // Two adjacent diagonals, for n = 16 those with x - y of 4 or 5, kept to x from 5 to 11.
    const bool shine = (x - y == n / 4 || x - y == n / 4 + 1) && x > n / 4 && x < n * 3 / 4;
    return frame ? 0 : shine ? 3 : 1;
};

constexpr Palette grassColours{
    {{58, 110, 40, 255}, {78, 140, 52, 255}, {96, 166, 64, 255}, {128, 190, 82, 255}}};
constexpr Palette dirtColours{
    {{92, 62, 40, 255}, {116, 80, 52, 255}, {134, 94, 62, 255}, {150, 110, 74, 255}}};
constexpr Palette stoneColours{
    {{88, 90, 96, 255}, {122, 124, 130, 255}, {140, 142, 148, 255}, {164, 166, 170, 255}}};
constexpr Palette brickColours{
    {{112, 44, 36, 255}, {152, 62, 48, 255}, {172, 78, 58, 255}, {196, 188, 172, 255}}};
constexpr Palette planksColours{
    {{96, 66, 34, 255}, {150, 108, 60, 255}, {172, 128, 74, 255}, {190, 146, 88, 255}}};
constexpr Palette sandColours{
    {{196, 176, 120, 255}, {216, 198, 140, 255}, {226, 210, 152, 255}, {236, 222, 170, 255}}};
constexpr Palette cobbleColours{
    {{70, 72, 76, 255}, {104, 106, 110, 255}, {130, 132, 136, 255}, {156, 158, 160, 255}}};
// Only the frame shade is opaque; the lower alphas let the pane and its shine blend.
constexpr Palette glassColours{
    {{200, 222, 232, 255}, {170, 210, 230, 90}, {200, 230, 240, 120}, {250, 252, 255, 200}}};

struct TileArt {
    int tile;
    const Pattern* pattern;
    const Palette* palette;
};

// Tiles of atlas 0; rows of the multi-texture table: 1 = (1, 2, 3), the grass cube.
const TileArt opaqueTiles[] = {
    {1, &grassTop, &grassColours},  {2, &grassSide, &grassColours},   {3, &dirtTile, &dirtColours},
    {4, &stoneTile, &stoneColours}, {5, &brickTile, &brickColours},   {6, &planksTile, &planksColours},
    {7, &sandTile, &sandColours},   {8, &cobbleTile, &cobbleColours},
};
const TileArt glassTiles[] = {{0, &glassTile, &glassColours}};

}  // namespace

std::vector<map::BlockType> blockTypes() {
    // Undrawn by default: a drawn record with no atlas.
    std::vector<map::BlockType> types(300, map::BlockType{map::BlockType::drawnCube, 0, -1});
    // The index is unchecked, so a type must stay below the table's 300 entries.
    auto drawn = [&](int type, int tile, int atlas) {
        types[static_cast<std::size_t>(type)] = {0, tile, atlas};
    };
    drawn(grass, -1, 0);
    drawn(dirt, 3, 0);
    drawn(stone, 4, 0);
    drawn(brick, 5, 0);
    drawn(planks, 6, 0);
    drawn(sand, 7, 0);
    drawn(cobble, 8, 0);
    drawn(glass, 0, 1);
    drawn(water, 0, -1);
    drawn(lava, 0, -2);
    return types;
}

Image paintAtlas(int atlas, int tilePixels) {
    const int n = tilePixels;
    // Tiles that no list entry paints keep this magenta.
    Image image(8 * n, 8 * n, {255, 0, 255, 255});
    std::span<const TileArt> tiles =
        atlas == 1 ? std::span<const TileArt>(glassTiles) : std::span<const TileArt>(opaqueTiles);
    for (const TileArt& art : tiles) {
        const int column = art.tile % 8, row = art.tile / 8;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const int pick = (*art.pattern)(x, y, n);
                // Picks 4 to 7 take dirt shades 0 to 3 whatever the tile's own palette, which lets
                // grassSide mix two palettes.
                const Colour c = pick >= 4 ? dirtColours[static_cast<std::size_t>(pick - 4)]
                                           : (*art.palette)[static_cast<std::size_t>(pick)];
                // Tile rows run downward from the top of the picture; the picture's rows upward.
                image.setPixel(column * n + x, image.height() - 1 - (row * n + y), c);
            }
    }
    return image;
}

}  // namespace vexa::cubeset
