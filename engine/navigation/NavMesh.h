#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class dtNavMesh;
class dtNavMeshQuery;

namespace vexa {

/// Thrown when navigation data cannot be baked or read.
class NavMeshError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Triangles to bake a navigation mesh from, each on a named surface. Surface 0 is the unnamed
/// default; a surface named "wall" is walkable at any slope, so that monsters can climb it.
/// Triangles face the side from which they are clockwise, as for drawing.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle
    std::vector<std::uint8_t> surfaces;  ///< one per triangle, an index into surfaceNames
    std::vector<std::string> surfaceNames{std::string()};

    /// Appends a mesh on the named surface ("" for the default one).
    void add(std::span<const glm::vec3> meshVertices, std::span<const std::uint32_t> meshIndices,
             std::string_view surface = {});
    std::size_t triangleCount() const { return indices.size() / 3; }
};

/// How a navigation mesh is baked. Agents larger than agentRadius or agentHeight still walk it,
/// but may brush walls and ceilings.
struct NavBakeSettings {
    float cellSize = 0.2f;        ///< m across one sample; smaller follows edges closer but bakes slower
    float cellHeight = 0.1f;      ///< m; coarser values misjudge steps
    float agentHeight = 2.0f;     ///< m of headroom a walkable place needs
    float agentRadius = 0.4f;     ///< m the mesh keeps clear of walls
    float agentMaxClimb = 0.55f;  ///< m; a higher step is a wall
    float agentMaxSlope = 45.0f;  ///< degrees; steeper ground is a wall unless its surface is "wall"
    float heightOffset = 0.0f;    ///< m the finished mesh lies above the geometry
    int tileSize = 64;            ///< cells along a tile's side; more tiles bake large levels in parts
    float regionMinSize = 2.0f;   ///< cells (square root of the area); smaller islands are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;        ///< m
    float edgeMaxError = 1.3f;          ///< cells
    float detailSampleDistance = 6.0f;  ///< cells
    float detailSampleMaxError = 1.0f;  ///< cells of height
};

/// The result of a path query.
struct NavPath {
    enum class Status : std::uint8_t {
        Invalid,   ///< start or end is not near the mesh
        Partial,   ///< ends at the reachable point closest to the destination
        Complete,  ///< reaches the destination
    };
    Status status = Status::Invalid;
    std::vector<glm::vec3> corners;  ///< from the start to the end, both included
};

/// A baked navigation mesh with its surface names. It answers path and position queries and is
/// what agents walk on.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    /// Bakes the geometry. Degenerate triangles are skipped; with nothing walkable the mesh is
    /// empty and every query fails.
    static NavMesh bake(const NavGeometry& geometry, const NavBakeSettings& settings);
    /// Reads what save() wrote; throws NavMeshError for anything malformed.
    static NavMesh load(std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t> save() const;

    bool empty() const;
    int polygonCount() const;
    const std::vector<std::string>& surfaceNames() const;

    /// Path over all surfaces; corners lie on the mesh.
    NavPath findPath(glm::vec3 from, glm::vec3 to) const;
    /// The closest point on the mesh within reach (metres either way horizontally and vertically).
    std::optional<glm::vec3> nearestPoint(glm::vec3 position, glm::vec3 reach = {2, 4, 2}) const;
    /// The name of the surface under a point ("" for the default one or off the mesh).
    const std::string& surfaceAt(glm::vec3 position) const;

    /// The mesh itself, for the agents that walk it.
    dtNavMesh& detourMesh() const;
    /// A surface's name by the area number of a polygon.
    const std::string& surfaceName(int area) const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace vexa
