/*
 * Runs a car's wheels on Bullet's raycast vehicle, which the world calls as an action inside each
 * simulation step. Controls are copied in, Bullet casts the wheel rays and applies suspension,
 * drive and brakes, and the results are copied out to the Wheel values that callers read. Entry i
 * of wheels_, Bullet's wheel i and ray hit i describe the same wheel, so wheels are only ever
 * appended. The set keeps references to its world and body and must be destroyed before them.
 */
#include "engine/physics/WheelSet.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/physics/BulletNative.h"

namespace vexa {
namespace {

// One turn is 2 pi radians, so 10 radians per second is about 95.5 rpm.
constexpr float kRpmPerRadianPerSecond = 60.0f / (2.0f * glm::pi<float>());

/// Wheel rays see solid colliders that the body's layer meets, never the body itself.
struct WheelRays : btVehicleRaycaster {
    const PhysicsWorld& world;
    const PhysicsBody& body;
    std::vector<ColliderId> hits;  ///< one per wheel, in wheel order, for the current step

    WheelRays(const PhysicsWorld& w, const PhysicsBody& b) : world(w), body(b) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        glm::vec3 a = toGlm(from), b = toGlm(to);
        float length = glm::length(b - a);
        const RaycastHit* best = nullptr;
        // Every hit is needed, not just the first: a trigger or the car's own body may lie nearer
        // than the ground and has to be skipped.
        auto found = world.raycastAll(a, b - a, length, world.collisionMask(body.collider().layer()));
        for (const RaycastHit& h : found) {
            const PhysicsCollider* c = world.find(h.collider);
            if (!c || c->isTrigger() || h.collider == body.id()) continue;
            if (!best || h.distance < best->distance) best = &h;
        }
        // A miss is recorded too, or the hits of later wheels would move up one place.
        hits.push_back(best ? best->collider : ColliderId{});
        if (!best) return nullptr;
        result.m_hitPointInWorld = toBt(best->point);
        result.m_hitNormalInWorld = toBt(best->normal);
        // Bullet wants a fraction of the ray, which spans suspension rest length plus radius. With
        // 0.3 + 0.4 = 0.7 m, a hit at 0.56 m gives 0.8, and Bullet gets a suspension length of
        // 0.56 - 0.4 = 0.16 m.
        result.m_distFraction = length > 0 ? best->distance / length : 0;
        // Bullet only tests this pointer for null and treats the ground as fixed, so it need not
        // be a Bullet body.
        return world.find(best->collider);
    }
};

}  // namespace

/// The vehicle Bullet updates inside each step, with our controls copied in first.
struct WheelSet::Native : btRaycastVehicle {
    WheelSet& owner;
    WheelRays rays;

    // The address of rays goes to the base before rays is constructed; this works because the base
    // constructor only stores it.
    Native(WheelSet& set, const btVehicleTuning& tuning)
        : btRaycastVehicle(tuning, set.body_.collider().native().body, &rays),
          owner(set),
          rays(set.world_, set.body_) {}

    void updateAction(btCollisionWorld* world, btScalar step) override {
        owner.beforeStep(float(step));
        // Cleared before the update, as castRay appends; the hits must then last until afterStep
        // has read them.
        rays.hits.clear();
        updateVehicle(step);
        owner.afterStep(float(step));
        (void)world;
    }
};

WheelSet::WheelSet(PhysicsWorld& world, PhysicsBody& body) : world_(world), body_(body) {
    btRaycastVehicle::btVehicleTuning tuning;
    native_ = std::make_unique<Native>(*this, tuning);
    // Right is x, up is y and forward is z, matching the directions given to addWheel.
    native_->setCoordinateSystem(0, 1, 2);
    // Engine force does not wake a sleeping Bullet body, so a parked car would ignore its motor if
    // it could fall asleep.
    body_.collider().native().body->setActivationState(DISABLE_DEACTIVATION);
    world_.native().world.addAction(native_.get());
}

// The world holds a plain pointer to the action, so it must be removed before native_ is freed.
WheelSet::~WheelSet() { world_.native().world.removeAction(native_.get()); }

int WheelSet::add(const WheelDesc& desc) {
    btRaycastVehicle::btVehicleTuning tuning;
    float mass = body_.mass();
    // Bullet multiplies suspension forces by the body's mass, so it is divided out here: 20000 N/m
    // on 1000 kg is passed as 20. The mass is read once, when the wheel is added.
    tuning.m_suspensionStiffness = desc.spring / mass;
    tuning.m_suspensionCompression = desc.damper / mass;
    tuning.m_suspensionDamping = desc.damper / mass;
    tuning.m_maxSuspensionTravelCm = desc.suspensionDistance * 100.0f;
    tuning.m_frictionSlip = desc.grip;
    // Four times the force of the fully compressed spring: 20000 * 0.3 * 4 = 24000 N. The 0.01
    // floor keeps the limit above zero for a wheel without travel.
    tuning.m_maxSuspensionForce = desc.spring * std::max(desc.suspensionDistance, 0.01f) * 4.0f;
    // Bullet places a body's origin at its centre of mass, so the mounting point is measured from
    // there.
    glm::vec3 connection = desc.position - body_.centreOfMass();
    btWheelInfo& info = native_->addWheel(toBt(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                          desc.suspensionDistance, desc.radius, tuning, false);
    // Sideways forces act with a fifth of their height offset, so curves tip the car less.
    info.m_rollInfluence = 0.2f;
    Wheel wheel;
    wheel.radius_ = desc.radius;
    wheel.suspensionDistance_ = desc.suspensionDistance;
    wheels_.push_back(wheel);
    native_->resetSuspension();
    return static_cast<int>(wheels_.size()) - 1;
}

void WheelSet::beforeStep(float step) {
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        Wheel& w = wheels_[i];
        int index = static_cast<int>(i);
        // Controls set from received state may be anything; what is not a number does nothing.
        for (float* control : {&w.motorTorque, &w.brakeTorque, &w.steerAngle})
            if (!std::isfinite(*control)) *control = 0.0f;
        // Torque over radius is force at the rim: 400 Nm on a 0.4 m wheel pushes with 1000 N.
        native_->applyEngineForce(w.motorTorque / w.radius_, index);
        // Bullet's brake is the largest rolling impulse the wheel may take in one step.
        native_->setBrake(std::max(0.0f, w.brakeTorque) / w.radius_ * step, index);
        native_->setSteeringValue(glm::radians(w.steerAngle), index);
    }
}

void WheelSet::afterStep(float step) {
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        Wheel& w = wheels_[i];
        int index = static_cast<int>(i);
        // Read the contact before the wheel transform is refreshed, which clears it.
        const btWheelInfo& info = native_->getWheelInfo(index);
        // The rotation is what the wheel turned in this step: 0.5 radians in 1/60 s is 30 radians
        // per second, about 286 rpm.
        w.rpm_ = float(info.m_deltaRotation) / step * kRpmPerRadianPerSecond;
        w.grounded_ = info.m_raycastInfo.m_isInContact;
        ColliderId ground = i < native_->rays.hits.size() ? native_->rays.hits[i] : ColliderId{};
        w.ground_ = RaycastHit{
            w.grounded_ ? ground : ColliderId{}, toGlm(info.m_raycastInfo.m_contactPointWS),
            toGlm(info.m_raycastInfo.m_contactNormalWS), float(info.m_raycastInfo.m_suspensionLength)};
        // False takes the body's simulated pose instead of the interpolated one.
        native_->updateWheelTransform(index, false);
        w.position_ = toGlm(info.m_worldTransform.getOrigin());
        w.rotation_ = body_.rotation() * glm::angleAxis(glm::radians(w.steerAngle), glm::vec3(0, 1, 0));
    }
}

}  // namespace vexa
