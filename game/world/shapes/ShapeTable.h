#pragma once

// The layout shared by the shape-table classes. Each class writes the seven parts of its shape at
// rotation 0 once; the tables of rotations 90, 180 and 270, the jagged tables and the counts are
// derived from them at compile time by the quarter turn (x, y, z) -> (z, y, -x).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vexa::map {

/// A cube-local position or normal, as the shape tables store it.
struct Float3 {
    float x, y, z;
    friend constexpr bool operator==(const Float3&, const Float3&) = default;
};

/// A texture offset in atlas units from the top-left corner of a cube's tile (v falls downward).
struct Float2 {
    float u, v;
    friend constexpr bool operator==(const Float2&, const Float2&) = default;
};

/// Parts of a shape: the faces in the sides +Y, -Y, +Z, -Z, +X, -X (the mesher's side order),
/// then the inner faces, which lie in no side.
inline constexpr int shapePartCount = 7;
inline constexpr int shapeSideCount = 6;
inline constexpr int innerPart = 6;

/// The part tables of one part: its index list, its positions or normals, its uv pairs.
template <std::size_t N>
using Indexes = std::array<std::int32_t, N>;
template <std::size_t N>
using Points = std::array<Float3, N>;
template <std::size_t N>
using Uvs = std::array<Float2, N>;

/// A four-vertex face drawn as the triangles 0 1 2 and 2 3 0.
inline constexpr Indexes<6> quadIndexes{0, 1, 2, 2, 3, 0};

/// Seven per-part lists, viewing arrays that live elsewhere.
template <class T>
using PartLists = std::array<std::span<const T>, shapePartCount>;
using PartCounts = std::array<std::int32_t, shapePartCount>;
using PartFlags = std::array<bool, shapePartCount>;

/// The part that side part `part` lands in after `quarterTurns` quarter turns; one turn carries
/// +Z to +X, +X to -Z, -Z to -X and -X to +Z, and the top, bottom and inner parts stay.
constexpr int turnedPart(int part, int quarterTurns) {
    for (int t = 0; t < quarterTurns; ++t) {
        switch (part) {
            case 2:
                part = 4;
                break;
            case 4:
                part = 3;
                break;
            case 3:
                part = 5;
                break;
            case 5:
                part = 2;
                break;
            default:
                break;
        }
    }
    return part;
}

/// The vector turned about the vertical axis. Subtracting from zero keeps every zero positive.
constexpr Float3 turned(Float3 p, int quarterTurns) {
    for (int t = 0; t < quarterTurns; ++t) p = Float3{p.z, p.y, 0.0f - p.x};
    return p;
}

template <std::size_t N>
constexpr std::array<Float3, N> turned(const std::array<Float3, N>& list, int quarterTurns) {
    std::array<Float3, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = turned(list[i], quarterTurns);
    return out;
}

/// Per-part flags moved with their parts.
constexpr PartFlags turned(const PartFlags& flags, int quarterTurns) {
    PartFlags out{};
    for (int k = 0; k < shapePartCount; ++k) out[turnedPart(k, quarterTurns)] = flags[k];
    return out;
}

/// The length of each part's list: the vertex counts of a points table, the index counts of an
/// index table.
template <class T>
constexpr PartCounts lengthsOf(const PartLists<T>& lists) {
    PartCounts out{};
    for (int k = 0; k < shapePartCount; ++k) out[k] = static_cast<std::int32_t>(lists[k].size());
    return out;
}

/// One normal for every vertex of a face.
template <std::size_t N>
constexpr std::array<Float3, N> repeated(Float3 normal) {
    std::array<Float3, N> out{};
    for (auto& n : out) n = normal;
    return out;
}

/// Two faces' per-vertex lists, one after the other, for a part that holds both.
template <class T, std::size_t A, std::size_t B>
constexpr std::array<T, A + B> joined(const std::array<T, A>& first, const std::array<T, B>& second) {
    std::array<T, A + B> out{};
    for (std::size_t i = 0; i < A; ++i) out[i] = first[i];
    for (std::size_t i = 0; i < B; ++i) out[A + i] = second[i];
    return out;
}

}  // namespace vexa::map

// The 35 tables of one turned rotation, and the jagged tables and counts of every rotation, are
// declared inside each shape-table class by these macros, after the class's rotation-0 part tables
// (indexes_0_k, vertices_0_k, normals_0_k, uv_0_k) and its rotation-0 flags (neighbor_has_side_0).

#define VEXA_SHAPE_TURNED_PART(R, K, Q, S)                                             \
    static constexpr auto indexes_##R##_##K = indexes_0_##S;                           \
    static constexpr auto vertices_##R##_##K = ::vexa::map::turned(vertices_0_##S, Q); \
    static constexpr auto normals_##R##_##K = ::vexa::map::turned(normals_0_##S, Q);   \
    static constexpr auto uv_##R##_##K = uv_0_##S;

#define VEXA_SHAPE_JAGGED(R)                                                                        \
    static constexpr ::vexa::map::PartLists<std::int32_t> indexes_##R{                              \
        indexes_##R##_0, indexes_##R##_1, indexes_##R##_2, indexes_##R##_3,                         \
        indexes_##R##_4, indexes_##R##_5, indexes_##R##_6};                                         \
    static constexpr ::vexa::map::PartLists<::vexa::map::Float3> points_##R{                        \
        vertices_##R##_0, vertices_##R##_1, vertices_##R##_2, vertices_##R##_3,                     \
        vertices_##R##_4, vertices_##R##_5, vertices_##R##_6};                                      \
    static constexpr ::vexa::map::PartLists<::vexa::map::Float3> normals_##R{                       \
        normals_##R##_0, normals_##R##_1, normals_##R##_2, normals_##R##_3,                         \
        normals_##R##_4, normals_##R##_5, normals_##R##_6};                                         \
    static constexpr ::vexa::map::PartLists<::vexa::map::Float2> uv_##R{                            \
        uv_##R##_0, uv_##R##_1, uv_##R##_2, uv_##R##_3, uv_##R##_4, uv_##R##_5, uv_##R##_6};        \
    static constexpr ::vexa::map::PartCounts geomNumVerts_##R = ::vexa::map::lengthsOf(points_##R); \
    static constexpr ::vexa::map::PartCounts geomNumTris_##R = ::vexa::map::lengthsOf(indexes_##R);

// S2 to S5 name the rotation-0 parts that land in parts 2 to 5 after Q quarter turns.
#define VEXA_SHAPE_ROTATION(R, Q, S2, S3, S4, S5)                   \
    VEXA_SHAPE_TURNED_PART(R, 0, Q, 0)                              \
    VEXA_SHAPE_TURNED_PART(R, 1, Q, 1)                              \
    VEXA_SHAPE_TURNED_PART(R, 2, Q, S2)                             \
    VEXA_SHAPE_TURNED_PART(R, 3, Q, S3)                             \
    VEXA_SHAPE_TURNED_PART(R, 4, Q, S4)                             \
    VEXA_SHAPE_TURNED_PART(R, 5, Q, S5)                             \
    VEXA_SHAPE_TURNED_PART(R, 6, Q, 6)                              \
    VEXA_SHAPE_JAGGED(R)                                            \
    static constexpr ::vexa::map::PartFlags neighbor_has_side_##R = \
        ::vexa::map::turned(neighbor_has_side_0, Q);

#define VEXA_SHAPE_ROTATIONS                \
    VEXA_SHAPE_JAGGED(0)                    \
    VEXA_SHAPE_ROTATION(90, 1, 5, 4, 2, 3)  \
    VEXA_SHAPE_ROTATION(180, 2, 3, 2, 5, 4) \
    VEXA_SHAPE_ROTATION(270, 3, 4, 5, 3, 2)
