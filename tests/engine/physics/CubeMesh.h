// Level geometry for the physics tests, built the way the level bake builds it: one concave mesh of
// cube faces, each face its own two triangles, so that every cube edge is a seam.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace vexa::test {

class CubeMesh {
public:
    /// A full cube centred on an integer cell.
    void cube(int x, int y, int z) { cubes_.insert({x, y, z}); }
    void fill(glm::ivec3 from, glm::ivec3 to) {
        for (int x = from.x; x <= to.x; ++x)
            for (int y = from.y; y <= to.y; ++y)
                for (int z = from.z; z <= to.z; ++z) cube(x, y, z);
    }
    /// Any box, every face drawn.
    void box(glm::vec3 lo, glm::vec3 hi) { boxes_.push_back({lo, hi}); }
    /// A slab: the lower half of a cell.
    void slab(int x, int y, int z) {
        box(glm::vec3(x - 0.5f, y - 0.5f, z - 0.5f), glm::vec3(x + 0.5f, y, z + 0.5f));
    }
    /// A wedge filling the cell under a slope that rises by one cube towards +z.
    void wedge(int x, int y, int z) {
        glm::vec3 o(x, y, z);
        glm::vec3 a = o + glm::vec3(-0.5f, -0.5f, -0.5f), b = o + glm::vec3(0.5f, -0.5f, -0.5f);
        glm::vec3 c = o + glm::vec3(0.5f, 0.5f, 0.5f), d = o + glm::vec3(-0.5f, 0.5f, 0.5f);
        glm::vec3 e = o + glm::vec3(-0.5f, -0.5f, 0.5f), f = o + glm::vec3(0.5f, -0.5f, 0.5f);
        quad(a, b, c, d);  // the slope
        quad(e, f, c, d);  // the back
        tri(a, e, d);
        tri(b, f, c);
    }

    /// A bare four-cornered face.
    void face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) { quad(a, b, c, d); }

    std::shared_ptr<MeshData> build() const {
        auto mesh = std::make_shared<MeshData>();
        for (auto [x, y, z] : cubes_) {
            glm::vec3 o(x, y, z);
            for (int axis = 0; axis < 3; ++axis) {
                for (int side = -1; side <= 1; side += 2) {
                    glm::ivec3 n(0);
                    n[axis] = side;
                    if (cubes_.count({x + n.x, y + n.y, z + n.z})) continue;
                    glm::vec3 u(0), v(0);
                    u[(axis + 1) % 3] = 0.5f;
                    v[(axis + 2) % 3] = 0.5f;
                    glm::vec3 c = o + glm::vec3(n) * 0.5f;
                    quadTo(*mesh, c - u - v, c + u - v, c + u + v, c - u + v);
                }
            }
        }
        for (auto [lo, hi] : boxes_) {
            glm::vec3 p[8];
            for (int i = 0; i < 8; ++i)
                p[i] = glm::vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            quadTo(*mesh, p[0], p[1], p[3], p[2]);
            quadTo(*mesh, p[4], p[5], p[7], p[6]);
            quadTo(*mesh, p[0], p[1], p[5], p[4]);
            quadTo(*mesh, p[2], p[3], p[7], p[6]);
            quadTo(*mesh, p[0], p[2], p[6], p[4]);
            quadTo(*mesh, p[1], p[3], p[7], p[5]);
        }
        for (const auto& t : extra_) {
            auto base = static_cast<std::uint32_t>(mesh->vertices.size());
            mesh->vertices.insert(mesh->vertices.end(), t.begin(), t.end());
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2});
        }
        return mesh;
    }

private:
    void tri(glm::vec3 a, glm::vec3 b, glm::vec3 c) { extra_.push_back({a, b, c}); }
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    static void quadTo(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {a, b, c, d});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    std::set<std::tuple<int, int, int>> cubes_;
    std::vector<std::pair<glm::vec3, glm::vec3>> boxes_;
    std::vector<std::array<glm::vec3, 3>> extra_;
};

}  // namespace vexa::test
