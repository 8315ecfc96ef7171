/*
 * Turns a line through points into a ribbon mesh turned towards a given eye position. A first pass
 * measures the whole length; a second emits two vertices per point, one to either side, and joins
 * them to the previous pair, before the finished arrays go to the Mesh. The result fits one eye
 * position, so it has to be rebuilt when the eye or the points move.
 */
#include "engine/render/Lines.h"

#include "engine/render/Environment.h"
#include "engine/render/Mesh.h"

namespace vexa {

void LineStrip::buildMesh(Mesh& mesh, glm::vec3 eye) const {
    mesh.clear();
    mesh.markDynamic();
    if (points.size() < 2) return;
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);

    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::u8vec4> colors;
    std::vector<std::uint32_t> tris;
    float along = 0;
    glm::vec3 lastSide(1, 0, 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        glm::vec3 p = points[i];
        if (i > 0) along += glm::distance(points[i - 1], p);
        // The tangent spans both neighbours, which evens out corners; an end point uses its one
        // segment.
        glm::vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        glm::vec3 toEye = eye - p;
        glm::vec3 side = glm::cross(tangent, toEye);
        float len = glm::length(side);
        // A segment pointing straight at the eye keeps the previous side rather than collapsing.
        side = len > 1e-6f ? side / len : lastSide;
        lastSide = side;
        // Points that all coincide leave no length to divide by, so t stays 0 and the start width
        // and colour apply.
        float t = total > 0 ? along / total : 0;
        float half = glm::mix(startWidth, endWidth, t) * 0.5f;
        glm::u8vec4 c(
            glm::round(glm::clamp(glm::mix(toVec4(startColor), toVec4(endColor), t), 0.0f, 1.0f) * 255.0f));
        float u = textureMode == TextureMode::Stretch ? t : along;
        vertices.insert(vertices.end(), {p - side * half, p + side * half});
        uv.insert(uv.end(), {{u, 0}, {u, 1}});
        colors.insert(colors.end(), {c, c});
        glm::vec3 n = glm::length(toEye) > 0 ? glm::normalize(toEye) : glm::vec3(0, 0, -1);
        normals.insert(normals.end(), {n, n});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1, b is 2, and the quad joins 0 and 1
            // to 2 and 3.
            auto b = static_cast<std::uint32_t>(2 * i);
            // Two triangles per segment, both windings, so the ribbon shows from either side.
            tris.insert(tris.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
            tris.insert(tris.end(), {b - 2, b + 1, b, b - 2, b - 1, b + 1});
        }
    }
    mesh.setVertices(std::move(vertices));
    mesh.setNormals(std::move(normals));
    mesh.setUV(std::move(uv));
    mesh.setColors(std::move(colors));
    mesh.setTriangles(std::move(tris));
}

}  // namespace vexa
