#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/base/Math.h"

#include "engine/scene/Layers.h"

namespace vexa {

/// Hit boxes and spectators: they never block a character controller.
constexpr int kBonesLayer = 17;
constexpr int kSpectatorLayer = 18;

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

/// Positions and directions from outside can be NaN or infinite; such values never reach the simulation.
inline bool isFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
           glm::dot(q, q) > 1e-12f;
}

/// Names one collider of a world. Ids are never reused, so a stale id simply finds nothing.
struct ColliderId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ColliderId, ColliderId) = default;
};

/// The box around points; empty points give an empty box at the origin.
Bounds boundsAround(const std::vector<glm::vec3>& points);

/// Triangles in the collider's own space. Degenerate triangles are ignored.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh, ConvexMesh };

/// The geometry of a collider, in the collider's own space (before its scale).
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};  ///< box: full size along each axis, metres
    float radius = 0.5f;   ///< sphere and capsule, metres
    float height = 2.0f;   ///< capsule: total height including both caps, metres
    int axis = 1;          ///< capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshData> mesh;

    static ShapeDesc box(glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f));
    /// A box that fits the given mesh bounds, as colliders added without a size get.
    static ShapeDesc boxAround(const Bounds& meshBounds);
    static ShapeDesc sphere(float radius, glm::vec3 centre = glm::vec3(0.0f));
    static ShapeDesc capsule(float radius, float height, glm::vec3 centre = glm::vec3(0.0f), int axis = 1);
    /// Concave triangles: for level geometry and other colliders that do not move by physics.
    static ShapeDesc triangles(std::shared_ptr<const MeshData> mesh);
    /// The convex hull of the mesh's points, for triggers and moving bodies.
    static ShapeDesc convex(std::shared_ptr<const MeshData> mesh);
};

/// Everything a collider is made from. Pose and scale can change later.
struct ColliderDesc {
    ShapeDesc shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    std::uintptr_t userData = 0;  ///< for whoever owns the collider, e.g. its component
};

struct RaycastHit {
    ColliderId collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  ///< the face's normal, turned towards the ray's origin
    float distance = 0.0f;   ///< metres from the ray's origin
};

/// How addForce treats its vector.
enum class ForceMode {
    Force,           ///< newtons, acting over the next step
    Acceleration,    ///< m/s², over the next step, whatever the mass
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< m/s, at once, whatever the mass
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};   ///< points from b towards a
    float separation = 0.0f;  ///< negative while the two overlap, metres
};

/// Two colliders that touch, seen once for the pair; both sides are to be told.
struct TriggerEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId a, b;
};

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    ColliderId a, b;
    std::vector<ContactPoint> points;  ///< empty on exit
    glm::vec3 relativeVelocity{0.0f};  ///< velocity of a minus that of b, m/s
};

}  // namespace vexa

template <>
struct std::hash<vexa::ColliderId> {
    std::size_t operator()(vexa::ColliderId id) const noexcept {
        return std::hash<std::uint32_t>{}(id.value);
    }
};
