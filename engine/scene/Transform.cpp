/*
 * Keeps a tree of poses in which local writes are immediate and world values lazy. A setter stores
 * the local value and flags the whole subtree through markDirty(); update() rebuilds the world
 * matrix and rotation when a getter next asks. World setters convert into the parent's space, then
 * go through the local setters.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Object.h"

namespace vexa {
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
    // Descends even into children that are already dirty, because their changeCount() must still
    // rise.
    for (std::size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i).transform().markDirty();
}

void Transform::update() const {
    if (!dirty_) return;
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    if (Object* parent = owner_.parent()) {
        const Transform& pt = parent->transform();
        // Reading the parent's matrix refreshes the parent first. A child at local x 1 under an
        // unrotated parent at x 5 with scale 2 lands at world x 7.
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

// Column lengths lose the sign: on a root object, a scale of (-2, 1, 1) reads back as (2, 1, 1).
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
    setRotation(math::lookRotation(dir, worldUp));
}

}  // namespace vexa
