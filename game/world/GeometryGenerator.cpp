#include "game/world/GeometryGenerator.h"

#include "engine/render/Mesh.h"
#include "game/world/CubeGen.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/WorldCubes.h"

namespace vexa::map {

namespace {
constexpr int bufferSlack = 300;
constexpr int fullFaceCount = 6;  // counted per full-cube face: 4 vertices are written

/// Whether a neighbour of the same shape hides each side, by shape: the scan asks it for every side.
struct SameShapeSides {
    std::array<std::array<bool, 6>, ShapeRegistry::shapeCount> hides{};
    SameShapeSides() {
        for (int d = 0; d < ShapeRegistry::shapeCount; ++d)
            for (int k = 0; k < 6; ++k)
                hides[static_cast<std::size_t>(d)][static_cast<std::size_t>(k)] =
                    ShapeRegistry::sameShapeHidesSide(static_cast<std::uint8_t>(d),
                                                      static_cast<std::uint8_t>(d), k);
    }
};
/// Made on first use, after the shape tables exist.
const SameShapeSides& sameShapeSides() {
    static const SameShapeSides table;
    return table;
}
}  // namespace

const std::array<glm::vec3, 6> GeometryGenerator::normalsSide{glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                                                              glm::vec3(0, 0, 1), glm::vec3(0, 0, -1),
                                                              glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)};

const std::array<std::array<glm::vec3, 4>, 6> GeometryGenerator::vertCoords{{
    {glm::vec3(-0.5f, 0.5f, -0.5f), glm::vec3(-0.5f, 0.5f, 0.5f), glm::vec3(0.5f, 0.5f, 0.5f),
     glm::vec3(0.5f, 0.5f, -0.5f)},
    {glm::vec3(0.5f, -0.5f, -0.5f), glm::vec3(0.5f, -0.5f, 0.5f), glm::vec3(-0.5f, -0.5f, 0.5f),
     glm::vec3(-0.5f, -0.5f, -0.5f)},
    {glm::vec3(0.5f, -0.5f, 0.5f), glm::vec3(0.5f, 0.5f, 0.5f), glm::vec3(-0.5f, 0.5f, 0.5f),
     glm::vec3(-0.5f, -0.5f, 0.5f)},
    {glm::vec3(-0.5f, -0.5f, -0.5f), glm::vec3(-0.5f, 0.5f, -0.5f), glm::vec3(0.5f, 0.5f, -0.5f),
     glm::vec3(0.5f, -0.5f, -0.5f)},
    {glm::vec3(0.5f, -0.5f, -0.5f), glm::vec3(0.5f, 0.5f, -0.5f), glm::vec3(0.5f, 0.5f, 0.5f),
     glm::vec3(0.5f, -0.5f, 0.5f)},
    {glm::vec3(-0.5f, -0.5f, 0.5f), glm::vec3(-0.5f, 0.5f, 0.5f), glm::vec3(-0.5f, 0.5f, -0.5f),
     glm::vec3(-0.5f, -0.5f, -0.5f)},
}};

GeometryGenerator::GeometryGenerator() = default;

void GeometryGenerator::Init() {
    if (!CubeGen::ASS) return;
    WCS = CubeGen::WCS.tryGet();
    blockTypes = CubeGen::ASS->blockTypes;
    isInitialized = true;
}

void GeometryGenerator::SetBlock(glm::vec3 pos, glm::vec3 _startCube, glm::vec3 _endCube) {
    transformPosition = pos;
    startCube = glm::min(_startCube, _endCube);
    endCube = glm::max(_startCube, _endCube);
}

const BlockType* GeometryGenerator::blockTypeOf(int type) const {
    return type >= 0 && static_cast<std::size_t>(type) < blockTypes.size()
               ? &blockTypes[static_cast<std::size_t>(type)]
               : nullptr;
}

int GeometryGenerator::tileOf(const BlockType& b, int texture) const {
    int tile = b.itemId;
    if (tile < 0) {
        const auto row = static_cast<std::size_t>(-tile);
        tile =
            row < WCS->cubesSidesTex.size() ? WCS->cubesSidesTex[row][static_cast<std::size_t>(texture)] : 0;
    }
    return tile;
}

glm::vec2 GeometryGenerator::tileCorner(int tile, int corner) const {
    if (tile < 0 || static_cast<std::size_t>(tile) >= WCS->cubesTexUV.size()) tile = 0;
    return WCS->cubesTexUV[static_cast<std::size_t>(tile)][static_cast<std::size_t>(corner)];
}

bool GeometryGenerator::sideVisible(int x, int y, int z, int type, std::uint8_t data, int k) const {
    const int nx = x + neighborX[k], ny = y + neighborY[k], nz = z + neighborZ[k];
    if (!WCS->IsInWorld(nx, ny, nz)) return false;
    int tn = 0;
    std::uint8_t dn = 0;
    WCS->_cubegrid->get(nx, ny, nz, tn, dn);
    const CubeDrawTypes kn = WCS->drawKind(tn);
    // A neighbour without a shape (data 48 and up) hides nothing.
    const bool hidden = kn != CubeDrawTypes::none && sameShapeHidesSide(data, dn, k) &&
                        (tn == type || kn == CubeDrawTypes::solid);
    return !hidden;
}

void GeometryGenerator::readBlock(glm::ivec3 s, glm::ivec3 e) {
    const glm::ivec3 from = s - 1, to = e + 1;
    cellsOrigin_ = from;
    cellsExtent_ = to - from;
    const std::size_t count = static_cast<std::size_t>(cellsExtent_.x) *
                              static_cast<std::size_t>(cellsExtent_.y) *
                              static_cast<std::size_t>(cellsExtent_.z);
    cells_.assign(count, outside);
    const glm::ivec3 lo = glm::max(from, glm::ivec3(0));
    const glm::ivec3 hi = glm::min(to, glm::ivec3(WCS->sizeX, WCS->sizeY, WCS->sizeZ));
    if (lo.x >= hi.x || lo.y >= hi.y || lo.z >= hi.z) return;
    const CubeGrid& grid = *WCS->_cubegrid;
    // Chunk by chunk: one lookup per chunk, and an absent chunk or array reads as zeros.
    for (int cx = lo.x >> 4; cx <= (hi.x - 1) >> 4; ++cx)
        for (int cy = lo.y >> 4; cy <= (hi.y - 1) >> 4; ++cy)
            for (int cz = lo.z >> 4; cz <= (hi.z - 1) >> 4; ++cz) {
                const Chunk* c = grid.chunkAt(cx, cy, cz);
                const bool types = c && !c->type.empty(), high = c && !c->xtype.empty(),
                           data = c && !c->data.empty();
                const int x0 = std::max(lo.x, cx * Chunk::edge),
                          x1 = std::min(hi.x, cx * Chunk::edge + Chunk::edge);
                const int y0 = std::max(lo.y, cy * Chunk::edge),
                          y1 = std::min(hi.y, cy * Chunk::edge + Chunk::edge);
                const int z0 = std::max(lo.z, cz * Chunk::edge),
                          z1 = std::min(hi.z, cz * Chunk::edge + Chunk::edge);
                for (int x = x0; x < x1; ++x)
                    for (int y = y0; y < y1; ++y) {
                        // One row along z: its cells lie side by side in the copy.
                        std::uint32_t* row = &cells_[(static_cast<std::size_t>(x - from.x) *
                                                          static_cast<std::size_t>(cellsExtent_.y) +
                                                      static_cast<std::size_t>(y - from.y)) *
                                                         static_cast<std::size_t>(cellsExtent_.z) +
                                                     static_cast<std::size_t>(z0 - from.z)];
                        if (!types && !data) {
                            std::fill(row, row + (z1 - z0), 0u);
                            continue;
                        }
                        for (int z = z0; z < z1; ++z) {
                            const auto i = static_cast<std::size_t>(Chunk::indexOf(x, y, z));
                            std::uint32_t cell = 0;
                            if (types) {
                                std::uint32_t type = c->type[i];
                                if (high) {
                                    const int pair = c->xtype[i >> 1];
                                    type |= static_cast<std::uint32_t>((i & 1) ? pair >> 4 : pair & 0xF) << 8;
                                }
                                cell = type << 8;
                            }
                            if (data) cell |= c->data[i];
                            row[z - z0] = cell;
                        }
                    }
            }
}

void GeometryGenerator::collect() {
    Init();
    nncollected = 0;
    numVerts = numTriangles = 0;
    numAtlasBlocks.fill(0);
    if (!WCS) return;
    const glm::ivec3 s(startCube), e(endCube);
    // Sized for the largest block so far, so that a taller world later never overruns it.
    const glm::ivec3 extent = glm::max(e - s, glm::ivec3(0));
    const std::size_t cubesInBlock = static_cast<std::size_t>(extent.x) * static_cast<std::size_t>(extent.y) *
                                     static_cast<std::size_t>(extent.z);
    if (collected.size() < cubesInBlock) {
        collected.resize(cubesInBlock);
        collectedCubes.resize(cubesInBlock);
    }
    if (extent.x == 0 || extent.y == 0 || extent.z == 0) return;
    readBlock(s, e);
    // Steps through the copied cells to the six neighbours, in the order of the neighbour tables.
    const std::ptrdiff_t strideZ = 1, strideY = cellsExtent_.z,
                         strideX = static_cast<std::ptrdiff_t>(cellsExtent_.y) * cellsExtent_.z;
    const SameShapeSides& sameSides = sameShapeSides();
    // The draw kinds read once here: the scan asks for one per neighbour.
    const CubeDrawTypes* kinds = WCS->cubesDrawTypes.data();
    const std::size_t kindCount = WCS->cubesDrawTypes.size();
    auto kindOf = [kinds, kindCount](std::uint32_t type) {
        return type < kindCount ? kinds[type] : CubeDrawTypes::none;
    };
    std::array<std::ptrdiff_t, 6> step{};
    for (std::size_t k = 0; k < 6; ++k)
        step[k] = neighborX[k] * strideX + neighborY[k] * strideY + neighborZ[k] * strideZ;
    for (int x = s.x; x < e.x; ++x)
        for (int y = s.y; y < e.y; ++y) {
            std::ptrdiff_t at =
                (x - cellsOrigin_.x) * strideX + (y - cellsOrigin_.y) * strideY + (s.z - cellsOrigin_.z);
            for (int z = s.z; z < e.z; ++z, ++at) {
                const std::uint32_t cell = cells_[static_cast<std::size_t>(at)];
                if (cell == outside) continue;
                const int t = static_cast<int>(cell >> 8);
                const auto d = static_cast<std::uint8_t>(cell & 0xFF);
                if (t == 0 || t == 128 || !hasShape(d)) continue;
                const BlockType* b = blockTypeOf(t);
                if (!b) continue;
                const CubeDrawTypes kt = kindOf(cell >> 8);
                const std::array<bool, 6>& hides = sameSides.hides[d];
                int mask = 0;
                for (int k = 0; k < 6; ++k) {
                    const std::uint32_t n =
                        cells_[static_cast<std::size_t>(at + step[static_cast<std::size_t>(k)])];
                    if (n == outside) continue;  // the world's edge shows no side
                    bool hidden;
                    if (n == cell) {
                        // The commonest case, inside a hill: the same cube again.
                        hidden = kt != CubeDrawTypes::none && hides[static_cast<std::size_t>(k)];
                    } else {
                        const std::uint32_t tn = n >> 8;
                        const auto dn = static_cast<std::uint8_t>(n & 0xFF);
                        const CubeDrawTypes kn = kindOf(tn);
                        // A neighbour without a shape (data 48 and up) hides nothing.
                        hidden = kn != CubeDrawTypes::none && dn == d &&
                                 (static_cast<int>(tn) == t || kn == CubeDrawTypes::solid) &&
                                 hides[static_cast<std::size_t>(k)];
                    }
                    if (!hidden) mask |= 1 << k;
                }
                if (mask == 0) continue;
                collectedCubes[static_cast<std::size_t>(nncollected)] = cell;
                collected[static_cast<std::size_t>(nncollected++)] = x << 24 | y << 16 | z << 8 | mask;
                if (b->atlas >= 0 && b->atlas < atlasCount)
                    ++numAtlasBlocks[static_cast<std::size_t>(b->atlas)];
            }
        }
}

void GeometryGenerator::collect(CubeDrawTypes kind, int atlasid) {
    cdttype = kind;
    numVerts = numTriangles = 0;
    Init();
    for (int i = 0; i < nncollected; ++i) {
        const int entry = collected[static_cast<std::size_t>(i)];
        const int mask = entry & 63;
        const std::uint32_t cube = collectedCubes[static_cast<std::size_t>(i)];
        const int t = static_cast<int>(cube >> 8);
        const auto d = static_cast<std::uint8_t>(cube & 0xFF);
        const BlockType* b = blockTypeOf(t);
        if (!b || b->atlas != atlasid || WCS->drawKind(t) != cdttype) continue;
        for (int k = 0; k < 6; ++k) {
            if (!(mask & 1 << k)) continue;
            if (d == 0) {
                numVerts += fullFaceCount;
                numTriangles += fullFaceCount;
            } else {
                numVerts += vertexCount(d, k);
                numTriangles += indexCount(d, k);
            }
        }
        numVerts += vertexCount(d, innerPart);
        numTriangles += indexCount(d, innerPart);
    }
}

void GeometryGenerator::AllocBuffers() {
    if (_size >= numVerts && _trisize >= numTriangles && _trisize <= numTriangles + bufferSlack) return;
    _size = numVerts + bufferSlack;
    _trisize = numTriangles + bufferSlack;
    MeshVertices.assign(static_cast<std::size_t>(_size), glm::vec3(0));
    MeshNormals.assign(static_cast<std::size_t>(_size), glm::vec3(0));
    MeshUv.assign(static_cast<std::size_t>(_size), glm::vec2(0));
    MeshTriangles.assign(static_cast<std::size_t>(_trisize), 0);
}

void GeometryGenerator::RefreshMesh(Mesh* mesh, bool UVhack, int atlas) {
    _mesh = mesh;
    AllocBuffers();
    numTriangles = numUVs = numNormals = 0;
    if (numVerts == 0 && !mesh) return;
    numVerts = 0;
    GeomAddInfo ai;
    for (int i = 0; i < nncollected; ++i) {
        const int entry = collected[static_cast<std::size_t>(i)];
        const int x = (entry >> 24) & 255, y = (entry >> 16) & 255, z = (entry >> 8) & 255, mask = entry & 63;
        const std::uint32_t cube = collectedCubes[static_cast<std::size_t>(i)];
        const int t = static_cast<int>(cube >> 8);
        const auto d = static_cast<std::uint8_t>(cube & 0xFF);
        const BlockType* b = blockTypeOf(t);
        if (!b || b->atlas != atlas || WCS->drawKind(t) != cdttype) continue;
        if (d != 0) {
            ai.verts = numVerts;
            ai.indexes = numTriangles;
            addShaped(x, y, z, t, d, mask, ai);
            numTriangles = ai.indexes;
            numVerts = numUVs = numNormals = ai.verts;
            continue;
        }
        const glm::vec3 p = glm::vec3(x, y, z) - transformPosition;
        for (int k = 0; k < 6; ++k) {
            if (!(mask & 1 << k)) continue;
            const int tile = tileOf(*b, sides3[static_cast<std::size_t>(k)]);
            const auto v = static_cast<std::size_t>(numVerts);
            for (int c = 0; c < 4; ++c) {
                const auto at = v + static_cast<std::size_t>(c);
                MeshVertices[at] = p + vertCoords[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
                MeshNormals[at] = normalsSide[static_cast<std::size_t>(k)];
                static constexpr glm::vec2 whole[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                MeshUv[at] = UVhack ? whole[c] : tileCorner(tile, c);
            }
            static constexpr std::uint32_t quad[6] = {0, 1, 2, 2, 3, 0};
            for (int j = 0; j < 6; ++j)
                MeshTriangles[static_cast<std::size_t>(numTriangles + j)] =
                    static_cast<std::uint32_t>(v) + quad[j];
            numVerts += 4;
            numUVs += 4;
            numNormals += 4;
            numTriangles += 6;
        }
    }
    std::fill(MeshVertices.begin() + numVerts, MeshVertices.end(), glm::vec3(0));
    std::fill(MeshNormals.begin() + numVerts, MeshNormals.end(), glm::vec3(0));
    std::fill(MeshUv.begin() + numVerts, MeshUv.end(), glm::vec2(0));
    std::fill(MeshTriangles.begin() + numTriangles, MeshTriangles.end(), 0u);
    if (!mesh) return;
    mesh->clear();
    mesh->setVertices(MeshVertices);
    mesh->setNormals(MeshNormals);
    mesh->setUV(MeshUv);
    mesh->setTriangles(MeshTriangles);
    mesh->recalculateBounds();
}

void GeometryGenerator::AddGeometry(Mesh* mesh, int x, int y, int z, GeomAddInfo& ai) {
    (void)mesh;
    int t = 0;
    std::uint8_t d = 0;
    WCS->_cubegrid->get(x, y, z, t, d);
    int mask = 0;
    for (int k = 0; k < 6; ++k)
        if (sideVisible(x, y, z, t, d, k)) mask |= 1 << k;
    addShaped(x, y, z, t, d, mask, ai);
}

void GeometryGenerator::addShaped(int x, int y, int z, int t, std::uint8_t d, int mask, GeomAddInfo& ai) {
    const GeomInfo* g = geometryOf(d);
    const BlockType* b = blockTypeOf(t);
    if (!g || !b) return;
    const glm::vec3 p = glm::vec3(x, y, z) - transformPosition;
    auto copyPart = [&](int part, glm::vec3 fallbackNormal, int tile) {
        const auto pts = (*g->points)[static_cast<std::size_t>(part)];
        const auto uvs = (*g->uv)[static_cast<std::size_t>(part)];
        const auto idx = (*g->indexes)[static_cast<std::size_t>(part)];
        std::span<const Float3> normals;
        if (g->normals) normals = (*g->normals)[static_cast<std::size_t>(part)];
        const int w = vertexCount(d, part);
        const int base = ai.verts;
        const glm::vec2 corner = tileCorner(tile, 1);
        for (int i = 0; i < w; ++i) {
            const auto at = static_cast<std::size_t>(ai.verts);
            const Float3 q = pts[static_cast<std::size_t>(i)];
            MeshVertices[at] = p + glm::vec3(q.x, q.y, q.z);
            if (static_cast<std::size_t>(i) < normals.size()) {
                const Float3 n = normals[static_cast<std::size_t>(i)];
                MeshNormals[at] = glm::vec3(n.x, n.y, n.z);
            } else {
                MeshNormals[at] = fallbackNormal;
            }
            const Float2 uv =
                static_cast<std::size_t>(i) < uvs.size() ? uvs[static_cast<std::size_t>(i)] : Float2{0, 0};
            MeshUv[at] = corner + glm::vec2(uv.u, uv.v);
            ++ai.verts;
        }
        for (const std::int32_t j : idx)
            MeshTriangles[static_cast<std::size_t>(ai.indexes++)] = static_cast<std::uint32_t>(base + j);
    };
    bool drawn = false;
    for (int k = 0; k < 6; ++k) {
        if (!(mask & 1 << k)) continue;
        drawn = true;
        if (vertexCount(d, k) == 0) continue;
        copyPart(k, normalsSide[static_cast<std::size_t>(k)],
                 tileOf(*b, sides3[static_cast<std::size_t>(k)]));
    }
    if (drawn && vertexCount(d, innerPart) > 0) copyPart(innerPart, normalsSide[0], tileOf(*b, 0));
}

}  // namespace vexa::map
