/*
 * Flies a view through the scene without an avatar, in two independent ways. Spectator takes its
 * axes and buttons from VexaInput, moves through a CharacterController, and splits the look
 * between yaw on its own object and pitch on the child camera. FlyCamera reads the engine's Input
 * directly and writes both angles and position to its own transform, but only while the cursor is
 * locked. The two share no state.
 */
#include "game/player/Spectator.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDAim.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {

namespace {
template <class T>
void show(const Ref<T>& widget, bool on) {
    // An empty widget reference is skipped, so a HUD that lacks some pieces still works.
    if (widget) widget->object().setActive(on);
}
void show(const Ref<Object>& object, bool on) {
    if (object) object->setActive(on);
}
// Reduces an axis to its direction, so a stick pushed to 0.2 flies as fast as one pushed to 1.
float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

void Spectator::describe(Type<Spectator>& type) {
    type.field("flySpeed", &Spectator::flySpeed)
        .field("minimumY", &Spectator::minimumY)
        .field("maximumY", &Spectator::maximumY);
}

void Spectator::onStart() {
    controller = object().getComponent<CharacterController>();
    cameraComp = object().getComponentInChildren<Camera>(true);
    if (!cameraComp) return;
    // Clearing a layer's bit keeps that layer out of this camera's picture; layer 5, for example,
    // clears the bit worth 32. The 64-bit one keeps the shift defined for layers above 31.
    cameraComp->cullingMask &= ~(std::int64_t{1} << GameLayer::Editor);
    for (const char* layer : {"UI", "MenuRoom", "FPSWeapon"}) {
        const int n = runtime().layerByName(layer);
        // A negative index is skipped because shifting by it would be undefined.
        if (n >= 0) cameraComp->cullingMask &= ~(std::int64_t{1} << n);
    }
    cameraComp->depth = 1;
}

void Spectator::onUpdate() {
    // This runs on every update, so a widget that other code switches on is hidden again at the
    // next one.
    if (Vexa::BCS && Vexa::BCS->hud) {
        UIHUD& hud = *Vexa::BCS->hud;
        hud.setIsVisible(!(Vexa::OH && (Vexa::OH->emptyScreen || Vexa::OH->isMenu())));
        show(hud.crosshair, false);
        show(hud.hp, false);
        // Hiding the parent also hides whatever else hangs under it.
        if (hud.hp && hud.hp->object().parent()) hud.hp->object().parent()->setActive(false);
        show(hud.armor, false);
        show(hud.fire, false);
        show(hud.specItems, false);
        show(hud.aim, false);
        show(hud.touchReload, false);
        show(hud.zoom, false);
        show(hud.ammo, false);
        show(hud.miniMap, false);
        show(hud.touchChange, false);
        show(hud.touchDown, true);
    }
    const float s = Vexa::GPS ? Vexa::GPS->mouseSens : 1.0f;
    rotationX = transform().localEulerAngles().y + s * VexaInput::GetAxis("Mouse X");
    // Pitch accumulates in rotationY and stops at the limits: 88 plus 5 gives 90 with the default
    // maximum.
    rotationY = std::clamp(rotationY + s * VexaInput::GetAxis("Mouse Y"), minimumY, maximumY);
    glm::vec3 direction{0};
    if (cameraComp) {
        // Forward includes the camera's pitch, so moving ahead while looking down also descends.
        // The angles are written after the move, so this step uses the previous update's view.
        direction += cameraComp->transform().forward() * sign(VexaInput::GetAxis("Vertical"));
        direction += cameraComp->transform().right() * sign(VexaInput::GetAxis("Horizontal"));
    }
    if (VexaInput::GetButton("Jump")) direction += transform().up();
    if (VexaInput::GetButton("Down")) direction -= transform().up();
    if (controller) controller->move(direction * flySpeed * runtime().clock().deltaTime());
    if (cameraComp) cameraComp->transform().setLocalEulerAngles({-rotationY, 0, 0});
    transform().setLocalEulerAngles({0, rotationX, 0});
}

void FlyCamera::describe(Type<FlyCamera>& type) {
    type.field("Speed", &FlyCamera::Speed)
        .field("MouseSensitivity", &FlyCamera::MouseSensitivity)
        .field("InvertMouse", &FlyCamera::InvertMouse);
}

float FlyCamera::MakeRelative(float euler) {
    // The reduced angle only decides the case, while the result comes from the input itself, which
    // should lie within 0 to 360: 350 becomes -10, and 90 stays 90.
    float e = std::fmod(euler, 360.0f);
    if (e < 0) e += 360;
    return e > 180 ? euler - 360 : euler;
}

void FlyCamera::onStart() { VexaScreen::setLockCursor(true); }

void FlyCamera::onUpdate() {
    Input* input = runtime().service<Input>();
    if (!input) return;
    if (!input->cursorLocked()) {
        // Returning right after locking keeps the same key press from reaching the unlock at the
        // end of this method.
        if (input->keyDown(KeyCode::BackQuote)) input->setCursorLocked(true);
        return;
    }
    const float dt = runtime().clock().deltaTime();
    // Opposite keys cancel out; W with A gives (-1, 0, 1).
    const glm::vec3 keys{(input->key(KeyCode::D) ? 1.0f : 0.0f) - (input->key(KeyCode::A) ? 1.0f : 0.0f), 0,
                         (input->key(KeyCode::W) ? 1.0f : 0.0f) - (input->key(KeyCode::S) ? 1.0f : 0.0f)};
    const glm::vec3 step = transform().rotation() * (keys * Speed * dt * transform().localScale());
    transform().setLocalPosition(transform().localPosition() + step);
    const glm::vec3 e = transform().localEulerAngles();
    const glm::vec2 mouse = input->mouseDelta();
    const float dy = mouse.y * MouseSensitivity * (InvertMouse ? -1.0f : 1.0f);
    // The signed angle is needed for the clamp: 350 becomes -10, and a dy of 3 gives -7, whereas
    // an unconverted 353 would jump to the upper limit.
    const float pitch = std::clamp(MakeRelative(e.x) + dy, -89.9999f, 89.9999f);
    const float yaw = MakeRelative(e.y) + mouse.x * MouseSensitivity;
    transform().setLocalEulerAngles({pitch, yaw, 0});
    if (input->keyDown(KeyCode::BackQuote)) input->setCursorLocked(false);
}

}  // namespace vexa
