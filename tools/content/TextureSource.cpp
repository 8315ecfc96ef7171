/*
 * Turns a texture description into pixels by running its commands in order on a tile-sized canvas.
 * compileTexture walks the lines, keeps the size, grid and palette, and hands drawing commands to
 * a TilePainter that lives only while its tile is open. The painter starts with a copy of the
 * palette so far and writes its pixels through set, which wraps coordinates and resolves
 * characters to colours. When another tile starts or the text ends, the canvas is copied into the
 * tile list, and tiledImage finally joins the tiles into one picture.
 */
#include "tools/content/TextureSource.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "tools/content/SourceText.h"

namespace vexa {

namespace {

using Pixel = glm::u8vec4;

/// One tile being drawn, with row 0 at the top as the source is written.
class TilePainter {
public:
    // The canvas starts with every pixel zeroed, which is fully transparent. The area is
    // multiplied as int, which fits because compileTexture limits each side to 1024.
    TilePainter(const SourceText& src, glm::ivec2 size, std::uint32_t tileIndex)
        : src_(src), size_(size), tile_(tileIndex), pixels_(static_cast<std::size_t>(size.x * size.y)) {}

    const std::vector<Pixel>& pixels() const { return pixels_; }
    // The painter's own copy of the file's palette; compileTexture fills it when the tile starts
    // and adds to it when colours are defined while the tile is open.
    std::map<char, Pixel> palette;

    // Stores the resolved colour, not the character, so redefining a character later leaves pixels
    // already drawn as they are. The second addition and modulo bring negative coordinates into
    // range: on a tile 16 wide, x = -1 becomes 15 and x = 17 becomes 1.
    void set(int x, int y, char c, const SourceLine& line) {
        x = ((x % size_.x) + size_.x) % size_.x;  // patterns wrap, so tiles repeat without seams
        y = ((y % size_.y) + size_.y) % size_.y;
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) +
                static_cast<std::size_t>(x)] = colour(c, line);
    }

    // The palette is searched first, so a source may give '.' a colour of its own; without an
    // entry it means clear. Other unknown characters end in fail, which does not return.
    Pixel colour(char c, const SourceLine& line) const {
        auto it = palette.find(c);
        if (it != palette.end()) return it->second;
        if (c == '.') return Pixel{0, 0, 0, 0};
        src_.fail(line, fmt::format("colour '{}' is not in the palette", c));
    }

    /// The ramp of colours a pattern picks from, checked now so that errors name this line.
    std::string ramp(const SourceLine& line, std::size_t word) const {
        if (word >= line.words.size()) src_.fail(line, "a colour ramp is missing");
        // Every character is looked up even though a pattern may not pick all of them; otherwise a
        // wrong one would show up only with a seed that happens to choose it.
        for (char c : line.words[word]) (void)colour(c, line);
        return line.words[word];
    }
    // A missing option gives nullopt rather than an error, so each pattern decides whether the
    // colour is required, as mortar is, or its pixels are simply left alone, as with light in
    // bricks.
    std::optional<char> colourOption(const SourceLine& line, std::string_view key) const {
        const std::string* w = src_.option(line, key);
        if (!w) return std::nullopt;
        if (w->size() != 1) src_.fail(line, fmt::format("{} takes one colour character", key));
        (void)colour((*w)[0], line);
        return (*w)[0];
    }
    std::uint32_t seed(const SourceLine& line) const {
        // Mixing in the tile index lets one command look different in each tile of a grid: with
        // the default seed of 1, tile 0 uses 1 and tile 2 uses 1 + 2 * 7919 = 15839.
        return static_cast<std::uint32_t>(src_.numberOption(line, "seed", 1)) + tile_ * 7919u;
    }

    void draw(const SourceLine& line);
    /// Rows of characters, `_` keeping what lies below.
    void rows(const std::vector<SourceLine>& rows);

private:
    void noise(const SourceLine& line);
    void bricks(const SourceLine& line);
    void planks(const SourceLine& line);
    void rivets(const SourceLine& line);
    void fringe(const SourceLine& line);

    // Held by reference, so the source must outlive the painter; compileTexture declares it first
    // and so destroys it last.
    const SourceText& src_;
    glm::ivec2 size_;
    std::uint32_t tile_;
    std::vector<Pixel> pixels_;
};

void TilePainter::draw(const SourceLine& line) {
    const std::string& what = line.words[0];
    if (what == "fill") {
        // ramp is used here for its checks; a solid fill takes only the first character, as border
        // and rect do.
        std::string c = ramp(line, 1);
        for (int y = 0; y < size_.y; ++y)
            for (int x = 0; x < size_.x; ++x) set(x, y, c[0], line);
    } else if (what == "noise") {
        noise(line);
    } else if (what == "bricks") {
        bricks(line);
    } else if (what == "planks") {
        planks(line);
    } else if (what == "rivets") {
        rivets(line);
    } else if (what == "fringe") {
        fringe(line);
    } else if (what == "border") {
        std::string c = ramp(line, 1);
        for (int x = 0; x < size_.x; ++x) set(x, 0, c[0], line), set(x, size_.y - 1, c[0], line);
        for (int y = 0; y < size_.y; ++y) set(0, y, c[0], line), set(size_.x - 1, y, c[0], line);
    } else if (what == "rect") {
        src_.need(line, 6, "rect X Y W H COLOUR");
        int x0 = src_.integer(line, 1), y0 = src_.integer(line, 2);
        int w = src_.integer(line, 3), h = src_.integer(line, 4);
        std::string c = ramp(line, 5);
        // Unlike the generated patterns, a box is clipped, because set would wrap it round to the
        // other side: on a tile 16 wide, X 14 with W 4 paints only columns 14 and 15. A width or
        // height of zero or less paints nothing.
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (x >= 0 && y >= 0 && x < size_.x && y < size_.y) set(x, y, c[0], line);
    } else {
        src_.fail(line, fmt::format("unknown texture command \"{}\"", what));
    }
}

// Value noise on a lattice that wraps with the tile, mapped onto a ramp of colours.
void TilePainter::noise(const SourceLine& line) {
    std::string colours = ramp(line, 1);
    double sx = 4, sy = 4;
    // The scale is read by hand because it may take one number or two. "scale 4 8" gives cells 4
    // wide and 8 high, while in "scale 4 grain 0.2" the word after 4 is not a number, so the cells
    // stay square.
    for (std::size_t i = 2; i + 1 < line.words.size(); ++i) {
        if (line.words[i] != "scale") continue;
        sx = sy = src_.number(line, i + 1);
        // A second number gives the height of the cells apart, for streaks such as wood grain.
        if (i + 2 < line.words.size() &&
            line.words[i + 2].find_first_not_of("0123456789.") == std::string::npos)
            sy = src_.number(line, i + 2);
    }
    // Both scales are divisors below, so zero must be refused before the cell counts are worked
    // out.
    if (sx <= 0 || sy <= 0) src_.fail(line, "the noise scale must be above 0");
    double grain = src_.numberOption(line, "grain", 0.3);
    std::uint32_t seed = this->seed(line);
    // A whole number of cells has to fit the tile for the lattice to wrap, so the scale is only
    // approximate: 16 pixels at scale 5 give 3 cells of about 5.3 pixels. A scale far larger than
    // the tile still gives one cell.
    int cellsX = std::max(1, static_cast<int>(std::lround(size_.x / sx)));
    int cellsY = std::max(1, static_cast<int>(std::lround(size_.y / sy)));
    // Wrapping the cell numbers makes the right edge blend into the values of the left edge, and
    // the bottom into the top. With 4 cells, corner 4 is corner 0 again.
    auto lattice = [&](int cx, int cy) {
        return patternRandom(seed, static_cast<std::uint32_t>((cx % cellsX + cellsX) % cellsX),
                             static_cast<std::uint32_t>((cy % cellsY + cellsY) % cellsY));
    };
    for (int y = 0; y < size_.y; ++y) {
        for (int x = 0; x < size_.x; ++x) {
            // Samples at pixel centres, in units of cells: with 16 pixels and 4 cells, x = 0 falls
            // at 0.125 and x = 15 at 3.875, between corners 3 and 0.
            double fx = (x + 0.5) * cellsX / size_.x, fy = (y + 0.5) * cellsY / size_.y;
            int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
            double tx = fx - cx, ty = fy - cy;
            // Smooths the blend so that its slope is zero at the lattice corners; plain linear
            // weights would show creases along the cell borders. A weight of 0.5 stays 0.5, and
            // 0.125 drops to about 0.043.
            tx = tx * tx * (3 - 2 * tx);
            ty = ty * ty * (3 - 2 * ty);
            double top = lattice(cx, cy) * (1 - tx) + lattice(cx + 1, cy) * tx;
            double bottom = lattice(cx, cy + 1) * (1 - tx) + lattice(cx + 1, cy + 1) * tx;
            double v = top * (1 - ty) + bottom * ty;
            // Blends in one random value per pixel: grain 0 leaves only the smooth noise, grain 1
            // only speckle. The changed seed matters, since with the same one the speckle would
            // repeat the very numbers the lattice uses.
            v = v * (1 - grain) +
                patternRandom(seed ^ 0xA5A5u, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) *
                    grain;
            // Cuts 0..1 into equal bands, one per ramp character: v = 0.6 with three colours gives
            // 1.8, so index 1. Repeating a character widens its share, and the min keeps a value
            // of 1 on the last colour.
            auto index = std::min(colours.size() - 1, static_cast<std::size_t>(v * colours.size()));
            set(x, y, colours[index], line);
        }
    }
}

// Courses of bricks or blocks: mortar along the bottom and right of each, with an optional lit
// top-left edge and shaded bottom-right edge, every other course shifted.
void TilePainter::bricks(const SourceLine& line) {
    src_.need(line, 3, "bricks W H mortar C");
    int w = src_.integer(line, 1), h = src_.integer(line, 2);
    // Keeps the modulos below away from zero and leaves at least one pixel of brick beside the
    // mortar.
    if (w < 2 || h < 2) src_.fail(line, "bricks must be at least 2 by 2");
    auto mortar = colourOption(line, "mortar");
    if (!mortar) src_.fail(line, "bricks need a mortar colour");
    auto light = colourOption(line, "light");
    auto shade = colourOption(line, "shade");
    // Courses shift by whole pixels, half a brick by default.
    int offset =
        static_cast<int>(src_.numberOption(line, "offset", w / 2));  // NOLINT(bugprone-integer-division)
    for (int y = 0; y < size_.y; ++y) {
        int course = y / h, by = y % h;
        for (int x = 0; x < size_.x; ++x) {
            // Column within the brick, after the shift of odd courses; the extra addition and
            // modulo allow for a negative offset. With w = 8 and the default offset 4, x = 3 in
            // course 1 gives 7, the mortar column.
            int bx = ((x + (course % 2) * offset) % w + w) % w;
            // The order of the tests decides the corners: mortar beats light, and light beats
            // shade. Pixels matching none are not touched, so the brick faces show whatever was
            // drawn before, such as a fill or noise.
            if (by == h - 1 || bx == w - 1)
                set(x, y, *mortar, line);
            else if (light && (by == 0 || bx == 0))
                set(x, y, *light, line);
            else if (shade && (by == h - 2 || bx == w - 2))
                set(x, y, *shade, line);
        }
    }
}

// Boards laid across: a dark line under each, and butt joints at places that differ per board.
void TilePainter::planks(const SourceLine& line) {
    src_.need(line, 2, "planks H line C");
    int h = src_.integer(line, 1);
    if (h < 2) src_.fail(line, "planks must be at least 2 high");
    auto dark = colourOption(line, "line");
    if (!dark) src_.fail(line, "planks need a line colour");
    auto light = colourOption(line, "light");
    auto knot = colourOption(line, "knot");
    int joints = static_cast<int>(src_.numberOption(line, "joints", 1));
    std::uint32_t seed = this->seed(line);
    // Each board covers h rows: a tile 16 high with h = 4 has boards starting at rows 0, 4, 8 and
    // 12, with dark lines on rows 3, 7, 11 and 15.
    for (int board = 0; board * h < size_.y; ++board) {
        int top = board * h;
        for (int x = 0; x < size_.x; ++x) {
            set(x, top + h - 1, *dark, line);
            if (light) set(x, top, *light, line);
        }
        // The board number goes into the hash, so joints fall in different columns from board to
        // board. Two joints of one board may land on the same column, and a joint also covers the
        // light row.
        for (int j = 0; j < joints; ++j) {
            int jx = static_cast<int>(
                patternHash(seed, static_cast<std::uint32_t>(board), static_cast<std::uint32_t>(j)) %
                static_cast<std::uint32_t>(size_.x));
            for (int y = top; y < top + h - 1; ++y) set(jx, y, *dark, line);
        }
        // Boards under 4 high have no room for a knot clear of their edge rows. The altered seed
        // keeps the knot off the first joint: the hash's third argument defaults to 0, so the
        // plain seed would give that joint's column.
        if (knot && h >= 4) {
            int kx = static_cast<int>(patternHash(seed ^ 0x51u, static_cast<std::uint32_t>(board)) %
                                      static_cast<std::uint32_t>(size_.x));
            set(kx, top + h / 2, *knot, line);
            set(kx + 1, top + h / 2, *knot, line);
        }
    }
}

// Two-by-two rivet heads on a grid: lit at the top left, shaded at the bottom right.
void TilePainter::rivets(const SourceLine& line) {
    std::string c = ramp(line, 1);
    int spacing = static_cast<int>(src_.numberOption(line, "spacing", size_.x));
    int inset = static_cast<int>(src_.numberOption(line, "inset", 1));
    // A head is two pixels wide, so 3 leaves a gap of at least one; the check also guarantees that
    // the loops below advance.
    if (spacing < 3) src_.fail(line, "rivets need a spacing of 3 or more");
    auto light = colourOption(line, "light");
    auto shade = colourOption(line, "shade");
    // The + 1 in the conditions keeps whole heads inside the far edges, since set would wrap a cut
    // one. On a tile 16 wide, spacing 8 and inset 1 put heads at columns 1 and 9.
    for (int y = inset; y + 1 < size_.y; y += spacing) {
        for (int x = inset; x + 1 < size_.x; x += spacing) {
            set(x, y, light.value_or(c[0]), line);
            set(x + 1, y, c[0], line);
            set(x, y + 1, c[0], line);
            set(x + 1, y + 1, shade.value_or(c[0]), line);
        }
    }
}

// Grass or snow hanging over the top edge in uneven strands; a second ramp colour tips them.
void TilePainter::fringe(const SourceLine& line) {
    std::string c = ramp(line, 1);
    int depth = static_cast<int>(src_.numberOption(line, "depth", 3));
    if (depth < 1) src_.fail(line, "a fringe needs a depth of 1 or more");
    std::uint32_t seed = this->seed(line);
    for (int x = 0; x < size_.x; ++x) {
        // Strand length for this column, from 1 to depth, so no column is left bare: with depth 3
        // the remainder is 0, 1 or 2. The tip is painted just below, in row d.
        int d = 1 + static_cast<int>(patternHash(seed, static_cast<std::uint32_t>(x)) %
                                     static_cast<std::uint32_t>(depth));
        for (int y = 0; y < d; ++y) set(x, y, c[0], line);
        if (c.size() > 1) set(x, d, c[1], line);
    }
}

// Expects at least size_.y entries, which compileTexture makes sure of before calling.
void TilePainter::rows(const std::vector<SourceLine>& rows) {
    for (int y = 0; y < size_.y; ++y) {
        const SourceLine& line = rows[static_cast<std::size_t>(y)];
        // Spaces would have split the row into several words, so a clear pixel must be written as
        // a character such as '.'.
        if (line.words.size() != 1 || static_cast<int>(line.words[0].size()) != size_.x)
            src_.fail(line, fmt::format("a row must be {} characters without spaces", size_.x));
        for (int x = 0; x < size_.x; ++x) {
            char c = line.words[0][static_cast<std::size_t>(x)];
            if (c != '_') set(x, y, c, line);
        }
    }
}

/// The tiles, each `size` pixels, filling the grid from the top left; the picture keeps its
/// bottom row first. A tile never drawn stays clear.
Image tiledImage(const std::vector<std::vector<Pixel>>& tiles, glm::ivec2 size, glm::ivec2 grid) {
    Image image(size.x * grid.x, size.y * grid.y);
    for (int t = 0; t < grid.x * grid.y; ++t) {
        const auto& pixels = tiles[static_cast<std::size_t>(t)];
        // A drawn tile has at least one pixel, so an empty list can only mean that the tile was
        // never started.
        if (pixels.empty()) continue;
        // Tiles count along each row of the grid: in a grid of 4 by 2 with 16-pixel tiles, tile 5
        // sits at ox = 16, oy = 16, and its top row lands in image row 32 - 1 - 16 = 15.
        int ox = (t % grid.x) * size.x, oy = (t / grid.x) * size.y;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                image.setPixel(ox + x, image.height() - 1 - (oy + y),
                               pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                      static_cast<std::size_t>(x)]);
    }
    return image;
}

}  // namespace

CompiledTexture compileTexture(std::string_view text, const std::string& file) {
    SourceText src(file, text);
    const auto& lines = src.lines();
    glm::ivec2 size{0}, grid{1, 1};
    std::map<char, Pixel> palette;
    std::vector<std::vector<Pixel>> tiles;
    std::optional<TilePainter> painter;
    int tileIndex = -1;
    std::vector<bool> drawn;

    // Stores the open tile's canvas and closes it; does nothing when no tile is open.
    auto finishTile = [&] {
        if (painter) tiles[static_cast<std::size_t>(tileIndex)] = painter->pixels();
        painter.reset();
    };
    auto startTile = [&](const SourceLine& line, int index) {
        if (size.x <= 0) src.fail(line, "\"size W H\" must come first");
        // The first tile fixes the grid: the lists are sized here, and a later "grid" line is
        // refused because they are no longer empty.
        if (tiles.empty()) {
            tiles.resize(static_cast<std::size_t>(grid.x) * static_cast<std::size_t>(grid.y));
            drawn.assign(tiles.size(), false);
        }
        if (index < 0 || index >= grid.x * grid.y)
            src.fail(line, fmt::format("tile {} is outside the {} by {} grid", index, grid.x, grid.y));
        if (drawn[static_cast<std::size_t>(index)])
            src.fail(line, fmt::format("tile {} is drawn twice", index));
        // Must run before tileIndex changes, because it stores the old canvas under the old index.
        finishTile();
        drawn[static_cast<std::size_t>(index)] = true;
        tileIndex = index;
        painter.emplace(src, size, static_cast<std::uint32_t>(index));
        painter->palette = palette;
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const std::string& what = line.words[0];
        if (what == "size") {
            src.need(line, 3, "size W H");
            size = {src.integer(line, 1), src.integer(line, 2)};
            if (size.x < 1 || size.y < 1 || size.x > 1024 || size.y > 1024)
                src.fail(line, "a tile is 1 to 1024 pixels on each side");
        } else if (what == "grid") {
            src.need(line, 3, "grid COLUMNS ROWS");
            if (!tiles.empty()) src.fail(line, "\"grid\" must come before the first tile");
            grid = {src.integer(line, 1), src.integer(line, 2)};
            if (grid.x < 1 || grid.y < 1 || grid.x > 64 || grid.y > 64)
                src.fail(line, "a grid is 1 to 64 tiles on each side");
        } else if (what == "colors" || what == "colours") {
            // The keyword plus pairs makes an odd count: "colours a FF0000 b 00FF00" is five
            // words.
            if (line.words.size() % 2 != 1) src.fail(line, "colours come in pairs: CHARACTER RRGGBB");
            for (std::size_t w = 1; w + 1 < line.words.size(); w += 2) {
                if (line.words[w].size() != 1)
                    src.fail(line, fmt::format("\"{}\" is not one character", line.words[w]));
                auto c = parseColour(line.words[w + 1]);
                if (!c)
                    src.fail(line,
                             fmt::format("\"{}\" is not a colour (RRGGBB or RRGGBBAA)", line.words[w + 1]));
                palette[line.words[w][0]] = *c;
                // The file palette serves tiles started later; the open tile has its own copy,
                // which needs the colour too.
                if (painter) painter->palette[line.words[w][0]] = *c;
            }
        } else if (what == "tile") {
            src.need(line, 2, "tile INDEX");
            startTile(line, src.integer(line, 1));
        } else {
            // A source without a "tile" line draws into tile 0. That counts as drawing it, so a
            // later "tile 0" is refused.
            if (!painter) startTile(line, 0);
            if (what == "rows") {
                // The last row needed is at i + size.y, which must be a valid index: "rows" at
                // index 4 with 16 rows uses 5 to 20, so at least 21 lines are needed.
                if (i + static_cast<std::size_t>(size.y) >= lines.size())
                    src.fail(line, fmt::format("\"rows\" needs {} rows after it", size.y));
                painter->rows({lines.begin() + static_cast<long>(i) + 1,
                               lines.begin() + static_cast<long>(i) + 1 + size.y});
                // Skips the rows just used, so they are not read as commands; the loop's own
                // increment then moves past the last one.
                i += static_cast<std::size_t>(size.y);
            } else {
                painter->draw(line);
            }
        }
    }
    if (size.x <= 0)
        throw SourceError(file, lines.empty() ? 1 : lines.back().number, "no \"size W H\" given");
    // A grid whose tiles are never drawn is clear, every cell of it.
    if (tiles.empty()) tiles.resize(static_cast<std::size_t>(grid.x) * static_cast<std::size_t>(grid.y));
    // The last tile has no following "tile" line to close it, so its canvas is stored here, before
    // the picture is put together.
    finishTile();

    // Four by four tiles of 16 by 16 report 16; a single tile, or tiles of 16 by 8, report 0.
    bool atlas = grid.x * grid.y > 1 && size.x == size.y;
    return {tiledImage(tiles, size, grid), atlas ? size.x : 0};
}

}  // namespace vexa
