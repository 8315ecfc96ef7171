#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "game/world/BlockType.h"
#include "game/world/CubeKinds.h"
#include "game/world/shapes/ShapeRegistry.h"

namespace vexa {
class Mesh;
}

namespace vexa::map {

class WorldCubes;

/// Turns the cubes of one chunk block into its solid, transparent and lava meshes. One generator
/// serves every block in turn, reusing its buffers: collect() lists the cubes that show a side,
/// collect(kind, atlas) counts what the cubes of one draw kind and atlas need, and RefreshMesh fills
/// the buffers and hands them to a mesh. Full cubes are quads from the side table; shaped cubes are
/// copied part by part from the shape registry.
class GeometryGenerator : public ShapeRegistry {
public:
    static constexpr int atlasCount = 8;

    struct GeomAddInfo {
        std::int32_t verts = 0;
        std::int32_t indexes = 0;
    };

    GeometryGenerator();

    glm::vec3 transformPosition{0};
    WorldCubes* WCS = nullptr;
    std::vector<BlockType> blockTypes;
    bool isInitialized = false;
    glm::vec3 startCube{0}, endCube{0};
    std::array<std::int32_t, atlasCount> numAtlasBlocks{};
    static constexpr std::array<int, 6> neighborX{0, 0, 0, 0, 1, -1};
    static constexpr std::array<int, 6> neighborY{1, -1, 0, 0, 0, 0};
    static constexpr std::array<int, 6> neighborZ{0, 0, 1, -1, 0, 0};
    static constexpr std::array<int, 6> sides3{0, 2, 1, 1, 1, 1};
    static const std::array<glm::vec3, 6> normalsSide;
    static const std::array<std::array<glm::vec3, 4>, 6> vertCoords;

    std::vector<glm::vec3> MeshVertices, MeshNormals;
    std::vector<glm::vec2> MeshUv;
    std::vector<std::uint32_t> MeshTriangles;
    std::int32_t _size = 0, _trisize = 0;
    std::int32_t numVerts = 0, numUVs = 0, numNormals = 0, numTriangles = 0;
    Mesh* _mesh = nullptr;  ///< the mesh of the current fill pass
    CubeDrawTypes cdttype = CubeDrawTypes::solid;
    std::vector<std::int32_t> collected;
    std::int32_t nncollected = 0;
    /// Type and data of each listed cube, in the order of `collected`: (type << 8) | data.
    std::vector<std::uint32_t> collectedCubes;

    /// Takes the current world and cube set; does nothing without a cube set.
    void Init();
    void SetBlock(glm::vec3 pos, glm::vec3 _startCube, glm::vec3 _endCube);
    /// Lists the block's cubes that show at least one side and counts them per atlas.
    void collect();
    /// Counts the vertices and indices of the listed cubes of one draw kind and atlas.
    void collect(CubeDrawTypes kind, int atlasid);
    void AllocBuffers();
    /// Fills the buffers with the listed cubes of the counted draw kind and `atlas` and gives them
    /// to the mesh. With `UVhack` a full cube's face shows the whole texture.
    void RefreshMesh(Mesh* mesh, bool UVhack, int atlas);
    void AddGeometry(Mesh* mesh, int x, int y, int z, GeomAddInfo& ai);

    /// Whether side k of the cube at (x, y, z) is drawn.
    bool sideVisible(int x, int y, int z, int type, std::uint8_t data, int k) const;

private:
    /// Resizes the buffers as AllocBuffers does, without zeroing them; true when they changed.
    bool sizeBuffers();
    /// Copies the block's cubes and a border of one into `cells_`, in one pass over its chunks;
    /// cells outside the world read as `outside`.
    void readBlock(glm::ivec3 s, glm::ivec3 e);
    /// The shaped cube's parts, for the sides that `mask` says are drawn.
    void addShaped(int x, int y, int z, int type, std::uint8_t data, int mask, GeomAddInfo& ai);
    const BlockType* blockTypeOf(int type) const;
    int tileOf(const BlockType& b, int texture) const;
    glm::vec2 tileCorner(int tile, int corner) const;

    static constexpr std::uint32_t outside = 0xFFFFFFFFu;
    /// Marks a cell that holds a full cube of a solid kind: a full cube's side against it is hidden.
    static constexpr std::uint32_t fullSolid = 1u << 30;
    /// Marks a cell whose cube, drawn, hides each of its sides against the same cube.
    static constexpr std::uint32_t selfHiding = 1u << 29;
    /// The marks that a data value allows.
    static const std::array<std::uint32_t, 256>& cellMarksOfData();
    /// Sets `out[i]` to 1 for each of the row's `n` cells that needs the side test, else to 0;
    /// false when none does. The rows beside it lie `strideY` and `strideX` away.
    static bool classifyRow(const std::uint32_t* row, std::ptrdiff_t strideY, std::ptrdiff_t strideX, int n,
                            std::uint32_t* out);
    /// (type << 8) | data of the block with its border, and the full-solid mark
    std::vector<std::uint32_t> cells_;
    glm::ivec3 cellsOrigin_{0}, cellsExtent_{0};
    std::vector<std::uint32_t> rowCells_;  ///< the scan's verdict on each cell of the current row
};

}  // namespace vexa::map
