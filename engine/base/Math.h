#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The game's space: left-handed, x right, y up, z forward; angles in degrees; single precision.
// Rotations are glm quaternions; q * v turns v. Euler angles apply z, then x, then y, so that
// euler(pitch, yaw, 0) is a yaw about the world's vertical after a pitch, and positive x looks down.

namespace vexa::math {

inline constexpr float pi = 3.14159265358979f;
inline constexpr float degToRad = pi / 180.0f;
inline constexpr float radToDeg = 180.0f / pi;

inline constexpr glm::vec3 right{1, 0, 0};
inline constexpr glm::vec3 up{0, 1, 0};
inline constexpr glm::vec3 forward{0, 0, 1};

/// Clamps to 0..1; NaN gives 0.
float clamp01(float v);
/// Clamps to lo..hi; NaN gives lo.
float clamp(float v, float lo, float hi);

/// Blends by t clamped to 0..1.
float lerp(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
/// Where v lies between a and b, clamped to 0..1 (0 when a equals b).
float inverseLerp(float a, float b, float v);

/// Moves current towards target by at most maxDelta, never overshooting.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

/// The shortest signed difference from one angle to another, in -180..180.
float deltaAngle(float current, float target);
/// An angle wrapped into 0..360 (360 itself reads 0).
float wrapAngle(float degrees);
/// Blends angles the short way round, t clamped.
float lerpAngle(float a, float b, float t);

/// Critically damped approach of a spring; `velocity` carries between calls. Never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 3.4e38f);

/// The unit vector along v; a vector too short to have a direction gives zero.
glm::vec3 normalized(const glm::vec3& v);
/// Angle between two directions in degrees (0..180); 0 when either is zero.
float angle(const glm::vec3& from, const glm::vec3& to);

/// The rotation of Euler angles in degrees (see above).
glm::quat euler(const glm::vec3& degrees);
inline glm::quat euler(float x, float y, float z) { return euler(glm::vec3(x, y, z)); }
/// The Euler angles of a rotation, each in 0..360, such that euler(eulerAngles(q)) turns as q does.
/// Reading and rewriting every frame does not drift. Straight up or down puts the turn in y, z reads 0.
glm::vec3 eulerAngles(const glm::quat& q);

glm::quat angleAxis(float degrees, const glm::vec3& axis);
/// Turns forward (z) onto `direction` keeping `upwards` as near to up as it can. A zero direction gives
/// no rotation; looking straight up or down gives -90 or +90 about x.
glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& upwards = up);
/// The smallest rotation taking one direction onto another.
glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to);
/// Angle in degrees (0..180) of the turn from a to b; exact to well under 0.1 degree near zero.
float angle(const glm::quat& a, const glm::quat& b);
/// Spherical blend the short way round, t clamped.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
/// Linear blend the short way round, t clamped, normalised.
glm::quat lerp(const glm::quat& a, const glm::quat& b, float t);
/// Turns from towards to by at most maxDegrees.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
/// The rotation's unit quaternion; a zero quaternion gives no rotation.
glm::quat normalized(const glm::quat& q);

}  // namespace vexa::math

namespace vexa {

/// An axis-aligned box. It contains its boundary.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};  ///< half the size along each axis, never negative

    Bounds() = default;
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(glm::abs(size) * 0.5f) {}
    static Bounds fromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    bool contains(const glm::vec3& point) const;
    bool intersects(const Bounds& other) const;  ///< touching counts
    /// The point of the box nearest to p; p itself when inside.
    glm::vec3 closestPoint(const glm::vec3& p) const;
    float sqrDistance(const glm::vec3& p) const;
    /// Grows to take in a point or another box.
    void encapsulate(const glm::vec3& point);
    void encapsulate(const Bounds& other);
    void expand(float amount);  ///< grows the size by amount along every axis
    /// The axis-aligned box around this box carried by an affine matrix.
    Bounds transformed(const glm::mat4& m) const;

    bool operator==(const Bounds& other) const = default;
};

/// A colour of four floats, red, green, blue and alpha, nominally 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    /// Each channel clamped to 0..1; NaN channels become 0.
    Color clamped() const;
    /// Perceived brightness; positive whenever any channel is.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// Channel-wise blend, t clamped.
    static Color lerp(const Color& a, const Color& b, float t);

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace vexa
