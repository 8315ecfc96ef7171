#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The sloped slab: a lower half slab with a wedge on top. At rotation 0 the whole -Z side is its
/// high end and the slope, the inner part, falls to half height at the +Z side.
struct gA {
    static constexpr Indexes<0> indexes_0_0{};
    static constexpr Points<0> vertices_0_0{};
    static constexpr Points<0> normals_0_0{};
    static constexpr Uvs<0> uv_0_0{};

    static constexpr Indexes<6> indexes_0_1{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_1{
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_1 = repeated<4>({0, -1, 0});
    static constexpr Uvs<4> uv_0_1{{{0, 0}, {0.124f, -0.125f}, {0, -0.125f}, {0.124f, 0}}};

    static constexpr Indexes<6> indexes_0_2{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_2{
        {{-0.5f, 0, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0, 0.5f}, {-0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_2 = repeated<4>({0, 0, 1});
    static constexpr Uvs<4> uv_0_2{{{0.124f, -0.062f}, {0, 0}, {0, -0.063f}, {0.124f, 0}}};

    static constexpr Indexes<6> indexes_0_3{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_3{
        {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_3 = repeated<4>({0, 0, -1});
    static constexpr Uvs<4> uv_0_3{{{0.124f, 0}, {0, -0.125f}, {0, 0}, {0.124f, -0.125f}}};

    // The trapezoids are cut along the diagonal 0-2, with a different list on each side.
    static constexpr Indexes<6> indexes_0_4{0, 1, 2, 0, 2, 3};
    static constexpr Points<4> vertices_0_4{
        {{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_4 = repeated<4>({1, 0, 0});
    static constexpr Uvs<4> uv_0_4{{{0.124f, 0}, {0.124f, -0.125f}, {0, -0.063f}, {0, 0}}};

    static constexpr Indexes<6> indexes_0_5{0, 1, 2, 3, 0, 2};
    static constexpr Points<4> vertices_0_5{
        {{-0.5f, 0, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_5 = repeated<4>({-1, 0, 0});
    static constexpr Uvs<4> uv_0_5{{{0.124f, -0.063f}, {0, -0.125f}, {0, 0}, {0.124f, 0}}};

    static constexpr Indexes<6> indexes_0_6{0, 1, 2, 1, 0, 3};
    static constexpr Points<4> vertices_0_6{
        {{-0.5f, 0.5f, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0, 0.5f}}};
    static constexpr Points<4> normals_0_6 = repeated<4>({0, 0.89f, 0.45f});
    static constexpr Uvs<4> uv_0_6{{{0.124f, -0.125f}, {0, 0}, {0, -0.125f}, {0.124f, 0}}};

    static constexpr PartFlags neighbor_has_side_0{false, true, true, true, true, true, true};

    VEXA_SHAPE_ROTATIONS
};

}  // namespace vexa::map
