#pragma once

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"

namespace vexa {

/// A half line from an origin along a unit direction.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

/// The world box around a box carried by an affine matrix.
Bounds transformedBounds(const Bounds& box, const glm::mat4& matrix);

/// The six planes of a view volume, normals pointing inward.
struct Frustum {
    std::array<glm::vec4, 6> planes{};

    static Frustum fromMatrix(const glm::mat4& viewProjection);
    /// True when any part of the box may be inside; boxes touching a plane count as inside.
    bool intersects(const Bounds& box) const;
    bool contains(glm::vec3 point) const;
};

/// What a camera sees and how it maps points: pose, lens and the part of the screen it draws to.
/// World space is left-handed (x right, y up, z forward); the camera looks along its own +z.
/// Viewport points run 0..1 from the bottom left, screen points are pixels from the bottom left, and
/// the z of both is the distance in front of the camera.
struct CameraView {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  ///< vertical, degrees
    /// On a screen narrower than this width over height, the view opens upwards and downwards so that
    /// it keeps the width it has at this shape; 0 keeps the vertical field of view on every screen.
    float keepWidthBelowAspect = 0;
    float nearClip = 0.3f;  ///< metres; must be above zero for a perspective camera
    float farClip = 1000;   ///< metres
    bool orthographic = false;
    float orthographicSize = 5;       ///< half the visible height, metres
    glm::vec4 rect{0, 0, 1, 1};       ///< x, y, width, height as fractions of the screen
    glm::ivec2 screenSize{640, 480};  ///< pixels of the whole target

    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    /// Pixel rectangle x, y, width, height on the screen.
    glm::vec4 pixelRect() const;
    float aspect() const;
    /// The vertical field of view drawn on this screen, in degrees.
    float verticalFieldOfView() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
    Frustum frustum() const { return Frustum::fromMatrix(viewProjection()); }

    glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 viewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 screenToViewportPoint(glm::vec3 screen) const;
    /// Starts on the near plane and runs away from the camera.
    Ray viewportPointToRay(glm::vec2 viewport) const;
    Ray screenPointToRay(glm::vec2 screen) const;
};

}  // namespace vexa
