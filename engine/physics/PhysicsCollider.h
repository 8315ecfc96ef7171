#pragma once

#include <memory>
#include <optional>

#include "engine/physics/PhysicsTypes.h"

namespace vexa {

class PhysicsWorld;

/// One collision shape placed in a world: scenery, a trigger volume, or the shape of a body or controller.
/// Destroying it takes it out of the world.
class PhysicsCollider {
public:
    ~PhysicsCollider();
    PhysicsCollider(const PhysicsCollider&) = delete;
    PhysicsCollider& operator=(const PhysicsCollider&) = delete;

    ColliderId id() const { return id_; }
    PhysicsWorld& world() const { return *world_; }

    int layer() const { return layer_; }
    void setLayer(int layer);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// A disabled collider is out of the world: nothing hits, touches or finds it.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Places the collider at once; queries see the new pose straight away. A body is teleported.
    void setPose(glm::vec3 position, glm::quat rotation);
    glm::vec3 scale() const { return scale_; }
    void setScale(glm::vec3 scale);

    const ShapeDesc& shape() const { return shape_; }
    /// Replaces the geometry, as when a mesh is assigned again.
    void setShape(const ShapeDesc& shape);

    /// The world-space box around the shape; an empty mesh gives a point at the position.
    Bounds bounds() const;

    std::uintptr_t userData = 0;

    struct Native;
    Native& native() const { return *native_; }

private:
    friend class PhysicsWorld;
    friend class PhysicsBody;
    friend class CharacterMotor;
    PhysicsCollider(PhysicsWorld& world, ColliderId id, const ColliderDesc& desc);

    PhysicsWorld* world_;
    ColliderId id_;
    int layer_;
    bool trigger_;
    bool enabled_;
    glm::vec3 scale_;
    ShapeDesc shape_;
    std::unique_ptr<Native> native_;
};

/// Mass and switches of a simulated body.
struct BodyDesc {
    float mass = 1.0f;                      ///< kilograms; must be above zero
    std::optional<glm::vec3> centreOfMass;  ///< local; the shape's centre when unset
    bool useGravity = true;
    bool kinematic = false;
    bool detectCollisions = true;
    float linearDamping = 0.0f;    ///< fraction of speed lost per second
    float angularDamping = 0.05f;  ///< fraction of spin lost per second
    float friction = 0.6f;
    float bounciness = 0.0f;
};

/// A collider moved by the simulation, or by its owner when kinematic.
class PhysicsBody {
public:
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    PhysicsCollider& collider() { return *collider_; }
    const PhysicsCollider& collider() const { return *collider_; }
    ColliderId id() const { return collider_->id(); }

    float mass() const { return mass_; }
    void setMass(float mass);
    glm::vec3 centreOfMass() const { return centreOfMass_; }
    void setCentreOfMass(glm::vec3 local);
    glm::vec3 worldCentreOfMass() const;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    /// Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 velocity);
    glm::vec3 pointVelocity(glm::vec3 worldPoint) const;

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    /// Off: the body passes through everything and fires nothing, but still moves and falls.
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// A blast of `force` at `centre`, given at the point of the body's bounds nearest to it and
    /// pointing away from the centre: in full at the centre, falling in a straight line to nothing
    /// at `radius` and beyond (no fall-off for a radius of 0 or less). `upwards` lowers the centre
    /// by that much for the push's direction only, so that the blast lifts what it throws.
    void addExplosionForce(float force, glm::vec3 centre, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

    glm::vec3 position() const { return collider_->position(); }
    glm::quat rotation() const { return collider_->rotation(); }
    /// Teleports the body. A body that detects collisions still meets what lies between the old and
    /// the new place: the next step sweeps it along that way and stops it at the first wall.
    void setPosition(glm::vec3 position);
    void setRotation(glm::quat rotation);
    /// Moves without any sweep, for respawns and resets.
    void teleport(glm::vec3 position, glm::quat rotation);

private:
    friend class PhysicsWorld;
    PhysicsBody(std::unique_ptr<PhysicsCollider> collider, const BodyDesc& desc);
    void updateMassProperties();
    void updateFlags();

    std::unique_ptr<PhysicsCollider> collider_;
    float mass_;
    glm::vec3 centreOfMass_{0.0f};
    bool useGravity_;
    bool kinematic_;
    bool detectCollisions_;
    float friction_;
    float bounciness_;
    float linearDamping_;
    float angularDamping_;
    bool sweepPending_ = false;
    glm::vec3 sweepFrom_{0.0f};
};

}  // namespace vexa
