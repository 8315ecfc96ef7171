/*
 * Lays out a two-level step as triangle lists, one group for each cube side and one for the
 * surfaces inside the cube. The upper level's top lies on the cube's +Y side and the lower level's
 * front on its +Z side, so each is stored with that side at half size. The riser and the tread
 * between them touch no cube side except along their edges, and form part 6. Every part reads its
 * points, normals and uvs through the same indexes.
 */
#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The step: a full lower half with the upper half filled on one side. At rotation 0 the raised half
/// stands on the -Z half; its riser and the tread in front of it make the inner part.
struct gC {
    static constexpr Indexes<6> indexes_0_0{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_0{
        {{0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}}};
    static constexpr Points<4> normals_0_0 = repeated<4>({0, 1, 0});
    // The raised half is 0.5 deep, so v stops at -0.063, half of the 0.125 that a whole side uses.
    static constexpr Uvs<4> uv_0_0{{{0.125f, 0}, {0, 0}, {0, -0.063f}, {0.125f, -0.063f}}};

    static constexpr Indexes<6> indexes_0_1{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_1{
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> normals_0_1 = repeated<4>({0, -1, 0});
    static constexpr Uvs<4> uv_0_1{{{0, 0}, {0.125f, 0}, {0.125f, -0.125f}, {0, -0.125f}}};

    static constexpr Indexes<6> indexes_0_2{0, 1, 2, 2, 3, 0};
    // Only the lower level reaches z = 0.5, so this face ends at y = 0.
    static constexpr Points<4> vertices_0_2{
        {{-0.5f, 0, 0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0, 0.5f}}};
    static constexpr Points<4> normals_0_2 = repeated<4>({0, 0, 1});
    static constexpr Uvs<4> uv_0_2{{{0, -0.063f}, {0, 0}, {0.125f, 0}, {0.125f, -0.062f}}};

    static constexpr Indexes<6> indexes_0_3{0, 1, 2, 2, 3, 0};
    static constexpr Points<4> vertices_0_3{
        {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> normals_0_3 = repeated<4>({0, 0, -1});
    static constexpr Uvs<4> uv_0_3{{{0, -0.125f}, {0.125f, -0.125f}, {0.125f, 0}, {0, 0}}};

    // The L-shaped profiles are fans from the inner corner where riser and tread meet.
    static constexpr Indexes<12> indexes_0_4{0, 1, 2, 2, 3, 0, 3, 4, 0, 4, 5, 0};
    // Vertex 0 is the one corner from which straight lines reach all the others without leaving
    // the L. The triangles cover 0.125, 0.25, 0.25 and 0.125, together the 0.75 of the side that
    // is solid.
    static constexpr Points<6> vertices_0_4{{{0.5f, 0, 0},
                                             {0.5f, 0, 0.5f},
                                             {0.5f, -0.5f, 0.5f},
                                             {0.5f, -0.5f, -0.5f},
                                             {0.5f, 0.5f, -0.5f},
                                             {0.5f, 0.5f, 0}}};
    static constexpr Points<6> normals_0_4 = repeated<6>({1, 0, 0});
    static constexpr Uvs<6> uv_0_4{
        {{0.063f, -0.063f}, {0.062f, -0.125f}, {0, -0.125f}, {0, 0}, {0.125f, 0}, {0.125f, -0.063f}}};

    static constexpr Indexes<12> indexes_0_5{0, 1, 2, 2, 3, 0, 3, 4, 0, 4, 5, 0};
    // Vertices 1 to 5 are those of the +X profile in reverse, which turns the unchanged index list
    // to face -X. Changing the order on one side alone would flip its triangles.
    static constexpr Points<6> vertices_0_5{{{-0.5f, 0, 0},
                                             {-0.5f, 0.5f, 0},
                                             {-0.5f, 0.5f, -0.5f},
                                             {-0.5f, -0.5f, -0.5f},
                                             {-0.5f, -0.5f, 0.5f},
                                             {-0.5f, 0, 0.5f}}};
    static constexpr Points<6> normals_0_5 = repeated<6>({-1, 0, 0});
    // Both profiles use the same rule: u grows with height and v falls with z. The corner at y =
    // 0, z = 0 therefore gets 0.063, -0.063 on either side.
    static constexpr Uvs<6> uv_0_5{
        {{0.063f, -0.063f}, {0.125f, -0.063f}, {0.125f, 0}, {0, 0}, {0, -0.125f}, {0.063f, -0.125f}}};

    // The riser, then the tread.
    static constexpr Indexes<12> indexes_0_6{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    // The edge where riser and tread meet is stored twice, as vertices 2 and 3 and again as 4 and
    // 7, because each surface needs its own normal there.
    static constexpr Points<8> vertices_0_6{{{0.5f, 0.5f, 0},
                                             {-0.5f, 0.5f, 0},
                                             {-0.5f, 0, 0},
                                             {0.5f, 0, 0},
                                             {-0.5f, 0, 0},
                                             {-0.5f, 0, 0.5f},
                                             {0.5f, 0, 0.5f},
                                             {0.5f, 0, 0}}};
    static constexpr Points<8> normals_0_6 = joined(repeated<4>({0, 0, 1}), repeated<4>({0, 1, 0}));
    // v follows y on the riser and z on the tread. Both begin at -0.063 on the shared edge and end
    // at -0.125, so the two surfaces show the same half of the span, mirrored at the crease.
    static constexpr Uvs<8> uv_0_6{{{0.125f, -0.125f},
                                    {0, -0.125f},
                                    {0, -0.063f},
                                    {0.125f, -0.063f},
                                    {0, -0.063f},
                                    {0, -0.125f},
                                    {0.125f, -0.125f},
                                    {0.125f, -0.063f}}};

    // Parts 0 and 2 fill only half of their cube side and are still true, so a true flag here does
    // not mean a fully covered side.
    static constexpr PartFlags neighbor_has_side_0{true, true, true, true, true, true, true};

    VEXA_SHAPE_ROTATIONS
};

}  // namespace vexa::map
