#pragma once

#include <memory>

#include "engine/physics/PhysicsTypes.h"

namespace vexa {

class PhysicsBody;
class PhysicsWorld;

/// Where a joint sits and how far it bends. Its twist axis is the frame's x axis.
struct JointDesc {
    glm::vec3 anchor{0.0f};  ///< world point where the two bodies are held together
    glm::quat frame{1.0f, 0.0f, 0.0f, 0.0f};
    float swing = 40.0f;  ///< degrees the second body may lean off the twist axis
    float twist = 20.0f;  ///< degrees it may turn about it
};

/// A ball joint with limits between two bodies, as limbs have. It breaks, and holds nothing, once
/// either body is destroyed or rebuilt.
class PhysicsJoint {
public:
    ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    bool broken() const { return !native_; }
    ColliderId first() const { return a_; }
    ColliderId second() const { return b_; }

    struct Native;

private:
    friend class PhysicsWorld;
    PhysicsJoint(PhysicsWorld& world, ColliderId a, ColliderId b);
    void detach();

    PhysicsWorld* world_;
    ColliderId a_, b_;
    std::unique_ptr<Native> native_;
};

}  // namespace vexa
