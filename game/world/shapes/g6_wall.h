/*
 * Mesh tables for a slab half a cube deep, in a cube that runs from -0.5 to 0.5 on each axis. The
 * first number in an array's name is the rotation, of which only 0 is written out; the second is
 * the part: 0 to 5 for the sides +Y, -Y, +Z, -Z, +X and -X, and 6 for the inner part. Points,
 * normals and uvs of a part run in parallel, and its indexes pick them in threes,
 * counter-clockwise as seen from where the normal points, so swapping two corners turns a triangle
 * over.
 */
#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The half-thickness wall: at rotation 0 a slab filling the -Z half of the cube, its outer face the
/// whole -Z side, its inner face the plane z = 0.
struct g6_wall {
    static constexpr Indexes<6> indexes_0_0{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_0{
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_0 = repeated<4>({0, 1, 0});
    // The slab covers only z -0.5 to 0, so v takes only half of its 0.125 span: z = -0.5 gives
    // -0.125 and z = 0 gives -0.062, which is -0.0625 cut to three places.
    static constexpr Uvs<4> uv_0_0{{{0, -0.125f}, {0, -0.062f}, {0.125f, -0.062f}, {0.125f, -0.125f}}};

    static constexpr Indexes<6> indexes_0_1{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_1{
        {{0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_1 = repeated<4>({0, -1, 0});
    static constexpr Uvs<4> uv_0_1{{{0, -0.125f}, {0, -0.062f}, {0.125f, -0.062f}, {0.125f, -0.125f}}};

    // Nothing of the slab reaches z = 0.5, so this side has no triangles; the face that looks
    // toward +Z lies inside the cube and belongs to part 6.
    static constexpr Indexes<0> indexes_0_2{};
    static constexpr Points<0> vertices_0_2{};
    static constexpr Points<0> normals_0_2{};
    static constexpr Uvs<0> uv_0_2{};

    static constexpr Indexes<6> indexes_0_3{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_3{
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_3 = repeated<4>({0, 0, -1});
    static constexpr Uvs<4> uv_0_3{{{0, -0.125f}, {0, 0}, {0.125f, 0}, {0.125f, -0.125f}}};

    static constexpr Indexes<6> indexes_0_4{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_4{
        {{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}};
    static constexpr Points<4> normals_0_4 = repeated<4>({1, 0, 0});
    static constexpr Uvs<4> uv_0_4{{{0, -0.125f}, {0, 0}, {0.062f, 0}, {0.062f, -0.125f}}};

    static constexpr Indexes<6> indexes_0_5{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_5{
        {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_5 = repeated<4>({-1, 0, 0});
    static constexpr Uvs<4> uv_0_5{{{0, -0.125f}, {0, 0}, {0.062f, 0}, {0.062f, -0.125f}}};

    static constexpr Indexes<6> indexes_0_6{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_6{
        {{0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}}};
    static constexpr Points<4> normals_0_6 = repeated<4>({0, 0, 1});
    static constexpr Uvs<4> uv_0_6{{{0, -0.125f}, {0, 0}, {0.125f, 0}, {0.125f, -0.125f}}};

    static constexpr PartFlags neighbor_has_side_0{true, true, false, true, true, true, true};

    VEXA_SHAPE_ROTATIONS
};

}  // namespace vexa::map
