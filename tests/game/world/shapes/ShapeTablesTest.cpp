/*
 * Checks the geometry tables that a cube's data value selects. Values 1 to 11 come from
 * BuiltInShapes, and 12 to 47 from nine classes with four rotations each, in the order of
 * classCases. Some tests work out winding, volume, uv maps and normals from the points and index
 * lists; others compare the registry with written-out counts, flags, vertices and table addresses.
 * geometryOf fills missing normals into the registry's static rows, so a test that expects them
 * unset has to call R::reset first.
 */
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/shapes/ShapeRegistry.h"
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

using R = ShapeRegistry;
using B = BuiltInShapes;

// One rotation of a shape-table class, as the registry should take it.
struct ClassRotation {
    // Addresses and not copies, so that a test can check that a registry row refers to this very
    // table and not to one with equal contents.
    const PartLists<std::int32_t>* indexes;
    const PartLists<Float3>* points;
    const PartLists<Float3>* normals;
    const PartLists<Float2>* uv;
    const PartCounts* verts;
    const PartCounts* tris;
    const PartFlags* flags;
};

// The four rotations of a class in the registry's order 0, 90, 270, 180.
template <class C>
std::array<ClassRotation, 4> rotationsOf() {
    // The position in this array is the offset within a class's four data values, so 270 comes
    // before 180: for g6_wall, whose values start at 12, points_270 belongs to 14 and points_180
    // to 15.
    return {{
        {&C::indexes_0, &C::points_0, &C::normals_0, &C::uv_0, &C::geomNumVerts_0, &C::geomNumTris_0,
         &C::neighbor_has_side_0},
        {&C::indexes_90, &C::points_90, &C::normals_90, &C::uv_90, &C::geomNumVerts_90, &C::geomNumTris_90,
         &C::neighbor_has_side_90},
        {&C::indexes_270, &C::points_270, &C::normals_270, &C::uv_270, &C::geomNumVerts_270,
         &C::geomNumTris_270, &C::neighbor_has_side_270},
        {&C::indexes_180, &C::points_180, &C::normals_180, &C::uv_180, &C::geomNumVerts_180,
         &C::geomNumTris_180, &C::neighbor_has_side_180},
    }};
}

struct ClassCase {
    const char* name;
    std::array<ClassRotation, 4> rotations;
    // False where the registry row starts without normals and geometryOf works them out. The class
    // has its own normals tables all the same, and the winding test still checks them.
    bool rowsCarryNormals;
    // Share of the unit cube that the solid fills. For the stairs this is 0.1089 + 0.2278 + 0.33 =
    // 0.6667, one term per step.
    float volume;
};

// The stairs' step edges stand at the stored 0.17, so their three steps are not equal thirds.
const float stairsVolume =
    (0.5f - 0.17f) * (0.5f - 0.17f) + (0.17f + 0.17f) * (0.17f + 0.5f) + (0.5f - 0.17f);

// The order of this list assigns the data values: a rotation's value is 12 + 4 * class index +
// rotation index. For example gA, at index 4, owns 28 to 31, and gE owns 44 to 47. Moving an entry
// shifts the values of those after it and makes the tests compare the wrong rows.
const std::vector<ClassCase>& classCases() {
    static const std::vector<ClassCase> cases{
        {"g6_wall", rotationsOf<g6_wall>(), true, 0.5f}, {"g7_c", rotationsOf<g7_c>(), true, 0.75f},
        {"g8_c", rotationsOf<g8_c>(), true, 0.5f},       {"g9", rotationsOf<g9>(), true, 0.25f},
        {"gA", rotationsOf<gA>(), true, 0.75f},          {"gB", rotationsOf<gB>(), true, 0.25f},
        {"gC", rotationsOf<gC>(), false, 0.75f},         {"gD", rotationsOf<gD>(), false, 0.75f},
        {"gE", rotationsOf<gE>(), false, stairsVolume},
    };
    return cases;
}

// What every data value with geometry should enclose, and the normals its tables store, if any.
struct ShapeCase {
    int data;
    float volume;
    // Null when there is nothing to compare, as for value 2 and the wedges. A table may also leave
    // single parts empty, and these are skipped by size.
    const PartLists<Float3>* storedNormals;
};

std::vector<ShapeCase> shapeCases() {
    // Data value 0 is left out because geometryOf returns null for it.
    std::vector<ShapeCase> cases{{1, 0.5f, &B::g1_normals}, {2, 0.5f, nullptr}, {3, 0.25f, &B::g3_normals}};
    for (int d = 4; d < 12; ++d) cases.push_back({d, 0.5f, nullptr});
    // Continues after the wedges' 4 to 11 and counts through the 36 class rotations up to 47.
    int d = 12;
    for (const auto& c : classCases())
        for (const auto& rotation : c.rotations) cases.push_back({d++, c.volume, rotation.normals});
    return cases;
}

using Key = std::array<float, 3>;
// Keys compare floats exactly, with no tolerance. Two parts that meet at a corner must therefore
// store the same float values there, or their common edge counts as open.
Key keyOf(Float3 p) { return {p.x, p.y, p.z}; }
Float3 minus(Float3 a, Float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// For corners a, b, c the product of b - a and c - a points to the side from which the corners run
// counterclockwise in a right-handed system. The tests take that side as the outside.
Float3 cross(Float3 d, Float3 e) {
    return {d.y * e.z - d.z * e.y, d.z * e.x - d.x * e.z, d.x * e.y - d.y * e.x};
}
float dot(Float3 a, Float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(Float3 a) { return std::sqrt(dot(a, a)); }
// A zero vector gives NaN, and any greater-than check on it fails, so a missing normal cannot pass
// unnoticed.
float cosine(Float3 a, Float3 b) { return dot(a, b) / (length(a) * length(b)); }

// Indexed by part number: up, down, +Z, -Z, +X, -X. Part 6, the inner part, belongs to no side and
// must not be used as an index here.
constexpr Float3 sideAxis[shapeSideCount] = {{0, 1, 0},  {0, -1, 0}, {0, 0, 1},
                                             {0, 0, -1}, {1, 0, 0},  {-1, 0, 0}};

// Compared exactly, so a vertex of a side part has to be stored at precisely half a unit from the
// centre along that side's axis.
bool liesInSide(Float3 p, int side) { return dot(p, sideAxis[side]) == 0.5f; }

// True when q lies strictly inside the segment from a to b.
bool insideSegment(Float3 q, Float3 a, Float3 b) {
    const Float3 ab = minus(b, a);
    const Float3 aq = minus(q, a);
    // The cross product's length is the distance of q from the line times the length of ab, so
    // anything off the line stops here.
    if (length(cross(ab, aq)) > 1e-6f) return false;
    // t is 0 at a and 1 at b. For a = (0, 0, 0), b = (1, 0, 0) and q = (0.5, 0, 0) it is 0.5,
    // which is inside; the margins keep the end points themselves out.
    const float t = dot(aq, ab) / dot(ab, ab);
    return t > 1e-6f && t < 1 - 1e-6f;
}

TEST(ShapeTables, EveryShapeIsClosedAndWoundOutward) {
    R::reset();
    for (const ShapeCase& shape : shapeCases()) {
        SCOPED_TRACE("data value " + std::to_string(shape.data));
        const auto d = static_cast<std::uint8_t>(shape.data);
        const R::GeomInfo* row = R::geometryOf(d);
        ASSERT_NE(row, nullptr);

        std::vector<std::array<Float3, 3>> triangles;
        // Holds the vertices of all parts together, because a corner of one part can fall on an
        // edge of another.
        std::vector<Float3> positions;
        for (int k = 0; k < shapePartCount; ++k) {
            SCOPED_TRACE("part " + std::to_string(k));
            const auto points = (*row->points)[k];
            const auto indexes = (*row->indexes)[k];
            const int count = R::vertexCount(d, k);
            // The sizes are asserted and not just expected, since the loops below index these
            // tables by the registry's counts.
            ASSERT_EQ(points.size(), static_cast<std::size_t>(count));
            ASSERT_EQ(indexes.size(), static_cast<std::size_t>(R::indexCount(d, k)));
            ASSERT_EQ(indexes.size() % 3, 0u);
            // The uv list may be longer than the points. The wedges use the shared side_uv even
            // for parts without vertices, such as part 0 of the first wedge.
            ASSERT_GE((*row->uv)[k].size(), points.size());
            const auto stored = shape.storedNormals ? (*shape.storedNormals)[k] : std::span<const Float3>{};
            for (const Float3& p : points) {
                if (k < shapeSideCount) {
                    EXPECT_TRUE(liesInSide(p, k)) << p.x << " " << p.y << " " << p.z;
                }
                // A quarter turn about Y swaps x and z and negates one of them, which can turn 0
                // into -0. The two compare equal, so only the sign bit shows the difference; y is
                // never negated and needs no check.
                EXPECT_FALSE((std::signbit(p.x) && p.x == 0) || (std::signbit(p.z) && p.z == 0))
                    << "negative zero";
                positions.push_back(p);
            }
            for (std::size_t t = 0; t < indexes.size(); t += 3) {
                // Must stop the test here, because the next line uses the index to read a point.
                for (int j = 0; j < 3; ++j) ASSERT_LT(indexes[t + j], count);
                const Float3 a = points[indexes[t]], b = points[indexes[t + 1]], c = points[indexes[t + 2]];
                const Float3 n = cross(minus(b, a), minus(c, a));
                // A triangle without area has no direction, and the cosines below would divide by
                // zero.
                ASSERT_GT(length(n), 1e-6f) << "degenerate triangle " << t / 3;
                if (k < shapeSideCount) {
                    EXPECT_GT(cosine(n, sideAxis[k]), 0.9999f) << "triangle " << t / 3;
                }
                // Sizes differ when the shape stores no normals for this part, for example the
                // sides of values 1 and 3, and the comparison is then skipped.
                if (stored.size() == points.size()) {
                    for (int j = 0; j < 3; ++j) {
                        // Stored normals are rounded to two decimals, such as 0.71 for 0.7071,
                        // hence a wider margin than for the exact side axes.
                        EXPECT_GT(cosine(n, stored[indexes[t + j]]), 0.999f) << "triangle " << t / 3;
                    }
                }
                triangles.push_back({a, b, c});
            }
        }

        // Closed: every directed edge once, and its reverse once; no corner inside another edge.
        std::map<std::pair<Key, Key>, int> edges;
        float volume = 0;
        for (const auto& tri : triangles) {
            // Neighbouring triangles with the same winding run along their common edge in opposite
            // directions. One flipped triangle makes a direction appear twice and its reverse not
            // at all, so the loop below catches both holes and wrong winding.
            for (int j = 0; j < 3; ++j) ++edges[{keyOf(tri[j]), keyOf(tri[(j + 1) % 3])}];
            // Adds the signed volume of the tetrahedron between the origin and the triangle; on a
            // closed surface the sum is the enclosed volume. For the upper half slab the top gives
            // 1/6, the four sides 1/12 each and the face at y = 0 nothing, which adds up to 0.5.
            volume += dot(tri[0], cross(tri[1], tri[2])) / 6;
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            const auto reverse = edges.find({edge.second, edge.first});
            EXPECT_TRUE(reverse != edges.end() && reverse->second == 1)
                << "open edge from " << edge.first[0] << " " << edge.first[1] << " " << edge.first[2]
                << " to " << edge.second[0] << " " << edge.second[1] << " " << edge.second[2];
        }
        // The edge count cannot see a corner that sits on a long edge when that edge is properly
        // paired with its own reverse. Such a corner can show as a crack when drawn, so each
        // vertex is tried against each triangle edge.
        for (const auto& tri : triangles)
            for (int j = 0; j < 3; ++j)
                for (const Float3& q : positions) EXPECT_FALSE(insideSegment(q, tri[j], tri[(j + 1) % 3]));
        // Outward winding makes the enclosed volume positive; inward would negate it.
        EXPECT_NEAR(volume, shape.volume, 1e-4f);
    }
}

// Each flat face lays the tile on itself by a linear map from position to uv: the Parts' projections,
// with the stored literals (0.062 and 0.063 for half a tile, 0.124 for a whole one) a little off it.
TEST(ShapeTables, EveryFaceMapsTheTileLinearly) {
    R::reset();
    // Starts at 1 because value 0 has no row to read.
    for (int d = 1; d < R::shapeCount; ++d) {
        SCOPED_TRACE("data value " + std::to_string(d));
        const R::GeomInfo* row = R::geometryOf(static_cast<std::uint8_t>(d));
        for (int k = 0; k < shapePartCount; ++k) {
            const auto points = (*row->points)[k];
            const auto uv = (*row->uv)[k];
            const auto indexes = (*row->indexes)[k];
            for (std::size_t i = 0; i < points.size(); ++i) {
                // A tile is 0.125 wide and high, with u running from 0 up and v from 0 down to
                // -0.125. Only as many pairs as there are points are checked, since a shared uv
                // list can be longer.
                EXPECT_TRUE(uv[i].u >= 0 && uv[i].u <= 0.125f && uv[i].v >= -0.125f && uv[i].v <= 0)
                    << "part " << k << " vertex " << i << " off the tile";
            }
            // Faces of one part are told apart by their plane; each gets the map of its first triangle.
            std::map<std::array<long, 4>, std::array<int, 3>> faces;
            for (std::size_t t = 0; t < indexes.size(); t += 3) {
                const int a = indexes[t], b = indexes[t + 1], c = indexes[t + 2];
                const Float3 n = cross(minus(points[b], points[a]), minus(points[c], points[a]));
                const float l = length(n);
                // The key is the unit normal in hundredths and the plane's distance from the
                // origin in thousandths, rounded so that triangles of one face agree. The distance
                // is needed to separate parallel faces: the stairs' two inner treads both face up,
                // but lie at 0.17 and -0.17 and get 170 and -170.
                const std::array<long, 4> plane{std::lround(n.x / l * 100), std::lround(n.y / l * 100),
                                                std::lround(n.z / l * 100),
                                                std::lround(dot(n, points[a]) / l * 1000)};
                // The first triangle on a plane defines the map and has nothing to be compared
                // with. Later ones on the same plane must fit it at all three corners.
                const auto [face, fresh] = faces.try_emplace(plane, std::array<int, 3>{a, b, c});
                if (fresh) continue;
                for (int p : {a, b, c}) {
                    const auto [fa, fb, fc] = face->second;
                    const Float3 e1 = minus(points[fb], points[fa]), e2 = minus(points[fc], points[fa]);
                    const Float3 q = minus(points[p], points[fa]);
                    // q = s e1 + t e2, solved in the plane.
                    const float g11 = dot(e1, e1), g12 = dot(e1, e2), g22 = dot(e2, e2);
                    const float q1 = dot(q, e1), q2 = dot(q, e2);
                    // e1 and e2 need not be perpendicular, so s and u come from two equations in
                    // their dot products; det is above zero for any triangle with area. Take a
                    // unit square with corners (0,0), (1,0), (1,1) as the first triangle and p =
                    // (0,1): g11 = 1, g12 = 1, g22 = 2, q1 = 0, q2 = 1, so det = 1, s = -1 and u =
                    // 1.
                    const float det = g11 * g22 - g12 * g12;
                    const float s = (q1 * g22 - q2 * g12) / det, u = (q2 * g11 - q1 * g12) / det;
                    // The same s and u applied to the uv pairs predict the value at p. With (0,
                    // -0.125), (0.125, -0.125) and (0.125, 0) at the corners of that square's
                    // first triangle, s = -1 and u = 1 give (0, 0), the tile's remaining corner.
                    const float pu = uv[fa].u + s * (uv[fb].u - uv[fa].u) + u * (uv[fc].u - uv[fa].u);
                    const float pv = uv[fa].v + s * (uv[fb].v - uv[fa].v) + u * (uv[fc].v - uv[fa].v);
                    // Wide enough for literals that are off by about 0.001, yet far below half a
                    // tile, so a swapped or mirrored corner still fails.
                    EXPECT_NEAR(uv[p].u, pu, 0.005f) << "part " << k << " vertex " << p;
                    EXPECT_NEAR(uv[p].v, pv, 0.005f) << "part " << k << " vertex " << p;
                }
            }
        }
    }
}

// Counts and flags per data value, parts 0 to 6: vertices | index entries | flags.
const char* const registryRows[R::shapeCount] = {
    "4 4 4 4 4 4 0 | 6 6 6 6 6 6 0 | 1 1 1 1 1 1 1",      // full cube
    "4 0 4 4 4 4 4 | 6 0 6 6 6 6 6 | 0 1 1 1 1 1 1",      // upper half slab
    "0 4 4 4 4 4 4 | 0 6 6 6 6 6 6 | 1 0 1 1 1 1 1",      // lower half slab
    "4 4 0 0 0 0 16 | 6 6 0 0 0 0 24 | 0 0 0 0 0 0 0",    // post
    "0 4 0 4 3 3 4 | 0 6 0 6 3 3 6 | 1 0 1 0 1 1 0",      // full-height wedge
    "0 4 3 3 0 4 4 | 0 6 3 3 0 6 6 | 1 0 1 1 1 0 0",      //
    "0 4 3 3 4 0 4 | 0 6 3 3 6 0 6 | 1 0 1 1 0 1 0",      //
    "0 4 4 0 3 3 4 | 0 6 6 0 3 3 6 | 1 0 0 1 1 1 0",      //
    "4 0 0 4 3 3 4 | 6 0 0 6 3 3 6 | 0 1 1 0 1 1 0",      // upside-down wedge
    "4 0 3 3 0 4 4 | 6 0 3 3 0 6 6 | 0 1 1 1 1 0 0",      //
    "4 0 3 3 4 0 4 | 6 0 3 3 6 0 6 | 0 1 1 1 0 1 0",      //
    "4 0 4 0 3 3 4 | 6 0 6 0 3 3 6 | 0 1 0 1 1 1 0",      //
    "4 4 0 4 4 4 4 | 6 6 0 6 6 6 6 | 1 1 0 1 1 1 1",      // g6_wall 0
    "4 4 4 4 0 4 4 | 6 6 6 6 0 6 6 | 1 1 1 1 0 1 1",      //   90
    "4 4 4 4 4 0 4 | 6 6 6 6 6 0 6 | 1 1 1 1 1 0 1",      //   270
    "4 4 4 0 4 4 4 | 6 6 6 0 6 6 6 | 1 1 1 0 1 1 1",      //   180
    "6 6 4 4 4 4 8 | 12 12 6 6 6 6 12 | 0 0 0 0 0 0 0",   // g7_c
    "6 6 4 4 4 4 8 | 12 12 6 6 6 6 12 | 0 0 0 0 0 0 0",   //
    "6 6 4 4 4 4 8 | 12 12 6 6 6 6 12 | 0 0 0 0 0 0 0",   //
    "6 6 4 4 4 4 8 | 12 12 6 6 6 6 12 | 0 0 0 0 0 0 0",   //
    "3 3 0 4 0 4 4 | 3 3 0 6 0 6 6 | 0 0 1 0 1 0 0",      // g8_c 0
    "3 3 4 0 0 4 4 | 3 3 6 0 0 6 6 | 0 0 0 1 1 0 0",      //   90
    "3 3 0 4 4 0 4 | 3 3 0 6 6 0 6 | 0 0 1 0 0 1 0",      //   270
    "3 3 4 0 4 0 4 | 3 3 6 0 6 0 6 | 0 0 0 1 0 1 0",      //   180
    "0 4 0 4 3 3 4 | 0 6 0 6 3 3 6 | 0 1 0 1 1 1 1",      // g9 0
    "0 4 3 3 0 4 4 | 0 6 3 3 0 6 6 | 0 1 1 1 0 1 1",      //   90
    "0 4 3 3 4 0 4 | 0 6 3 3 6 0 6 | 0 1 1 1 1 0 1",      //   270
    "0 4 4 0 3 3 4 | 0 6 6 0 3 3 6 | 0 1 1 0 1 1 1",      //   180
    "0 4 4 4 4 4 4 | 0 6 6 6 6 6 6 | 0 1 1 1 1 1 1",      // gA
    "0 4 4 4 4 4 4 | 0 6 6 6 6 6 6 | 0 1 1 1 1 1 1",      //
    "0 4 4 4 4 4 4 | 0 6 6 6 6 6 6 | 0 1 1 1 1 1 1",      //
    "0 4 4 4 4 4 4 | 0 6 6 6 6 6 6 | 0 1 1 1 1 1 1",      //
    "3 3 0 4 0 4 4 | 3 3 0 6 0 6 6 | 1 1 0 1 0 1 1",      // gB 0
    "3 3 4 0 0 4 4 | 3 3 6 0 0 6 6 | 1 1 1 0 0 1 1",      //   90
    "3 3 0 4 4 0 4 | 3 3 0 6 6 0 6 | 1 1 0 1 1 0 1",      //   270
    "3 3 4 0 4 0 4 | 3 3 6 0 6 0 6 | 1 1 1 0 1 0 1",      //   180
    "4 4 4 4 6 6 8 | 6 6 6 6 12 12 12 | 1 1 1 1 1 1 1",   // gC 0
    "4 4 6 6 4 4 8 | 6 6 12 12 6 6 12 | 1 1 1 1 1 1 1",   //   90
    "4 4 6 6 4 4 8 | 6 6 12 12 6 6 12 | 1 1 1 1 1 1 1",   //   270
    "4 4 4 4 6 6 8 | 6 6 6 6 12 12 12 | 1 1 1 1 1 1 1",   //   180
    "4 4 4 4 6 6 8 | 6 6 6 6 12 12 12 | 1 1 1 1 1 1 1",   // gD 0
    "4 4 6 6 4 4 8 | 6 6 12 12 6 6 12 | 1 1 1 1 1 1 1",   //   90
    "4 4 6 6 4 4 8 | 6 6 12 12 6 6 12 | 1 1 1 1 1 1 1",   //   270
    "4 4 4 4 6 6 8 | 6 6 6 6 12 12 12 | 1 1 1 1 1 1 1",   //   180
    "4 4 4 4 8 8 16 | 6 6 6 6 18 18 24 | 1 1 1 1 1 1 1",  // gE 0
    "4 4 8 8 4 4 16 | 6 6 18 18 6 6 24 | 1 1 1 1 1 1 1",  //   90
    "4 4 8 8 4 4 16 | 6 6 18 18 6 6 24 | 1 1 1 1 1 1 1",  //   270
    "4 4 4 4 8 8 16 | 6 6 6 6 18 18 24 | 1 1 1 1 1 1 1",  //   180
};

TEST(ShapeRegistry, CountsAndFlagsMatchTheTables) {
    for (int d = 0; d < R::shapeCount; ++d) {
        SCOPED_TRACE("data value " + std::to_string(d));
        // Each row is seven numbers, a bar, seven numbers, a bar and seven numbers. The bars have
        // to be read as strings: reading one as an int would put the stream into a failed state,
        // and the numbers after it would not be read.
        std::istringstream row(registryRows[d]);
        std::string bar;
        std::array<int, 7> verts{}, tris{}, flags{};
        for (int& v : verts) row >> v;
        row >> bar;
        for (int& v : tris) row >> v;
        row >> bar;
        for (int& v : flags) row >> v;
        for (int k = 0; k < shapePartCount; ++k) {
            EXPECT_EQ(R::geomNumVerts[d][k], verts[k]) << "part " << k;
            // Despite its name this table counts index entries, three per triangle, so a
            // four-cornered face has 6.
            EXPECT_EQ(R::geomNumTris[d][k], tris[k]) << "part " << k;
            EXPECT_EQ(R::neighbor_has_side[d][k], flags[k] == 1) << "part " << k;
        }
    }
}

TEST(ShapeRegistry, RowsAreTheShapesOwnTables) {
    // Needed for the normals comparison below: once geometryOf has run for a gC, gD or gE value,
    // its row no longer holds null.
    R::reset();
    int d = 12;
    for (const ClassCase& c : classCases()) {
        for (const ClassRotation& rotation : c.rotations) {
            SCOPED_TRACE(std::string(c.name) + ", data value " + std::to_string(d));
            // Read straight from the array, because going through geometryOf would fill in missing
            // normals. Rows start at data value 4, so value 12 is row 8.
            const R::GeomInfo& row = R::geomInfo[d - R::firstGeomInfo];
            EXPECT_EQ(row.indexes, rotation.indexes);
            EXPECT_EQ(row.points, rotation.points);
            EXPECT_EQ(row.uv, rotation.uv);
            EXPECT_EQ(row.normals, c.rowsCarryNormals ? rotation.normals : nullptr);
            // Comparing data pointers shows that the registry refers to the class's own counts, so
            // a change to the class table reaches the registry without a second edit.
            EXPECT_EQ(R::geomNumVerts[d].data(), rotation.verts->data());
            EXPECT_EQ(R::geomNumTris[d].data(), rotation.tris->data());
            EXPECT_EQ(R::neighbor_has_side[d].data(), rotation.flags->data());
            // The counts are the lengths of the very part tables the jagged tables hold.
            for (int k = 0; k < shapePartCount; ++k) {
                // Holds for gC, gD and gE too, whose normals tables the registry rows do not use.
                EXPECT_EQ((*rotation.normals)[k].size(), (*rotation.points)[k].size());
                EXPECT_EQ((*rotation.uv)[k].size(), (*rotation.points)[k].size());
            }
            ++d;
        }
    }
    // The per-rotation tables refer to the named per-part arrays and do not copy them; one part of
    // a plain class and one of the stairs stand for the rest.
    EXPECT_EQ(g6_wall::points_90[5].data(), g6_wall::vertices_90_5.data());
    EXPECT_EQ(gE::indexes_270[2].data(), gE::indexes_270_2.data());
    // Rows 0 to 3 are the g4 wedges and rows 4 to 7 the g5 ones, so row 7 is the last g5 variant.
    EXPECT_EQ(R::geomInfo[0].points, &B::g4_points_0);
    EXPECT_EQ(R::geomInfo[7].points, &B::g5_points_3);
    for (int w = 0; w < 8; ++w) EXPECT_EQ(R::geomInfo[w].normals, nullptr) << "wedge row " << w;
}

// Copies a part into a vector, since std::span has no equality operator.
std::vector<Float3> listOf(std::span<const Float3> s) { return {s.begin(), s.end()}; }
std::vector<Float2> listOf(std::span<const Float2> s) { return {s.begin(), s.end()}; }

// Compares turned tables with written-out results. One quarter turn takes (x, y, z) to (z, y, -x):
// the slanted gB normal (0.89, 0, -0.45) at 90 becomes (-0.45, 0, -0.89) at 180 and (-0.89, 0,
// 0.45) at 270. Sides move along with it, from +Z to +X to -Z to -X, or parts 2, 4, 3, 5. That is
// why part 5 at 90 is the part that was 3 at 0.
TEST(ShapeTables, TurnsMatchTheCheckValues) {
    struct Case {
        const char* table;
        std::vector<Float3> actual, expected;
    };
    const std::vector<Case> cases{
        {"g6_wall vertices_90_5",
         listOf(g6_wall::vertices_90_5),
         {{-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}},
        {"g6_wall vertices_180_0",
         listOf(g6_wall::vertices_180_0),
         {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0.5f}}},
        {"g6_wall vertices_270_6",
         listOf(g6_wall::vertices_270_6),
         {{0, -0.5f, 0.5f}, {0, 0.5f, 0.5f}, {0, 0.5f, -0.5f}, {0, -0.5f, -0.5f}}},
        {"g6_wall normals_270_6", listOf(g6_wall::normals_270_6), std::vector<Float3>(4, {-1, 0, 0})},
        {"g7_c vertices_90_4",
         listOf(g7_c::vertices_90_4),
         {{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0}}},
        {"g8_c vertices_90_6",
         listOf(g8_c::vertices_90_6),
         {{0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}}},
        {"g8_c normals_90_6", listOf(g8_c::normals_90_6), std::vector<Float3>(4, {0.71f, 0, -0.71f})},
        {"g8_c vertices_90_2",
         listOf(g8_c::vertices_90_2),
         {{-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}},
        {"g8_c vertices_180_0",
         listOf(g8_c::vertices_180_0),
         {{0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}},
        {"g8_c vertices_270_1",
         listOf(g8_c::vertices_270_1),
         {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}},
        {"g9 vertices_270_2",
         listOf(g9::vertices_270_2),
         {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0, 0.5f}}},
        {"g9 slope normal at 90", {g9::normals_90_6[0]}, {{0.45f, 0.89f, 0}}},
        {"gA slope normal at 270", {gA::normals_270_6[0]}, {{-0.45f, 0.89f, 0}}},
        {"gB slanted normal at 90, 180, 270",
         {gB::normals_90_6[0], gB::normals_180_6[0], gB::normals_270_6[0]},
         {{0.89f, 0, -0.45f}, {-0.45f, 0, -0.89f}, {-0.89f, 0, 0.45f}}},
        {"gC vertices_90_2",
         listOf(gC::vertices_90_2),
         {{0, 0, 0.5f},
          {0, 0.5f, 0.5f},
          {-0.5f, 0.5f, 0.5f},
          {-0.5f, -0.5f, 0.5f},
          {0.5f, -0.5f, 0.5f},
          {0.5f, 0, 0.5f}}},
        {"gC vertices_180_3",
         listOf(gC::vertices_180_3),
         {{0.5f, 0, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0, -0.5f}}},
        {"gC vertices_270_6",
         listOf(gC::vertices_270_6),
         {{0, 0.5f, 0.5f},
          {0, 0.5f, -0.5f},
          {0, 0, -0.5f},
          {0, 0, 0.5f},
          {0, 0, -0.5f},
          {-0.5f, 0, -0.5f},
          {-0.5f, 0, 0.5f},
          {0, 0, 0.5f}}},
        {"gD vertices_90_2",
         listOf(gD::vertices_90_2),
         {{0, 0, 0.5f},
          {0.5f, 0, 0.5f},
          {0.5f, 0.5f, 0.5f},
          {-0.5f, 0.5f, 0.5f},
          {-0.5f, -0.5f, 0.5f},
          {0, -0.5f, 0.5f}}},
        {"gD vertices_180_3",
         listOf(gD::vertices_180_3),
         {{-0.5f, 0, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0, -0.5f}}},
        {"gD vertices_270_6",
         listOf(gD::vertices_270_6),
         {{0, -0.5f, -0.5f},
          {0, -0.5f, 0.5f},
          {0, 0, 0.5f},
          {0, 0, -0.5f},
          {0, 0, 0.5f},
          {-0.5f, 0, 0.5f},
          {-0.5f, 0, -0.5f},
          {0, 0, -0.5f}}},
        {"gE vertices_90_3, first three",
         listOf(std::span(gE::vertices_90_3).first(3)),
         {{0.17f, -0.17f, -0.5f}, {-0.17f, 0.17f, -0.5f}, {0.17f, 0.17f, -0.5f}}},
        {"gE vertices_90_0",
         listOf(gE::vertices_90_0),
         {{-0.5f, 0.5f, -0.5f}, {-0.17f, 0.5f, 0.5f}, {-0.17f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}}},
        {"gE riser normals at 90, 180, 270",
         {gE::normals_90_6[4], gE::normals_180_6[4], gE::normals_270_6[12]},
         {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}},
        {"g4 variant 1, part 5",
         listOf(B::g4_points_1[5]),
         {{-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}},
        {"g4 variant 1, slope",
         listOf(B::g4_points_1[6]),
         {{0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}}},
    };
    for (const Case& c : cases) {
        // The sizes must agree before the loop reads both lists by one index. Vertex order counts
        // as well, because the index lists and uv pairs refer to positions in it.
        ASSERT_EQ(c.actual.size(), c.expected.size()) << c.table;
        for (std::size_t i = 0; i < c.actual.size(); ++i)
            EXPECT_TRUE(c.actual[i] == c.expected[i]) << c.table << " vertex " << i << ": " << c.actual[i].x
                                                      << " " << c.actual[i].y << " " << c.actual[i].z;
    }

    // The uv pairs and index lists travel with their parts unchanged.
    EXPECT_EQ(listOf(g6_wall::uv_90_5), listOf(g6_wall::uv_0_3));
    // Half a turn swaps sides 2 and 3, so these are the pairs that side 2 has at 0. The values
    // stay as stored, including the uneven -0.063 and -0.062.
    EXPECT_EQ(listOf(gC::uv_180_3),
              (std::vector<Float2>{{0, -0.063f}, {0, 0}, {0.125f, 0}, {0.125f, -0.062f}}));
    EXPECT_EQ(listOf(gD::uv_180_3),
              (std::vector<Float2>{{0.125f, -0.062f}, {0.125f, -0.125f}, {0, -0.125f}, {0, -0.063f}}));
    // The exact sequence is compared, not just the set of triangles, so reordering them counts as
    // a change here.
    EXPECT_EQ(std::vector<int>(gE::indexes_90_3.begin(), gE::indexes_90_3.end()),
              (std::vector<int>{0, 1, 2, 1, 0, 3, 0, 4, 3, 4, 0, 5, 6, 1, 3, 1, 6, 7}));
    EXPECT_EQ(std::vector<int>(gA::indexes_270_2.begin(), gA::indexes_270_2.end()),
              (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

// Checks how the four variants of both wedges share and turn their parts. The horizontal face,
// part 1 of g4 and part 0 of g5, is the same list in each variant. Turning it would leave the
// square in place but start its corners elsewhere, which would rotate the texture on it.
TEST(BuiltInShapes, WedgesTurnEverythingButTheirHorizontalFace) {
    const std::array<const PartLists<Float3>*, 4> g4{&B::g4_points_0, &B::g4_points_1, &B::g4_points_2,
                                                     &B::g4_points_3};
    const std::array<const PartLists<Float3>*, 4> g5{&B::g5_points_0, &B::g5_points_1, &B::g5_points_2,
                                                     &B::g5_points_3};
    const std::array<const PartLists<Float2>*, 4> g4uv{&B::g4_uv_0, &B::g4_uv_1, &B::g4_uv_2, &B::g4_uv_3};
    const std::array<const PartLists<Float2>*, 4> g5uv{&B::g5_uv_0, &B::g5_uv_1, &B::g5_uv_2, &B::g5_uv_3};
    // Variants 0 to 3 are 0, 1, 3 and 2 quarter turns; their side triangles land here.
    const std::array<std::array<int, 2>, 4> triangleParts{{{4, 5}, {2, 3}, {2, 3}, {4, 5}}};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v));
        EXPECT_EQ(listOf((*g4[v])[1]), listOf(B::g4_points_0_1));
        EXPECT_EQ(listOf((*g5[v])[0]), listOf(B::g5_points_0_0));
        for (int k = 0; k < shapePartCount; ++k) {
            // A wedge has two triangular sides. In variant 0 they are parts 4 and 5, facing along
            // X, and an odd number of quarter turns brings them to parts 2 and 3. These use the
            // wedge's own uv table, while the remaining parts, empty ones included, point to the
            // shared side_uv.
            const bool triangle = k == triangleParts[v][0] || k == triangleParts[v][1];
            EXPECT_EQ((*g4uv[v])[k].data(), triangle ? B::g4_side_uv.data() : B::side_uv.data())
                << "part " << k;
            EXPECT_EQ((*g5uv[v])[k].data(), triangle ? B::g5_side_uv.data() : B::side_uv.data())
                << "part " << k;
        }
    }
    EXPECT_EQ(B::g1_uv[0].data(), B::side_uv.data());
    // Sides 2 and 3 of this slab use separate uv tables, so editing one does not change the other.
    EXPECT_NE(B::g1_uv[2].data(), B::g1_uv[3].data());
    for (int k = 0; k < shapeSideCount; ++k)
        EXPECT_TRUE(B::g1_normals[k].empty() && B::g3_normals[k].empty());
}

TEST(ShapeRegistry, RowsWithoutNormalsGetThemForEveryPartOnFirstDraw) {
    // The test has to see rows that have not been used yet, and other tests may already have had
    // geometryOf fill them.
    R::reset();
    std::vector<int> values;
    // The eight wedges and the twelve rotations of gC, gD and gE are the rows built without
    // normals.
    for (int d = 4; d < 12; ++d) values.push_back(d);
    for (int d = 36; d < 48; ++d) values.push_back(d);
    for (int d : values) {
        SCOPED_TRACE("data value " + std::to_string(d));
        // Taken by reference, so that the normals geometryOf writes into the registry become
        // visible through row.
        R::GeomInfo& row = R::geomInfo[d - R::firstGeomInfo];
        ASSERT_EQ(row.normals, nullptr);
        ASSERT_EQ(R::geometryOf(static_cast<std::uint8_t>(d)), &row);
        ASSERT_NE(row.normals, nullptr);
        const auto* normals = row.normals;
        for (int k = 0; k < shapePartCount; ++k) {
            const auto points = (*row.points)[k];
            const auto indexes = (*row.indexes)[k];
            // Each part needs one normal per vertex, not just the inner part, because rows built
            // this way have none at all.
            ASSERT_EQ((*normals)[k].size(), points.size()) << "part " << k;
            for (std::size_t t = 0; t < indexes.size(); t += 3) {
                const Float3 a = points[indexes[t]], b = points[indexes[t + 1]], c = points[indexes[t + 2]];
                const Float3 n = (*normals)[k][indexes[t]];
                EXPECT_NEAR(length(n), 1, 1e-6f);
                // Only the first corner of each triangle is looked at. Its normal must have unit
                // length and agree with the winding, so it points outward as the triangles do.
                EXPECT_GT(cosine(n, cross(minus(b, a), minus(c, a))), 0.9999f) << "part " << k;
            }
        }
        // The same address on a second call shows that the list is kept, so pointers taken after
        // the first use survive later lookups.
        EXPECT_EQ(R::geometryOf(static_cast<std::uint8_t>(d))->normals, normals)
            << "kept, not worked out again";
    }
    // The slope of the full-height wedge faces up and toward +Z, not straight up.
    const auto slope = (*R::geomInfo[0].normals)[innerPart];
    // The slope rises at 45 degrees, so both parts are 0.7071. These normals are worked out in
    // full precision, unlike the stored 0.71, and allow the tight margin.
    EXPECT_NEAR(slope[0].y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(slope[0].z, std::sqrt(0.5f), 1e-6f);
    // Puts null back only where the normals were worked out; row 8, for data value 12, was built
    // with a table and must not lose it.
    R::reset();
    EXPECT_EQ(R::geomInfo[0].normals, nullptr);
    EXPECT_EQ(R::geomInfo[8].normals, &g6_wall::normals_0) << "a row built with normals keeps them";
}

TEST(ShapeRegistry, DataValuesPastTheTablesHaveNoShape) {
    // Counted in an int, since a std::uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int d = R::shapeCount; d < 256; ++d) {
        const auto data = static_cast<std::uint8_t>(d);
        EXPECT_FALSE(R::hasShape(data));
        EXPECT_EQ(R::geometryOf(data), nullptr) << d;
        for (int k = 0; k < shapePartCount; ++k) {
            // The counts are 0 and not an error, so a caller looping over the vertices of such a
            // value simply does nothing.
            EXPECT_EQ(R::vertexCount(data, k), 0);
            EXPECT_EQ(R::indexCount(data, k), 0);
            // The inner part touches no neighbour, so the question is asked for the six sides
            // only.
            if (k < shapeSideCount) {
                EXPECT_FALSE(R::sameShapeHidesSide(data, data, k)) << d;
            }
        }
    }
    EXPECT_EQ(R::geometryOf(0), nullptr) << "the mesher builds the full cube itself";

    struct Case {
        int data, neighbour, side;
        bool hidden;
    };
    // The expected results follow the flags in registryRows when both data values are equal, and
    // are false when they differ. Value 12 has the flags 1 1 0 1 1 1 1, so against another 12 side
    // 2 stays visible and side 3 is hidden. Beside a 13 side 3 is drawn, although the flag for it
    // is set in both rows.
    const Case cases[] = {
        {0, 0, 3, true},     // full cubes
        {3, 3, 0, false},    // a post never hides a post
        {12, 12, 2, false},  // the wall's empty side
        {12, 12, 3, true},   // the wall's full side
        {12, 13, 3, false},  // different rotations never hide each other
        {0, 1, 0, false},    // a full cube beside a slab
        {16, 16, 3, false},  // the inner corner flags nothing
        {20, 20, 2, true},   // the vertical wedge flags its empty sides
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::sameShapeHidesSide(static_cast<std::uint8_t>(c.data),
                                        static_cast<std::uint8_t>(c.neighbour), c.side),
                  c.hidden)
            << c.data << " beside " << c.neighbour << ", side " << c.side;
}

}  // namespace
}  // namespace vexa::map
