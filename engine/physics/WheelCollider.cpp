/*
 * Ties a component to one entry in the WheelSet of a rigid body found through its parents. The
 * readers and setters go through wheel(), which finds the body, mounts the wheel when needed and
 * copies the stored controls into it. Because the controls live in the component, they outlast a
 * rebuild of the body and are handed to the new wheel.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void WheelCollider::describe(Type<WheelCollider>& type) {
    type.field("radius", &WheelCollider::radius_)
        .field("suspensionDistance", &WheelCollider::suspensionDistance_)
        .field("spring", &WheelCollider::spring_)
        .field("damper", &WheelCollider::damper_)
        .field("grip", &WheelCollider::grip_);
}

// Null while the component is off or the body is not built; readers then fall back to zero, false
// or the object's own position, and a later call tries again.
Wheel* WheelCollider::wheel() {
    if (!isActiveAndEnabled()) return nullptr;
    if (!body_) body_ = object().getComponentInParent<Rigidbody>();
    if (!body_ || !body_->body()) return nullptr;
    // An index counts only under the generation it was made in: index 2 from generation 1 means
    // nothing once the body is at generation 2, so the wheel is added again.
    if (index_ < 0 || generation_ != body_->wheelsGeneration()) {
        // Mounted where the object stands, in the body's own space.
        glm::vec3 local =
            glm::inverse(body_->body()->rotation()) * (transform().position() - body_->body()->position());
        index_ = body_->wheels().add(WheelDesc{local, radius_, suspensionDistance_, spring_, damper_, grip_});
        generation_ = body_->wheelsGeneration();
    }
    Wheel& w = body_->wheels().wheel(static_cast<std::size_t>(index_));
    w.motorTorque = motorTorque_;
    w.brakeTorque = brakeTorque_;
    w.steerAngle = steerAngle_;
    return &w;
}

// Reaches the wheel directly, since wheel() gives null for a disabled component. The stored
// torques stay, so enabling it again restores them.
void WheelCollider::onDisable() {
    // A wheel cannot leave a set; an idle one neither drives nor brakes.
    if (Wheel* w = body_ && body_->body() && index_ >= 0 && generation_ == body_->wheelsGeneration()
                       ? &body_->wheels().wheel(static_cast<std::size_t>(index_))
                       : nullptr) {
        w->motorTorque = 0;
        w->brakeTorque = 0;
    }
}

void WheelCollider::setMotorTorque(float torque) {
    motorTorque_ = torque;
    wheel();
}
void WheelCollider::setBrakeTorque(float torque) {
    brakeTorque_ = std::max(0.0f, torque);
    wheel();
}
void WheelCollider::setSteerAngle(float degrees) {
    steerAngle_ = degrees;
    wheel();
}

float WheelCollider::rpm() {
    Wheel* w = wheel();
    return w ? w->rpm() : 0.0f;
}

bool WheelCollider::isGrounded() {
    Wheel* w = wheel();
    return w && w->isGrounded();
}

std::optional<PhysicsHit> WheelCollider::groundHit() {
    Wheel* w = wheel();
    if (!w || !w->isGrounded()) return std::nullopt;
    RaycastHit h = w->groundHit();
    Physics* p = Physics::of(runtime());
    return PhysicsHit{p ? p->collider(h.collider) : Ref<Collider>(), h.point, h.normal, h.distance};
}

glm::vec3 WheelCollider::wheelPosition() {
    Wheel* w = wheel();
    return w ? w->position() : transform().position();
}

}  // namespace vexa
