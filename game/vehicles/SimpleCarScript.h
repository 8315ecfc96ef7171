#pragma once

#include <vector>

#include "game/vehicles/TransportScript.h"

namespace vexa {

class WheelCollider;
class Rigidbody;

/// The driver's pedal and steering rules of the car, apart from its wheels.
namespace car {
/// What the pedals ask of every wheel for a vertical axis `v` at a mean wheel speed `meanRPM`.
struct Pedal {
    bool brake = false;     ///< every wheel brakes with its own brake torque, no motor
    bool friction = false;  ///< no pedal: every wheel holds the friction torque, no motor
    float motor = 0;        ///< torque for the driven wheels when neither of the above
};
Pedal pedal(float v, float meanRPM, float motorTorque, float maxRPM);
/// The steering position after one step of `step` seconds; right wins over left.
float steer(float ruleRotate, bool right, bool left, float step);
/// The engine pitch at a mean wheel speed.
float pitch(float meanRPM, float maxRPM, float gain);
/// A spin angle brought back into -180 to 180.
float wrapAngle(float degrees);
/// The blend factor of a follower: frame time times the state rate, at most 1.
float follow(float dt, float rate);
}  // namespace car

/// The wheeled car: a rigid body on wheel colliders, driven from seat 0. The driver's client
/// simulates it and sends its state; every other client blends toward that state.
class SimpleCarScript : public TransportScript {
public:
    static void describe(Type<SimpleCarScript>& type);

    std::vector<Ref<Object>> wheelsPhysGO;
    std::vector<Ref<WheelCollider>> wheelsPhys;
    std::vector<Ref<Object>> wheelsModels;
    std::vector<int> isWheelDriven;  ///< per wheel, 1 where it takes motor torque
    std::vector<float> wheelMaxRotateAngle;
    std::vector<float> wheelBrakeTorque;
    float motorTorque = 10;
    float maxRPM = 1000;
    float frictionTorque = 10;
    std::vector<float> wheelsRotateAngle;
    std::vector<glm::vec3> wheelsPhysNullPos;
    glm::vec3 centerOfMass{0, 0, 0};
    float ruleRotate = 0;
    Ref<Object> ruleGO;
    float ruleMaxAngle = 30;
    glm::vec3 ruleGOInitRotate{0, 0, 0};
    float audioPitchKoeff = 1.5f;
    float meanRPM = 0;
    glm::vec3 newPosition{0};
    glm::quat newRotation{1, 0, 0, 0};
    glm::vec3 newVelocity{0};
    glm::vec3 newAngularVelocity{0};
    bool flagNewVelocities = false;
    float newMotorTorque = 0, newBrakeTorque = 0, newRuleRotate = 0;
    float rotationY = 0, rotationZ = 0;

    void TransportDrive(int numDriver) override;
    void TransportInit() override;
    void TransportUpdate(int numPlace) override;
    void NetSender(int numPlace) override;
    void DriveCar();
    void _NS(glm::vec3 position, glm::quat rotation, glm::vec3 velocity, glm::vec3 angularVelocity,
             float motor, float brake, float rule, const MessageInfo& info);

protected:
    void onStart() override;

private:
    Ref<Rigidbody> body_;
    float pedal_ = 0;  ///< the vertical axis as the driver last pressed it
};

/// Keeps a car from rolling over: pushes the two wheels of an axle toward the same travel.
class AntiRollScript : public Component {
public:
    static void describe(Type<AntiRollScript>& type);
    Ref<WheelCollider> WheelL, WheelR;
    float AntiRoll = 5000;

protected:
    void onFixedUpdate() override;
};

/// A keyboard bench for a car's wheels, without seats or network.
class CarTestScript : public Component {
public:
    static void describe(Type<CarTestScript>& type);
    std::vector<Ref<Object>> wheelsPhysGO;
    std::vector<Ref<WheelCollider>> wheelsPhys;
    std::vector<Ref<Object>> wheelsModels;
    std::vector<int> isWheelDriven;  ///< per wheel, 1 where it takes motor torque
    std::vector<float> wheelMaxRotateAngle;
    std::vector<float> wheelBrakeTorque;
    float motorTorque = 10;
    std::vector<float> wheelsRotateAngle;

protected:
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;
};

/// An empty character for test scenes.
class TestCharacterScript : public Component {
public:
    static void describe(Type<TestCharacterScript>& type);
    Ref<Object> testCamera;
};

}  // namespace vexa
