/*
 * Holds vertex arrays and index lists that are set independently and may disagree in between. Each
 * array setter replaces its array whole and calls changed, whose version number tells renderers to
 * upload again. problem reports the first inconsistency it finds, while drawableTriangles leaves
 * out the triangles that cannot be drawn, and recalculateNormals builds on that filter.
 */
#include "engine/render/Mesh.h"

#include <fmt/core.h>

namespace vexa {

namespace {
std::uint64_t nextMeshId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Mesh::Mesh(std::string name) : Asset(std::move(name)), subMeshes_(1), id_(nextMeshId()) {}

// The constructor gives the copy its own id and a version of 1, and the GPU buffers are not
// carried over. Bounds are copied rather than computed, so bounds set by hand survive.
std::unique_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_unique<Mesh>(name());
    m->vertices_ = vertices_;
    m->normals_ = normals_;
    m->uv_ = uv_;
    m->colors_ = colors_;
    m->subMeshes_ = subMeshes_;
    m->boneWeights_ = boneWeights_;
    m->bindPoses_ = bindPoses_;
    m->bounds_ = bounds_;
    m->dynamic_ = dynamic_;
    return m;
}

Mesh::~Mesh() = default;

void Mesh::changed() { ++version_; }

std::vector<glm::u8vec4> Mesh::colors() const {
    if (colors_.empty()) return std::vector<glm::u8vec4>(vertices_.size(), glm::u8vec4(255));
    return colors_;
}

// at throws std::out_of_range for a missing sub-mesh, and for a negative one too, as it converts
// to a huge index.
std::vector<std::uint32_t> Mesh::triangles(int subMesh) const { return subMeshes_.at(subMesh); }

void Mesh::setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    // This replaces bounds given through setBounds, so custom bounds must be set after the
    // vertices.
    recalculateBounds();
    changed();
}
void Mesh::setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    changed();
}
void Mesh::setUV(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    changed();
}
void Mesh::setColors(std::vector<glm::u8vec4> c) {
    colors_ = std::move(c);
    changed();
}
void Mesh::setColors(const std::vector<glm::vec4>& c) {
    colors_.resize(c.size());
    // Clamping comes before the conversion because a value outside 0..255 would not fit a byte:
    // 1.2 becomes 255 and 0.2 becomes 51.
    for (std::size_t i = 0; i < c.size(); ++i)
        colors_[i] = glm::u8vec4(glm::round(glm::clamp(c[i], 0.0f, 1.0f) * 255.0f));
    changed();
}
void Mesh::setTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) throw std::out_of_range("negative sub-mesh");
    // Grows the list to fit: index 2 on a mesh with one sub-mesh leaves sub-mesh 1 empty.
    if (subMesh >= subMeshCount()) setSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    changed();
}
void Mesh::setBoneWeights(std::vector<BoneWeight> w) {
    boneWeights_ = std::move(w);
    changed();
}
void Mesh::setBindPoses(std::vector<glm::mat4> poses) {
    bindPoses_ = std::move(poses);
    changed();
}

void Mesh::setSubMeshCount(int count) {
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    changed();
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh remains, as in a new mesh. The id and the dynamic flag are untouched, and
    // the version keeps growing.
    subMeshes_.assign(1, {});
    boneWeights_.clear();
    bindPoses_.clear();
    bounds_ = {};
    changed();
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0));
    for (int s = 0; s < subMeshCount(); ++s) {
        // The filtered list holds only indices inside the vertices, so the lookups below cannot
        // run past the array.
        auto tris = drawableTriangles(s);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            glm::vec3 a = vertices_[tris[i]], b = vertices_[tris[i + 1]], c = vertices_[tris[i + 2]];
            // The cross product's length is twice the area, which weights larger faces more.
            glm::vec3 n = glm::cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) sums[tris[i + k]] += n;
        }
    }
    for (auto& n : sums) {
        float len = glm::length(n);
        n = len > 0 ? n / len : glm::vec3(0);
    }
    normals_ = std::move(sums);
    changed();
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box when the
    // mesh lies away from it.
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

std::optional<std::string> Mesh::problem() const {
    auto n = vertices_.size();
    auto mismatch = [n](const char* what, std::size_t count) -> std::optional<std::string> {
        // A count of 0 means the array is absent, which is allowed.
        if (count != 0 && count != n) return fmt::format("{} {} for {} vertices", count, what, n);
        return std::nullopt;
    };
    if (auto p = mismatch("normals", normals_.size())) return p;
    if (auto p = mismatch("uv", uv_.size())) return p;
    if (auto p = mismatch("colours", colors_.size())) return p;
    if (auto p = mismatch("bone weights", boneWeights_.size())) return p;
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        const auto& tris = subMeshes_[s];
        if (tris.size() % 3 != 0)
            return fmt::format("sub-mesh {} has {} indices, not whole triangles", s, tris.size());
        for (auto i : tris)
            if (i >= n) return fmt::format("sub-mesh {} uses vertex {} of {}", s, i, n);
    }
    // Weights without bind poses are ignored: such a mesh draws as a static one.
    if (!bindPoses_.empty())
        for (auto& w : boneWeights_)
            for (int k = 0; k < 4; ++k)
                if (w.weights[k] > 0 && (w.bones[k] < 0 || w.bones[k] >= static_cast<int>(bindPoses_.size())))
                    return fmt::format("bone {} of {}", w.bones[k], bindPoses_.size());
    return std::nullopt;
}

std::vector<std::uint32_t> Mesh::drawableTriangles(int subMesh) const {
    std::vector<std::uint32_t> out;
    if (subMesh < 0 || subMesh >= subMeshCount()) return out;
    const auto& tris = subMeshes_[static_cast<std::size_t>(subMesh)];
    auto n = vertices_.size();
    out.reserve(tris.size());
    // `i + 2 < size` drops one or two leftover indices and, unlike `size - 2`, cannot wrap for a
    // short list.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
        // The range check must precede the cross product, which reads all three vertices.
        if (a >= n || b >= n || c >= n) continue;
        if (a == b || b == c || a == c) continue;
        glm::vec3 cross = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        if (glm::dot(cross, cross) == 0.0f) continue;
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

}  // namespace vexa
