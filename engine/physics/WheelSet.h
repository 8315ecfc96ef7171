#pragma once

#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace vexa {

class PhysicsBody;
class PhysicsWorld;

/// Where a wheel sits and how its suspension behaves.
struct WheelDesc {
    glm::vec3 position{0.0f};         ///< top of the suspension, in the body's own space
    float radius = 0.4f;              ///< metres
    float suspensionDistance = 0.3f;  ///< metres of travel below the mounting point
    float spring = 20000.0f;          ///< newtons per metre of compression
    float damper = 2000.0f;           ///< newtons per metre per second
    float grip = 2.0f;                ///< sideways friction; below 1 the car drifts away in curves
};

/// One wheel of a set. The torques and the steer angle are the wheel's controls; the rest is read.
struct Wheel {
    float motorTorque = 0.0f;  ///< newton-metres, positive drives forward
    float brakeTorque = 0.0f;  ///< newton-metres, never negative
    float steerAngle = 0.0f;   ///< degrees about the body's up axis, positive turns right

    float radius() const { return radius_; }
    float suspensionDistance() const { return suspensionDistance_; }
    /// Revolutions per minute, negative while rolling backwards.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    /// Where the wheel touches the ground, with the ground's normal and collider; valid while grounded.
    RaycastHit groundHit() const { return ground_; }
    /// The wheel's centre and rotation, steering included but not its spin.
    glm::vec3 position() const { return position_; }
    glm::quat rotation() const { return rotation_; }

private:
    friend class WheelSet;
    float radius_ = 0.0f;
    float suspensionDistance_ = 0.0f;
    float rpm_ = 0.0f;
    bool grounded_ = false;
    RaycastHit ground_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

/// The wheels of one body, as a car has them: each wheel is a ray with a spring that carries the body,
/// drives it and steers it. Only `steerAngle` steers. The body's forward axis is +z.
class WheelSet {
public:
    WheelSet(PhysicsWorld& world, PhysicsBody& body);
    ~WheelSet();
    WheelSet(const WheelSet&) = delete;
    WheelSet& operator=(const WheelSet&) = delete;

    int add(const WheelDesc& desc);
    std::size_t size() const { return wheels_.size(); }
    Wheel& wheel(std::size_t index) { return wheels_.at(index); }
    const Wheel& wheel(std::size_t index) const { return wheels_.at(index); }
    PhysicsBody& body() const { return body_; }

    struct Native;

private:
    friend struct Native;
    void beforeStep(float step);
    void afterStep(float step);

    PhysicsWorld& world_;
    PhysicsBody& body_;
    std::vector<Wheel> wheels_;
    std::unique_ptr<Native> native_;
};

}  // namespace vexa
