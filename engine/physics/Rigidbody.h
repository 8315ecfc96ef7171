#pragma once

#include <memory>

#include "engine/physics/PhysicsCollider.h"
#include "engine/scene/Component.h"

namespace vexa {

class Collider;
class Physics;
class WheelSet;

/// Makes its object's collider a simulated body: the first enabled one, while any others on the object
/// follow the object as it moves. The object follows the body after each step; moving the object by
/// its transform teleports the body.
class Rigidbody : public Component {
public:
    static void describe(Type<Rigidbody>& type);

    float mass() const { return mass_; }
    void setMass(float mass);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(glm::vec3 local);

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 velocity);
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// A blast at `centre` that fades out at `radius` (see PhysicsBody::addExplosionForce).
    void addExplosionForce(float force, glm::vec3 centre, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

    glm::vec3 position() const;
    /// Moves the body, meeting what lies on the way at the next step (rockets flown by position).
    void setPosition(glm::vec3 position);
    void setRotation(glm::quat rotation);

    /// The wheels mounted on this body, made on first use.
    WheelSet& wheels();
    /// Rises whenever the body is rebuilt and its wheels with it.
    std::uint64_t wheelsGeneration() const { return wheelsGeneration_; }
    /// The simulated body; none while the component is off or its object has no collider.
    PhysicsBody* body() const { return body_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    friend class Collider;
    Physics* physics() const;
    /// Builds the body from the object's collider again, keeping its motion; `leaving` is going off.
    void rebuild(const Collider* leaving = nullptr);
    /// The collider that shapes the body: the first enabled one that is not a controller.
    Collider* pickShape(const Collider* leaving = nullptr) const;
    void release();
    void syncFromObject();
    void writeToObject();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    std::optional<glm::vec3> centerOfMass_;
    std::unique_ptr<PhysicsBody> body_;
    std::unique_ptr<WheelSet> wheels_;
    std::uint64_t wheelsGeneration_ = 1;
    Collider* shape_ = nullptr;
    bool leaving_ = false;  ///< switching off: colliders stand alone rather than rebuild the body
    std::uint64_t syncedChange_ = ~std::uint64_t{0};
};

}  // namespace vexa
