#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavMesh.h"

namespace vexa::test {

/// Builds navigation geometry out of boxes and loose quads, wound as the renderer expects.
struct NavTestWorld {
    NavGeometry geometry;

    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
              std::string_view surface = {}) {
        std::vector<glm::vec3> v{a, b, c, d};
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(v[1], v[3]);
        const std::uint32_t idx[] = {0, 1, 2, 0, 2, 3};
        geometry.add(v, idx, surface);
    }

    void box(glm::vec3 lo, glm::vec3 hi, std::string_view surface = {}) {
        const glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z},
                                {lo.x, lo.y, hi.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
                                {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        quad(p[4], p[5], p[6], p[7], {0, 1, 0}, surface);
        quad(p[0], p[1], p[2], p[3], {0, -1, 0}, surface);
        quad(p[0], p[1], p[5], p[4], {0, 0, -1}, surface);
        quad(p[3], p[2], p[6], p[7], {0, 0, 1}, surface);
        quad(p[0], p[3], p[7], p[4], {-1, 0, 0}, surface);
        quad(p[1], p[2], p[6], p[5], {1, 0, 0}, surface);
    }

    /// A floor of whole cubes whose top lies at y = 0, as a cube level has.
    void cubeFloor(int sizeX, int sizeZ) {
        for (int x = 0; x < sizeX; ++x)
            for (int z = 0; z < sizeZ; ++z) box({x, -1, z}, {x + 1, 0, z + 1});
    }
};

}  // namespace vexa::test
