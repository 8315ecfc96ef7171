/*
 * Turns surface-tagged triangles into a tiled Detour navigation mesh, stores it as bytes and
 * answers path and position queries on it. Baking first checks and classifies the geometry, then
 * runs the Recast pipeline once per grid tile and hands each packed tile to the private
 * implementation object, which owns the Detour mesh and its query. Saving writes the mesh
 * parameters, surface names and tiles in a fixed order, and loading reads that same order,
 * checking each tile before Detour sees it. Both ways of making a mesh add the tiles first and
 * then initialise the query, which the lookups depend on.
 */
#include "engine/navigation/NavMesh.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace vexa {

namespace {

constexpr std::uint32_t fileMagic = 0x4D4E5856;  // "VXNM"
constexpr std::uint32_t fileVersion = 1;
constexpr int maxSurfaces = 62;  // area 0 is "not walkable" and 63 is reserved
// Size of the query's node pool. A search that runs out of nodes ends at the best polygon found so
// far, which findPath reports as partial.
constexpr int queryNodes = 4096;
constexpr int maxPathPolys = 1024;
constexpr int maxPathCorners = 256;
// Given to the walkable polygons in bakeTile and required by the query filter in Impl. A polygon
// without it is invisible to every query made here.
constexpr unsigned short walkFlag = 1;
// Half extents of the search box in metres: findPath snaps its two ends to a polygon at most 2 m
// away along x and z and 4 m up or down.
constexpr float queryReach[3] = {2, 4, 2};

// The free function is a template argument, so the deleter holds no state. Owning the Recast
// objects this way releases them on the early returns and throws in bakeTile too.
template <class T, void (*Free)(T*)>
struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

struct DetourMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Smallest power of two not below v: 12 gives 16, while 0 and 1 give 1. The shift needs v to be at
// most 2^31; bake passes at most 2^14.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Logarithm rounded down: 16 gives 4, 12 gives 3, and both 0 and 1 give 0. It is exact for the
// power of two that bake passes.
unsigned ilog2(unsigned v) {
    unsigned r = 0;
    while (v > 1) {
        v >>= 1;
        ++r;
    }
    return r;
}

/// The triangles prepared for rasterising: raised by the offset, each with its Recast area.
struct PreparedGeometry {
    // Three floats per input vertex, including vertices that no kept triangle uses, so the input
    // indices stay valid unchanged.
    std::vector<float> vertices;
    std::vector<int> triangles;
    // One entry per kept triangle, parallel to triangles. It is shorter than the input's surface
    // list when degenerate triangles were dropped.
    std::vector<unsigned char> areas;
    // The bounds cover kept triangles only and include the height offset. They stay zero when
    // nothing was kept, so areas.empty() is the test for "no geometry".
    float bmin[3] = {};
    float bmax[3] = {};
};

// Validates the whole input before any baking, so the later stages can index vertices and surfaces
// without checking again.
PreparedGeometry prepare(const NavGeometry& geometry, const NavBakeSettings& settings) {
    if (geometry.surfaceNames.empty() || geometry.surfaceNames.size() > maxSurfaces)
        throw NavMeshError("navigation geometry needs between 1 and 62 surfaces");
    if (geometry.indices.size() % 3 != 0 || geometry.surfaces.size() != geometry.triangleCount())
        throw NavMeshError("navigation geometry has a partial triangle or a missing surface");
    // Comparing the normal's y share with this cosine avoids an arc cosine per triangle. At 45
    // degrees the limit is about 0.707: flat ground scores 1 and passes, a 60 degree slope scores
    // 0.5 and fails, and a downward-facing triangle is negative and fails.
    const float walkableCos = std::cos(glm::radians(settings.agentMaxSlope));
    PreparedGeometry out;
    out.vertices.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3& v : geometry.vertices) {
        out.vertices.insert(out.vertices.end(), {v.x, v.y + settings.heightOffset, v.z});
    }
    bool any = false;
    for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
        const std::uint32_t* tri = &geometry.indices[t * 3];
        if (tri[0] >= geometry.vertices.size() || tri[1] >= geometry.vertices.size() ||
            tri[2] >= geometry.vertices.size())
            throw NavMeshError("navigation geometry indexes a missing vertex");
        const std::uint8_t surface = geometry.surfaces[t];
        if (surface >= geometry.surfaceNames.size())
            throw NavMeshError("navigation geometry names a missing surface");
        const glm::vec3 a = geometry.vertices[tri[0]], b = geometry.vertices[tri[1]],
                        c = geometry.vertices[tri[2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (!(length > 1e-6f)) continue;  // degenerate (or not finite): it neither walks nor blocks
        const bool climbable = geometry.surfaceNames[surface] == "wall";
        const bool walkable = climbable || n.y / length > walkableCos;
        out.triangles.insert(out.triangles.end(), {int(tri[0]), int(tri[1]), int(tri[2])});
        // The area is the surface index plus one, because 0 is Recast's null area; surfaceName()
        // undoes the shift. Unwalkable triangles are kept with the null area so that they still
        // block the space they fill.
        out.areas.push_back(walkable ? static_cast<unsigned char>(surface + 1) : RC_NULL_AREA);
        for (const glm::vec3& v : {a, b, c}) {
            const float p[3] = {v.x, v.y + settings.heightOffset, v.z};
            for (int i = 0; i < 3; ++i) {
                // The first kept corner seeds the bounds. Without that, the zero initial values
                // would pull the origin into every box.
                out.bmin[i] = any ? std::min(out.bmin[i], p[i]) : p[i];
                out.bmax[i] = any ? std::max(out.bmax[i], p[i]) : p[i];
            }
            any = true;
        }
    }
    return out;
}

/// Bakes one tile, or returns no data when nothing in it is walkable.
std::vector<unsigned char> bakeTile(rcContext& ctx, const PreparedGeometry& geo, const NavBakeSettings& s,
                                    int tx, int ty) {
    // Recast wants most sizes in whole cells. Headroom and radius round up and climb rounds down,
    // so rounding never grants an agent more than it asked for. The defaults give ceil(2.0 / 0.1)
    // = 20 cells of height, floor(0.55 / 0.1) = 5 of climb and ceil(0.4 / 0.2) = 2 of radius.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = int(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Recast takes region sizes as cell counts, while the settings hold the side of a square: 2
    // becomes 4 cells and 20 becomes 400.
    cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Each tile is built with a margin of its neighbours' geometry, so that erosion and regions
    // near the tile's edge come out as if the world went on. With a radius of 2 cells the border
    // is 5, and a 64 cell tile is rasterised as 64 + 2 * 5 = 74 cells a side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // A distance below 0.9 cells becomes 0, which turns height sampling inside polygons off. The
    // default of 6 cells becomes 1.2 m.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    // Must equal the tileWidth and tileHeight that bake gives Detour, because Detour finds a tile
    // from a position with that size. At the defaults it is 64 * 0.2 = 12.8 m.
    const float tileWorld = float(s.tileSize) * s.cellSize;
    const float border = float(cfg.borderSize) * s.cellSize;
    rcVcopy(cfg.bmin, geo.bmin);
    rcVcopy(cfg.bmax, geo.bmax);
    cfg.bmin[0] = geo.bmin[0] + float(tx) * tileWorld - border;
    cfg.bmin[2] = geo.bmin[2] + float(ty) * tileWorld - border;
    cfg.bmax[0] = geo.bmin[0] + float(tx + 1) * tileWorld + border;
    cfg.bmax[2] = geo.bmin[2] + float(ty + 1) * tileWorld + border;
    // Heights are rounded up to whole cells from the heightfield's base. Starting the base a hair
    // above a whole cell below the geometry keeps floors at whole-cell heights exactly where they are.
    cfg.bmin[1] -= s.cellHeight * 0.999f;
    // Leaves headroom above the highest geometry inside the heightfield.
    cfg.bmax[1] += s.agentHeight;

    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        throw NavMeshError("out of memory for the navigation heightfield");
    // Stays false when no triangle overlaps this tile or its border, which lets empty grid squares
    // skip the rest of the pipeline.
    bool touched = false;
    for (std::size_t t = 0; t < geo.areas.size(); ++t) {
        const float* v[3];
        // Index 0 is x and index 1 is z. The huge starting values make the first corner set both
        // ends.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            v[k] = &geo.vertices[std::size_t(geo.triangles[t * 3 + k]) * 3];
            lo[0] = std::min(lo[0], v[k][0]);
            hi[0] = std::max(hi[0], v[k][0]);
            lo[1] = std::min(lo[1], v[k][2]);
            hi[1] = std::max(hi[1], v[k][2]);
        }
        // Compares with the bordered box, so a triangle near an edge is rasterised into each tile
        // whose border it reaches. Height is not tested, since the box spans the full height of
        // the geometry.
        if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2])
            continue;
        if (!rcRasterizeTriangle(&ctx, v[0], v[1], v[2], geo.areas[t], *hf, cfg.walkableClimb))
            throw NavMeshError("out of memory while rasterising navigation geometry");
        touched = true;
    }
    if (!touched) return {};
    // The order matters. The first filter can make a span walkable when it sits within climbing
    // height of a walkable one, so it has to run before the two that remove ledges and places with
    // too little headroom; run later, it could bring removed spans back.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        throw NavMeshError("out of memory for the compact navigation heightfield");
    // The compact form replaces the heightfield for all later steps, so its memory is released
    // before they allocate theirs.
    hf.reset();
    // Erosion has to come first: it pulls the walkable area back from walls and edges by the
    // agent's radius, and the distance field and regions are computed from what is left. The
    // regions in turn need the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        throw NavMeshError("could not build navigation regions");
    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        throw NavMeshError("could not build navigation contours");
    if (cset->nconts == 0) return {};
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        throw NavMeshError("could not build navigation polygons");
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        throw NavMeshError("could not build the navigation detail mesh");
    if (pmesh->npolys == 0) return {};
    // Polygons store vertex indices in 16 bits and 0xffff marks an unused corner, so it cannot
    // also be a vertex number.
    if (pmesh->nverts >= 0xffff)
        throw NavMeshError("a navigation tile has too many vertices; use smaller tiles");
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] != RC_NULL_AREA ? walkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are the original settings in metres, not the rounded cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they describe the tile itself and
    // line up with the neighbouring tiles.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) throw NavMeshError("could not pack a navigation tile");
    // Detour allocated the buffer, so it must go back through dtFree. The vector copy gives the
    // caller ordinary ownership.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

// Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8. Detour pads each section of a tile
// like this, so the offsets in validateTile and save depend on it.
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t(3); }

/// Checks that a tile read from outside is laid out as the baker writes it, so that Detour never
/// reads past its data or follows an index out of range.
void validateTile(const std::uint8_t* data, std::size_t size, int maxPolys) {
    if (size < sizeof(dtMeshHeader)) throw NavMeshError("navigation tile is truncated");
    // The header is copied out because the input bytes may start at any address, which need not
    // suit a struct. The arrays below are copied for the same reason.
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        throw NavMeshError("navigation tile has an unknown format");
    // Bounding every count first keeps the section sizes computed below from overflowing.
    constexpr int limit = 1 << 20;
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > limit) throw NavMeshError("navigation tile has a bad count");
    const float bounds[] = {h.bmin[0], h.bmin[1],       h.bmin[2],        h.bmax[0],        h.bmax[1],
                            h.bmax[2], h.bvQuantFactor, h.walkableHeight, h.walkableRadius, h.walkableClimb};
    for (float f : bounds)
        if (!std::isfinite(f) || std::fabs(f) > 1e7f) throw NavMeshError("navigation tile has bad bounds");
    // The polygon limit matters because a polygon reference has only as many index bits as
    // maxPolys allows. The other conditions match what bakeTile writes: one detail mesh per
    // polygon, no off-mesh connections and layer 0.
    if (h.polyCount > maxPolys || h.detailMeshCount != h.polyCount || h.offMeshConCount != 0 ||
        h.offMeshBase != h.polyCount || h.layer != 0)
        throw NavMeshError("navigation tile does not match its mesh");
    // The sections follow in the order Detour lays them out, and the pointer arithmetic below
    // relies on it: header, vertices, polygons, links, detail meshes, detail vertices, detail
    // triangles, bounding tree.
    const std::size_t headerSize = align4(sizeof(dtMeshHeader));
    const std::size_t vertsSize = align4(sizeof(float) * 3 * std::size_t(h.vertCount));
    const std::size_t polysSize = align4(sizeof(dtPoly) * std::size_t(h.polyCount));
    const std::size_t linksSize = align4(sizeof(dtLink) * std::size_t(h.maxLinkCount));
    const std::size_t detailMeshesSize = align4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount));
    const std::size_t detailVertsSize = align4(sizeof(float) * 3 * std::size_t(h.detailVertCount));
    const std::size_t detailTrisSize = align4(4 * std::size_t(h.detailTriCount));
    const std::size_t bvSize = align4(sizeof(dtBVNode) * std::size_t(h.bvNodeCount));
    const std::size_t expected = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize +
                                 detailVertsSize + detailTrisSize + bvSize;
    if (size != expected) throw NavMeshError("navigation tile has the wrong size");

    std::vector<float> verts(std::size_t(h.vertCount) * 3);
    if (!verts.empty()) std::memcpy(verts.data(), data + headerSize, sizeof(float) * verts.size());
    std::vector<float> detailVerts(std::size_t(h.detailVertCount) * 3);
    if (!detailVerts.empty())
        std::memcpy(detailVerts.data(),
                    data + headerSize + vertsSize + polysSize + linksSize + detailMeshesSize,
                    sizeof(float) * detailVerts.size());
    // Both vertex lists are joined only so that one loop can check them. The offsets used later
    // come from the section sizes, not from this vector.
    verts.insert(verts.end(), detailVerts.begin(), detailVerts.end());
    for (float f : verts)
        if (!std::isfinite(f) || std::fabs(f) > 1e7f) throw NavMeshError("navigation tile has a bad vertex");
    const std::uint8_t* p = data + headerSize + vertsSize;
    std::vector<dtPoly> polys(std::size_t(h.polyCount));
    if (!polys.empty()) std::memcpy(polys.data(), p, sizeof(dtPoly) * polys.size());
    for (const dtPoly& poly : polys) {
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
            poly.getType() != DT_POLYTYPE_GROUND)
            throw NavMeshError("navigation tile has a bad polygon");
        for (int j = 0; j < poly.vertCount; ++j) {
            // A neighbour is 0 for none, a polygon index plus one inside the tile, or the external
            // flag with a side from 0 to 7. Because of the plus one, a value equal to polyCount is
            // still valid: in a tile of 10 polygons, 10 means polygon 9.
            const unsigned nei = poly.neis[j];
            const bool inside =
                (nei & DT_EXT_LINK) ? (nei & ~unsigned(DT_EXT_LINK)) <= 7 : nei <= unsigned(h.polyCount);
            if (poly.verts[j] >= h.vertCount || !inside)
                throw NavMeshError("navigation tile has a bad index");
        }
    }
    // The links are skipped unread, since Detour rebuilds them when the tile is added.
    p += polysSize + linksSize;
    std::vector<dtPolyDetail> details(std::size_t(h.detailMeshCount));
    if (!details.empty()) std::memcpy(details.data(), p, sizeof(dtPolyDetail) * details.size());
    p += detailMeshesSize + detailVertsSize;
    const std::uint8_t* tris = p;
    for (std::size_t i = 0; i < details.size(); ++i) {
        const dtPolyDetail& d = details[i];
        // Detour finds the edge nearest to a point among these triangles, and needs at least one
        // triangle with three distinct corners to find any.
        if (d.triCount == 0 || std::size_t(d.vertBase) + d.vertCount > std::size_t(h.detailVertCount) ||
            std::size_t(d.triBase) + d.triCount > std::size_t(h.detailTriCount))
            throw NavMeshError("navigation tile has a bad detail mesh");
        for (std::size_t t = d.triBase; t < std::size_t(d.triBase) + d.triCount; ++t) {
            const std::uint8_t* tri = tris + t * 4;
            // Detail indices count the polygon's own corners first and then its extra detail
            // vertices. With 4 corners and 2 extra vertices, 0 to 3 are corners, 4 and 5 are
            // extras and 6 is rejected. The fourth byte of each triangle holds edge flags and is
            // not an index.
            const int corners = polys[i].vertCount + d.vertCount;
            if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners || tri[0] == tri[1] ||
                tri[1] == tri[2] || tri[0] == tri[2])
                throw NavMeshError("navigation tile has a bad detail triangle");
        }
    }
    p += detailTrisSize;
    std::vector<dtBVNode> nodes(std::size_t(h.bvNodeCount));
    if (!nodes.empty()) std::memcpy(nodes.data(), p, sizeof(dtBVNode) * nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // A value of 0 or more names a leaf's polygon; a negative one says how many nodes to skip
        // when the box is missed. A skip may land exactly on the end: among 6 nodes, -5 at node 1
        // reaches 6 and passes, while at node 2 it reaches 7 and fails. Widening to 64 bits keeps
        // the negation from overflowing for the smallest int.
        const int index = nodes[i].i;
        if (index >= 0 ? index >= h.polyCount : i + std::size_t(-std::int64_t(index)) > nodes.size())
            throw NavMeshError("navigation tile has a bad bounding tree");
    }
}

/// Reads little-endian values with bounds checks.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    T read() {
        T value;
        std::memcpy(&value, take(sizeof(T)).data(), sizeof(T));
        return value;
    }
    std::span<const std::uint8_t> take(std::size_t n) {
        // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could for
        // a huge n. Because read() goes through here as well, this one check covers all reading.
        if (n > bytes_.size() - pos_) throw NavMeshError("navigation data is truncated");
        auto out = bytes_.subspan(pos_, n);
        pos_ += n;
        return out;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Appends the value's bytes as they lie in memory. The argument's type sets the width written, so
// the casts in save() are part of the format and must match the read<T>() calls in load().
template <class T>
void put(std::vector<std::uint8_t>& out, T value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

}  // namespace

void NavGeometry::add(std::span<const glm::vec3> meshVertices, std::span<const std::uint32_t> meshIndices,
                      std::string_view surface) {
    // Reuses the surface's index if the name is known; otherwise the search stops at the size,
    // which is the index the new name gets.
    std::size_t index = 0;
    while (index < surfaceNames.size() && surfaceNames[index] != surface) ++index;
    if (index == surfaceNames.size()) surfaceNames.emplace_back(surface);
    if (index > 255) throw NavMeshError("too many navigation surfaces");
    // The mesh's indices count from its own first vertex, so they are shifted past the vertices
    // already present. With 100 vertices stored, index 2 becomes 102.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
    for (std::uint32_t i : meshIndices) indices.push_back(base + i);
    // resize fills only the new entries and leaves earlier triangles on their surfaces. With 2
    // triangles stored, adding 6 indices grows the list from 2 to 4, and the last two get this
    // index.
    surfaces.resize(indices.size() / 3, static_cast<std::uint8_t>(index));
}

struct NavMesh::Impl {
    // Declared before query so that it is destroyed after it, because the query keeps a raw
    // pointer to the mesh.
    std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
    // Path searches write to this object's node pool even from const methods, so two threads must
    // not search through the same NavMesh at once.
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;
    dtNavMeshParams params{};
    std::vector<std::string> surfaceNames;
    dtQueryFilter filter;

    explicit Impl(const dtNavMeshParams& p, std::vector<std::string> names)
        : mesh(dtAllocNavMesh()), query(dtAllocNavMeshQuery()), params(p), surfaceNames(std::move(names)) {
        // With 32-bit polygon references, init also fails when the tile and polygon limits
        // together leave too few bits for Detour's tile salt, so limits that each look acceptable
        // can still be refused as a pair.
        if (!mesh || !query || dtStatusFailed(mesh->init(&params)))
            throw NavMeshError("bad navigation mesh parameters");
        filter.setIncludeFlags(walkFlag);
    }
    // Detour keeps the buffer, writes links into it and frees it with dtFree, so it gets its own
    // dtAlloc copy. Ownership passes only when the call succeeds; on failure the copy is still
    // ours to free.
    void addTile(const unsigned char* data, std::size_t size) {
        auto* copy = static_cast<unsigned char*>(dtAlloc(int(size), DT_ALLOC_PERM));
        if (!copy) throw NavMeshError("out of memory for a navigation tile");
        std::memcpy(copy, data, size);
        if (dtStatusFailed(mesh->addTile(copy, int(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            throw NavMeshError("navigation tile does not fit its mesh");
        }
    }
    void finish() {
        if (dtStatusFailed(query->init(mesh.get(), queryNodes)))
            throw NavMeshError("out of memory for navigation queries");
    }
    // Returns 0 both when the query fails and when no polygon lies in the box. point holds a
    // usable result only if the returned reference is not 0.
    dtPolyRef nearest(glm::vec3 position, const float* reach, float* point) const {
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(&position.x, reach, &filter, &ref, point))) return 0;
        return ref;
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying or moving the pointer needs the complete Impl, which the header
// only declares.
NavMesh::~NavMesh() = default;
// The Detour mesh stays at the same address when its NavMesh is moved. The moved-from object has
// no implementation left and may only be destroyed or assigned to.
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

NavMesh NavMesh::bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    // The negated comparisons also reject NaN, which a plain "<= 0" would let through.
    if (!(settings.cellSize > 0) || !(settings.cellHeight > 0) || settings.tileSize < 8 ||
        !(settings.agentHeight > 0) || settings.agentRadius < 0 || settings.agentMaxClimb < 0)
        throw NavMeshError("bad navigation bake settings");
    const PreparedGeometry geo = prepare(geometry, settings);
    int gridW = 0, gridH = 0;
    if (!geo.areas.empty()) rcCalcGridSize(geo.bmin, geo.bmax, settings.cellSize, &gridW, &gridH);
    // Rounds up so that a partly filled last tile is still baked: 250 cells with 64 cell tiles
    // give (250 + 63) / 64 = 4. Without geometry both counts are 0 and no tile is baked.
    const int tilesW = (gridW + settings.tileSize - 1) / settings.tileSize;
    const int tilesH = (gridH + settings.tileSize - 1) / settings.tileSize;
    // Multiplied in 64 bits, as two large int counts could overflow before the comparison.
    if (std::int64_t(tilesW) * tilesH > (1 << 14))
        throw NavMeshError("level too large for its navigation tiles");

    dtNavMeshParams params{};
    rcVcopy(params.orig, geo.bmin);
    params.tileWidth = params.tileHeight = float(settings.tileSize) * settings.cellSize;
    // At least one slot is reserved, so that an empty level still gives Detour valid parameters.
    params.maxTiles = int(nextPow2(unsigned(std::max(1, tilesW * tilesH))));
    // Tile and polygon numbers share 22 bits of a 32-bit reference, leaving 10 for the salt Detour
    // needs. A 4 by 3 grid has 12 tiles, so maxTiles is 16, which takes 4 bits and leaves 1 << 18
    // = 262144 polygons per tile.
    params.maxPolys = 1 << (22 - std::min(14u, ilog2(unsigned(params.maxTiles))));
    auto impl = std::make_unique<Impl>(params, geometry.surfaceNames);
    // The argument turns Recast's logging and timers off.
    rcContext ctx(false);
    for (int ty = 0; ty < tilesH; ++ty)
        for (int tx = 0; tx < tilesW; ++tx) {
            const std::vector<unsigned char> tile = bakeTile(ctx, geo, settings, tx, ty);
            if (!tile.empty()) impl->addTile(tile.data(), tile.size());
        }
    impl->finish();
    return NavMesh(std::move(impl));
}

std::vector<std::uint8_t> NavMesh::save() const {
    std::vector<std::uint8_t> out;
    put(out, fileMagic);
    put(out, fileVersion);
    for (float f : impl_->params.orig) put(out, f);
    put(out, impl_->params.tileWidth);
    put(out, impl_->params.tileHeight);
    put(out, std::int32_t(impl_->params.maxTiles));
    put(out, std::int32_t(impl_->params.maxPolys));
    put(out, std::uint32_t(impl_->surfaceNames.size()));
    for (const std::string& name : impl_->surfaceNames) {
        put(out, std::uint8_t(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    const dtNavMesh& mesh = *impl_->mesh;
    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Slots without a tile have no header. The used ones are gathered first because their
        // count is written ahead of them.
        if (tile && tile->header && tile->dataSize > 0) tiles.push_back(tile);
    }
    put(out, std::uint32_t(tiles.size()));
    for (const dtMeshTile* tile : tiles) {
        // Links are rebuilt when a tile is added; clear them so equal meshes save equal bytes.
        std::vector<std::uint8_t> data(tile->data, tile->data + tile->dataSize);
        // The links lie right after the header, vertices and polygons. Only the copied bytes are
        // changed here; the live mesh keeps its links.
        const std::size_t linksAt = align4(sizeof(dtMeshHeader)) +
                                    align4(sizeof(float) * 3 * std::size_t(tile->header->vertCount)) +
                                    align4(sizeof(dtPoly) * std::size_t(tile->header->polyCount));
        std::fill_n(data.begin() + std::ptrdiff_t(linksAt),
                    align4(sizeof(dtLink) * std::size_t(tile->header->maxLinkCount)), std::uint8_t(0));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            dtPoly poly;
            const std::size_t at = align4(sizeof(dtMeshHeader)) +
                                   align4(sizeof(float) * 3 * std::size_t(tile->header->vertCount)) +
                                   sizeof(dtPoly) * std::size_t(p);
            std::memcpy(&poly, data.data() + at, sizeof poly);
            // Each polygon also stores the index of its first link, which would point into the
            // cleared section. Detour sets it again when the tile is added.
            poly.firstLink = DT_NULL_LINK;
            std::memcpy(data.data() + at, &poly, sizeof poly);
        }
        put(out, std::uint32_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

NavMesh NavMesh::load(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    // The || operator guarantees that the magic is read before the version, which a single
    // unordered expression would not.
    if (in.read<std::uint32_t>() != fileMagic || in.read<std::uint32_t>() != fileVersion)
        throw NavMeshError("not navigation data of this version");
    dtNavMeshParams params{};
    for (float& f : params.orig) f = in.read<float>();
    params.tileWidth = in.read<float>();
    params.tileHeight = in.read<float>();
    params.maxTiles = in.read<std::int32_t>();
    params.maxPolys = in.read<std::int32_t>();
    const bool finite = std::isfinite(params.orig[0]) && std::isfinite(params.orig[1]) &&
                        std::isfinite(params.orig[2]) && std::isfinite(params.tileWidth) &&
                        std::isfinite(params.tileHeight);
    // The upper limits are the largest values bake can produce: 1 << 14 tiles, or 1 << 22 polygons
    // when there is a single tile.
    if (!finite || !(params.tileWidth > 0) || !(params.tileHeight > 0) || params.maxTiles < 1 ||
        params.maxTiles > (1 << 14) || params.maxPolys < 1 || params.maxPolys > (1 << 22))
        throw NavMeshError("navigation data has bad parameters");
    const auto nameCount = in.read<std::uint32_t>();
    if (nameCount < 1 || nameCount > maxSurfaces) throw NavMeshError("navigation data has bad surfaces");
    std::vector<std::string> names;
    for (std::uint32_t i = 0; i < nameCount; ++i) {
        const auto length = in.read<std::uint8_t>();
        const auto text = in.take(length);
        names.emplace_back(text.begin(), text.end());
    }
    auto impl = std::make_unique<Impl>(params, std::move(names));
    const auto tileCount = in.read<std::uint32_t>();
    if (tileCount > std::uint32_t(params.maxTiles)) throw NavMeshError("navigation data has too many tiles");
    for (std::uint32_t i = 0; i < tileCount; ++i) {
        const auto size = in.read<std::uint32_t>();
        const auto data = in.take(size);
        // Must come before addTile, because Detour follows the tile's counts and indices without
        // checking them.
        validateTile(data.data(), data.size(), params.maxPolys);
        impl->addTile(data.data(), data.size());
    }
    if (!in.atEnd()) throw NavMeshError("navigation data has trailing bytes");
    impl->finish();
    return NavMesh(std::move(impl));
}

bool NavMesh::empty() const { return polygonCount() == 0; }

int NavMesh::polygonCount() const {
    const dtNavMesh& mesh = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

const std::vector<std::string>& NavMesh::surfaceNames() const { return impl_->surfaceNames; }

dtNavMesh& NavMesh::detourMesh() const { return *impl_->mesh; }

const std::string& NavMesh::surfaceName(int area) const {
    static const std::string none;
    // Area 0 and numbers past the list give the static string, which is why a reference can be
    // returned in every case. Area 1 maps to the first name.
    if (area < 1 || std::size_t(area) > impl_->surfaceNames.size()) return none;
    return impl_->surfaceNames[std::size_t(area) - 1];
}

NavPath NavMesh::findPath(glm::vec3 from, glm::vec3 to) const {
    NavPath path;
    glm::vec3 start, end;
    // The snapped points, not the caller's, become the ends of the path, so both lie on the mesh.
    // If either end has no polygon in reach, the path keeps its initial Invalid status.
    const dtPolyRef startRef = impl_->nearest(from, queryReach, &start.x);
    const dtPolyRef endRef = impl_->nearest(to, queryReach, &end.x);
    if (!startRef || !endRef) return path;
    std::vector<dtPolyRef> polys(maxPathPolys);
    int count = 0;
    const dtStatus status = impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter,
                                                   polys.data(), &count, maxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    // The second test catches a route cut off at maxPathPolys: its last polygon is not the
    // destination's, though Detour reports a short buffer rather than a partial result.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[std::size_t(count) - 1] != endRef;
    // Moves the end onto the last polygon reached, so that the corners computed next stop inside
    // the corridor instead of aiming at a point outside it.
    if (partial) impl_->query->closestPointOnPoly(polys[std::size_t(count) - 1], &end.x, &end.x, nullptr);
    std::vector<glm::vec3> corners(maxPathCorners);
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points. The vector is sized for the maximum
    // beforehand, since Detour writes straight into it, and is then cut to the number written.
    if (dtStatusFailed(impl_->query->findStraightPath(&start.x, &end.x, polys.data(), count, &corners[0].x,
                                                      nullptr, nullptr, &cornerCount, maxPathCorners)))
        return path;
    corners.resize(std::size_t(cornerCount));
    path.corners = std::move(corners);
    path.status = partial ? NavPath::Status::Partial : NavPath::Status::Complete;
    return path;
}

std::optional<glm::vec3> NavMesh::nearestPoint(glm::vec3 position, glm::vec3 reach) const {
    glm::vec3 point;
    if (!impl_->nearest(position, &reach.x, &point.x)) return std::nullopt;
    return point;
}

const std::string& NavMesh::surfaceAt(glm::vec3 position) const {
    // Much tighter than queryReach, so that the answer comes from ground close to the position
    // rather than from a surface metres away.
    constexpr float reach[3] = {0.5f, 1.5f, 0.5f};
    glm::vec3 point;
    const dtPolyRef ref = impl_->nearest(position, reach, &point.x);
    unsigned char area = 0;
    // A missing polygon and a failed lookup both end as area 0, which surfaceName() answers
    // without touching the list.
    if (!ref || dtStatusFailed(impl_->mesh->getPolyArea(ref, &area))) area = 0;
    return surfaceName(area);
}

}  // namespace vexa
