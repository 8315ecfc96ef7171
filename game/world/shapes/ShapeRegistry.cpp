/*
 * Holds the lookup tables that turn a cube's data value into vertex counts, index counts, side
 * flags and drawable geometry, plus the functions that read them. The count and flag tables are
 * indexed by the data value itself, while the geometry splits in two: values 1 to 3 use a small
 * file-local array and values from 4 use geomInfo. Rows mostly point at compile-time tables, so
 * the state that changes at run time is the normals that geometryOf works out on demand and reset
 * drops again. The row order must agree across all these tables, because one data value selects
 * the matching row in each.
 */
#include "game/world/shapes/ShapeRegistry.h"

#include <cmath>

#include "game/world/shapes/g6_wall.h"
#include "game/world/shapes/g7_c.h"
#include "game/world/shapes/g8_c.h"
#include "game/world/shapes/g9.h"
#include "game/world/shapes/gA.h"
#include "game/world/shapes/gB.h"
#include "game/world/shapes/gC.h"
#include "game/world/shapes/gD.h"
#include "game/world/shapes/gE.h"

namespace vexa::map {
namespace {

using Counts = std::span<const std::int32_t, shapePartCount>;
using Flags = std::span<const bool, shapePartCount>;

// The full cube's faces as the mesher builds them: four vertices and six index entries per side.
constexpr PartCounts fullCubeVerts{4, 4, 4, 4, 4, 4, 0};
// The seventh entry is 0 because a full cube has no inner faces.
constexpr PartCounts fullCubeTris{6, 6, 6, 6, 6, 6, 0};

// The built-in shapes' counts follow their tables; the wedges' empty parts name side_uv but have no
// vertices, so the counts come from the positions.
using B = BuiltInShapes;
// Entry i belongs to data value i + 1. For data value 4 the row comes out as {0, 4, 0, 4, 3, 3,
// 4}: no top or +Z face, two quads, two side triangles and the slope.
constexpr PartCounts builtInVerts[] = {
    lengthsOf(B::g1_points),   lengthsOf(B::g2_points),   lengthsOf(B::g3_points),
    lengthsOf(B::g4_points_0), lengthsOf(B::g4_points_1), lengthsOf(B::g4_points_2),
    lengthsOf(B::g4_points_3), lengthsOf(B::g5_points_0), lengthsOf(B::g5_points_1),
    lengthsOf(B::g5_points_2), lengthsOf(B::g5_points_3),
};
// Same order as builtInVerts. The post's row is {6, 6, 0, 0, 0, 0, 24}, its four upright faces
// sharing the inner part.
constexpr PartCounts builtInTris[] = {
    lengthsOf(B::g1_indicies),   lengthsOf(B::g2_indicies),   lengthsOf(B::g3_indicies),
    lengthsOf(B::g4_indicies_0), lengthsOf(B::g4_indicies_1), lengthsOf(B::g4_indicies_2),
    lengthsOf(B::g4_indicies_3), lengthsOf(B::g5_indicies_0), lengthsOf(B::g5_indicies_1),
    lengthsOf(B::g5_indicies_2), lengthsOf(B::g5_indicies_3),
};

// Side flags of data values 0 to 11 are data. The post is never hidden by another post; the slabs
// and wedges flag their partial and empty sides, not their full squares.
constexpr PartFlags literalFlags[] = {
    {1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0},
    {1, 0, 1, 0, 1, 1, 0}, {1, 0, 1, 1, 1, 0, 0}, {1, 0, 1, 1, 0, 1, 0}, {1, 0, 0, 1, 1, 1, 0},
    {0, 1, 1, 0, 1, 1, 0}, {0, 1, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 1, 0}, {0, 1, 0, 1, 1, 1, 0},
};

// Every shape-table class contributes four rows in the rotation order 0, 90, 270, 180.
#define VEXA_CLASS_ROWS(C, table) C::table##_0, C::table##_90, C::table##_270, C::table##_180
// Nine classes of four rows fill data values 12 to 47, so the class order here fixes the
// numbering: g6_wall is 12 to 15 and gE is 44 to 47. The geomInfo rows must list the classes in
// the same order.
#define VEXA_ALL_CLASS_ROWS(table)                                                               \
    VEXA_CLASS_ROWS(g6_wall, table), VEXA_CLASS_ROWS(g7_c, table), VEXA_CLASS_ROWS(g8_c, table), \
        VEXA_CLASS_ROWS(g9, table), VEXA_CLASS_ROWS(gA, table), VEXA_CLASS_ROWS(gB, table),      \
        VEXA_CLASS_ROWS(gC, table), VEXA_CLASS_ROWS(gD, table), VEXA_CLASS_ROWS(gE, table)

// A row stores the addresses of the tables passed in, so they must be static members and not
// temporaries.
#define VEXA_ROW(C, R, normals) ShapeRegistry::GeomInfo(C::indexes_##R, C::points_##R, C::uv_##R, normals)
// The non-null normals keep geometryOf from ever calculating any for these rows.
#define VEXA_ROWS_WITH_NORMALS(C)                                                                      \
    VEXA_ROW(C, 0, &C::normals_0), VEXA_ROW(C, 90, &C::normals_90), VEXA_ROW(C, 270, &C::normals_270), \
        VEXA_ROW(C, 180, &C::normals_180)
// The steps and the stairs hold normals of their own, but their rows leave the mesher to work them out.
#define VEXA_ROWS_WITHOUT_NORMALS(C) \
    VEXA_ROW(C, 0, nullptr), VEXA_ROW(C, 90, nullptr), VEXA_ROW(C, 270, nullptr), VEXA_ROW(C, 180, nullptr)

}  // namespace

// The position in the list is the data value: 12 rows written out, then 36 from the classes. The
// spans have a fixed length and no default value, so a missing row fails to compile.
constinit const std::array<Counts, ShapeRegistry::shapeCount> ShapeRegistry::geomNumVerts{
    Counts(fullCubeVerts),
    Counts(builtInVerts[0]),
    Counts(builtInVerts[1]),
    Counts(builtInVerts[2]),
    Counts(builtInVerts[3]),
    Counts(builtInVerts[4]),
    Counts(builtInVerts[5]),
    Counts(builtInVerts[6]),
    Counts(builtInVerts[7]),
    Counts(builtInVerts[8]),
    Counts(builtInVerts[9]),
    Counts(builtInVerts[10]),
    VEXA_ALL_CLASS_ROWS(geomNumVerts),
};

// These are index entries, not triangles: a quad counts 6.
constinit const std::array<Counts, ShapeRegistry::shapeCount> ShapeRegistry::geomNumTris{
    Counts(fullCubeTris),
    Counts(builtInTris[0]),
    Counts(builtInTris[1]),
    Counts(builtInTris[2]),
    Counts(builtInTris[3]),
    Counts(builtInTris[4]),
    Counts(builtInTris[5]),
    Counts(builtInTris[6]),
    Counts(builtInTris[7]),
    Counts(builtInTris[8]),
    Counts(builtInTris[9]),
    Counts(builtInTris[10]),
    VEXA_ALL_CLASS_ROWS(geomNumTris),
};

// literalFlags already includes the full cube, so its subscript equals the data value, unlike the
// built-in count arrays, which run one behind.
constinit const std::array<Flags, ShapeRegistry::shapeCount> ShapeRegistry::neighbor_has_side{
    Flags(literalFlags[0]),
    Flags(literalFlags[1]),
    Flags(literalFlags[2]),
    Flags(literalFlags[3]),
    Flags(literalFlags[4]),
    Flags(literalFlags[5]),
    Flags(literalFlags[6]),
    Flags(literalFlags[7]),
    Flags(literalFlags[8]),
    Flags(literalFlags[9]),
    Flags(literalFlags[10]),
    Flags(literalFlags[11]),
    VEXA_ALL_CLASS_ROWS(neighbor_has_side),
};

// Constant-initialised: the rows only point at tables that exist before the program starts.
constinit std::array<ShapeRegistry::GeomInfo, ShapeRegistry::shapeCount - ShapeRegistry::firstGeomInfo>
    ShapeRegistry::geomInfo{
        GeomInfo(B::g4_indicies_0, B::g4_points_0, B::g4_uv_0, nullptr),
        GeomInfo(B::g4_indicies_1, B::g4_points_1, B::g4_uv_1, nullptr),
        GeomInfo(B::g4_indicies_2, B::g4_points_2, B::g4_uv_2, nullptr),
        GeomInfo(B::g4_indicies_3, B::g4_points_3, B::g4_uv_3, nullptr),
        GeomInfo(B::g5_indicies_0, B::g5_points_0, B::g5_uv_0, nullptr),
        GeomInfo(B::g5_indicies_1, B::g5_points_1, B::g5_uv_1, nullptr),
        GeomInfo(B::g5_indicies_2, B::g5_points_2, B::g5_uv_2, nullptr),
        GeomInfo(B::g5_indicies_3, B::g5_points_3, B::g5_uv_3, nullptr),
        VEXA_ROWS_WITH_NORMALS(g6_wall),
        VEXA_ROWS_WITH_NORMALS(g7_c),
        VEXA_ROWS_WITH_NORMALS(g8_c),
        VEXA_ROWS_WITH_NORMALS(g9),
        VEXA_ROWS_WITH_NORMALS(gA),
        VEXA_ROWS_WITH_NORMALS(gB),
        VEXA_ROWS_WITHOUT_NORMALS(gC),
        VEXA_ROWS_WITHOUT_NORMALS(gD),
        VEXA_ROWS_WITHOUT_NORMALS(gE),
    };

#undef VEXA_ROWS_WITHOUT_NORMALS
#undef VEXA_ROWS_WITH_NORMALS
#undef VEXA_ROW
#undef VEXA_ALL_CLASS_ROWS
#undef VEXA_CLASS_ROWS

namespace {

// The slabs and the post are drawn from their own tables, not from geomInfo.
constinit ShapeRegistry::GeomInfo builtInRows[] = {
    ShapeRegistry::GeomInfo(B::g1_indicies, B::g1_points, B::g1_uv, &B::g1_normals),
    ShapeRegistry::GeomInfo(B::g2_indicies, B::g2_points, B::g2_uv, nullptr),
    ShapeRegistry::GeomInfo(B::g3_indicies, B::g3_points, B::g3_uv, &B::g3_normals),
};

// Normalised cross product of the edges a to b and a to c, so the vertex order decides which way
// it points. The slope of data value 4 has edges (0, 1, -1) and (-1, 1, -1), giving (0, 1, 1) and
// then about (0, 0.707, 0.707).
Float3 faceNormal(Float3 a, Float3 b, Float3 c) {
    const Float3 d{b.x - a.x, b.y - a.y, b.z - a.z};
    const Float3 e{c.x - a.x, c.y - a.y, c.z - a.z};
    const Float3 n{d.y * e.z - d.z * e.y, d.z * e.x - d.x * e.z, d.x * e.y - d.y * e.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area returns the zero vector, which avoids dividing by zero.
    if (length == 0) return n;
    return {n.x / length, n.y / length, n.z / length};
}

}  // namespace

void ShapeRegistry::GeomInfo::CalcNormals() {
    // Every part, the sides and the slopes of the inner part alike, so that each face is lit by the
    // way it faces.
    auto calculated = std::make_unique<Calculated>();
    for (int k = 0; k < shapePartCount; ++k) {
        const auto p = (*points)[k];
        const auto idx = (*indexes)[k];
        auto& list = calculated->lists[k];
        // A vertex that no triangle uses keeps this zero normal. The list gets its final size
        // here, before the table takes a view of it.
        list.assign(p.size(), Float3{0, 0, 0});
        // Adding 2 to t, rather than subtracting from the size, keeps an empty list from wrapping
        // the unsigned value.
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const auto a = static_cast<std::size_t>(idx[t]);
            const auto b = static_cast<std::size_t>(idx[t + 1]);
            const auto c = static_cast<std::size_t>(idx[t + 2]);
            // A negative index became a huge unsigned value in the casts above, so this test skips
            // it too.
            if (a >= p.size() || b >= p.size() || c >= p.size()) continue;
            list[a] = list[b] = list[c] = faceNormal(p[a], p[b], p[c]);
        }
        calculated->table[k] = list;
    }
    // Moving the pointer leaves the heap object in place, so the table's views of its lists stay
    // valid.
    calculated_ = std::move(calculated);
    normals = &calculated_->table;
}

// Without a calculated table, normals is still the constructor's pointer and must be left alone.
void ShapeRegistry::GeomInfo::forgetCalculatedNormals() {
    if (!calculated_) return;
    calculated_.reset();
    normals = nullptr;
}

// Data value 2 returns a row whose normals are null, since calculation happens only from 4 up.
// Data value 13 reads geomInfo[9], g6_wall at 90.
const ShapeRegistry::GeomInfo* ShapeRegistry::geometryOf(std::uint8_t data) {
    if (data == 0 || !hasShape(data)) return nullptr;
    if (data < firstGeomInfo) return &builtInRows[data - 1];
    GeomInfo& row = geomInfo[data - firstGeomInfo];
    if (!row.normals) row.CalcNormals();
    return &row;
}

// The part is not range-checked and must be 0 to 6.
int ShapeRegistry::vertexCount(std::uint8_t data, int part) {
    return hasShape(data) ? geomNumVerts[data][static_cast<std::size_t>(part)] : 0;
}

int ShapeRegistry::indexCount(std::uint8_t data, int part) {
    return hasShape(data) ? geomNumTris[data][static_cast<std::size_t>(part)] : 0;
}

bool ShapeRegistry::sameShapeHidesSide(std::uint8_t data, std::uint8_t neighbourData, int side) {
    // hasShape comes first because a neighbour value of 48 or more would index past the table. Two
    // upper slabs (data value 1) hide each other across side 2, but not across side 0, where the
    // flag is 0.
    return hasShape(neighbourData) && neighbourData == data &&
           neighbor_has_side[neighbourData][static_cast<std::size_t>(side)];
}

// Frees the calculated tables, so a normals pointer taken from such a row must not be used
// afterwards; the next geometryOf call rebuilds them. The slab and post rows need no reset, as
// nothing is calculated for them.
void ShapeRegistry::reset() {
    for (auto& row : geomInfo) row.forgetCalculatedNormals();
}

}  // namespace vexa::map
