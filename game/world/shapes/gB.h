/*
 * Builds an upright prism with a triangular footprint from triangle lists, one group per cube side
 * and one for the slanted wall. The footprint's legs are 1 along x and 0.5 along z, so it covers
 * 0.25 of the cube's base. Four-vertex faces start with two opposite corners and are cut along the
 * line between them.
 */
#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The wedge in a wall: an upright prism over half of the half-thickness wall's footprint. At
/// rotation 0 it stands along the whole -Z side, half a cube deep at -X and running out at +X.
struct gB {
    static constexpr Indexes<3> indexes_0_0{0, 1, 2};
    static constexpr Points<3> vertices_0_0{{{0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0}}};
    static constexpr Points<3> normals_0_0 = repeated<3>({0, 1, 0});
    static constexpr Uvs<3> uv_0_0{{{0, 0}, {0.124f, 0}, {0.124f, -0.063f}}};

    static constexpr Indexes<3> indexes_0_1{0, 1, 2};
    static constexpr Points<3> vertices_0_1{{{0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<3> normals_0_1 = repeated<3>({0, -1, 0});
    static constexpr Uvs<3> uv_0_1{{{0.124f, 0}, {0, -0.063f}, {0, 0}}};

    // The prism is deepest at z = 0, so it never reaches the +Z side.
    static constexpr Indexes<0> indexes_0_2{};
    static constexpr Points<0> vertices_0_2{};
    static constexpr Points<0> normals_0_2{};
    static constexpr Uvs<0> uv_0_2{};

    static constexpr Indexes<6> indexes_0_3{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_3{
        {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_3 = repeated<4>({0, 0, -1});
    // On the upright faces u follows the height, 0 at the top and 0.124 at the bottom, and v runs
    // along the horizontal edge.
    static constexpr Uvs<4> uv_0_3{{{0.124f, 0}, {0, -0.125f}, {0.124f, -0.125f}, {0, 0}}};

    // Depth has shrunk to nothing at x = 0.5, so only an edge touches the +X side.
    static constexpr Indexes<0> indexes_0_4{};
    static constexpr Points<0> vertices_0_4{};
    static constexpr Points<0> normals_0_4{};
    static constexpr Uvs<0> uv_0_4{};

    static constexpr Indexes<6> indexes_0_5{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_5{
        {{-0.5f, 0.5f, 0}, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_5 = repeated<4>({-1, 0, 0});
    static constexpr Uvs<4> uv_0_5{{{0, -0.062f}, {0.124f, 0}, {0.124f, -0.063f}, {0, 0}}};

    static constexpr Indexes<6> indexes_0_6{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_6{
        {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, -0.5f}}};
    // The wall moves back 0.5 in z over 1 in x, so its normal is (0.5, 0, 1) divided by 1.118,
    // rounded to two places.
    static constexpr Points<4> normals_0_6 = repeated<4>({0.45f, 0, 0.89f});
    static constexpr Uvs<4> uv_0_6{{{0.124f, -0.125f}, {0, 0}, {0, -0.125f}, {0.124f, 0}}};

    static constexpr PartFlags neighbor_has_side_0{true, true, false, true, false, true, true};

    VEXA_SHAPE_ROTATIONS
};

}  // namespace vexa::map
