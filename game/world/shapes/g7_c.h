/*
 * Holds the triangles of an L-shaped column, split into the six cube sides and the surfaces of the
 * notch. The -Z and -X sides are whole, while +Z and +X keep only the half that the notch leaves.
 * The two notch walls lie inside the cube, so they go in part 6 rather than with the side they
 * face. Each part's points, normals and uvs are read through one index list, so a change to the
 * order of one has to be carried through the others.
 */
#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The inner corner: a cube less one quarter column, an L seen from above. At rotation 0 the notch
/// is x 0..0.5, z 0..0.5, and its two walls make the inner part.
struct g7_c {
    // The L-shaped top and bottom are fans from the notch's inner corner.
    static constexpr Indexes<12> indexes_0_0{0, 1, 2, 2, 3, 0, 3, 4, 0, 4, 5, 0};
    // Vertex 0 has to stay the notch's corner: a fan from vertex 1, for example, would lay a
    // triangle across the open notch. The four triangles cover 0.125, 0.25, 0.25 and 0.125 of the
    // face, which adds up to the 0.75 that the notch leaves.
    static constexpr Points<6> vertices_0_0{{{0, 0.5f, 0},
                                             {0.5f, 0.5f, 0},
                                             {0.5f, 0.5f, -0.5f},
                                             {-0.5f, 0.5f, -0.5f},
                                             {-0.5f, 0.5f, 0.5f},
                                             {0, 0.5f, 0.5f}}};
    static constexpr Points<6> normals_0_0 = repeated<6>({0, 1, 0});
    static constexpr Uvs<6> uv_0_0{
        {{0.063f, -0.062f}, {0, -0.062f}, {0, -0.125f}, {0.125f, -0.125f}, {0.125f, 0}, {0.063f, 0}}};

    static constexpr Indexes<12> indexes_0_1{0, 1, 2, 2, 3, 0, 3, 4, 0, 4, 5, 0};
    // After vertex 0 the outline runs in the opposite direction to the top's, so the same index
    // list winds these triangles to face -Y.
    static constexpr Points<6> vertices_0_1{{{0, -0.5f, 0},
                                             {0, -0.5f, 0.5f},
                                             {-0.5f, -0.5f, 0.5f},
                                             {-0.5f, -0.5f, -0.5f},
                                             {0.5f, -0.5f, -0.5f},
                                             {0.5f, -0.5f, 0}}};
    static constexpr Points<6> normals_0_1 = repeated<6>({0, -1, 0});
    // Here u grows with x, from 0 at x = -0.5 to 0.125 at x = 0.5, while on the top it falls with
    // x. Vertices 0 and 1 both lie at x = 0, so 0.063 and 0.062 are the same middle value, 0.0625,
    // rounded two ways.
    static constexpr Uvs<6> uv_0_1{
        {{0.063f, -0.062f}, {0.062f, 0}, {0, 0}, {0, -0.125f}, {0.125f, -0.125f}, {0.125f, -0.062f}}};

    static constexpr Indexes<6> indexes_0_2{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_2{
        {{0, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0, -0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_2 = repeated<4>({0, 0, 1});
    static constexpr Uvs<4> uv_0_2{{{0.062f, 0}, {0, 0}, {0, -0.125f}, {0.062f, -0.125f}}};

    static constexpr Indexes<6> indexes_0_3{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_3{
        {{0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_3 = repeated<4>({0, 0, -1});
    static constexpr Uvs<4> uv_0_3{{{0, 0}, {0, -0.125f}, {0.125f, -0.125f}, {0.125f, 0}}};

    static constexpr Indexes<6> indexes_0_4{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_4{
        {{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}};
    static constexpr Points<4> normals_0_4 = repeated<4>({1, 0, 0});
    // This half side keeps the uvs it would have on a whole side: u is 0.125 at z = -0.5 and 0.062
    // at z = 0, and the rest down to 0 would fall in the notch.
    static constexpr Uvs<4> uv_0_4{{{0.125f, -0.125f}, {0.125f, 0}, {0.062f, 0}, {0.062f, -0.125f}}};

    static constexpr Indexes<6> indexes_0_5{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_5{
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_5 = repeated<4>({-1, 0, 0});
    static constexpr Uvs<4> uv_0_5{{{0, 0}, {0, -0.125f}, {0.125f, -0.125f}, {0.125f, 0}}};

    // The notch wall facing +Z, then the one facing +X; they meet on the vertical centre line but
    // keep separate vertices.
    static constexpr Indexes<12> indexes_0_6{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    static constexpr Points<8> vertices_0_6{{{0.5f, -0.5f, 0},
                                             {0.5f, 0.5f, 0},
                                             {0, 0.5f, 0},
                                             {0, -0.5f, 0},
                                             {0, 0.5f, 0},
                                             {0, 0.5f, 0.5f},
                                             {0, -0.5f, 0.5f},
                                             {0, -0.5f, 0}}};
    // Four normals for each wall, in the order of the points. Vertices 2 and 4 share a position,
    // as do 3 and 7, but one vertex can carry only one normal and the walls need two.
    static constexpr Points<8> normals_0_6 = joined(repeated<4>({0, 0, 1}), repeated<4>({1, 0, 0}));
    // u falls from 0.125 at x = 0.5 to 0.063 at the bend, then from 0.062 to 0 at z = 0.5, so the
    // image carries on round the corner.
    static constexpr Uvs<8> uv_0_6{{{0.125f, -0.125f},
                                    {0.125f, 0},
                                    {0.063f, 0},
                                    {0.063f, -0.125f},
                                    {0.062f, 0},
                                    {0, 0},
                                    {0, -0.125f},
                                    {0.062f, -0.125f}}};

    static constexpr PartFlags neighbor_has_side_0{};

    VEXA_SHAPE_ROTATIONS
};

}  // namespace vexa::map
