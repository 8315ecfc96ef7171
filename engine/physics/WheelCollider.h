#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/WheelSet.h"
#include "engine/scene/Component.h"

namespace vexa {

class Rigidbody;

/// One wheel of the rigid body above it. The object stays where it was mounted; the wheel's own
/// pose is read from `wheelPosition`. Only the steer angle steers, not the object's rotation.
class WheelCollider : public Component {
public:
    static void describe(Type<WheelCollider>& type);

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float torque);
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float torque);
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);

    float radius() const { return radius_; }
    float suspensionDistance() const { return suspensionDistance_; }
    /// Signed: negative while rolling backwards.
    float rpm();
    bool isGrounded();
    /// Where the wheel touches the ground, while it does.
    std::optional<PhysicsHit> groundHit();
    glm::vec3 wheelPosition();

protected:
    void onEnable() override { wheel(); }
    void onStart() override { wheel(); }
    void onDisable() override;

private:
    Wheel* wheel();

    float radius_ = 0.4f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 20000.0f;
    float damper_ = 2000.0f;
    float grip_ = 2.0f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    Ref<Rigidbody> body_;
    std::uint64_t generation_ = 0;
    int index_ = -1;
};

}  // namespace vexa
