/*
 * Blends numbers, angles, vectors and rotations, and supplies the box and colour operations that
 * build on the same clamping. Nothing is remembered between calls; the spring's velocity belongs
 * to the caller. Vectors and quaternions too short to normalise become zero or the identity, and
 * the rotation builders test for that zero direction before going on. Boxes are held as centre and
 * half size, with their corners derived when needed.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>

namespace vexa::math {
namespace {

// Below this squared length a vector has no usable direction.
constexpr float minSquaredLength = 1e-10f;
// Below this cosine of the pitch the yaw and roll axes coincide (within about 0.006 degrees of ±90).
constexpr float gimbalCosine = 1e-4f;

}  // namespace

// NaN fails v > 0 and so ends at 0; a test for v < 0 first would let it through.
float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f; }

float clamp(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }

// Also works when a is above b: a = 10, b = 0, v = 7.5 gives -2.5 / -10 = 0.25. The equality test
// avoids dividing by zero.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float distance = glm::length(d);
    if (distance <= maxDelta || distance == 0) return target;
    return current + d / distance * maxDelta;
}

float wrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -1e-8 rounds to exactly 360, which must read 0 to keep
    // the result below 360.
    if (a >= 360.0f || a == 0) a = 0;  // also turns -0 into 0
    return a;
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
// Exactly half a turn stays +180.
float deltaAngle(float current, float target) {
    float d = wrapAngle(target - current);
    return d > 180.0f ? d - 360.0f : d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed. The target is then pulled in to match, so the step works
    // towards a nearer point, and the real target is kept for the overshoot test.
    float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A rise that ends above the target, or a fall that ends at or below it, is placed on the
    // target with zero velocity.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

glm::vec3 normalized(const glm::vec3& v) {
    float squared = glm::dot(v, v);
    if (!(squared > minSquaredLength)) return glm::vec3(0);
    return v / std::sqrt(squared);
}

float angle(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 a = normalized(from), b = normalized(to);
    if (a == glm::vec3(0) || b == glm::vec3(0)) return 0;
    // atan2 of sine and cosine keeps small angles exact where acos of a dot product would not.
    return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * radToDeg;
}

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    glm::vec3 n = normalized(axis);
    if (n == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
    float half = degrees * degToRad * 0.5f;
    float s = std::sin(half);
    return glm::quat(std::cos(half), n.x * s, n.y * s, n.z * s);
}

glm::quat euler(const glm::vec3& degrees) {
    return angleAxis(degrees.y, up) * angleAxis(degrees.x, right) * angleAxis(degrees.z, forward);
}

glm::vec3 eulerAngles(const glm::quat& rotation) {
    glm::quat q = normalized(rotation);
    float x = q.x, y = q.y, z = q.z, w = q.w;
    // Entries of the rotation matrix (rows, columns) that the z-x-y order needs.
    float r00 = 1 - 2 * (y * y + z * z);
    float r02 = 2 * (x * z + w * y);
    float r10 = 2 * (x * y + w * z);
    float r11 = 1 - 2 * (x * x + z * z);
    float r12 = 2 * (y * z - w * x);
    float r20 = 2 * (x * z - w * y);
    float r22 = 1 - 2 * (x * x + y * y);
    // r12 is -sin(pitch), while r10 and r11 are cos(pitch) times the sine and cosine of the roll.
    // Their length is therefore cos(pitch) without a sign, which keeps the pitch in -90..90 before
    // wrapping.
    float cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    float pitch = std::atan2(-r12, cosPitch);
    float yaw = 0, roll = 0;
    if (cosPitch > gimbalCosine) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        // The entries used above are all near zero here and give no reliable angle. With roll
        // taken as 0, r20 is -sin(yaw) and r00 is cos(yaw).
        yaw = std::atan2(-r20, r00);  // looking straight up or down: the whole turn is yaw
    }
    return {wrapAngle(pitch * radToDeg), wrapAngle(yaw * radToDeg), wrapAngle(roll * radToDeg)};
}

glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& upwards) {
    glm::vec3 f = normalized(direction);
    if (f == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
    glm::vec3 r = normalized(glm::cross(upwards, f));
    if (r == glm::vec3(0)) return fromToRotation(forward, f);  // up is along the view: pitch only
    // Recomputing up from f and r makes the three axes perpendicular even when upwards is tilted.
    // As matrix columns they are where x, y and z land.
    glm::vec3 u = glm::cross(f, r);
    return normalized(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 f = normalized(from), t = normalized(to);
    if (f == glm::vec3(0) || t == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
    float d = glm::dot(f, t);
    if (d >= 1.0f - 1e-7f) return glm::quat(1, 0, 0, 0);
    if (d <= -1.0f + 1e-7f) {
        // For opposite directions the cross product and 1 + d both vanish, so any perpendicular
        // axis must serve. The x axis supplies one unless f lies along it, and then y does.
        glm::vec3 axis = normalized(glm::cross(right, f));
        if (axis == glm::vec3(0)) axis = normalized(glm::cross(up, f));
        return glm::quat(0, axis.x, axis.y, axis.z);  // half a turn
    }
    glm::vec3 c = glm::cross(f, t);
    // With d = cos(a) and the length of c = sin(a), this is the half-angle quaternion scaled by 2
    // * cos(a / 2), which normalising removes. At 90 degrees, w = 1 and length 1 become 0.707
    // each.
    return normalized(glm::quat(1 + d, c.x, c.y, c.z));
}

float angle(const glm::quat& a, const glm::quat& b) {
    glm::quat relative = glm::conjugate(a) * b;
    float s = glm::length(glm::vec3(relative.x, relative.y, relative.z));
    // q and -q are the same rotation, so dropping the sign of w picks the shorter turn. The ratio
    // inside atan2 also cancels any scale in a or b.
    return 2.0f * std::atan2(s, std::fabs(relative.w)) * radToDeg;
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    return normalized(glm::slerp(normalized(a), normalized(b), clamp01(t)));
}

glm::quat lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = clamp01(t);
    glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    glm::quat blend(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                    a.z + (target.z - a.z) * t);
    return normalized(blend);
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float total = angle(from, to);
    // Equal rotations would divide by zero below. Otherwise 30 degrees allowed out of 90 gives t =
    // 1/3, and slerp's clamp stops at the target when more is allowed than needed.
    if (total == 0) return normalized(to);
    return slerp(from, to, maxDegrees / total);
}

glm::quat normalized(const glm::quat& q) {
    float squared = glm::dot(q, q);
    if (!(squared > minSquaredLength)) return glm::quat(1, 0, 0, 0);
    return q * (1.0f / std::sqrt(squared));
}

}  // namespace vexa::math

namespace vexa {

Bounds Bounds::transformed(const glm::mat4& m) const {
    Bounds out;
    out.center = glm::vec3(m * glm::vec4(center, 1));
    glm::mat3 a(m);
    // Each matrix column is where one box axis goes; summing absolute values gives the furthest
    // reach on each world axis. A box of half size 1 turned 45 degrees about z reaches 0.707 +
    // 0.707 = 1.414 in x and y.
    for (int i = 0; i < 3; ++i) out.extents += glm::abs(a[i]) * extents[i];
    return out;
}

Bounds Bounds::fromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = glm::abs(max - min) * 0.5f;
    return b;
}

bool Bounds::contains(const glm::vec3& p) const {
    glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
    glm::vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

glm::vec3 Bounds::closestPoint(const glm::vec3& p) const { return glm::clamp(p, min(), max()); }

float Bounds::sqrDistance(const glm::vec3& p) const {
    glm::vec3 d = closestPoint(p) - p;
    return glm::dot(d, d);
}

// A default box is a point at the origin, not an empty box, so growing one also takes in the
// origin.
void Bounds::encapsulate(const glm::vec3& point) {
    *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// Half the amount goes to each side: size 4 expanded by 2 has extents 3 and size 6. A negative
// amount shrinks the box, stopping at zero size.
void Bounds::expand(float amount) { extents = glm::max(extents + glm::vec3(amount * 0.5f), glm::vec3(0)); }

Color Color::clamped() const {
    return {math::clamp01(r), math::clamp01(g), math::clamp01(b), math::clamp01(a)};
}

// Only t is clamped; channels outside 0..1 carry through the blend.
Color Color::lerp(const Color& x, const Color& y, float t) {
    t = math::clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace vexa
