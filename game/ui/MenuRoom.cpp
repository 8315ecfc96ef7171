/*
 * Moves the camera and the figure of the menu room. MaxCam reads its starting pose in Init, then
 * turns mouse input into desired angles and a desired distance each late update and eases the
 * actual values towards them. MenuPlayerFolow asks the main menu for its room camera, turns the
 * pointer into a world point and lets the figure's look point chase it. MenuCharScript only slows
 * an idle clip once.
 */
#include "game/ui/MenuRoom.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/ui/MainMenu.h"

namespace vexa {

// ---- MaxCam -----------------------------------------------------------------------------------------

void MaxCam::describe(Type<MaxCam>& type) {
    type.field("target", &MaxCam::target, true)
        .field("targetOffset", &MaxCam::targetOffset)
        .field("distance", &MaxCam::distance)
        .field("maxDistance", &MaxCam::maxDistance)
        .field("minDistance", &MaxCam::minDistance)
        .field("xSpeed", &MaxCam::xSpeed)
        .field("ySpeed", &MaxCam::ySpeed)
        .field("yMinLimit", &MaxCam::yMinLimit)
        .field("yMaxLimit", &MaxCam::yMaxLimit)
        .field("zoomRate", &MaxCam::zoomRate)
        .field("zoomDampening", &MaxCam::zoomDampening);
}

// At most one turn is taken off before clamping. With limits of -80 and 80, 400 becomes 40, while
// 300 is not wrapped and ends at 80.
float MaxCam::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// The first enabling comes before onStart and is left to it; a later one reads the pose afresh, so
// the camera continues from wherever it was put meanwhile.
void MaxCam::onEnable() {
    if (started()) Init();
}

void MaxCam::onStart() { Init(); }

void MaxCam::Init() {
    const glm::vec3 forward = transform().rotation() * glm::vec3(0, 0, 1);
    if (!target) {
        Object& t = runtime().createObject("Cam Target");
        t.transform().setPosition(transform().position() + forward * distance);
        target = Ref<Object>(t);
    }
    distance = glm::distance(transform().position(), target->transform().position());
    // Current and desired values start equal, so there is nothing to ease until input arrives or
    // the distance limits apply.
    currentDistance = desiredDistance = distance;
    position = transform().position();
    rotation = currentRotation = desiredRotation = transform().rotation();
    const glm::vec3 right = transform().rotation() * glm::vec3(1, 0, 0);
    const glm::vec3 up = transform().rotation() * glm::vec3(0, 1, 0);
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that. A camera turned 30 degrees about the vertical axis, without tilt, starts with xDeg 30
    // and yDeg 0.
    auto angle = [](glm::vec3 a, glm::vec3 b) {
        return glm::degrees(
            std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
    };
    xDeg = angle(glm::vec3(1, 0, 0), right);
    yDeg = angle(glm::vec3(0, 1, 0), up);
}

void MaxCam::onLateUpdate() {
    if (!target) return;
    const float dt = runtime().deltaTime();
    const Input* input = runtime().service<Input>();
    // At xSpeed 200, a horizontal motion of 10 adds 40 degrees. The rotation changes only while
    // the button is held, so letting go stops the turn where the easing had brought it.
    if (input && input->key(KeyCode::Mouse1)) {
        const glm::vec2 motion = input->mouseDelta();
        xDeg += motion.x * xSpeed * 0.02f;
        yDeg -= motion.y * ySpeed * 0.02f;
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        desiredRotation = math::euler(glm::vec3(yDeg, xDeg, 0));
        currentRotation = transform().rotation();
        rotation = math::lerp(currentRotation, desiredRotation, dt * zoomDampening);
        transform().setRotation(rotation);
    }
    const float wheel = input ? input->wheel() : 0;
    // The step grows with the distance, so zooming is finer close up. With wheel 0.1, a frame of
    // 0.02 s, zoomRate 40 and distance 5, the change is 0.4 and the goal becomes 4.6.
    desiredDistance -= wheel * dt * static_cast<float>(zoomRate) * std::abs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    // The cap of 1 keeps a long frame from overshooting: 0.5 s at a dampening of 5 would otherwise
    // move 2.5 times the gap.
    currentDistance += (desiredDistance - currentDistance) * std::min(dt * zoomDampening, 1.0f);
    // Worked out every frame, even without input, so the camera follows a moving target. The
    // offset is subtracted, so a positive one shifts the camera the opposite way.
    position =
        target->transform().position() - (rotation * glm::vec3(0, 0, 1) * currentDistance + targetOffset);
    transform().setPosition(position);
}

// ---- MenuPlayerFolow -----------------------------------------------------------------------------

void MenuPlayerFolow::describe(Type<MenuPlayerFolow>&) {}

void MenuPlayerFolow::onStart() {
    anim = object().getComponent<Animator>();
    Look();
}

void MenuPlayerFolow::Look() {
    Ref<MainMenu> menu = Mox2Menu::instance().as<MainMenu>();
    Ref<Camera> cam = menu ? menu->roomCamera() : Ref<Camera>();
    // Without a room camera the last look point stays as it was.
    if (!cam) return;
    const Input* input = runtime().service<Input>();
    const glm::vec2 pointer = input ? input->mousePosition() : glm::vec2(0);
    const glm::vec3 forward = cam->transform().rotation() * glm::vec3(0, 0, 1);
    // The point is drawn back five units against the view direction, towards the viewer.
    worldPos = cam->screenToWorldPoint({pointer, 1}) - forward * 5.0f;
    // Zero marks a look point that has not been set; taking the first target directly spares the
    // head a slow sweep from the origin.
    if (worldPos0 == glm::vec3(0)) worldPos0 = worldPos;
}

void MenuPlayerFolow::onUpdate() {
    Look();
    const glm::vec3 d = worldPos - worldPos0;
    const float step = kLookSpeed * runtime().deltaTime();
    const float len = glm::length(d);
    // Moves at most one step and lands exactly on the target when it is nearer than that. At 0.05
    // s a frame the step is 0.1, so a gap of 0.5 closes in about five frames. A zero gap never
    // reaches the division.
    worldPos0 = len <= step || len == 0 ? worldPos : worldPos0 + d / len * step;
    if (anim) {
        anim->SetLookAtPosition(worldPos0);
        anim->SetLookAtWeight(kLookWeight);
    }
}

// ---- MenuCharScript -------------------------------------------------------------------------------

void MenuCharScript::describe(Type<MenuCharScript>&) {}

void MenuCharScript::onStart() {
    if (Ref<Animation> clip = object().getComponent<Animation>()) clip->setSpeed("standEmpty", 0.15f);
}

}  // namespace vexa
