/*
 * Writes a mesh as bytes and reads it back. The layout is the magic, the vertex count, sub-mesh
 * count and array flags, then the positions, the flagged arrays in a fixed order, and for each
 * sub-mesh an index count with its indices. saveMesh and loadMesh must mirror each other step by
 * step, since nothing in the data marks where an array begins. loadMesh checks counts against the
 * remaining bytes before it allocates, and throws MeshFileError for data it refuses.
 */
#include "engine/render/MeshFile.h"

#include <cstring>

#include "engine/render/Mesh.h"

namespace vexa {

namespace {

constexpr char magic[4] = {'V', 'X', 'M', '1'};
/// More than any model needs and little enough that a forged count cannot exhaust memory.
constexpr std::uint32_t maxVertices = 1u << 22;
constexpr std::uint32_t maxSubMeshes = 64;
constexpr std::uint32_t maxBindPoses = 256;

// Which optional arrays follow the positions.
constexpr std::uint32_t hasNormals = 1, hasUV = 2, hasColors = 4, hasSkin = 8;

// Appends numbers lowest byte first, whatever the machine's own order: 258 becomes 2, 1, 0, 0.
class Writer {
public:
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void f32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
    std::vector<std::uint8_t> out;
};

// Walks the bytes from front to back. Each read checks what is left first, so at_ never passes the
// size and `size - at_` cannot wrap.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(bytes_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
        at_ += 4;
        return v;
    }
    float f32() {
        std::uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        // NaN is the one value unequal to itself; infinity minus infinity is NaN, so the second
        // test catches the infinities.
        if (f != f || f - f != 0) throw MeshFileError("the mesh holds a number that is not finite");
        return f;
    }
    std::uint8_t u8() {
        need(1);
        return bytes_[at_++];
    }
    /// Checks that `count` items of `size` bytes remain before anything is allocated for them.
    void expect(std::uint64_t count, std::uint64_t size) const {
        // The product is taken in 64 bits, where a 32-bit count times the item sizes used here
        // cannot overflow.
        if (count * size > bytes_.size() - at_) throw MeshFileError("the mesh data is cut short");
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    void need(std::size_t n) const {
        if (bytes_.size() - at_ < n) throw MeshFileError("the mesh data is cut short");
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> saveMesh(const Mesh& mesh) {
    Writer w;
    w.out.insert(w.out.end(), std::begin(magic), std::end(magic));
    auto vertices = mesh.vertices();
    auto normals = mesh.normals();
    auto uv = mesh.uv();
    auto weights = mesh.boneWeights();
    auto poses = mesh.bindPoses();
    // Normals and uv have no count of their own in the data, so they are written only when there
    // is one per vertex; otherwise their flag stays clear.
    std::uint32_t arrays = (normals.size() == vertices.size() && !normals.empty() ? hasNormals : 0u) |
                           (uv.size() == vertices.size() && !uv.empty() ? hasUV : 0u) |
                           (mesh.hasColors() ? hasColors : 0u) | (mesh.isSkinned() ? hasSkin : 0u);
    w.u32(static_cast<std::uint32_t>(vertices.size()));
    w.u32(static_cast<std::uint32_t>(mesh.subMeshCount()));
    w.u32(arrays);
    for (const auto& v : vertices) w.f32(v.x), w.f32(v.y), w.f32(v.z);
    if (arrays & hasNormals)
        for (const auto& n : normals) w.f32(n.x), w.f32(n.y), w.f32(n.z);
    if (arrays & hasUV)
        for (const auto& t : uv) w.f32(t.x), w.f32(t.y);
    if (arrays & hasColors)
        for (const auto& c : mesh.colors()) w.out.insert(w.out.end(), {c.r, c.g, c.b, c.a});
    if (arrays & hasSkin) {
        for (const auto& b : weights) {
            for (int i = 0; i < 4; ++i) w.u32(static_cast<std::uint32_t>(b.bones[i]));
            for (int i = 0; i < 4; ++i) w.f32(b.weights[i]);
        }
        // The number of poses does not depend on the number of vertices, so it is stored as well.
        w.u32(static_cast<std::uint32_t>(poses.size()));
        for (const auto& m : poses)
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) w.f32(m[c][r]);
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        auto tris = mesh.triangles(s);
        w.u32(static_cast<std::uint32_t>(tris.size()));
        for (auto i : tris) w.u32(i);
    }
    return w.out;
}

std::unique_ptr<Mesh> loadMesh(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), magic, 4) != 0) throw MeshFileError("not a mesh");
    Reader r(bytes.subspan(4));
    std::uint32_t count = r.u32(), subMeshes = r.u32(), arrays = r.u32();
    if (count > maxVertices) throw MeshFileError("the mesh has too many vertices");
    if (subMeshes > maxSubMeshes) throw MeshFileError("the mesh has too many parts");
    auto mesh = std::make_unique<Mesh>(std::move(name));
    // The sizes given to expect must match what saveMesh writes: 12 bytes for three floats, 32 for
    // a BoneWeight of four ints and four floats, 64 for a matrix of sixteen floats.
    r.expect(count, 12);
    std::vector<glm::vec3> vertices(count);
    // Braces guarantee that the reads run left to right; as ordinary call arguments their order
    // would be unspecified and x, y and z could swap.
    for (auto& v : vertices) v = {r.f32(), r.f32(), r.f32()};
    mesh->setVertices(std::move(vertices));
    if (arrays & hasNormals) {
        r.expect(count, 12);
        std::vector<glm::vec3> normals(count);
        for (auto& n : normals) n = {r.f32(), r.f32(), r.f32()};
        mesh->setNormals(std::move(normals));
    }
    if (arrays & hasUV) {
        r.expect(count, 8);
        std::vector<glm::vec2> uv(count);
        for (auto& t : uv) t = {r.f32(), r.f32()};
        mesh->setUV(std::move(uv));
    }
    if (arrays & hasColors) {
        r.expect(count, 4);
        std::vector<glm::u8vec4> colors(count);
        for (auto& c : colors) c = {r.u8(), r.u8(), r.u8(), r.u8()};
        mesh->setColors(std::move(colors));
    }
    if (arrays & hasSkin) {
        r.expect(count, 32);
        std::vector<BoneWeight> weights(count);
        for (auto& b : weights) {
            // A negative index was saved as a large unsigned value and turns negative again here.
            for (int i = 0; i < 4; ++i) b.bones[i] = static_cast<int>(r.u32());
            for (int i = 0; i < 4; ++i) b.weights[i] = r.f32();
        }
        std::uint32_t poseCount = r.u32();
        if (poseCount > maxBindPoses) throw MeshFileError("the mesh has too many bones");
        // The pose count follows the weights, so bones can only be checked now. A slot with weight
        // 0 may hold any index; with no poses at all, any non-zero weight is refused.
        for (const auto& b : weights)
            for (int i = 0; i < 4; ++i)
                if (b.weights[i] != 0 &&
                    (b.bones[i] < 0 || static_cast<std::uint32_t>(b.bones[i]) >= poseCount))
                    throw MeshFileError("a vertex names a bone the mesh does not have");
        r.expect(poseCount, 64);
        std::vector<glm::mat4> poses(poseCount);
        for (auto& m : poses)
            for (int c = 0; c < 4; ++c)
                for (int row = 0; row < 4; ++row) m[c][row] = r.f32();
        mesh->setBoneWeights(std::move(weights));
        mesh->setBindPoses(std::move(poses));
    }
    // A count of 0 still leaves the one empty sub-mesh that setSubMeshCount keeps.
    mesh->setSubMeshCount(static_cast<int>(subMeshes));
    for (std::uint32_t s = 0; s < subMeshes; ++s) {
        std::uint32_t n = r.u32();
        if (n % 3 != 0) throw MeshFileError("a part of the mesh has a broken triangle");
        // The index count has no fixed limit of its own; the bytes that are left bound the
        // allocation.
        r.expect(n, 4);
        std::vector<std::uint32_t> tris(n);
        for (auto& i : tris) i = r.u32();
        mesh->setTriangles(std::move(tris), static_cast<int>(s));
    }
    if (!r.atEnd()) throw MeshFileError("the mesh data runs on past its end");
    // Catches what the steps above let through, such as an index beyond the vertex count.
    if (auto problem = mesh->problem()) throw MeshFileError(*problem);
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace vexa
