// The keyboard bench for a car's wheel set-up, driven by keys in a scene of its own.
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/vehicles/SimpleCarScript.h"

namespace vexa {
namespace {

class CarBench : public ::testing::Test {
protected:
    CarBench() {
        registerAllTypes(types());
        Vexa::reset();
        Vexa::attach(runtime);
        runtime.provide(input);
        Object& ground = runtime.createObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at height 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({40, 1, 40});
        car = &runtime.createObject("Car");
        car->transform().setPosition({0, 1.3f, 0});
        car->addComponent<BoxCollider>().setSize({1.8f, 0.6f, 3.6f});
        car->addComponent<Rigidbody>().setMass(600);
        bench = &car->addComponent<CarTestScript>();
        // Wheels 0 and 1 are the pair at z = 1.3, 2 and 3 the pair at -1.3, with negative x first
        // in each. Both lists grow together, so an index means the same wheel in each.
        for (float z : {1.3f, -1.3f}) {
            for (float x : {-0.9f, 0.9f}) {
                Object& w = runtime.createObject("Wheel");
                w.setParent(car);
                w.transform().setLocalPosition({x, -0.2f, z});
                wheels.push_back(&w.addComponent<WheelCollider>());
                bench->wheelsPhysGO.emplace_back(&w);
            }
        }
        // One entry per wheel in that order: the first pair is driven and steers up to 30 degrees,
        // the second does neither and brakes at half the torque.
        bench->isWheelDriven = {1, 1, 0, 0};
        bench->wheelMaxRotateAngle = {30, 30, 0, 0};
        bench->wheelBrakeTorque = {100, 100, 50, 50};
        bench->motorTorque = 250;
        frame();
    }
    ~CarBench() override {
        // The runtime shuts down while the input is still provided and `Vexa` still attached.
        runtime.shutdown();
        runtime.withdraw<Input>(input);
        Vexa::reset();
    }
    void frame() { runtime.frame(1.0 / 50); }
    /// One frame with the key going down, then one with it coming up.
    void tap(KeyCode key, const std::function<void()>& whileDown) {
        input.beginFrame();
        input.apply(InputEvent::keyEvent(key, true));
        frame();
        // Runs between press and release, because the torques and angles are back to 0 after the
        // frame that follows the release.
        whileDown();
        input.beginFrame();
        input.apply(InputEvent::keyEvent(key, false));
        frame();
    }
    /// A wheel's turn about the vertical, from -180 to 180.
    float yaw(int wheel) const {
        // Euler angles may come as 0 to 360. The remainder takes off the nearest full turn, so 330
        // reads as -30.
        return std::remainder(wheels[static_cast<std::size_t>(wheel)]->transform().localEulerAngles().y,
                              360.0f);
    }

    // Declared before `physics`, which is built on it and so must be destroyed first.
    Runtime runtime{types()};
    Physics physics{runtime};
    Input input;
    Object* car = nullptr;
    CarTestScript* bench = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(CarBench, KeysDriveSteerAndBrakeTheWheelsTheyAreMeantFor) {
    // The fixture sets only the mass; the lowered centre comes from the bench script.
    EXPECT_EQ(car->getComponent<Rigidbody>()->centerOfMass(), glm::vec3(0, -0.5f, 0));
    tap(KeyCode::W, [&] {
        EXPECT_EQ(wheels[0]->motorTorque(), 250);
        EXPECT_EQ(wheels[1]->motorTorque(), 250);
        EXPECT_EQ(wheels[2]->motorTorque(), 0) << "a wheel that is not driven takes no torque";
    });
    EXPECT_EQ(wheels[0]->motorTorque(), 0);
    tap(KeyCode::S, [&] { EXPECT_EQ(wheels[1]->motorTorque(), -250); });
    // A steers to the negative side by the wheel's own limit, so wheel 2, with a limit of 0, stays
    // straight.
    tap(KeyCode::A, [&] {
        EXPECT_NEAR(yaw(0), -30, 1e-3f);
        EXPECT_NEAR(yaw(2), 0, 1e-3f);
    });
    EXPECT_NEAR(yaw(0), 0, 1e-3f);
    tap(KeyCode::Space, [&] {
        EXPECT_EQ(wheels[0]->brakeTorque(), 100);
        EXPECT_EQ(wheels[3]->brakeTorque(), 50);
    });
    EXPECT_EQ(wheels[3]->brakeTorque(), 0);
}

}  // namespace
}  // namespace vexa
