/*
 * Describes a ramp as triangle lists grouped by cube side, with the slope in a group of its own. A
 * full bottom, a half-height back at -Z and a triangle on either X side close the body under the
 * slope. The four-vertex faces list two opposite corners first, so 0 1 2 and 1 0 3 share the
 * diagonal 0-1 and wind the same way.
 */
#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The low wedge: a ramp of half the cube's height. At rotation 0 its high end stands against -Z and
/// its slope, the inner part, falls to the bottom edge of the +Z side.
struct g9 {
    // The ramp's highest points lie at y = 0, inside the cube, so the +Y side gets no triangles.
    static constexpr Indexes<0> indexes_0_0{};
    static constexpr Points<0> vertices_0_0{};
    static constexpr Points<0> normals_0_0{};
    static constexpr Uvs<0> uv_0_0{};

    static constexpr Indexes<6> indexes_0_1{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_1{
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_1 = repeated<4>({0, -1, 0});
    static constexpr Uvs<4> uv_0_1{{{0.124f, 0}, {0, -0.125f}, {0.124f, -0.125f}, {0, 0}}};

    // The slope comes down to y = -0.5 at z = 0.5, which leaves an edge without area on the +Z
    // side.
    static constexpr Indexes<0> indexes_0_2{};
    static constexpr Points<0> vertices_0_2{};
    static constexpr Points<0> normals_0_2{};
    static constexpr Uvs<0> uv_0_2{};

    static constexpr Indexes<6> indexes_0_3{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_3{
        {{0.5f, 0, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0, -0.5f}, {0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_3 = repeated<4>({0, 0, -1});
    static constexpr Uvs<4> uv_0_3{{{0, -0.062f}, {0.124f, 0}, {0.124f, -0.063f}, {0, 0}}};

    static constexpr Indexes<3> indexes_0_4{0, 1, 2};
    static constexpr Points<3> vertices_0_4{{{0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0, -0.5f}}};
    static constexpr Points<3> normals_0_4 = repeated<3>({1, 0, 0});
    static constexpr Uvs<3> uv_0_4{{{0, 0}, {0.124f, 0}, {0.124f, -0.063f}}};

    static constexpr Indexes<3> indexes_0_5{0, 1, 2};
    static constexpr Points<3> vertices_0_5{{{-0.5f, -0.5f, 0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<3> normals_0_5 = repeated<3>({-1, 0, 0});
    static constexpr Uvs<3> uv_0_5{{{0.124f, 0}, {0, -0.063f}, {0, 0}}};

    static constexpr Indexes<6> indexes_0_6{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_6{
        {{-0.5f, 0, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, -0.5f, 0.5f}}};
    // The slope drops 0.5 over a run of 1, so its normal is (0, 1, 0.5) divided by its length,
    // 1.118, which gives 0.89 and 0.45. Moving the slope's points calls for a new pair.
    static constexpr Points<4> normals_0_6 = repeated<4>({0, 0.89f, 0.45f});
    static constexpr Uvs<4> uv_0_6{{{0.124f, -0.125f}, {0, 0}, {0, -0.125f}, {0.124f, 0}}};

    static constexpr PartFlags neighbor_has_side_0{false, true, false, true, true, true, true};

    VEXA_SHAPE_ROTATIONS
};

}  // namespace vexa::map
