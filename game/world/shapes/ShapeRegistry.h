#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/world/shapes/BuiltInShapes.h"
#include "game/world/shapes/ShapeTable.h"

namespace vexa::map {

/// The shape registry: for every cube data value, what the chunk mesher needs to cull, size and
/// draw the cube's shape. Data value 0 is the full cube, 1 to 3 the slabs and the post, 4 to 47
/// eleven shapes in the rotations 0, 90, 270, 180. Values 48 to 255 have no shape: they build
/// nothing and hide nothing. The mesher derives from this class, so the tables read as its own.
struct ShapeRegistry : BuiltInShapes {
    /// One shape in one rotation: four seven-part tables. The row views the shape's own tables, not
    /// copies; `normals` may be null until the mesher first draws the row.
    class GeomInfo {
    public:
        constexpr GeomInfo(const PartLists<std::int32_t>& indexes, const PartLists<Float3>& points,
                           const PartLists<Float2>& uv, const PartLists<Float3>* normals)
            : indexes(&indexes), points(&points), uv(&uv), normals(normals) {}
        GeomInfo(const GeomInfo&) = delete;
        GeomInfo& operator=(const GeomInfo&) = delete;

        const PartLists<std::int32_t>* indexes;
        const PartLists<Float3>* points;
        const PartLists<Float2>* uv;
        const PartLists<Float3>* normals;

        /// Gives the row a normals table of its own: for every part, each triangle's face normal at
        /// its three vertices, a later triangle overwriting a shared vertex.
        void CalcNormals();
        /// Drops a table made by CalcNormals; a row built with normals keeps them.
        void forgetCalculatedNormals();

    private:
        struct Calculated {
            std::array<std::vector<Float3>, shapePartCount> lists;
            PartLists<Float3> table;
        };
        std::unique_ptr<Calculated> calculated_;
    };

    static constexpr int shapeCount = 48;    ///< data values with a row
    static constexpr int firstGeomInfo = 4;  ///< data value of geomInfo[0]

    /// Per data value and part: vertices, index entries (three per triangle), and whether an equal
    /// neighbour across that side hides the part. Each row is the shape's own table.
    static const std::array<std::span<const std::int32_t, shapePartCount>, shapeCount> geomNumVerts;
    static const std::array<std::span<const std::int32_t, shapePartCount>, shapeCount> geomNumTris;
    static const std::array<std::span<const bool, shapePartCount>, shapeCount> neighbor_has_side;
    /// The geometry of data values 4 to 47, at data value minus 4.
    static std::array<GeomInfo, shapeCount - firstGeomInfo> geomInfo;

    /// True for the data values that have a row (0 to 47).
    static constexpr bool hasShape(std::uint8_t data) { return data < shapeCount; }

    /// The tables the mesher draws for a data value: the slabs' and the post's tables for 1 to 3,
    /// the geomInfo row from 4, its normals calculated on first use. Null for the full cube, which
    /// the mesher builds itself, and for values without a shape.
    static const GeomInfo* geometryOf(std::uint8_t data);

    /// Vertex and index-entry counts of one part; 0 for values without a shape.
    static int vertexCount(std::uint8_t data, int part);
    static int indexCount(std::uint8_t data, int part);

    /// Whether a neighbour's shape lets it hide this cube's side `side` toward it: both data values
    /// equal and the neighbour's row flags that side. The mesher adds the rule on cube types.
    static bool sameShapeHidesSide(std::uint8_t data, std::uint8_t neighbourData, int side);

    /// Forgets the normals worked out so far, leaving the rows as the program starts with them.
    static void reset();
};

}  // namespace vexa::map
