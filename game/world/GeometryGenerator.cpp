/*
 * Meshing of a block of cubes runs in passes over shared member state. SetBlock stores the range,
 * and collect() copies its cells with a border, drops the cells that cannot show a side and packs
 * the rest into `collected` and `collectedCubes`. For each draw kind and atlas, collect(kind,
 * atlas) then counts vertices and indices, and RefreshMesh sizes the buffers from those counts and
 * fills them. The counts double as write cursors during the fill, so each RefreshMesh needs its
 * own counting pass first, with the same atlas.
 */
#include "game/world/GeometryGenerator.h"

#include <cstring>

#include "engine/render/Mesh.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/WorldCubes.h"

namespace vexa::map {

namespace {
// Spare entries added at each resize, and also the most unused index room that sizeBuffers()
// tolerates before it resizes again.
constexpr int bufferSlack = 300;
constexpr int fullFaceCount = 6;  // counted per full-cube face: 4 vertices are written

/// Whether a neighbour of the same shape hides each side, by shape: the scan asks it for every side.
struct SameShapeSides {
    // Indexed [shape][side]. Only data values below shapeCount have a row, so a data value must be
    // checked before it is used as an index here.
    std::array<std::array<bool, 6>, ShapeRegistry::shapeCount> hides{};
    SameShapeSides() {
        for (int d = 0; d < ShapeRegistry::shapeCount; ++d)
            for (int k = 0; k < 6; ++k)
                hides[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)] =
                    ShapeRegistry::sameShapeHidesSide(static_cast<std::uint8_t>(d),
                                                      static_cast<std::uint8_t>(d), k);
    }
};
/// Made on first use, after the shape tables exist.
const SameShapeSides& sameShapeSides() {
    static const SameShapeSides table;
    return table;
}
}  // namespace

// The side order used throughout: +y, -y, +z, -z, +x, -x. It must match neighborX/Y/Z, sides3,
// vertCoords and the bits of a side mask.
const std::array<glm::vec3, 6> GeometryGenerator::normalsSide{glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                                              glm::vec3(0, 0, 1), glm::vec3(0, 0, -1),
                                                              glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)};

// Corners of a unit cube centred on the cell position. In each side the corners 0, 1, 2 turn so
// that their cross product points outwards, along normalsSide. The walls start at a bottom corner
// and go up, across and down, which matches the order of the UV corners.
const std::array<std::array<glm::vec3, 4>, 6> GeometryGenerator::vertCoords{{
    {glm::vec3(-0.5f, 0.5f, -0.5f), glm::vec3(-0.5f, 0.5f, 0.5f), glm::vec3(0.5f, 0.5f, 0.5f),
     glm::vec3(0.5f, 0.5f, -0.5f)},
    {glm::vec3(0.5f, -0.5f, -0.5f), glm::vec3(0.5f, -0.5f, 0.5f), glm::vec3(-0.5f, -0.5f, 0.5f),
     glm::vec3(-0.5f, -0.5f, -0.5f)},
    {glm::vec3(0.5f, -0.5f, 0.5f), glm::vec3(0.5f, 0.5f, 0.5f), glm::vec3(-0.5f, 0.5f, 0.5f),
     glm::vec3(-0.5f, -0.5f, 0.5f)},
    {glm::vec3(-0.5f, -0.5f, -0.5f), glm::vec3(-0.5f, 0.5f, -0.5f), glm::vec3(0.5f, 0.5f, -0.5f),
     glm::vec3(0.5f, -0.5f, -0.5f)},
    {glm::vec3(0.5f, -0.5f, -0.5f), glm::vec3(0.5f, 0.5f, -0.5f), glm::vec3(0.5f, 0.5f, 0.5f),
     glm::vec3(0.5f, -0.5f, 0.5f)},
    {glm::vec3(-0.5f, -0.5f, 0.5f), glm::vec3(-0.5f, 0.5f, 0.5f), glm::vec3(-0.5f, 0.5f, -0.5f),
     glm::vec3(-0.5f, -0.5f, -0.5f)},
}};

GeometryGenerator::GeometryGenerator() = default;

// Without a cube set the earlier world pointer and block types stay in place. The world pointer
// may also come back null, which collect() checks before reading any cell.
void GeometryGenerator::Init() {
    if (!CubeGen::ASS) return;
    WCS = CubeGen::WCS.tryGet();
    blockTypes = CubeGen::ASS->blockTypes;
    isInitialized = true;
}

// Sorts the two corners per axis, so they may come in any order: (16, 0, 32) and (0, 64, 48) give
// start (0, 0, 32) and end (16, 64, 48). The end is exclusive. `pos` is later subtracted from each
// vertex position.
void GeometryGenerator::SetBlock(glm::vec3 pos, glm::vec3 _startCube, glm::vec3 _endCube) {
    transformPosition = pos;
    startCube = glm::min(_startCube, _endCube);
    endCube = glm::max(_startCube, _endCube);
}

// Null for a type outside the table, which callers treat as a cube to skip. The pointer leads into
// `blockTypes`, so it must not be kept across Init(), which assigns that vector anew.
const BlockType* GeometryGenerator::blockTypeOf(int type) const {
    return type >= 0 && static_cast<std::size_t>(type) < blockTypes.size()
               ? &blockTypes[static_cast<std::size_t>(type)]
               : nullptr;
}

// An itemId of zero or more is the tile for all sides. A negative one names a row of
// cubesSidesTex: -3 reads row 3, where `texture` picks top (0), walls (1) or bottom (2). A row
// past the table gives tile 0. The result is not range-checked here; the places that look up its
// UVs do that.
int GeometryGenerator::tileOf(const BlockType& b, int texture) const {
    int tile = b.itemId;
    if (tile < 0) {
        const auto row = static_cast<std::size_t>(-tile);
        tile =
            row < WCS->cubesSidesTex.size() ? WCS->cubesSidesTex[row][static_cast<std::size_t>(texture)] : 0;
    }
    return tile;
}

// A tile outside the table falls back to tile 0, so the table must hold at least that one.
glm::vec2 GeometryGenerator::tileCorner(int tile, int corner) const {
    if (tile < 0 || static_cast<std::size_t>(tile) >= WCS->cubesTexUV.size()) tile = 0;
    return WCS->cubesTexUV[static_cast<std::size_t>(tile)][static_cast<std::size_t>(corner)];
}

// Decides one side straight from the grid, for AddGeometry; collect() decides it from the copied
// cells. A side is hidden when the neighbour is drawn, its shape covers the side, and it is the
// same type or solid. So a transparent cube hides its side against its own type or a solid cube,
// but shows it against another transparent type.
bool GeometryGenerator::sideVisible(int x, int y, int z, int type, std::uint8_t data, int k) const {
    const int nx = x + neighborX[k], ny = y + neighborY[k], nz = z + neighborZ[k];
    if (!WCS->IsInWorld(nx, ny, nz)) return false;
    int tn = 0;
    std::uint8_t dn = 0;
    WCS->_cubegrid->get(nx, ny, nz, tn, dn);
    const CubeDrawTypes kn = WCS->drawKind(tn);
    // A neighbour without a shape (data 48 and up) hides nothing.
    const bool hidden = kn != CubeDrawTypes::none && sameShapeHidesSide(data, dn, k) &&
                        (tn == type || kn == CubeDrawTypes::solid);
    return !hidden;
}

// `e` is exclusive, and the border adds one cell at both ends of each axis: a 16 x 64 x 16 block
// is copied as 18 x 66 x 18 cells. The border lets the scan read six neighbours of each block cell
// without bounds checks.
void GeometryGenerator::readBlock(glm::ivec3 s, glm::ivec3 e) {
    const glm::ivec3 from = s - 1, to = e + 1;
    cellsOrigin_ = from;
    cellsExtent_ = to - from;
    const std::size_t count = static_cast<std::size_t>(cellsExtent_.x) *
                              static_cast<std::size_t>(cellsExtent_.y) *
                              static_cast<std::size_t>(cellsExtent_.z);
    // `lo` to `hi` is the part of the copy that lies inside the world; the chunk loops run over
    // this part only.
    const glm::ivec3 lo = glm::max(from, glm::ivec3(0));
    const glm::ivec3 hi = glm::min(to, glm::ivec3(WCS->sizeX, WCS->sizeY, WCS->sizeZ));
    // Nothing of the copy lies inside the world, so there is no chunk to read and each cell is
    // marked as outside.
    if (lo.x >= hi.x || lo.y >= hi.y || lo.z >= hi.z) {
        cells_.assign(count, outside);
        return;
    }
    // Cells kept from the previous block are not cleared, so the outside marking and the chunk
    // loops together must write every cell.
    cells_.resize(count);
    // Cells are ordered by x, then y, then z, so a row along z is contiguous. collect() derives
    // its strides from the same order, and the two must change together.
    auto rowAt = [this, from](int x, int y, int z) {
        return &cells_[(static_cast<std::size_t>(x - from.x) * static_cast<std::size_t>(cellsExtent_.y) +
                        static_cast<std::size_t>(y - from.y)) *
                           static_cast<std::size_t>(cellsExtent_.z) +
                       static_cast<std::size_t>(z - from.z)];
    };
    // Only the cells outside the world are marked beforehand: the chunks below write all the others.
    for (int x = from.x; x < to.x; ++x)
        for (int y = from.y; y < to.y; ++y) {
            std::uint32_t* row = rowAt(x, y, from.z);
            if (x < lo.x || x >= hi.x || y < lo.y || y >= hi.y) {
                std::fill(row, row + cellsExtent_.z, outside);
            } else {
                // Inside the world in x and y, only the ends of the row can stick out. Both fills
                // are empty when the row lies within the world in z.
                std::fill(row, row + (lo.z - from.z), outside);
                std::fill(row + (hi.z - from.z), row + cellsExtent_.z, outside);
            }
        }
    // The marks of a cell are those of its type and of its data value, both kept: a table for the
    // types below 256 serves the common chunk below.
    const std::array<std::uint32_t, 256>& dataMarks = cellMarksOfData();
    // A solid kind offers both marks, another drawn kind only selfHiding, and kind none neither.
    // The data value's marks are then ANDed in, so a mark survives only if type and data both
    // allow it.
    auto typeMarks = [this](std::uint32_t type) {
        const CubeDrawTypes kind = WCS->drawKind(static_cast<int>(type));
        return (kind == CubeDrawTypes::solid ? fullSolid : 0) |
               (kind != CubeDrawTypes::none ? selfHiding : 0);
    };
    std::array<std::uint32_t, 256> lowMarks{};
    for (std::uint32_t t = 0; t < lowMarks.size(); ++t) lowMarks[t] = typeMarks(t);
    auto cellOf = [&](std::uint32_t type, std::uint32_t data) {
        // Data fills bits 0-7 and the 12-bit type bits 8-19, with the marks at bits 29 and 30. The
        // bits in between stay zero, so no real cell can equal `outside`, which has all bits set.
        return type << 8 | data | (typeMarks(type) & dataMarks[data]);
    };
    const std::uint32_t air = cellOf(0, 0);
    const CubeGrid& grid = *WCS->_cubegrid;
    // Chunk by chunk: one lookup per chunk, and an absent chunk or array reads as zeros.
    for (int cx = lo.x >> 4; cx <= (hi.x - 1) >> 4; ++cx)
        for (int cy = lo.y >> 4; cy <= (hi.y - 1) >> 4; ++cy)
            for (int cz = lo.z >> 4; cz <= (hi.z - 1) >> 4; ++cz) {
                const Chunk* c = grid.chunkAt(cx, cy, cz);
                const bool types = c && !c->type.empty(), high = c && !c->xtype.empty(),
                           data = c && !c->data.empty();
                // Clips the chunk to the copied range. For x from 15 up to 33, chunks 0, 1 and 2
                // supply 15 to 16, 16 to 32 and 32 to 33, ends exclusive.
                const int x0 = std::max(lo.x, cx * Chunk::edge),
                          x1 = std::min(hi.x, cx * Chunk::edge + Chunk::edge);
                const int y0 = std::max(lo.y, cy * Chunk::edge),
                          y1 = std::min(hi.y, cy * Chunk::edge + Chunk::edge);
                const int z0 = std::max(lo.z, cz * Chunk::edge),
                          z1 = std::min(hi.z, cz * Chunk::edge + Chunk::edge);
                const int n = z1 - z0;
                for (int x = x0; x < x1; ++x)
                    for (int y = y0; y < y1; ++y) {
                        // One row along z: its cells lie side by side in the copy, 16 apart in the chunk.
                        std::uint32_t* row = rowAt(x, y, z0);
                        const auto first = static_cast<std::size_t>(Chunk::indexOf(x, y, z0));
                        constexpr std::size_t stride = Chunk::edge;
                        // This also covers an absent chunk. High type bits count only together
                        // with low type bytes, so `high` needs no test here.
                        if (!types && !data) {
                            std::fill(row, row + n, air);
                        } else if (types && data && !high) {
                            // The common chunk: low type bytes and data bytes only.
                            const std::uint8_t* tp = c->type.data() + first;
                            const std::uint8_t* dp = c->data.data() + first;
                            for (int z = 0; z < n; ++z) {
                                const std::uint32_t t = tp[z * stride], d = dp[z * stride];
                                // Same result as cellOf, but with the type's marks taken from the
                                // table, which suffices because a type without high bits is below
                                // 256.
                                row[z] = t << 8 | d | (lowMarks[t] & dataMarks[d]);
                            }
                        } else if (types && !data && !high) {
                            const std::uint8_t* tp = c->type.data() + first;
                            for (int z = 0; z < n; ++z) {
                                const std::uint32_t t = tp[z * stride];
                                row[z] = t << 8 | (lowMarks[t] & dataMarks[0]);
                            }
                        } else {
                            for (int z = 0; z < n; ++z) {
                                const std::size_t i = first + static_cast<std::size_t>(z) * stride;
                                std::uint32_t type = 0, d = 0;
                                if (types) {
                                    type = c->type[i];
                                    if (high) {
                                        // One byte holds the high type bits of two cells, the even
                                        // index in the low half. For i = 7 with low byte 0x2C and
                                        // xtype[3] = 0x51, the odd half gives 5 and the type
                                        // becomes 0x52C.
                                        const int pair = c->xtype[i >> 1];
                                        type |= static_cast<std::uint32_t>((i & 1) ? pair >> 4 : pair & 0xF)
                                                << 8;
                                    }
                                }
                                if (data) d = c->data[i];
                                row[z] = cellOf(type, d);
                            }
                        }
                    }
            }
}

namespace {
/// Four cells side by side; the compiler does the four at once where the machine can.
using Cells4 = std::uint32_t __attribute__((vector_size(16)));

// Goes through memcpy because the addresses are not aligned to 16 bytes: the scan also loads from
// one cell before and one cell after its position.
inline Cells4 load4(const std::uint32_t* p) {
    Cells4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
}  // namespace

// Only shapes that hide all six sides against themselves get selfHiding, and of those only data 0,
// the full cube, may also be fullSolid. Data values from shapeCount up keep zero and so block both
// marks.
const std::array<std::uint32_t, 256>& GeometryGenerator::cellMarksOfData() {
    static const std::array<std::uint32_t, 256> marks = [] {
        std::array<std::uint32_t, 256> m{};
        const SameShapeSides& sides = sameShapeSides();
        for (int d = 0; d < shapeCount; ++d) {
            bool all = true;
            for (bool h : sides.hides[static_cast<std::size_t>(d)]) all = all && h;
            if (!all) continue;
            m[static_cast<std::size_t>(d)] = selfHiding | (d == 0 ? fullSolid : 0);
        }
        return m;
    }();
    return marks;
}

// Reads one cell before and after the row and the rows beside it in x and y, so the caller must
// supply a border around the block. It only filters: a cell set to 1 may still turn out to have no
// visible side when collect() tests it.
bool GeometryGenerator::classifyRow(const std::uint32_t* row, std::ptrdiff_t strideY, std::ptrdiff_t strideX,
                                    int n, std::uint32_t* out) {
    const std::uint32_t *up = row + strideY, *down = row - strideY, *right = row + strideX,
                        *left = row - strideX;
    // A cell is tested unless it is empty, or the same self-hiding cube lies on all six sides, or
    // it is a full solid cube among full solid ones. A cell outside the world carries every mark:
    // it shows no side either.
    std::uint32_t any = 0;
    // The first loop takes four cells at a time and the second the remaining zero to three. Both
    // apply the same tests, so a change to one belongs in the other.
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const Cells4 c = load4(row + i);
        // Keeps the 12 type bits and drops the marks. Types 0 and 128 both count as empty below.
        const Cells4 t = (c >> 8) & 0xFFF;
        const Cells4 u = load4(up + i), dn = load4(down + i), r = load4(right + i), l = load4(left + i),
                     b = load4(row + i - 1), f = load4(row + i + 1);
        const auto empty = (t == 0) | (t == 128) | (c == outside);
        // Whole cells are compared, so data must match as well as type. Only the middle cell's
        // mark needs testing, because equal cells carry equal marks. This is what skips the inside
        // of a body of water.
        const auto same =
            (c == u) & (c == dn) & (c == r) & (c == l) & (c == b) & (c == f) & ((c & selfHiding) != 0);
        // The types may differ here: the AND keeps the fullSolid bit only if all seven cells carry
        // it. An outside cell has every bit set and so does not prevent the skip.
        const auto solid = ((c & u & dn & r & l & b & f & fullSolid) != 0);
        // A vector comparison gives all ones for true and zero for false in each lane, so
        // inverting and masking with 1 leaves 1 in the lanes that need the side test.
        const Cells4 code = (Cells4)(~(empty | same | solid)) & 1;
        any |= code[0] | code[1] | code[2] | code[3];
        std::memcpy(out + i, &code, sizeof code);
    }
    for (; i < n; ++i) {
        const std::uint32_t c = row[i];
        const std::uint32_t t = (c >> 8) & 0xFFF;
        const bool empty = t == 0 || t == 128 || c == outside;
        const bool same = c == up[i] && c == down[i] && c == right[i] && c == left[i] && c == row[i - 1] &&
                          c == row[i + 1] && (c & selfHiding) != 0;
        const bool solid =
            (c & up[i] & down[i] & right[i] & left[i] & row[i - 1] & row[i + 1] & fullSolid) != 0;
        out[i] = empty || same || solid ? 0 : 1;
        any |= out[i];
    }
    return any != 0;
}

// The list stays valid for several counting and filling passes, until the next call. Init() runs
// first so that a changed world or cube set is picked up, and without a world the list is left
// empty.
void GeometryGenerator::collect() {
    Init();
    nncollected = 0;
    numVerts = numTriangles = 0;
    numAtlasBlocks.fill(0);
    if (!WCS) return;
    const glm::ivec3 s(startCube), e(endCube);
    // Sized for the largest block so far, so that a taller world later never overruns it.
    const glm::ivec3 extent = glm::max(e - s, glm::ivec3(0));
    const std::size_t cubesInBlock = static_cast<std::size_t>(extent.x) * static_cast<std::size_t>(extent.y) *
                                     static_cast<std::size_t>(extent.z);
    // Each cell yields at most one entry, so room for all cells of the block lets the scan append
    // without a check.
    if (collected.size() < cubesInBlock) {
        collected.resize(cubesInBlock);
        collectedCubes.resize(cubesInBlock);
    }
    if (extent.x == 0 || extent.y == 0 || extent.z == 0) return;
    readBlock(s, e);
    // Steps through the copied cells to the six neighbours, in the order of the neighbour tables.
    const std::ptrdiff_t strideZ = 1, strideY = cellsExtent_.z,
                         strideX = static_cast<std::ptrdiff_t>(cellsExtent_.y) * cellsExtent_.z;
    const SameShapeSides& sameSides = sameShapeSides();
    // The draw kinds read once here: the scan asks for one per neighbour.
    const CubeDrawTypes* kinds = WCS->cubesDrawTypes.data();
    const std::size_t kindCount = WCS->cubesDrawTypes.size();
    // A type past the table counts as not drawn, so it hides no side of its neighbours.
    auto kindOf = [kinds, kindCount](std::uint32_t type) {
        return type < kindCount ? kinds[type] : CubeDrawTypes::none;
    };
    // Index offsets to the six neighbours. For a copy of 18 x 66 x 18 they are 18, -18, 1, -1,
    // 1188 and -1188.
    std::array<std::ptrdiff_t, 6> step{};
    for (std::size_t k = 0; k < 6; ++k)
        step[k] = neighborX[k] * strideX + neighborY[k] * strideY + neighborZ[k] * strideZ;
    rowCells_.resize(static_cast<std::size_t>(extent.z));
    std::uint32_t* rowCells = rowCells_.data();
    for (int x = s.x; x < e.x; ++x)
        for (int y = s.y; y < e.y; ++y) {
            // Index of the row's first cell in the copy. The origin lies one cell before the
            // block, so the block's first cell is at 1188 + 18 + 1 = 1207 in a copy of 18 x 66 x
            // 18.
            const std::ptrdiff_t rowStart =
                (x - cellsOrigin_.x) * strideX + (y - cellsOrigin_.y) * strideY + (s.z - cellsOrigin_.z);
            const std::uint32_t* row = cells_.data() + rowStart;
            if (!classifyRow(row, strideY, strideX, extent.z, rowCells)) continue;
            for (int i = 0; i < extent.z; ++i) {
                if (!rowCells[i]) continue;
                // The marks serve only the scan. Without them the value is the plain type and data
                // that collectedCubes stores and the later passes unpack.
                const std::uint32_t cell = row[i] & ~(fullSolid | selfHiding);
                const int t = static_cast<int>(cell >> 8);
                const int z = s.z + i;
                const std::ptrdiff_t at = rowStart + i;
                const auto d = static_cast<std::uint8_t>(cell & 0xFF);
                // Must come before the lookup in `hides`, which has rows for shapes only.
                if (!hasShape(d)) continue;
                const BlockType* b = blockTypeOf(t);
                if (!b) continue;
                const std::array<bool, 6>& hides = sameSides.hides[d];
                // Bit k is set when side k is drawn. The conditions are joined with & and | so
                // that all are evaluated without branching, which works because they are plain
                // comparisons and table reads.
                int mask = 0;
                for (int k = 0; k < 6; ++k) {
                    const std::uint32_t n =
                        cells_[static_cast<std::size_t>(at + step[static_cast<std::size_t>(k)])];
                    const std::uint32_t tn = (n >> 8) & 0xFFF;
                    const CubeDrawTypes kn = kindOf(tn);
                    // A neighbour without a shape (data 48 and up) hides nothing; the same cube again
                    // hides the side when its own kind is not none.
                    const bool hidden = (kn != CubeDrawTypes::none) & ((n & 0xFF) == d) &
                                        ((static_cast<int>(tn) == t) | (kn == CubeDrawTypes::solid)) &
                                        hides[static_cast<std::size_t>(k)];
                    // The world's edge shows no side.
                    mask |= static_cast<int>((n != outside) & !hidden) << k;
                }
                // A cube with no visible side is not listed, so each listed entry has a nonzero
                // mask; the counting pass relies on that for the inner part.
                if (mask == 0) continue;
                collectedCubes[static_cast<std::size_t>(nncollected)] = cell;
                // Packs x in bits 24-31, y in 16-23, z in 8-15 and the mask in 0-5, so each
                // coordinate must lie in 0 to 255. Cell (3, 20, 7) with its +y and +z sides drawn
                // gives 0x03140705. An x of 128 or more makes the entry negative, which the & 255
                // on reading undoes.
                collected[static_cast<std::size_t>(nncollected++)] = x << 24 | y << 16 | z << 8 | mask;
                if (b->atlas >= 0 && b->atlas < atlasCount)
                    ++numAtlasBlocks[static_cast<std::size_t>(b->atlas)];
            }
        }
}

void GeometryGenerator::collect(CubeDrawTypes kind, int atlasid) {
    // RefreshMesh takes the draw kind from this field, while the atlas is passed to it again.
    cdttype = kind;
    numVerts = numTriangles = 0;
    Init();
    for (int i = 0; i < nncollected; ++i) {
        const int entry = collected[static_cast<std::size_t>(i)];
        const int mask = entry & 63;
        const std::uint32_t cube = collectedCubes[static_cast<std::size_t>(i)];
        const int t = static_cast<int>(cube >> 8);
        const auto d = static_cast<std::uint8_t>(cube & 0xFF);
        const BlockType* b = blockTypeOf(t);
        // RefreshMesh applies the same filter. If the two differed, the fill could write more than
        // was counted here.
        if (!b || b->atlas != atlasid || WCS->drawKind(t) != cdttype) continue;
        for (int k = 0; k < 6; ++k) {
            if (!(mask & 1 << k)) continue;
            if (d == 0) {
                // A full cube with three visible sides counts 18 vertices but writes 12. The
                // surplus only makes the buffer larger, and RefreshMesh zeroes what it does not
                // write.
                numVerts += fullFaceCount;
                numTriangles += fullFaceCount;
            } else {
                numVerts += vertexCount(d, k);
                numTriangles += indexCount(d, k);
            }
        }
        // Added without looking at the mask, because a listed cube has at least one visible side
        // and addShaped copies the inner part in that case.
        numVerts += vertexCount(d, innerPart);
        numTriangles += indexCount(d, innerPart);
    }
}

// Zeroes the buffers only when their size changed; otherwise the old contents remain.
void GeometryGenerator::AllocBuffers() {
    if (sizeBuffers()) {
        // New buffers start out zeroed.
        std::fill(MeshVertices.begin(), MeshVertices.end(), glm::vec3(0));
        std::fill(MeshNormals.begin(), MeshNormals.end(), glm::vec3(0));
        std::fill(MeshUv.begin(), MeshUv.end(), glm::vec2(0));
        std::fill(MeshTriangles.begin(), MeshTriangles.end(), 0u);
    }
}

bool GeometryGenerator::sizeBuffers() {
    // The buffers stay if the counts fit and the index buffer has at most 300 entries too many.
    // After 1200 counted indices it holds 1500: a later count of 1200 to 1500 keeps it, while 1199
    // resizes it to 1499. Unused vertex room alone does not cause a resize.
    if (_size >= numVerts && _trisize >= numTriangles && _trisize <= numTriangles + bufferSlack) return false;
    _size = numVerts + bufferSlack;
    _trisize = numTriangles + bufferSlack;
    // The memory is kept: a buffer that shrinks or grows within what it had allocates nothing.
    MeshVertices.resize(static_cast<std::size_t>(_size));
    MeshNormals.resize(static_cast<std::size_t>(_size));
    MeshUv.resize(static_cast<std::size_t>(_size));
    MeshTriangles.resize(static_cast<std::size_t>(_trisize));
    return true;
}

// On entry numVerts and numTriangles hold the counts of the last collect(kind, atlas); on return
// they hold what was really written. With a null mesh the result stays in the Mesh* buffers.
void GeometryGenerator::RefreshMesh(Mesh* mesh, bool UVhack, int atlas) {
    _mesh = mesh;
    // The fill below writes every entry, up to the counts and beyond them, so new buffers need not
    // be zeroed first.
    if (numVerts == 0 && !mesh)
        AllocBuffers();
    else
        sizeBuffers();
    numTriangles = numUVs = numNormals = 0;
    // With a mesh the work goes on even if nothing was counted, so that the mesh's former contents
    // are replaced by zeroed buffers.
    if (numVerts == 0 && !mesh) return;
    numVerts = 0;
    GeomAddInfo ai;
    static constexpr glm::vec2 whole[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < nncollected; ++i) {
        const int entry = collected[static_cast<std::size_t>(i)];
        const int x = (entry >> 24) & 255, y = (entry >> 16) & 255, z = (entry >> 8) & 255, mask = entry & 63;
        const std::uint32_t cube = collectedCubes[static_cast<std::size_t>(i)];
        const int t = static_cast<int>(cube >> 8);
        const auto d = static_cast<std::uint8_t>(cube & 0xFF);
        const BlockType* b = blockTypeOf(t);
        if (!b || b->atlas != atlas || WCS->drawKind(t) != cdttype) continue;
        if (d != 0) {
            // The shaped cube continues at the current cursors, and addShaped moves them on.
            // Vertices, normals and UVs are written in step, so one vertex cursor serves all
            // three.
            ai.verts = numVerts;
            ai.indexes = numTriangles;
            addShaped(x, y, z, t, d, mask, ai);
            numTriangles = ai.indexes;
            numVerts = numUVs = numNormals = ai.verts;
            continue;
        }
        // The integer position is the cube's centre: with transformPosition at zero, a cube at x =
        // 5 spans 4.5 to 5.5.
        const glm::vec3 p = glm::vec3(x, y, z) - transformPosition;
        // The tile corners of the cube's three textures (top, walls, bottom), looked up once.
        std::array<const glm::vec2*, 3> corners{};
        if (UVhack) {
            corners.fill(whole);
        } else {
            const int single = b->itemId;
            for (std::size_t texture = 0; texture < 3; ++texture) {
                int tile = single >= 0 ? single : tileOf(*b, static_cast<int>(texture));
                // The same fallback as in tileCorner, repeated because the whole row of four
                // corners is taken here by pointer.
                if (tile < 0 || static_cast<std::size_t>(tile) >= WCS->cubesTexUV.size()) tile = 0;
                corners[texture] = WCS->cubesTexUV[static_cast<std::size_t>(tile)].data();
            }
        }
        for (int k = 0; k < 6; ++k) {
            if (!(mask & 1 << k)) continue;
            const glm::vec2* uv = corners[static_cast<std::size_t>(sides3[static_cast<std::size_t>(k)])];
            const auto v = static_cast<std::size_t>(numVerts);
            for (int c = 0; c < 4; ++c) {
                const auto at = v + static_cast<std::size_t>(c);
                MeshVertices[at] = p + vertCoords[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
                MeshNormals[at] = normalsSide[static_cast<std::size_t>(k)];
                MeshUv[at] = uv[c];
            }
            // Two triangles that share the diagonal from corner 0 to corner 2. For a face whose
            // first vertex is 8 the indices are 8, 9, 10, 10, 11, 8.
            static constexpr std::uint32_t quad[6] = {0, 1, 2, 2, 3, 0};
            for (int j = 0; j < 6; ++j)
                MeshTriangles[static_cast<std::size_t>(numTriangles) + static_cast<std::size_t>(j)] =
                    static_cast<std::uint32_t>(v) + quad[j];
            numVerts += 4;
            numUVs += 4;
            numNormals += 4;
            numTriangles += 6;
        }
    }
    // The mesh receives the buffers at full length, so leftovers of an earlier block behind the
    // cursors would show up in it. Zeroed indices all point at vertex 0 and form triangles without
    // area.
    std::fill(MeshVertices.begin() + numVerts, MeshVertices.end(), glm::vec3(0));
    std::fill(MeshNormals.begin() + numVerts, MeshNormals.end(), glm::vec3(0));
    std::fill(MeshUv.begin() + numVerts, MeshUv.end(), glm::vec2(0));
    std::fill(MeshTriangles.begin() + numTriangles, MeshTriangles.end(), 0u);
    if (!mesh) return;
    mesh->clear();
    // Giving the mesh its vertices works out its bounds, once.
    mesh->setVertices(MeshVertices);
    mesh->setNormals(MeshNormals);
    mesh->setUV(MeshUv);
    mesh->setTriangles(MeshTriangles);
}

// Appends a single cube at the cursors in `ai`, reading it from the grid. WCS must be set and the
// buffers must already have room, because nothing here sizes them.
void GeometryGenerator::AddGeometry(Mesh* mesh, int x, int y, int z, GeomAddInfo& ai) {
    (void)mesh;
    int t = 0;
    std::uint8_t d = 0;
    WCS->_cubegrid->get(x, y, z, t, d);
    int mask = 0;
    for (int k = 0; k < 6; ++k)
        if (sideVisible(x, y, z, t, d, k)) mask |= 1 << k;
    addShaped(x, y, z, t, d, mask, ai);
}

void GeometryGenerator::addShaped(int x, int y, int z, int t, std::uint8_t d, int mask, GeomAddInfo& ai) {
    const GeomInfo* g = geometryOf(d);
    const BlockType* b = blockTypeOf(t);
    // Without a shape or block type nothing is written and `ai` stays as it was.
    if (!g || !b) return;
    const glm::vec3 p = glm::vec3(x, y, z) - transformPosition;
    // Appends one part of the shape: its vertices moved to the cube's place, then its indices.
    auto copyPart = [&](int part, glm::vec3 fallbackNormal, int tile) {
        const auto pts = (*g->points)[static_cast<std::size_t>(part)];
        const auto uvs = (*g->uv)[static_cast<std::size_t>(part)];
        const auto idx = (*g->indexes)[static_cast<std::size_t>(part)];
        std::span<const Float3> normals;
        if (g->normals) normals = (*g->normals)[static_cast<std::size_t>(part)];
        const int w = vertexCount(d, part);
        // The shape's indices count from the start of the part, so they are shifted by the
        // vertices already written: with 40 before it, index 2 becomes 42.
        const int base = ai.verts;
        // The shape's UVs are offsets from corner 1 of the tile, so the same shape data serves
        // every tile.
        const glm::vec2 corner = tileCorner(tile, 1);
        for (int i = 0; i < w; ++i) {
            const auto at = static_cast<std::size_t>(ai.verts);
            const Float3 q = pts[static_cast<std::size_t>(i)];
            MeshVertices[at] = p + glm::vec3(q.x, q.y, q.z);
            // Normals are optional: a shape without them, or with fewer than its vertices, gets
            // the side's own normal for the rest. Missing UVs likewise fall back to a zero offset.
            if (static_cast<std::size_t>(i) < normals.size()) {
                const Float3 n = normals[static_cast<std::size_t>(i)];
                MeshNormals[at] = glm::vec3(n.x, n.y, n.z);
            } else {
                MeshNormals[at] = fallbackNormal;
            }
            const Float2 uv =
                static_cast<std::size_t>(i) < uvs.size() ? uvs[static_cast<std::size_t>(i)] : Float2{0, 0};
            MeshUv[at] = corner + glm::vec2(uv.u, uv.v);
            ++ai.verts;
        }
        for (const std::int32_t j : idx)
            MeshTriangles[static_cast<std::size_t>(ai.indexes++)] = static_cast<std::uint32_t>(base + j);
    };
    bool drawn = false;
    for (int k = 0; k < 6; ++k) {
        if (!(mask & 1 << k)) continue;
        // Set before the vertex count is looked at, so a visible side that has no geometry of its
        // own still brings in the inner part.
        drawn = true;
        if (vertexCount(d, k) == 0) continue;
        copyPart(k, normalsSide[static_cast<std::size_t>(k)],
                 tileOf(*b, sides3[static_cast<std::size_t>(k)]));
    }
    // The inner part belongs to no side, so it is copied once if at least one side is visible. It
    // uses the top texture, and the upward normal where the shape gives none.
    if (drawn && vertexCount(d, innerPart) > 0) copyPart(innerPart, normalsSide[0], tileOf(*b, 0));
}

}  // namespace vexa::map
