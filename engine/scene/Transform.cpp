#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Object.h"

namespace vexa {
namespace {

constexpr float degrees = 57.29577951308232f;

float wrapDegrees(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

glm::quat eulerToQuat(glm::vec3 d) {
    glm::quat qx = glm::angleAxis(d.x / degrees, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(d.y / degrees, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(d.z / degrees, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 quatToEuler(glm::quat q) {
    q = glm::normalize(q);
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    glm::vec3 r = q * glm::vec3(1, 0, 0);
    glm::vec3 u = q * glm::vec3(0, 1, 0);
    float sx = std::clamp(-f.y, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: roll and yaw share an axis, so keep it all in yaw.
        z = 0;
        y = std::atan2(-r.z, r.x);
    }
    return {wrapDegrees(x * degrees), wrapDegrees(y * degrees), wrapDegrees(z * degrees)};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (!(len > 1e-6f)) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Straight up or down: pitch only.
        return glm::angleAxis((f.y > 0 ? -90.0f : 90.0f) / degrees, glm::vec3(1, 0, 0));
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

void Transform::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(glm::quat r) {
    localRotation_ = glm::normalize(r);
    markDirty();
}

void Transform::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    markDirty();
}

void Transform::markDirty() {
    dirty_ = true;
    ++changes_;
    for (std::size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i).transform().markDirty();
}

void Transform::update() const {
    if (!dirty_) return;
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    if (Object* parent = owner_.parent()) {
        const Transform& pt = parent->transform();
        world_ = pt.localToWorld() * local;
        worldRotation_ = glm::normalize(pt.rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorld() const {
    update();
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
    update();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void Transform::setPosition(glm::vec3 p) {
    if (Object* parent = owner_.parent()) {
        setLocalPosition(parent->transform().inverseTransformPoint(p));
    } else {
        setLocalPosition(p);
    }
}

void Transform::setRotation(glm::quat r) {
    if (Object* parent = owner_.parent()) {
        setLocalRotation(glm::inverse(parent->transform().rotation()) * r);
    } else {
        setLocalRotation(r);
    }
}

void Transform::setPositionAndRotation(glm::vec3 p, glm::quat r) {
    setPosition(p);
    setRotation(r);
}

void Transform::lookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

}  // namespace vexa
