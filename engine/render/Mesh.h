#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/scene/Asset.h"

namespace vexa {

namespace gpu {
struct MeshBuffers;
}

/// Up to four bones that move one vertex, with weights that sum to one.
struct BoneWeight {
    glm::ivec4 bones{0};
    glm::vec4 weights{1, 0, 0, 0};
};

/// Geometry drawn by renderers: arrays set one at a time and checked only when drawn, triangles in
/// one or more sub-meshes. Reads return copies. Front faces wind clockwise.
class Mesh : public Asset {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh() override;
    /// A copy with every array, as a new mesh.
    std::unique_ptr<Mesh> clone() const;

    std::vector<glm::vec3> vertices() const { return vertices_; }
    std::vector<glm::vec3> normals() const { return normals_; }
    std::vector<glm::vec2> uv() const { return uv_; }
    /// White for every vertex when no colours were set.
    std::vector<glm::u8vec4> colors() const;
    std::vector<std::uint32_t> triangles(int subMesh = 0) const;
    std::vector<BoneWeight> boneWeights() const { return boneWeights_; }
    std::vector<glm::mat4> bindPoses() const { return bindPoses_; }

    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUV(std::vector<glm::vec2> uv);
    void setColors(std::vector<glm::u8vec4> c);
    void setColors(const std::vector<glm::vec4>& c);
    void setTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    void setBoneWeights(std::vector<BoneWeight> w);
    void setBindPoses(std::vector<glm::mat4> poses);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Adds empty sub-meshes or drops the last ones.
    void setSubMeshCount(int count);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    bool hasColors() const { return !colors_.empty(); }
    bool isSkinned() const { return !boneWeights_.empty() && !bindPoses_.empty(); }

    /// Drops every array, colours included.
    void clear();

    /// Area-weighted face normals summed at each vertex; a vertex whose sum is zero gets zero.
    void recalculateNormals();
    void recalculateBounds();
    Bounds bounds() const { return bounds_; }
    void setBounds(Bounds b) { bounds_ = b; }

    /// A hint that the mesh changes often; its buffers are then kept for rewriting.
    void markDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    /// Why the mesh cannot be drawn as it stands, or none: arrays of unequal lengths or an index
    /// outside the vertices.
    std::optional<std::string> problem() const;

    /// The indices of one sub-mesh that are worth drawing: whole triangles that are inside the
    /// vertices and not degenerate (two corners shared or no area).
    std::vector<std::uint32_t> drawableTriangles(int subMesh) const;

    /// Grows whenever any array changes; renderers upload again when it differs.
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }

    /// Buffers of the current drawing context, kept by the renderer.
    std::shared_ptr<gpu::MeshBuffers>& gpuBuffers() const { return gpu_; }

private:
    void changed();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::u8vec4> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<glm::mat4> bindPoses_;
    Bounds bounds_;
    bool dynamic_ = false;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
    mutable std::shared_ptr<gpu::MeshBuffers> gpu_;
};

}  // namespace vexa
