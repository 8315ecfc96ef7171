#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"

namespace vexa {

class Object;
class Runtime;

/// Where an object is: a local pose relative to its parent, and the world pose derived from it.
/// Space is left-handed: x right, y up, z forward. World values are cached and recomputed when
/// this or any ancestor changes.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Object& object() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(math::euler(degrees)); }
    void setLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat r);
    void setEulerAngles(glm::vec3 degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(glm::vec3 p, glm::quat r);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(glm::vec3 local) const {
        return glm::vec3(localToWorld() * glm::vec4(local, 1));
    }
    glm::vec3 inverseTransformPoint(glm::vec3 world) const {
        return glm::vec3(worldToLocal() * glm::vec4(world, 1));
    }
    glm::vec3 transformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(glm::vec3 delta) { setPosition(position() + delta); }
    /// Turns to look at a point; looking along a zero vector leaves the rotation as it is.
    void lookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    /// Rises whenever the world pose changes, by this or an ancestor; modules compare it to
    /// notice moves (colliders, culling).
    std::uint64_t changeCount() const { return changes_; }

private:
    friend class Object;
    friend class Runtime;
    void markDirty();
    void update() const;

    Object& owner_;
    glm::vec3 localPosition_{0, 0, 0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1, 1, 1};
    mutable bool dirty_ = true;
    mutable glm::mat4 world_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    std::uint64_t changes_ = 0;
};

}  // namespace vexa
