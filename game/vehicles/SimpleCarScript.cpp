/*
 * Drives the wheeled car and keeps its copies in step across a room. The functions in the car
 * namespace turn the input axes into torques and a steering position, DriveCar applies them to the
 * wheel colliders for seat 0, and TransportUpdate measures the wheel speed the next DriveCar reads
 * and poses the visible parts. NetSender sends the driver's state, _NS stores it as a target, and
 * TransportUpdate blends followers toward that target. TransportInit has to run first, because it
 * sizes the per-wheel arrays that the others index together. The anti-roll component and the
 * keyboard bench work on wheel colliders without seats or messages.
 */
#include "game/vehicles/SimpleCarScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioComponents.h"
#include "engine/base/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {

namespace {
constexpr float kObservedRate = 4;  // states a second from the simulating client
// Steering units a second on the -1 to 1 scale, so the centre to full lock takes about 1/15 of a
// second.
constexpr float kSteerSpeed = 15;
constexpr float kLookLimit = 60;

// Gives the suspension travel as a fraction: 0 fully compressed, 1 fully extended or no contact.
// With radius 0.4, suspension distance 0.2 and the contact 0.5 below the wheel's origin, it is
// (0.5 - 0.4) / 0.2 = 0.5.
float axleTravel(WheelCollider& wheel) {
    auto hit = wheel.groundHit();
    if (!hit) return 1;
    const glm::vec3 local = wheel.transform().inverseTransformPoint(hit->point);
    return (-local.y - wheel.radius()) / wheel.suspensionDistance();
}
}  // namespace

// ---- Rules -----------------------------------------------------------------------------------

namespace car {
Pedal pedal(float v, float meanRPM, float motorTorque, float maxRPM) {
    Pedal p;
    // The torque fades linearly with wheel speed and is gone at maxRPM: a motorTorque of 10 at 250
    // of 1000 RPM leaves 7.5. The clamp keeps a faster wheel from getting torque of the opposite
    // sign.
    const float torque = motorTorque * std::max(0.0f, 1 - std::abs(meanRPM) / maxRPM);
    if (v > 0.1f) {
        // Pressing forward while the wheels still turn backward faster than 10 RPM brakes first;
        // the motor takes over once they have slowed to that. The reverse pedal below mirrors
        // this.
        if (meanRPM < -10)
            p.brake = true;
        else
            p.motor = torque;
    } else if (v < -0.1f) {
        if (meanRPM > 10)
            p.brake = true;
        else
            p.motor = -torque;
    } else {
        p.friction = true;
    }
    return p;
}

float steer(float ruleRotate, bool right, bool left, float step) {
    // At a step of 0.02 s the position moves by 0.3, so holding right from 0 gives 0.3, 0.6, 0.9
    // and then 1, where the limit holds it.
    if (right) return std::min(ruleRotate + kSteerSpeed * step, 1.0f);
    if (left) return std::max(ruleRotate - kSteerSpeed * step, -1.0f);
    // With no key held the position runs back toward the centre, and anything within 0.5 of it
    // snaps to 0, which keeps it from swinging around zero. From 1 at 0.3 a step it goes 0.7, 0.4,
    // 0.
    if (std::abs(ruleRotate) > 0.5f) return ruleRotate + (ruleRotate > 0 ? -1.0f : 1.0f) * kSteerSpeed * step;
    return 0;
}

// A standing car plays at pitch 1, and the rise is the same in both directions: a gain of 1.5 at
// 500 of 1000 RPM gives 1.75.
float pitch(float meanRPM, float maxRPM, float gain) { return gain * std::abs(meanRPM) / maxRPM + 1; }

float wrapAngle(float degrees) {
    // A peer's torque can make the angle huge or infinite, where taking off whole turns one at a
    // time would never end; such an angle starts again from zero.
    if (!std::isfinite(degrees)) return 0;
    // The remainder keeps the sign of the angle and lies within one turn, so a single correction
    // either way is enough: 725 becomes 5, 190 becomes -170 and -190 becomes 170.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

float follow(float dt, float rate) { return std::min(1.0f, dt * rate); }
}  // namespace car

// ---- Car -------------------------------------------------------------------------------------

void SimpleCarScript::describe(Type<SimpleCarScript>& type) {
    // The message name has to match the string NetSender sends, and the parameters of _NS have to
    // match its list of values.
    type.field("wheelsPhysGO", &SimpleCarScript::wheelsPhysGO, true)
        .field("wheelsModels", &SimpleCarScript::wheelsModels, true)
        .field("isWheelDriven", &SimpleCarScript::isWheelDriven, true)
        .field("wheelMaxRotateAngle", &SimpleCarScript::wheelMaxRotateAngle, true)
        .field("wheelBrakeTorque", &SimpleCarScript::wheelBrakeTorque, true)
        .field("motorTorque", &SimpleCarScript::motorTorque)
        .field("maxRPM", &SimpleCarScript::maxRPM)
        .field("frictionTorque", &SimpleCarScript::frictionTorque)
        .field("centerOfMass", &SimpleCarScript::centerOfMass)
        .field("ruleGO", &SimpleCarScript::ruleGO, true)
        .field("ruleMaxAngle", &SimpleCarScript::ruleMaxAngle)
        .field("audioPitchKoeff", &SimpleCarScript::audioPitchKoeff)
        .field("ruleRotate", &SimpleCarScript::ruleRotate, true)
        .field("meanRPM", &SimpleCarScript::meanRPM, true)
        .field("pedal", &SimpleCarScript::pedal_, true)
        .roomMessage("_NS", &SimpleCarScript::_NS);
}

// Prepares the wheel data from wheelsPhysGO, whose length and order rule every other per-wheel
// array. Each of them is rebuilt or resized to that length, so one index means the same wheel
// everywhere.
void SimpleCarScript::TransportInit() {
    body_ = object().getComponent<Rigidbody>();
    if (body_) body_->setCenterOfMass(centerOfMass);
    const std::size_t n = wheelsPhysGO.size();
    wheelsPhys.clear();
    wheelsPhysNullPos.clear();
    for (const Ref<Object>& go : wheelsPhysGO) {
        // A missing object still gets an empty entry, because skipping it would shift the later
        // wheels against their angles and torques.
        wheelsPhys.push_back(go ? go->getComponent<WheelCollider>() : Ref<WheelCollider>());
        wheelsPhysNullPos.push_back(go ? go->transform().localPosition() : glm::vec3(0));
    }
    wheelsRotateAngle.assign(n, 0);
    // Resizing keeps the configured values, fills missing ones with 0 and drops extra ones; a
    // wheel without a setting is therefore undriven, unsteered and unbraked.
    isWheelDriven.resize(n, 0);
    wheelMaxRotateAngle.resize(n, 0);
    wheelBrakeTorque.resize(n, 0);
    wheelsModels.resize(n);
    // TransportUpdate adds the steering turn to this rest rotation each time, so the turn does not
    // build up from frame to frame.
    if (ruleGO) ruleGOInitRotate = ruleGO->transform().localEulerAngles();
    // Until the first state arrives a copy holds the pose it was created with.
    newPosition = transform().position();
    newRotation = transform().rotation();
}

void SimpleCarScript::onStart() {
    TransportScript::onStart();
    // A copy's wheels were mounted before the room placed it; building the body again where the
    // car now stands mounts them under it.
    if (body_) {
        body_->setEnabled(false);
        body_->setEnabled(true);
    }
}

// Only seat 0 drives; a call for another seat does nothing.
void SimpleCarScript::TransportDrive(int numDriver) {
    if (numDriver == 0) DriveCar();
}

void SimpleCarScript::DriveCar() {
    const float h = VexaInput::GetAxis("Horizontal");
    const float v = VexaInput::GetAxis("Vertical");
    const bool right = h > 0.2f || VexaInput::GetKey(KeyCode::D);
    const bool left = h < -0.2f || VexaInput::GetKey(KeyCode::A);
    // Brakes are released before the pedal is applied, because the motor branch below writes only
    // to driven wheels. Without this an undriven wheel would keep the brake torque from an earlier
    // pedal or from the empty-seat braking in TransportUpdate.
    for (auto& w : wheelsPhys)
        if (w) w->setBrakeTorque(0);
    // The wheel speed here is the mean that TransportUpdate stored last.
    const car::Pedal p = car::pedal(v, meanRPM, motorTorque, maxRPM);
    pedal_ = v;
    // A car left standing falls asleep, and torque alone does not wake it.
    if (body_ && (std::abs(v) > 0.1f || right || left)) body_->wakeUp();
    for (std::size_t i = 0; i < wheelsPhys.size(); ++i) {
        WheelCollider* w = wheelsPhys[i].tryGet();
        if (!w) continue;
        if (p.brake) {
            w->setMotorTorque(0);
            w->setBrakeTorque(wheelBrakeTorque[i]);
        } else if (p.friction) {
            w->setMotorTorque(0);
            w->setBrakeTorque(frictionTorque);
        } else if (isWheelDriven[i]) {
            // Undriven wheels fall through all three cases and roll freely while the motor pulls.
            w->setMotorTorque(p.motor);
            w->setBrakeTorque(0);
        }
    }
    // Each call advances the steering by one fixed step, whatever the frame time.
    ruleRotate = car::steer(ruleRotate, right, left, runtime().fixedDeltaTime());
    for (std::size_t i = 0; i < wheelsPhys.size(); ++i) {
        // The shared steering position scales each wheel's own limit: 0.5 with a limit of 30 turns
        // it by 15, and a limit of 0 keeps it straight.
        const float angle = ruleRotate * wheelMaxRotateAngle[i];
        if (WheelCollider* w = wheelsPhys[i].tryGet()) w->setSteerAngle(angle);
        // The wheel's object is turned along with the collider's steer angle, since
        // TransportUpdate reads the yaw of the visible wheel from it.
        if (Object* go = wheelsPhysGO[i].tryGet())
            go->transform().setLocalEulerAngles(glm::vec3(0, angle, 0));
    }
    // The local player's view is held within the look limit on both sides on every driving call.
    if (PlayerScript* local = Vexa::BCS ? Vexa::BCS->ps.tryGet() : nullptr)
        local->rotationY = std::clamp(local->rotationY, -kLookLimit, kLookLimit);
}

// Runs the per-frame part: brakes an empty car, follows or records the state, measures the wheel
// speed, then poses the models and sets the engine pitch. The order matters, as the pitch uses the
// mean taken here and the wheel yaw of a follower uses ruleGO before it is turned again.
void SimpleCarScript::TransportUpdate(int numPlace) {
    const float dt = runtime().deltaTime();
    const bool seatZeroTaken = !driversId.empty() && driversId[0] != 0;
    // A seat id of 0 means empty. With nobody in seat 0, each wheel is given its own brake torque.
    if (!seatZeroTaken) {
        for (std::size_t i = 0; i < wheelsPhys.size(); ++i)
            if (wheelsPhys[i]) wheelsPhys[i]->setBrakeTorque(wheelBrakeTorque[i]);
    }
    // While seat 0 is taken, everyone but its occupant follows the received state; while it is
    // empty, everyone but the owner does.
    const bool follower = (seatZeroTaken && numPlace != 0) || (!seatZeroTaken && !owned());
    if (follower) {
        const float k = car::follow(dt, kObservedRate);
        transform().setPosition(glm::mix(transform().position(), newPosition, k));
        transform().setRotation(glm::slerp(transform().rotation(), newRotation, k));
        for (auto& w : wheelsPhys) {
            if (!w) continue;
            w->setMotorTorque(glm::mix(w->motorTorque(), newMotorTorque, k));
            w->setBrakeTorque(glm::mix(w->brakeTorque(), newBrakeTorque, k));
        }
        ruleRotate = glm::mix(ruleRotate, newRuleRotate, k);
        // Velocities are applied once for each received state and not blended, so between states
        // the physics can carry the body on. Setting them every frame would undo its own changes.
        if (flagNewVelocities && body_) {
            body_->setVelocity(newVelocity);
            body_->setAngularVelocity(newAngularVelocity);
            flagNewVelocities = false;
        }
    } else {
        // The side that simulates keeps the targets at its own pose, so when it turns follower it
        // does not glide back to an old one.
        newPosition = transform().position();
        newRotation = transform().rotation();
    }
    float sum = 0;
    int count = 0;
    for (auto& w : wheelsPhys) {
        if (!w) continue;
        sum += w->rpm();
        ++count;
    }
    // Missing wheels are left out of the mean, and a car without any wheel collider reads 0
    // instead of dividing by zero.
    meanRPM = count ? sum / static_cast<float>(count) : 0;
    // A follower gets no steer angles, only the steering position, so its first two wheels take
    // their yaw from ruleGO. With a rest yaw of 90, ruleMaxAngle 30 and a position of 0.5, ruleGO
    // stands at 105 and the wheels at 15. The value is the one set at the end of the previous
    // call.
    const float yawFront = ruleGO ? ruleGO->transform().localEulerAngles().y - 90 : 0;
    for (std::size_t j = 0; j < wheelsPhys.size() && j < wheelsModels.size(); ++j) {
        WheelCollider* w = wheelsPhys[j].tryGet();
        Object* model = wheelsModels[j].tryGet();
        if (!w || !model) continue;
        // One RPM is 6 degrees a second, so 60 RPM over 0.02 s adds 7.2 degrees. A follower spins
        // its wheels by the torque it was sent instead of by its own colliders' speed.
        wheelsRotateAngle[j] =
            car::wrapAngle(wheelsRotateAngle[j] + (follower ? newMotorTorque * dt * 20 : w->rpm() * dt * 6));
        glm::vec3 p = model->transform().localPosition();
        p.y += w->transform().localPosition().y - wheelsPhysNullPos[j].y;
        model->transform().setLocalPosition(p);
        const float yaw = follower ? (j < 2 ? yawFront : 0) : w->transform().localEulerAngles().y;
        model->transform().setLocalEulerAngles(glm::vec3(0, yaw, wheelsRotateAngle[j]));
    }
    if (ruleGO)
        ruleGO->transform().setLocalEulerAngles(ruleGOInitRotate +
                                                glm::vec3(0, ruleMaxAngle * ruleRotate, 0));
    if (audio_) audio_->pitch = car::pitch(meanRPM, maxRPM, audioPitchKoeff);
}

// Sends the state only from seat 0 and only in a room. The values go out in the order _NS takes
// them.
void SimpleCarScript::NetSender(int numPlace) {
    if (numPlace != 0 || !inRoom()) return;
    // The wheel at index 3 speaks for the whole car's motor and brake torque; with fewer than four
    // wheels, or none in that slot, both go out as 0.
    WheelCollider* w3 = wheelsPhys.size() > 3 ? wheelsPhys[3].tryGet() : nullptr;
    sendRoomMessage(
        "_NS", Target::Others,
        {Value(transform().position()), Value(transform().rotation()),
         Value(body_ ? body_->velocity() : glm::vec3(0)),
         Value(body_ ? body_->angularVelocity() : glm::vec3(0)), Value(w3 ? w3->motorTorque() : 0.0f),
         Value(w3 ? w3->brakeTorque() : 0.0f), Value(ruleRotate)});
}

void SimpleCarScript::_NS(glm::vec3 position, glm::quat rotation, glm::vec3 velocity,
                          glm::vec3 angularVelocity, float motor, float brake, float rule,
                          const MessageInfo& info) {
    // A state from anyone but the occupant of seat 0 is dropped before it can touch a target.
    if (!sentBySeatZero(info)) return;
    // Only targets are stored here; TransportUpdate moves the car toward them over the following
    // frames.
    newPosition = position;
    newRotation = rotation;
    newVelocity = velocity;
    newAngularVelocity = angularVelocity;
    newMotorTorque = motor;
    newBrakeTorque = brake;
    newRuleRotate = rule;
    flagNewVelocities = true;
}

// ---- Anti-roll -------------------------------------------------------------------------------

void AntiRollScript::describe(Type<AntiRollScript>& type) {
    type.field("WheelL", &AntiRollScript::WheelL, true)
        .field("WheelR", &AntiRollScript::WheelR, true)
        .field("AntiRoll", &AntiRollScript::AntiRoll);
}

// Moves load between the wheels of one axle in proportion to their difference in travel. With
// travels of 0.8 left and 0.3 right and AntiRoll 5000 the force is 2500: down on the left wheel,
// up on the more compressed right one.
void AntiRollScript::onFixedUpdate() {
    auto body = object().getComponent<Rigidbody>();
    if (!body || !WheelL || !WheelR) return;
    const bool groundedL = WheelL->isGrounded();
    const bool groundedR = WheelR->isGrounded();
    const float travelL = groundedL ? axleTravel(*WheelL) : 1;
    const float travelR = groundedR ? axleTravel(*WheelR) : 1;
    const float force = (travelL - travelR) * AntiRoll;
    // A wheel in the air gets no push, though its travel still counts as 1: with the left one
    // airborne and the right at 0.4, only the right is pushed, up by 3000.
    if (groundedL)
        body->addForceAtPosition(WheelL->transform().up() * -force, WheelL->transform().position());
    if (groundedR) body->addForceAtPosition(WheelR->transform().up() * force, WheelR->transform().position());
}

// ---- Test bench ------------------------------------------------------------------------------

void CarTestScript::describe(Type<CarTestScript>& type) {
    type.field("wheelsPhysGO", &CarTestScript::wheelsPhysGO, true)
        .field("wheelsModels", &CarTestScript::wheelsModels, true)
        .field("isWheelDriven", &CarTestScript::isWheelDriven, true)
        .field("wheelMaxRotateAngle", &CarTestScript::wheelMaxRotateAngle, true)
        .field("wheelBrakeTorque", &CarTestScript::wheelBrakeTorque, true)
        .field("motorTorque", &CarTestScript::motorTorque);
}

// Lowers the centre of mass by half a unit and lines up the per-wheel arrays as the car does, so
// that one index can be used for all of them.
void CarTestScript::onStart() {
    if (auto body = object().getComponent<Rigidbody>()) body->setCenterOfMass(glm::vec3(0, -0.5f, 0));
    wheelsPhys.clear();
    for (const Ref<Object>& go : wheelsPhysGO)
        wheelsPhys.push_back(go ? go->getComponent<WheelCollider>() : Ref<WheelCollider>());
    const std::size_t n = wheelsPhys.size();
    wheelsRotateAngle.assign(n, 0);
    isWheelDriven.resize(n, 0);
    wheelMaxRotateAngle.resize(n, 0);
    wheelBrakeTorque.resize(n, 0);
    wheelsModels.resize(n);
}

void CarTestScript::onFixedUpdate() {
    // Torque is written only when a key changes and stays on the collider until the next write,
    // which is why each release sets it to 0.
    auto motor = [&](float torque) {
        for (std::size_t i = 0; i < wheelsPhys.size(); ++i)
            if (wheelsPhys[i] && isWheelDriven[i]) wheelsPhys[i]->setMotorTorque(torque);
    };
    // Turns the wheel objects themselves and leaves the colliders' steer angle alone; a sign of 0
    // straightens them.
    auto turn = [&](float sign) {
        for (std::size_t i = 0; i < wheelsPhysGO.size(); ++i)
            if (Object* go = wheelsPhysGO[i].tryGet())
                go->transform().setLocalEulerAngles(glm::vec3(0, sign * wheelMaxRotateAngle[i], 0));
    };
    if (VexaInput::GetKeyDown(KeyCode::W)) motor(motorTorque);
    if (VexaInput::GetKeyUp(KeyCode::W)) motor(0);
    if (VexaInput::GetKeyDown(KeyCode::S)) motor(-motorTorque);
    if (VexaInput::GetKeyUp(KeyCode::S)) motor(0);
    if (VexaInput::GetKeyDown(KeyCode::A)) turn(-1);
    if (VexaInput::GetKeyUp(KeyCode::A)) turn(0);
    if (VexaInput::GetKeyDown(KeyCode::D)) turn(1);
    if (VexaInput::GetKeyUp(KeyCode::D)) turn(0);
    if (VexaInput::GetKeyDown(KeyCode::Space))
        for (std::size_t i = 0; i < wheelsPhys.size(); ++i)
            if (wheelsPhys[i]) wheelsPhys[i]->setBrakeTorque(wheelBrakeTorque[i]);
    if (VexaInput::GetKeyUp(KeyCode::Space))
        for (auto& w : wheelsPhys)
            if (w) w->setBrakeTorque(0);
}

// Poses each model from its collider: the spin goes on the x axis here, where the car uses z, and
// the height is copied directly while x and z stay the model's own.
void CarTestScript::onUpdate() {
    const float dt = runtime().deltaTime();
    float firstStep = 0;
    for (std::size_t j = 0; j < wheelsPhys.size() && j < wheelsModels.size(); ++j) {
        WheelCollider* w = wheelsPhys[j].tryGet();
        Object* model = wheelsModels[j].tryGet();
        if (!w || !model) continue;
        const float step = w->rpm() * dt * 6;
        if (j == 0) firstStep = step;
        wheelsRotateAngle[j] = car::wrapAngle(wheelsRotateAngle[j] + step);
        const glm::vec3 own = model->transform().localPosition();
        model->transform().setLocalPosition(glm::vec3(own.x, w->transform().localPosition().y, own.z));
        model->transform().setLocalEulerAngles(
            glm::vec3(wheelsRotateAngle[j], w->transform().localEulerAngles().y, 0));
    }
    // Prints the first wheel's turn in this frame beside the resulting x angle of its model, to
    // compare the two.
    if (!wheelsModels.empty() && wheelsModels[0])
        log::info("{}   {}", firstStep, wheelsModels[0]->transform().localEulerAngles().x);
}

void TestCharacterScript::describe(Type<TestCharacterScript>& type) {
    type.field("testCamera", &TestCharacterScript::testCamera, true);
}

}  // namespace vexa
