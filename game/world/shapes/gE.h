/*
 * Stores a three-step staircase as triangle lists grouped by cube side, plus a group for the
 * surfaces inside the cube. The three risers and three treads are split between groups: the lowest
 * riser lies on the +Z side and the top tread on the +Y side, so they go there, and the other four
 * make part 6. The X sides carry the stepped profile, and the bottom and the -Z side are plain
 * squares. The step edges recur in several groups, so moving one means changing its 0.17
 * everywhere it appears, or gaps open between the faces.
 */
#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The stairs: three steps climbing across the cube. At rotation 0 they rise toward -Z, the top step
/// against the whole -Z side; the edges stand at +-0.17, so the steps are near thirds.
struct gE {
    // Every four-vertex face starts with two opposite corners: 0 1 2, 1 0 3.
    static constexpr Indexes<6> indexes_0_0{0, 1, 2, 1, 0, 3};
    // The top tread runs from z = -0.5 to -0.17, a depth of 0.33; the middle one is 0.34 deep and
    // the lowest 0.33 again, which together make the full 1.
    static constexpr Points<4> vertices_0_0{
        {{0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.17f}, {0.5f, 0.5f, -0.17f}, {-0.5f, 0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_0 = repeated<4>({0, 1, 0});
    // v takes a third of the 0.125 span, 0.0417 rounded to 0.042, although the tread is 0.33 deep
    // rather than an exact third.
    static constexpr Uvs<4> uv_0_0{{{0.125f, 0}, {0, -0.042f}, {0.125f, -0.042f}, {0, 0}}};

    static constexpr Indexes<6> indexes_0_1{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_1{
        {{0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_1 = repeated<4>({0, -1, 0});
    static constexpr Uvs<4> uv_0_1{{{0.125f, -0.125f}, {0, 0}, {0.125f, 0}, {0, -0.125f}}};

    static constexpr Indexes<6> indexes_0_2{0, 1, 2, 1, 0, 3};
    // Only the lowest riser stands on the cube's +Z side; the two above it are set back and belong
    // to part 6.
    static constexpr Points<4> vertices_0_2{
        {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.17f, 0.5f}, {-0.5f, -0.17f, 0.5f}, {0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_2 = repeated<4>({0, 0, 1});
    static constexpr Uvs<4> uv_0_2{{{0, 0}, {0.125f, -0.042f}, {0, -0.042f}, {0.125f, 0}}};

    static constexpr Indexes<6> indexes_0_3{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_3{
        {{-0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_3 = repeated<4>({0, 0, -1});
    static constexpr Uvs<4> uv_0_3{{{0, -0.125f}, {0.125f, 0}, {0, 0}, {0.125f, -0.125f}}};

    // The staircase profile, cut along the diagonal between its two inner corners.
    static constexpr Indexes<18> indexes_0_4{0, 1, 2, 1, 0, 3, 0, 4, 3, 4, 0, 5, 6, 1, 3, 1, 6, 7};
    // Vertices 0 and 1 are the inner corners and 2 is the outer edge of the middle step. The cut
    // 0-1 leaves that step's tip as one triangle; the other five fill the body around the bottom
    // back corner, vertex 3. Six triangles over eight vertices cover 0.667 of the side, the sum of
    // the columns 0.33 x 1, 0.34 x 0.67 and 0.33 x 0.33.
    static constexpr Points<8> vertices_0_4{{{0.5f, -0.17f, 0.17f},
                                             {0.5f, 0.17f, -0.17f},
                                             {0.5f, 0.17f, 0.17f},
                                             {0.5f, -0.5f, -0.5f},
                                             {0.5f, -0.5f, 0.5f},
                                             {0.5f, -0.17f, 0.5f},
                                             {0.5f, 0.5f, -0.5f},
                                             {0.5f, 0.5f, -0.17f}}};
    static constexpr Points<8> normals_0_4 = repeated<8>({1, 0, 0});
    static constexpr Uvs<8> uv_0_4{{{0.042f, -0.083f},
                                    {0.083f, -0.042f},
                                    {0.083f, -0.083f},
                                    {0, 0},
                                    {0, -0.125f},
                                    {0.042f, -0.125f},
                                    {0.125f, 0},
                                    {0.125f, -0.042f}}};

    // The cut is the same as on the +X side, wound the other way. Vertices 2 and 3 have changed
    // places there, with 2 now the bottom back corner and 3 the middle step's edge, so the two
    // index lists can't be exchanged.
    static constexpr Indexes<18> indexes_0_5{0, 1, 2, 1, 0, 3, 4, 0, 2, 0, 4, 5, 1, 6, 2, 6, 1, 7};
    static constexpr Points<8> vertices_0_5{{{-0.5f, -0.17f, 0.17f},
                                             {-0.5f, 0.17f, -0.17f},
                                             {-0.5f, -0.5f, -0.5f},
                                             {-0.5f, 0.17f, 0.17f},
                                             {-0.5f, -0.5f, 0.5f},
                                             {-0.5f, -0.17f, 0.5f},
                                             {-0.5f, 0.5f, -0.5f},
                                             {-0.5f, 0.5f, -0.17f}}};
    static constexpr Points<8> normals_0_5 = repeated<8>({-1, 0, 0});
    // u follows height and v depth, by the same rule as on the +X side: y = -0.17 gives u 0.042,
    // and z = 0.17 gives v -0.083.
    static constexpr Uvs<8> uv_0_5{{{0.042f, -0.083f},
                                    {0.083f, -0.042f},
                                    {0, 0},
                                    {0.083f, -0.083f},
                                    {0, -0.125f},
                                    {0.042f, -0.125f},
                                    {0.125f, 0},
                                    {0.125f, -0.042f}}};

    // Lowest tread, middle riser, middle tread, top riser.
    static constexpr Indexes<24> indexes_0_6{0, 1, 2,  1, 0, 3,  4,  5,  6,  5,  4,  7,
                                             8, 9, 10, 9, 8, 11, 12, 13, 14, 13, 12, 15};
    // Each surface has four vertices of its own, even where two meet on an edge: vertices 2 and 4
    // are both (-0.5, -0.17, 0.17), one for the lowest tread and one for the middle riser.
    static constexpr Points<16> vertices_0_6{{{-0.5f, -0.17f, 0.5f},
                                              {0.5f, -0.17f, 0.17f},
                                              {-0.5f, -0.17f, 0.17f},
                                              {0.5f, -0.17f, 0.5f},
                                              {-0.5f, -0.17f, 0.17f},
                                              {0.5f, 0.17f, 0.17f},
                                              {-0.5f, 0.17f, 0.17f},
                                              {0.5f, -0.17f, 0.17f},
                                              {-0.5f, 0.17f, 0.17f},
                                              {0.5f, 0.17f, -0.17f},
                                              {-0.5f, 0.17f, -0.17f},
                                              {0.5f, 0.17f, 0.17f},
                                              {-0.5f, 0.17f, -0.17f},
                                              {0.5f, 0.5f, -0.17f},
                                              {-0.5f, 0.5f, -0.17f},
                                              {0.5f, 0.17f, -0.17f}}};
    // The normals alternate between up for a tread and +Z for a riser, four at a time. This has to
    // match the order of the surfaces in the points above, or a tread would be lit as a riser.
    static constexpr Points<16> normals_0_6 = joined(joined(repeated<4>({0, 1, 0}), repeated<4>({0, 0, 1})),
                                                     joined(repeated<4>({0, 1, 0}), repeated<4>({0, 0, 1})));
    // v follows z on the treads and y on the risers, so each surface takes the third of the span
    // that matches its place. The middle riser, y -0.17 to 0.17, gets -0.042 to -0.083, and the
    // top riser goes on from there to -0.125.
    static constexpr Uvs<16> uv_0_6{{{0, -0.125f},
                                     {0.125f, -0.083f},
                                     {0, -0.083f},
                                     {0.125f, -0.125f},
                                     {0, -0.042f},
                                     {0.125f, -0.083f},
                                     {0, -0.083f},
                                     {0.125f, -0.042f},
                                     {0, -0.083f},
                                     {0.125f, -0.042f},
                                     {0, -0.042f},
                                     {0.125f, -0.083f},
                                     {0, -0.083f},
                                     {0.125f, -0.125f},
                                     {0, -0.125f},
                                     {0.125f, -0.083f}}};

    static constexpr PartFlags neighbor_has_side_0{true, true, true, true, true, true, true};

    VEXA_SHAPE_ROTATIONS
};

}  // namespace vexa::map
