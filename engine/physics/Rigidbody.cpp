/*
 * Keeps a simulated body in step with its scene object. The component's own settings outlive the
 * body: rebuild() makes a new body from them and from the first usable collider, and setters store
 * their value and pass it on if a body exists. syncFromObject() carries outside moves of the
 * object into the body, and writeToObject() carries simulated motion back. Both record the
 * transform's change count, which is how a move made here is told apart from one made elsewhere.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelSet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void Rigidbody::describe(Type<Rigidbody>& type) {
    type.field("mass", &Rigidbody::mass_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_);
}

// May be null, so each caller in this file tests the result.
Physics* Rigidbody::physics() const { return Physics::of(runtime()); }

void Rigidbody::onEnable() {
    rebuild();
    if (Physics* p = physics()) p->enroll(*this);
}

void Rigidbody::onDisable() {
    if (Physics* p = physics()) p->unenroll(*this);
    // release() clears shape_, so the collider is remembered first.
    Collider* shape = shape_;
    release();
    // Its collider stands alone again.
    leaving_ = true;
    // While leaving_ is set, rebuild() returns at once, so reshaping the collider cannot bring the
    // body back during the disable.
    if (shape && shape->isActiveAndEnabled()) shape->reshape();
    leaving_ = false;
}

// Takes the first active collider on the object, passing over the one that is leaving; returns
// null if none remains.
Collider* Rigidbody::pickShape(const Collider* leaving) const {
    for (auto& c : object().getComponents<Collider>()) {
        if (&c.get() == leaving || !c->isActiveAndEnabled()) continue;
        if (dynamic_cast<CharacterController*>(&c.get())) continue;  // a controller is never a body
        return &c.get();
    }
    return nullptr;
}

// Unlike onDisable(), this does not ask the collider to stand alone again. After a disable,
// release() finds nothing left to drop.
void Rigidbody::onDestroy() {
    if (Physics* p = physics()) p->unenroll(*this);
    release();
}

void Rigidbody::release() {
    // The body's id is needed to unenroll its shape, so this comes before the body is destroyed.
    if (body_ && shape_)
        if (Physics* p = physics()) p->unenroll(body_->id());
    // The generation changes only when a wheel set is really dropped. The wheels go before the
    // body because they were built on a reference to it.
    if (wheels_) ++wheelsGeneration_;
    wheels_.reset();
    body_.reset();
    shape_ = nullptr;
}

// Replaces the body with one made from the current settings, carrying its velocities over.
// `leaving` names a collider that must be neither chosen nor reshaped, and may be null.
void Rigidbody::rebuild(const Collider* leaving) {
    Physics* p = physics();
    if (!p || !isActiveAndEnabled() || leaving_) return;
    glm::vec3 v(0.0f), w(0.0f);
    if (body_) {
        v = body_->velocity();
        w = body_->angularVelocity();
    }
    // Kept because release() clears shape_, and the old collider may need a shape of its own again
    // below.
    Collider* previous = shape_;
    release();
    // Other colliders on the object keep shapes of their own, which follow the object.
    Collider* shape = pickShape(leaving);
    if (shape) shape->releaseCore();
    ColliderDesc d;
    if (shape) {
        d = shape->desc();
    } else {
        // A body without a collider has nothing to simulate with.
        d.shape = ShapeDesc::triangles(nullptr);
        d.position = transform().position();
        d.rotation = transform().rotation();
        d.layer = object().layer();
    }
    BodyDesc b;
    // A mass of zero or less is simulated as 1, while mass_ keeps the value it was given.
    b.mass = mass_ > 0.0f ? mass_ : 1.0f;
    b.centreOfMass = centerOfMass_;
    b.useGravity = useGravity_;
    b.kinematic = isKinematic_;
    b.detectCollisions = detectCollisions_;
    // Drag slows by the factor 1 / (1 + drag * dt) each step, about e^(-drag * t); the body loses the
    // matching fraction of its speed each second.
    b.linearDamping = 1.0f - std::exp(-std::max(0.0f, drag_));
    // Negative drag counts as none. A drag of 0.5 gives 1 - e^-0.5, about 0.39, so roughly 39% of
    // the spin is lost each second.
    b.angularDamping = 1.0f - std::exp(-std::max(0.0f, angularDrag_));
    body_ = p->world().createBody(d, b);
    if (!isKinematic_) {
        body_->setVelocity(v);
        body_->setAngularVelocity(w);
    }
    shape_ = shape;
    if (shape) p->enroll(body_->id(), *shape);
    // The former collider is reshaped only if it lost its place to another, is not leaving, and is
    // still active.
    if (previous && previous != shape && previous != leaving && previous->isActiveAndEnabled())
        previous->reshape();
    // The new body already has the current pose, so earlier moves of the object must not trigger a
    // teleport.
    syncedChange_ = transform().changeCount();
}

void Rigidbody::syncFromObject() {
    if (!body_) return;
    // Checked before the change count, so a new layer reaches the body even when the object has
    // not moved.
    if (body_->collider().layer() != object().layer()) body_->collider().setLayer(object().layer());
    if (transform().changeCount() == syncedChange_) return;
    syncedChange_ = transform().changeCount();
    body_->teleport(transform().position(), transform().rotation());
}

void Rigidbody::writeToObject() {
    // A sleeping body has not moved; leaving its object alone spares whatever watches for moves.
    if (!body_ || body_->isKinematic() || body_->isSleeping()) return;
    transform().setPositionAndRotation(body_->position(), body_->rotation());
    // Records this write as already synced; otherwise the next syncFromObject() would teleport the
    // body to where it already is.
    syncedChange_ = transform().changeCount();
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    if (body_) body_->setMass(mass);
}
void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (body_) body_->setUseGravity(on);
}
void Rigidbody::setKinematic(bool on) {
    isKinematic_ = on;
    if (body_) body_->setKinematic(on);
}
void Rigidbody::setDetectCollisions(bool on) {
    detectCollisions_ = on;
    if (body_) body_->setDetectCollisions(on);
}
// Without a body this gives the centre that was set, or zero if none was.
glm::vec3 Rigidbody::centerOfMass() const {
    return body_ ? body_->centreOfMass() : centerOfMass_.value_or(glm::vec3(0.0f));
}
void Rigidbody::setCenterOfMass(glm::vec3 local) {
    centerOfMass_ = local;
    if (body_) body_->setCentreOfMass(local);
}

// Velocities live only in the body: without one they read as zero, and setting them has no effect.
glm::vec3 Rigidbody::velocity() const { return body_ ? body_->velocity() : glm::vec3(0.0f); }
void Rigidbody::setVelocity(glm::vec3 velocity) {
    if (body_) body_->setVelocity(velocity);
}
glm::vec3 Rigidbody::angularVelocity() const { return body_ ? body_->angularVelocity() : glm::vec3(0.0f); }
void Rigidbody::setAngularVelocity(glm::vec3 velocity) {
    if (body_) body_->setAngularVelocity(velocity);
}
bool Rigidbody::isSleeping() const { return body_ && body_->isSleeping(); }
void Rigidbody::sleep() {
    if (body_) body_->sleep();
}
void Rigidbody::wakeUp() {
    if (body_) body_->wakeUp();
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (body_) body_->addForce(force, mode);
}
void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (body_) body_->addForceAtPosition(force, worldPoint, mode);
}
void Rigidbody::addExplosionForce(float force, glm::vec3 centre, float radius, float upwards,
                                  ForceMode mode) {
    if (body_) body_->addExplosionForce(force, centre, radius, upwards, mode);
}
void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (body_) body_->addTorque(torque, mode);
}

glm::vec3 Rigidbody::position() const { return body_ ? body_->position() : transform().position(); }

void Rigidbody::setPosition(glm::vec3 position) {
    if (body_) {
        // Brings over a pending change first. If the object was turned just before, recording the
        // change count below would otherwise hide that turn from the body.
        syncFromObject();
        body_->setPosition(position);
    }
    transform().setPosition(position);
    syncedChange_ = transform().changeCount();
}

void Rigidbody::setRotation(glm::quat rotation) {
    if (body_) {
        syncFromObject();
        body_->setRotation(rotation);
    }
    transform().setRotation(rotation);
    syncedChange_ = transform().changeCount();
}

// Made on first use and dropped by release(), so do not keep the reference across a rebuild or
// disable. Throws std::logic_error when there is no body.
WheelSet& Rigidbody::wheels() {
    if (!body_) throw std::logic_error("wheels on a rigid body that is not in the simulation");
    if (!wheels_) wheels_ = std::make_unique<WheelSet>(body_->collider().world(), *body_);
    return *wheels_;
}

}  // namespace vexa
