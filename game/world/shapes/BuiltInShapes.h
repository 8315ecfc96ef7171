#pragma once

#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The shapes of data values 1 to 11, which have no shape-table class of their own: the upper and
/// lower half slabs, the post, and the full-height and upside-down wedges in four variants each.
/// Each table is seven part lists; per-part arrays are named table_part (table_variant_part for the
/// wedges). The mesher reaches these through the shape registry.
struct BuiltInShapes {
    /// The tile's four corners, shared by every face that shows the whole tile.
    static constexpr Uvs<4> side_uv{{{0, -0.125f}, {0, 0}, {0.125f, 0}, {0.125f, -0.125f}}};
    /// The corners of the wedges' side triangles.
    static constexpr Uvs<3> g4_side_uv{{{0, 0}, {0, -0.125f}, {0.125f, -0.125f}}};
    static constexpr Uvs<3> g5_side_uv{{{0, 0}, {0, -0.125f}, {0.125f, 0}}};

    // Upper half slab (data value 1): the whole top, the upper halves of the four upright sides,
    // and the slab's underside as the inner part.
    static constexpr Points<4> g1_points_0{
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}}};
    static constexpr Points<0> g1_points_1{};
    static constexpr Points<4> g1_points_2{
        {{0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0, 0.5f}}};
    static constexpr Points<4> g1_points_3{
        {{-0.5f, 0, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0, -0.5f}}};
    static constexpr Points<4> g1_points_4{
        {{0.5f, 0, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0, 0.5f}}};
    static constexpr Points<4> g1_points_5{
        {{-0.5f, 0, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0, -0.5f}}};
    static constexpr Points<4> g1_points_6{
        {{0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}}};
    static constexpr Uvs<0> g1_uv_1{};
    // The slabs' upright sides all carry the same strip of a quarter tile.
    static constexpr Uvs<4> g1_uv_2{{{0, -0.125f}, {0, -0.093f}, {0.125f, -0.093f}, {0.125f, -0.125f}}};
    static constexpr Uvs<4> g1_uv_3 = g1_uv_2;
    static constexpr Uvs<4> g1_uv_4 = g1_uv_2;
    static constexpr Uvs<4> g1_uv_5 = g1_uv_2;
    static constexpr Indexes<6> g1_indicies_0 = quadIndexes;
    static constexpr Indexes<0> g1_indicies_1{};
    static constexpr Indexes<6> g1_indicies_2 = quadIndexes;
    static constexpr Indexes<6> g1_indicies_3 = quadIndexes;
    static constexpr Indexes<6> g1_indicies_4 = quadIndexes;
    static constexpr Indexes<6> g1_indicies_5 = quadIndexes;
    static constexpr Indexes<6> g1_indicies_6 = quadIndexes;
    static constexpr Points<4> g1_normals_6 = repeated<4>({0, -1, 0});

    static constexpr PartLists<Float2> g1_uv{side_uv, g1_uv_1, g1_uv_2, g1_uv_3, g1_uv_4, g1_uv_5, side_uv};
    static constexpr PartLists<Float3> g1_points{g1_points_0, g1_points_1, g1_points_2, g1_points_3,
                                                 g1_points_4, g1_points_5, g1_points_6};
    static constexpr PartLists<std::int32_t> g1_indicies{g1_indicies_0, g1_indicies_1, g1_indicies_2,
                                                         g1_indicies_3, g1_indicies_4, g1_indicies_5,
                                                         g1_indicies_6};
    /// Only the underside has normals; the other slots are empty and take their side's normal.
    static constexpr PartLists<Float3> g1_normals{{{}, {}, {}, {}, {}, {}, g1_normals_6}};

    // Lower half slab (data value 2): the whole bottom, the lower halves of the upright sides, and
    // the slab's top as the inner part. It has no normals.
    static constexpr Points<0> g2_points_0{};
    static constexpr Points<4> g2_points_1{
        {{0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> g2_points_2{
        {{0.5f, -0.5f, 0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> g2_points_3{
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> g2_points_4{
        {{0.5f, -0.5f, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> g2_points_5{
        {{-0.5f, -0.5f, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<4> g2_points_6{
        {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}};
    static constexpr Uvs<0> g2_uv_0{};
    static constexpr Uvs<4> g2_uv_2 = g1_uv_2;
    static constexpr Uvs<4> g2_uv_3 = g1_uv_2;
    static constexpr Uvs<4> g2_uv_4 = g1_uv_2;
    static constexpr Uvs<4> g2_uv_5 = g1_uv_2;
    static constexpr Indexes<0> g2_indicies_0{};
    static constexpr Indexes<6> g2_indicies_1 = quadIndexes;
    static constexpr Indexes<6> g2_indicies_2 = quadIndexes;
    static constexpr Indexes<6> g2_indicies_3 = quadIndexes;
    static constexpr Indexes<6> g2_indicies_4 = quadIndexes;
    static constexpr Indexes<6> g2_indicies_5 = quadIndexes;
    static constexpr Indexes<6> g2_indicies_6 = quadIndexes;

    static constexpr PartLists<Float2> g2_uv{g2_uv_0, side_uv, g2_uv_2, g2_uv_3, g2_uv_4, g2_uv_5, side_uv};
    static constexpr PartLists<Float3> g2_points{g2_points_0, g2_points_1, g2_points_2, g2_points_3,
                                                 g2_points_4, g2_points_5, g2_points_6};
    static constexpr PartLists<std::int32_t> g2_indicies{g2_indicies_0, g2_indicies_1, g2_indicies_2,
                                                         g2_indicies_3, g2_indicies_4, g2_indicies_5,
                                                         g2_indicies_6};

    // Post (data value 3): a centred column half a cube wide. Its top and bottom lie in the cube's
    // top and bottom; its four upright faces touch no side and make the inner part.
    static constexpr Points<4> g3_points_0{
        {{-0.25f, 0.5f, -0.25f}, {-0.25f, 0.5f, 0.25f}, {0.25f, 0.5f, 0.25f}, {0.25f, 0.5f, -0.25f}}};
    static constexpr Points<4> g3_points_1{
        {{0.25f, -0.5f, -0.25f}, {0.25f, -0.5f, 0.25f}, {-0.25f, -0.5f, 0.25f}, {-0.25f, -0.5f, -0.25f}}};
    static constexpr Points<0> g3_points_2{};
    static constexpr Points<0> g3_points_3{};
    static constexpr Points<0> g3_points_4{};
    static constexpr Points<0> g3_points_5{};
    static constexpr Points<16> g3_points_6{{{0.25f, -0.5f, 0.25f},
                                             {0.25f, 0.5f, 0.25f},
                                             {-0.25f, 0.5f, 0.25f},
                                             {-0.25f, -0.5f, 0.25f},
                                             {-0.25f, -0.5f, -0.25f},
                                             {-0.25f, 0.5f, -0.25f},
                                             {0.25f, 0.5f, -0.25f},
                                             {0.25f, -0.5f, -0.25f},
                                             {0.25f, -0.5f, -0.25f},
                                             {0.25f, 0.5f, -0.25f},
                                             {0.25f, 0.5f, 0.25f},
                                             {0.25f, -0.5f, 0.25f},
                                             {-0.25f, -0.5f, 0.25f},
                                             {-0.25f, 0.5f, 0.25f},
                                             {-0.25f, 0.5f, -0.25f},
                                             {-0.25f, -0.5f, -0.25f}}};
    static constexpr Uvs<4> g3_uv_0{
        {{0.032f, -0.093f}, {0.032f, -0.032f}, {0.093f, -0.032f}, {0.093f, -0.093f}}};
    static constexpr Uvs<4> g3_uv_1 = g3_uv_0;
    static constexpr Uvs<0> g3_uv_2{};
    static constexpr Uvs<0> g3_uv_3{};
    static constexpr Uvs<0> g3_uv_4{};
    static constexpr Uvs<0> g3_uv_5{};
    static constexpr Uvs<4> g3_faceUv{{{0.032f, -0.125f}, {0.032f, 0}, {0.093f, 0}, {0.093f, -0.125f}}};
    static constexpr Uvs<16> g3_uv_6 = joined(joined(g3_faceUv, g3_faceUv), joined(g3_faceUv, g3_faceUv));
    static constexpr Indexes<6> g3_indicies_0 = quadIndexes;
    static constexpr Indexes<6> g3_indicies_1 = quadIndexes;
    static constexpr Indexes<0> g3_indicies_2{};
    static constexpr Indexes<0> g3_indicies_3{};
    static constexpr Indexes<0> g3_indicies_4{};
    static constexpr Indexes<0> g3_indicies_5{};
    static constexpr Indexes<24> g3_indicies_6{0, 1, 2,  2,  3,  0, 4,  5,  6,  6,  7,  4,
                                               8, 9, 10, 10, 11, 8, 12, 13, 14, 14, 15, 12};
    // Faces toward +Z, -Z, +X, -X.
    static constexpr Points<16> g3_normals_6 =
        joined(joined(repeated<4>({0, 0, 1}), repeated<4>({0, 0, -1})),
               joined(repeated<4>({1, 0, 0}), repeated<4>({-1, 0, 0})));

    static constexpr PartLists<Float2> g3_uv{g3_uv_0, g3_uv_1, g3_uv_2, g3_uv_3, g3_uv_4, g3_uv_5, g3_uv_6};
    static constexpr PartLists<Float3> g3_points{g3_points_0, g3_points_1, g3_points_2, g3_points_3,
                                                 g3_points_4, g3_points_5, g3_points_6};
    /// Only the inner part has normals; the other slots are empty.
    static constexpr PartLists<Float3> g3_normals{{{}, {}, {}, {}, {}, {}, g3_normals_6}};
    static constexpr PartLists<std::int32_t> g3_indicies{g3_indicies_0, g3_indicies_1, g3_indicies_2,
                                                         g3_indicies_3, g3_indicies_4, g3_indicies_5,
                                                         g3_indicies_6};

    // Full-height wedge, variant 0 (data value 4): a ramp from the bottom edge of +Z up to the top
    // edge of -Z. Its empty parts still name side_uv, with no vertices to read it.
    static constexpr Points<0> g4_points_0_0{};
    static constexpr Points<4> g4_points_0_1{
        {{0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}}};
    static constexpr Points<0> g4_points_0_2{};
    static constexpr Points<4> g4_points_0_3{
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}};
    static constexpr Points<3> g4_points_0_4{
        {{0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}}};
    static constexpr Points<3> g4_points_0_5{
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}}};
    static constexpr Points<4> g4_points_0_6{
        {{0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}}};
    static constexpr Indexes<0> g4_indicies_0_0{};
    static constexpr Indexes<6> g4_indicies_0_1 = quadIndexes;
    static constexpr Indexes<0> g4_indicies_0_2{};
    static constexpr Indexes<6> g4_indicies_0_3 = quadIndexes;
    static constexpr Indexes<3> g4_indicies_0_4{0, 2, 1};
    static constexpr Indexes<3> g4_indicies_0_5{0, 1, 2};
    static constexpr Indexes<6> g4_indicies_0_6 = quadIndexes;
    static constexpr PartLists<Float2> g4_uv_0{side_uv,    side_uv,    side_uv, side_uv,
                                               g4_side_uv, g4_side_uv, side_uv};

    // Upside-down wedge, variant 0 (data value 8): the same solid turned over, its slope from the
    // bottom edge of -Z up to the top edge of +Z, facing down.
    static constexpr Points<4> g5_points_0_0{
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}}};
    static constexpr Points<0> g5_points_0_1{};
    static constexpr Points<0> g5_points_0_2{};
    static constexpr Points<4> g5_points_0_3{
        {{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}};
    static constexpr Points<3> g5_points_0_4{{{0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}};
    static constexpr Points<3> g5_points_0_5{
        {{-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}}};
    static constexpr Points<4> g5_points_0_6{
        {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}};
    static constexpr Indexes<6> g5_indicies_0_0 = quadIndexes;
    static constexpr Indexes<0> g5_indicies_0_1{};
    static constexpr Indexes<0> g5_indicies_0_2{};
    static constexpr Indexes<6> g5_indicies_0_3 = quadIndexes;
    static constexpr Indexes<3> g5_indicies_0_4{0, 2, 1};
    static constexpr Indexes<3> g5_indicies_0_5{0, 1, 2};
    static constexpr Indexes<6> g5_indicies_0_6 = quadIndexes;
    static constexpr PartLists<Float2> g5_uv_0{side_uv,    side_uv,    side_uv, side_uv,
                                               g5_side_uv, g5_side_uv, side_uv};

// Variant V of a wedge W is variant 0 turned Q quarter turns, S2 to S5 naming the variant-0 parts
// that land in parts 2 to 5. The full horizontal face, part KEPT, is not turned, so its tile lies
// the same way in every variant.
#define VEXA_WEDGE_PART(W, V, K, Q, S, KEPT)                           \
    static constexpr auto W##_indicies_##V##_##K = W##_indicies_0_##S; \
    static constexpr auto W##_points_##V##_##K =                       \
        (K) == (KEPT) ? W##_points_0_##S : ::vexa::map::turned(W##_points_0_##S, Q);
#define VEXA_WEDGE_JAGGED(W, V)                                                                 \
    static constexpr PartLists<std::int32_t> W##_indicies_##V{                                  \
        W##_indicies_##V##_0, W##_indicies_##V##_1, W##_indicies_##V##_2, W##_indicies_##V##_3, \
        W##_indicies_##V##_4, W##_indicies_##V##_5, W##_indicies_##V##_6};                      \
    static constexpr PartLists<Float3> W##_points_##V{                                          \
        W##_points_##V##_0, W##_points_##V##_1, W##_points_##V##_2, W##_points_##V##_3,         \
        W##_points_##V##_4, W##_points_##V##_5, W##_points_##V##_6};
#define VEXA_WEDGE_VARIANT(W, V, Q, S2, S3, S4, S5, KEPT)                                                 \
    VEXA_WEDGE_PART(W, V, 0, Q, 0, KEPT)                                                                  \
    VEXA_WEDGE_PART(W, V, 1, Q, 1, KEPT)                                                                  \
    VEXA_WEDGE_PART(W, V, 2, Q, S2, KEPT)                                                                 \
    VEXA_WEDGE_PART(W, V, 3, Q, S3, KEPT)                                                                 \
    VEXA_WEDGE_PART(W, V, 4, Q, S4, KEPT)                                                                 \
    VEXA_WEDGE_PART(W, V, 5, Q, S5, KEPT)                                                                 \
    VEXA_WEDGE_PART(W, V, 6, Q, 6, KEPT)                                                                  \
    VEXA_WEDGE_JAGGED(W, V)                                                                               \
    static constexpr PartLists<Float2> W##_uv_##V{W##_uv_0[0],  W##_uv_0[1],  W##_uv_0[S2], W##_uv_0[S3], \
                                                  W##_uv_0[S4], W##_uv_0[S5], W##_uv_0[6]};

    VEXA_WEDGE_JAGGED(g4, 0)
    VEXA_WEDGE_VARIANT(g4, 1, 1, 5, 4, 2, 3, 1)
    VEXA_WEDGE_VARIANT(g4, 2, 3, 4, 5, 3, 2, 1)
    VEXA_WEDGE_VARIANT(g4, 3, 2, 3, 2, 5, 4, 1)

    VEXA_WEDGE_JAGGED(g5, 0)
    VEXA_WEDGE_VARIANT(g5, 1, 1, 5, 4, 2, 3, 0)
    VEXA_WEDGE_VARIANT(g5, 2, 3, 4, 5, 3, 2, 0)
    VEXA_WEDGE_VARIANT(g5, 3, 2, 3, 2, 5, 4, 0)

#undef VEXA_WEDGE_VARIANT
#undef VEXA_WEDGE_JAGGED
#undef VEXA_WEDGE_PART
};

}  // namespace vexa::map
