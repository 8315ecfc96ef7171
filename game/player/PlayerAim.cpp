// The avatar's camera ray and shot point, aiming and the scope, first and third person, and the
// third-person body's bend with the pitch.
#include <cmath>

#include "engine/animation/AnimationComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDAim.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerRoom.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {
constexpr float kScopeSensitivity = 0.5f;  // share of the look sensitivity through a scope
constexpr float kAimSensitivity = 0.7f;    // share while aiming without a scope
constexpr float kAimSpreadScale = 420;     // crosshair pixels per unit of the spread's sine
constexpr float kAimSpreadBase = 16;

// Returns null while any link from the battle controller to the crosshair is missing, so callers
// need just one check.
HUDCrosshair* crosshair() {
    return Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->crosshair ? Vexa::BCS->hud->crosshair.tryGet()
                                                                    : nullptr;
}
void showCrosshair(bool on) {
    if (HUDCrosshair* c = crosshair()) c->object().setActive(on);
}
}  // namespace

void PlayerScript::describeAim(Type<PlayerScript>& type) { type.message("SetView", &PlayerScript::SetView); }

// The offset moves the start along the view, and a negative one puts it behind the camera. Without
// a camera the avatar's own position and direction serve and the offset is ignored.
Ray PlayerScript::getCamRay(float offset) {
    if (!cameraComp) return Ray{transform().position(), transform().forward()};
    const Transform& t = cameraComp->transform();
    const glm::vec3 forward = glm::normalize(t.forward());
    return Ray{t.position() + forward * offset, forward};
}

glm::vec3 PlayerScript::calcShotPoint(glm::vec3 rayOrigin, glm::vec3 rayDirection, float Distance) {
    // In first person the point simply lies at full range along the ray. Third person looks for
    // the first thing hit.
    if (!view3face) return rayOrigin + rayDirection * Distance;
    const glm::vec3 dir = math::normalized(rayDirection);
    std::uint32_t mask = GameLayerMask::all;
    // For a copy in an online match the ray also includes the this_player layer.
    if (!(room::offline() || type == 0)) mask |= GameLayerMask::this_player;
    if (Physics* physics = Physics::of(runtime()))
        if (auto hit = physics->raycast(rayOrigin, dir, Distance, LayerMask(mask))) return hit->point;
    return rayOrigin + dir * Distance;
}

// Switches zoom, look sensitivity, crosshair and weapon pose together. Repeating the current state
// does nothing.
void PlayerScript::setAimMode(bool value) {
    if (value == _aimMode) return;
    const float sens = Vexa::GPS ? Vexa::GPS->mouseSens : sensitivityX;
    if (value) {
        const WeaponParamsObj* w = weaponRecord(currentWeapon);
        // Leaves before _aimMode is stored, so a player without a weapon never counts as aiming.
        if (currentWeapon == -1) return;
        _sniperMode = w && w->zoom == Zoom::sniper;
        if (_sniperMode) {
            if (weaponGOScript) weaponGOScript->HideWeapon(true);
            zoom_value = fieldOfViewZoom;
            sensitivityX = sensitivityY = sens * kScopeSensitivity;
            showCrosshair(false);
        } else if (w && w->UsingBullets != 0) {
            // A weapon that uses no bullets skips this branch: it enters aim mode with zoom and
            // sensitivity unchanged.
            zoom_value = fieldOfViewAim;
            sensitivityX = sensitivityY = sens * kAimSensitivity;
            const float a = w->showAccuracy ? glm::radians(w->Accuracy) : 0.0f;
            // An accuracy of 2 degrees gives sin 0.035 * 420 + 16, about 30.7 pixels.
            if (HUDCrosshair* c = crosshair()) c->reset(std::sin(a) * kAimSpreadScale + kAimSpreadBase);
            showCrosshair(false);
            if (weaponGOScript) weaponGOScript->Aim(true);
        }
    } else {
        if (weaponGOScript) {
            weaponGOScript->Aim(false);
            weaponGOScript->HideWeapon(false);
        }
        zoom_value = fieldOfView;
        sensitivityX = sens;
        sensitivityY = sens * (playerConfig ? playerConfig->sensitivityY : 1.0f);
        const WeaponParamsObj* w = weaponRecord(currentWeapon);
        // Sniper weapons have no crosshair outside the scope, so it stays hidden for them.
        showCrosshair(!(w && w->zoom == Zoom::sniper));
        if (Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->aim) Vexa::BCS->hud->aim->texture.reset();
        _sniperMode = false;
    }
    // Stored before DrawAims, which thus runs with the new state.
    _aimMode = value;
    DrawAims();
}

void PlayerScript::SetView(bool _isThirdPerson) {
    view3face = _isThirdPerson;
    if (skin) skin->setEnabled(_isThirdPerson);
    if (head) head->setEnabled(_isThirdPerson);
    if (bones) bones->setActive(_isThirdPerson);
    if (cameraComp) {
        // A type of -1 is not set yet, so ownership decides. The owner's camera moves to the
        // view's offset, zero in first person; a copy's camera is switched off.
        if (type == 0 || (type == -1 && isMine()))
            cameraComp->object().sendMessage(
                "SetPosition",
                Arg(_isThirdPerson && playerConfig ? playerConfig->thirdPersonOffset : glm::vec3(0)));
        else
            cameraComp->object().setActive(false);
    }
    dressView(_isThirdPerson);
    RedrawWeapon();
}

void PlayerScript::ThirdPersonAnimUpdate() {
    if (!anim) return;
    Ref<Object> chest = anim->GetBoneTransform(HumanBone::Chest);
    const float dt = frameDelta();
    const float target = rotationY * (playerConfig ? playerConfig->thirdPersonYMul : 0.8f);
    // Moves a share of the remaining way: from 0 towards 24 a 0.02 s frame gives 0.48. The clamp
    // prevents overshooting on long frames. It runs before the seat check, so the bend keeps
    // following the pitch while seated.
    _rotationY += (target - _rotationY) * std::clamp(dt, 0.0f, 1.0f);
    if (isDriveTransport || !chest) return;
    const glm::vec3 e = chest->transform().localEulerAngles();
    // The bend is added to the current angle, so it relies on the animation posing the chest
    // afresh each frame; otherwise it would pile up.
    chest->transform().setLocalEulerAngles({e.x, e.y, e.z + _rotationY});
}

bool PlayerScript::InfiniteCameraCanSeePoint(const Camera& camera, glm::vec3 point) {
    const glm::vec3 v = camera.worldToViewportPoint(point);
    // A point behind the camera fails on z. The edges are half open: 0 is inside, 1 is not.
    // Objects in the way are not considered.
    return v.z > 0 && v.x >= 0 && v.x < 1 && v.y >= 0 && v.y < 1;
}

}  // namespace vexa
