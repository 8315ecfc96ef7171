#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Animator;
class Object;
template <class T>
class Type;

/// An orbit-and-zoom camera: it circles its target while the secondary mouse button is held
/// and zooms with the wheel, easing both.
class MaxCam : public Component {
public:
    static void describe(Type<MaxCam>& type);

    Ref<Object> target;
    glm::vec3 targetOffset{0};
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;  ///< degrees
    int yMaxLimit = 80;
    int zoomRate = 40;
    float zoomDampening = 5;  ///< per second
    float xDeg = 0;
    float yDeg = 0;
    float currentDistance = 0;
    float desiredDistance = 0;
    glm::quat currentRotation{1, 0, 0, 0};
    glm::quat desiredRotation{1, 0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 position{0};

    static float ClampAngle(float angle, float min, float max);
    void Init();

private:
    void onEnable() override;
    void onStart() override;
    void onLateUpdate() override;
};

/// Turns the menu figure's head towards the pointer, at a limited speed.
class MenuPlayerFolow : public Component {
public:
    static void describe(Type<MenuPlayerFolow>& type);

    /// Units a second the look point moves.
    static constexpr float kLookSpeed = 2;
    static constexpr float kLookWeight = 0.9f;

    Ref<Animator> anim;
    glm::vec3 worldPos{0};   ///< where the pointer points
    glm::vec3 worldPos0{0};  ///< where the head looks

    void Look();

private:
    void onStart() override;
    void onUpdate() override;
};

/// Slows the idle clip of a figure with a legacy animation.
class MenuCharScript : public Component {
public:
    static void describe(Type<MenuCharScript>& type);

private:
    void onStart() override;
};

}  // namespace vexa
