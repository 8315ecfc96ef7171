/*
 * Maps points between world, viewport and screen, and tests boxes and points against the view
 * volume. Nothing is cached: pixelRect() gives the aspect, the aspect shapes the lens, and each
 * conversion works these out again from the plain fields. Going to the viewport uses the matrices
 * while coming back solves the lens directly, so a change to one must be matched in the other or
 * round trips stop agreeing.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vexa {

Bounds transformedBounds(const Bounds& box, const glm::mat4& m) {
    glm::vec3 c = glm::vec3(m * glm::vec4(box.center, 1));
    glm::mat3 a(m);
    glm::vec3 e(0);
    // Each axis adds its absolute reach, which avoids transforming eight corners. Extents (2, 1,
    // 1) turned 45 degrees about y reach 0.707 * 2 + 0.707 * 1 = 2.12 along x.
    for (int i = 0; i < 3; ++i) e += glm::abs(a[i]) * box.extents[i];
    return Bounds::fromMinMax(c - e, c + e);
}

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Rows of the matrix combine into the clip planes: -w <= x, y, z <= w.
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f;
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With unit normals, dot(n, p) + w is a distance in world units. A zero normal is left alone
    // to avoid dividing by zero.
    for (auto& p : f.planes) {
        float len = glm::length(glm::vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

// Rejects a box only when it lies wholly behind one plane: a centre 3 behind with a reach of 2 is
// out, with a reach of 3 it stays. A large box near a corner may pass although it is outside.
bool Frustum::intersects(const Bounds& box) const {
    for (const auto& p : planes) {
        glm::vec3 n(p);
        float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0) return false;
    }
    return true;
}

bool Frustum::contains(glm::vec3 point) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), point) + p.w < 0) return false;
    return true;
}

glm::vec4 CameraView::pixelRect() const {
    glm::vec4 r = glm::clamp(rect, 0.0f, 1.0f);
    glm::vec2 size(screenSize);
    // Width and height are cut at the screen's edge: x 0.75 with width 0.5 on 1280 pixels leaves
    // 0.25, or 320 pixels.
    return {r.x * size.x, r.y * size.y, std::min(r.z, 1 - r.x) * size.x, std::min(r.w, 1 - r.y) * size.y};
}

float CameraView::aspect() const {
    glm::vec4 r = pixelRect();
    // An empty rectangle counts as square, so the projection never divides by zero.
    return r.w > 0 && r.z > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 CameraView::viewMatrix() const {
    glm::mat4 world = glm::translate(glm::mat4(1), position) * glm::mat4_cast(glm::normalize(rotation));
    return glm::inverse(world);
}

glm::mat4 CameraView::projectionMatrix() const {
    // Perspective needs a near plane above zero and a far plane beyond it. The orthographic branch
    // takes nearClip as it is, so its volume may start at or behind the camera.
    float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, f);
    }
    return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView()), aspect(), n, f);
}

float CameraView::verticalFieldOfView() const {
    const float a = aspect();
    if (!(keepWidthBelowAspect > 0) || !(a > 0) || a >= keepWidthBelowAspect) return fieldOfView;
    const float half = glm::radians(fieldOfView) * 0.5f;
    // Half the width is tan(half) * aspect, held constant here. With 60 degrees kept below 16:9, a
    // 4:3 screen gives tan(30) * 1.333 = 0.77, so about 75.2 degrees.
    return glm::degrees(2.0f * std::atan(std::tan(half) * keepWidthBelowAspect / a));
}

glm::vec3 CameraView::worldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is the depth, zero in the camera's own plane, where the centre stands in.
    // Points behind the camera come back mirrored with a negative z, so check z before using x and
    // y.
    if (clip.w == 0) return {0.5f, 0.5f, view.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 CameraView::viewportToWorldPoint(glm::vec3 viewport) const {
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    glm::vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, viewport.z};
    } else {
        // Half the visible height one metre ahead; it grows in proportion to the depth.
        float t = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
        local = {ndc.x * t * aspect() * viewport.z, ndc.y * t * viewport.z, viewport.z};
    }
    return position + glm::normalize(rotation) * local;
}

glm::vec3 CameraView::viewportToScreenPoint(glm::vec3 viewport) const {
    glm::vec4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 CameraView::screenToViewportPoint(glm::vec3 screen) const {
    glm::vec4 r = pixelRect();
    return {r.z > 0 ? (screen.x - r.x) / r.z : 0, r.w > 0 ? (screen.y - r.y) / r.w : 0, screen.z};
}

glm::vec3 CameraView::worldToScreenPoint(glm::vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

glm::vec3 CameraView::screenToWorldPoint(glm::vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray CameraView::viewportPointToRay(glm::vec2 viewport) const {
    // Two points one metre apart in depth give the direction for both lenses; orthographic rays
    // come out parallel.
    glm::vec3 nearPoint = viewportToWorldPoint({viewport, nearClip});
    glm::vec3 farPoint = viewportToWorldPoint({viewport, nearClip + 1});
    glm::vec3 dir = farPoint - nearPoint;
    float len = glm::length(dir);
    return {nearPoint, len > 0 ? dir / len : forward()};
}

Ray CameraView::screenPointToRay(glm::vec2 screen) const {
    return viewportPointToRay(glm::vec2(screenToViewportPoint({screen, 0})));
}

}  // namespace vexa
