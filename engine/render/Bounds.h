#pragma once

#include <glm/glm.hpp>

namespace vexa {

/// An axis-aligned box by centre and half size. It contains its boundary.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    static Bounds fromMinMax(glm::vec3 lo, glm::vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    bool contains(glm::vec3 p) const {
        return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
    }
    void encapsulate(glm::vec3 p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    glm::vec3 closestPoint(glm::vec3 p) const { return glm::clamp(p, min(), max()); }

    /// The world box around this box carried by an affine matrix.
    Bounds transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
        glm::mat3 a(m);
        glm::vec3 e(0);
        for (int i = 0; i < 3; ++i) e += glm::abs(a[i]) * extents[i];
        return {c, e};
    }
};

}  // namespace vexa
