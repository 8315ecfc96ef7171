/*
 * Draws the first-person weapon layer with a second camera, CamFPS, laid over the main view.
 * onStart finds the main camera and makes the second one; onUpdate copies field of view, enabled
 * state and rotation to it and then offsets it. The offset is carried from frame to frame in bob,
 * so stepBob must be given its own last result.
 */
#include "game/player/FPSCamera.h"

#include <cmath>

#include "engine/audio/AudioComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/player/PlayerScript.h"

namespace vexa {

namespace {
constexpr float kMovingSquared = 0.1f;  // squared planar speed above which the view bobs
constexpr float kWeaponNearPlane = 0.01f;
}  // namespace

void FPSCamera::describe(Type<FPSCamera>& type) {
    type.field("bobFreq", &FPSCamera::bobFreq)
        .field("bobAmp", &FPSCamera::bobAmp)
        .field("bobScale", &FPSCamera::bobScale);
}

glm::vec3 FPSCamera::stepBob(glm::vec3 bob, glm::vec3 freq, glm::vec3 amp, float scale, float t, float dt,
                             bool moving) {
    if (moving)
        return bob + glm::vec3(std::sin(t * freq.x) * amp.x * scale, std::sin(t * freq.y) * amp.y * scale, 0);
    // Standing still closes the fraction dt of the gap to zero: 0.02 at dt 0.1 becomes 0.018. The
    // clamp keeps a frame longer than a second from overshooting.
    return bob + (glm::vec3(0) - bob) * std::clamp(dt, 0.0f, 1.0f);
}

void FPSCamera::onStart() {
    _ps = object().getComponentInParent<PlayerScript>(true);
    _au = object().getComponentInChildren<AudioListener>(true);
    cameraComp = _ps ? _ps->object().getComponentInChildren<Camera>(true)
                     : object().getComponentInChildren<Camera>(true);
    Object& child = runtime().createObject("CamFPS");
    child.setParent(&object(), false);
    child.transform().setLocalPosition(glm::vec3(0));
    child.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    Camera& view = child.addComponent<Camera>();
    view.setEnabled(false);
    // Only depth is cleared, so the picture below stays and walls close to the player do not cut
    // into the weapon.
    view.clearFlags = ClearMode::DepthOnly;
    view.depth = 2;
    const int weaponLayer = runtime().layerByName("FPSWeapon");
    // A missing layer gives mask 0, so nothing is drawn, and a shift by a negative number is
    // avoided.
    view.cullingMask = weaponLayer >= 0 ? (std::int64_t{1} << weaponLayer) : 0;
    view.nearClipPlane = kWeaponNearPlane;
    // On a screen narrower than 16:9 the hands keep the width they have there, instead of filling
    // a third of a 4:3 screen.
    view.keepWidthBelowAspect = 16.0f / 9.0f;
    playerView = view;
}

void FPSCamera::onUpdate() {
    if (!playerView || !cameraComp) return;
    playerView->fieldOfView = cameraComp->fieldOfView;
    playerView->setEnabled(cameraComp->enabled());
    playerView->transform().setLocalRotation(cameraComp->transform().localRotation());
    if (_au) _au->setEnabled(cameraComp->enabled());
    if (_ps && _ps->aimMode()) {
        // Aiming centres the view but leaves bob as it was, so the sway resumes from there.
        playerView->transform().setLocalPosition(glm::vec3(0));
        return;
    }
    const glm::vec3 move = _ps ? _ps->moveDir : glm::vec3(0);
    const bool moving = move.x * move.x + move.z * move.z > kMovingSquared;
    bob = stepBob(bob, bobFreq, bobAmp, bobScale, runtime().time(), runtime().clock().deltaTime(), moving);
    playerView->transform().setLocalPosition(bob);
}

}  // namespace vexa
