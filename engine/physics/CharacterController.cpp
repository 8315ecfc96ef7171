/*
 * Ties a scene object to a CharacterMotor, which exists only between enabling and release, while
 * the fields here keep the tuning so that a later enable can build the motor anew. Two positions
 * are held in step: a pose written to the object is pushed into the motor before a move or a
 * physics sync, and move() writes the motor's result back to the object. The transform's change
 * count, remembered in syncedChange_, tells the two directions apart.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void CharacterController::describe(Type<CharacterController>& type) {
    type.field("radius", &CharacterController::radius_)
        .field("height", &CharacterController::height_)
        .field("center", &CharacterController::center_)
        .field("skinWidth", &CharacterController::skinWidth_)
        .field("stepOffset", &CharacterController::stepOffset_)
        .field("slopeLimit", &CharacterController::slopeLimit_);
}

void CharacterController::onEnable() {
    Physics* p = physics();
    if (!p || motor_) return;
    CharacterMotorDesc d;
    d.position = transform().position();
    d.radius = radius_;
    d.height = height_;
    d.centre = center_;
    d.skinWidth = skinWidth_;
    d.stepOffset = stepOffset_;
    d.slopeLimit = slopeLimit_;
    d.layer = object().layer();
    motor_ = p->world().createMotor(d);
    motor_->setDetectCollisions(detectCollisions_);
    // Enrolling files the controller under id(), which comes from the motor, so the motor has to
    // exist by now.
    p->enroll(*this);
    syncedChange_ = transform().changeCount();
}

void CharacterController::onDisable() { release(); }
void CharacterController::onDestroy() { release(); }

void CharacterController::release() {
    if (!motor_) return;
    // The entry is looked up by the motor's id, so it must go before the motor does. A second
    // release finds no motor and returns above.
    if (Physics* p = physics()) p->unenroll(*this);
    motor_.reset();
}

void CharacterController::syncFromObject() {
    if (!motor_) return;
    if (motor_->collider().layer() != object().layer()) motor_->collider().setLayer(object().layer());
    if (transform().changeCount() == syncedChange_) return;
    syncedChange_ = transform().changeCount();
    motor_->setPosition(transform().position());
}

CollisionFlags CharacterController::move(glm::vec3 displacement) {
    if (!motor_) return {};
    // Takes up a teleport written since the last sync; without this the move would start from the
    // motor's old position and overwrite the new one.
    syncFromObject();
    CollisionFlags flags = motor_->move(displacement, runtime().deltaTime());
    transform().setPosition(motor_->position());
    // Read after the write above, so that the next sync does not take the controller's own move
    // for a teleport.
    syncedChange_ = transform().changeCount();
    return flags;
}

Bounds CharacterController::bounds() const {
    if (motor_) return motor_->collider().bounds();
    glm::vec3 p = transform().position();
    return Bounds::fromMinMax(p, p);
}

// The field keeps the value as given, while the motor ignores a radius that is not positive and
// keeps its height at twice the radius or more: radius 1.2 with height 2 gives a motor 2.4 high,
// though height() still returns 2.
void CharacterController::setRadius(float radius) {
    radius_ = radius;
    if (motor_) motor_->setRadius(radius);
}
void CharacterController::setHeight(float height) {
    height_ = height;
    if (motor_) motor_->setHeight(height);
}
void CharacterController::setCenter(glm::vec3 center) {
    center_ = center;
    if (motor_) motor_->setCentre(center);
}
void CharacterController::setStepOffset(float offset) {
    stepOffset_ = offset;
    if (motor_) motor_->setStepOffset(offset);
}
void CharacterController::setSlopeLimit(float degrees) {
    slopeLimit_ = degrees;
    if (motor_) motor_->setSlopeLimit(degrees);
}
void CharacterController::setDetectCollisions(bool on) {
    detectCollisions_ = on;
    if (motor_) motor_->setDetectCollisions(on);
}

}  // namespace vexa
