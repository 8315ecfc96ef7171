#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"

namespace vexa {

class Mesh;

/// A line through points, drawn as a flat ribbon that faces the camera.
struct LineStrip {
    std::vector<glm::vec3> points;
    float startWidth = 0.1f;  ///< metres
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool worldSpace = true;  ///< points are world positions; otherwise local to the renderer
    /// Texture u runs 0..1 along the whole line (Stretch) or once per metre (Tile).
    enum class TextureMode { Stretch, Tile } textureMode = TextureMode::Stretch;

    /// Fills `mesh` with the ribbon in the points' own space, seen from `eye` in that space. Fewer than
    /// two points give an empty mesh.
    void buildMesh(Mesh& mesh, glm::vec3 eye) const;
};

}  // namespace vexa
