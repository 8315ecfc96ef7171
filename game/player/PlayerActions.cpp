// The owner's reaction to its controls each frame: auto-aim, auto-fire, the use ray, the
// crosshair spread, the grenade key, firing and the reload key, around the movement steps.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/base/Math.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/GameUtils.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDAim.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerRoom.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"
#include "game/vehicles/TransportScript.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {

constexpr std::uint32_t kLineOfSightMask = 46337;  // layers 0, 8, 10, 12, 13 and 15
constexpr int kUnnamedTargetLayer = 12;
constexpr int kVehicleLayer = 15;
constexpr float kUseReach = 2;           // metres to a vehicle or item the use control reaches
constexpr float kCandidateRefresh = 2;   // seconds between refreshes of the auto-aim's candidates
constexpr float kHolsterStamina = 0.2f;  // share of the stamina above which sprinting holsters
constexpr glm::vec3 kTargetChest{0, 1, 0};

// Only these two modes have sides to spare; in the others a matching team number protects nobody.
bool sameSideMatters() {
    return Vexa::BCS &&
           (Vexa::BCS->gameMode == GameMode::teams || Vexa::BCS->gameMode == GameMode::cooperative);
}

}  // namespace

// On foot the weapon is allowed. In a seat the vehicle decides per place, and a vehicle that is
// gone counts as a refusal.
bool PlayerScript::weaponAllowedInSeat() const {
    if (!isDriveTransport) return true;
    TransportScript* vehicle = transportToDriveScript.tryGet();
    return vehicle && !vehicle->isHideWeapon(transportToDrivePlace);
}

bool PlayerScript::inSeatWithoutOwnWeapon() const { return isDriveTransport && !weaponAllowedInSeat(); }

// Runs one frame of the owner's controls. The order matters: autoAim changes the rotation before
// applyLook, and useRayAndAutoFire may set the trigger that fire reads afterwards.
void PlayerScript::PlayerReact() {
    runtime().setTimeScale(1);
    const bool weaponAllowed = weaponAllowedInSeat();
    // The weapon index is taken once, so spread and firing work with the same weapon even if a
    // step in between changes currentWeapon.
    const int n = currentWeapon;
    staminaAndSprint();
    const Ray aimRay = getCamRay(0);
    float reach = aimMode() ? playerConfig->autoFireDistAim : playerConfig->autoFireDist;
    // Auto-aim and auto-fire never reach beyond the weapon: a setting of 30 with a weapon Distance
    // of 20 gives 20.
    if (_cw) reach = std::min(reach, _cw->Distance);
    autoAim(aimRay, reach);
    applyLook();
    // A frozen player can still look around but does not get to the movement, use and fire steps.
    if (freezed) return;
    planarSpeeds();
    if (weaponGOScript) {
        // With a maximum of 10, sprinting puts the weapon away only above 2 stamina. Below that it
        // comes back, once the pause after the last shot is over.
        if (_sprint && stamina() > kHolsterStamina * maxStamina)
            weaponGOScript->Holster();
        else if (nextShotTime < now())
            weaponGOScript->Show();
    }
    cellResponse();
    footstepsAndFloor();
    pauseStop();
    // The movement steps are done by now, so a menu or `onlyMove` blocks just the use, spread,
    // grenade, fire and reload steps.
    if (onlyMove || (Vexa::OH && Vexa::OH->isMenu())) return;
    useRayAndAutoFire(reach);
    if (n != -1) crosshairSpread(n);
    if (VexaInput::GetKeyDown(KeyCode::G) && JumpDir == 0 && !paused) UseGrenade();
    fire(n, weaponAllowed);
    if (VexaInput::GetKeyDown(KeyCode::R)) ReloadGun();
}

// Turns the look a little towards the first candidate that is alive, hostile, within reach, inside
// the aim cone and not hidden. It adjusts only rotationX and rotationY.
void PlayerScript::autoAim(const Ray& aimRay, float reach) {
    if (!_autoFire || !Vexa::BCS) return;
    // A sniper weapon gets help only while aiming through its scope.
    if (_cw && _cw->zoom == Zoom::sniper && !aimMode()) return;
    // The list is rebuilt and sorted every two seconds rather than each frame. In between the
    // order may be out of date, but the checks below use current positions.
    if (playersInfoSortTime < now()) {
        playersInfoSortTime = now() + kCandidateRefresh;
        std::vector<Ref<Pawn>> candidates;
        if (room::offline() || Vexa::BCS->gameMode == GameMode::cooperative) {
            candidates = Vexa::BCS->GetMonsters();
        } else {
            for (const auto& row : Vexa::BCS->playersInfo) candidates.push_back(Ref<Pawn>(row.ps));
        }
        std::vector<float> dist;
        dist.reserve(candidates.size());
        // A missing candidate gets the largest distance, which keeps `dist` in step with
        // `candidates` and sorts the gap to the end.
        for (const auto& c : candidates)
            dist.push_back(c ? glm::length(c->transform().position() + kTargetChest - aimRay.origin)
                             : std::numeric_limits<float>::max());
        std::vector<std::size_t> order(candidates.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorting indices instead of the candidates lets both result lists be filled in the same
        // order; equal distances keep their original order.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return dist[a] < dist[b]; });
        playersInfoSorted.clear();
        playersInfoDist.clear();
        for (std::size_t i : order) {
            playersInfoSorted.push_back(candidates[i]);
            playersInfoDist.push_back(dist[i]);
        }
    }
    Physics* physics = Physics::of(runtime());
    const float dt = frameDelta();
    for (const auto& c : playersInfoSorted) {
        // Entries may have died or disappeared since the last refresh, and the player list can
        // include this player.
        if (!c || c == this || c->dead) continue;
        if (sameSideMatters() && c->getTeam() == team) continue;
        const glm::vec3 d = c->transform().position() + kTargetChest - aimRay.origin;
        const float length = glm::length(d);
        if (length > reach || math::angle(d, aimRay.direction) >= playerConfig->autoaimAngle) continue;
        // The ray stops a metre short of the chest so that the target's own body does not count as
        // cover: at 10 m only the first 9 m are tested. Closer than a metre the length becomes 0
        // instead of negative.
        if (physics &&
            physics->raycast(aimRay.origin, d, std::max(0.0f, length - 1), LayerMask(kLineOfSightMask)))
            continue;
        const glm::vec3 e1 = math::eulerAngles(math::lookRotation(aimRay.direction));
        const glm::vec3 e2 = math::eulerAngles(math::lookRotation(d));
        // deltaAngle takes the short way round: from 350 to 10 degrees is +20, not -340. With a
        // 0.02 s frame and a force of 5 that adds 2 degrees.
        rotationX += math::deltaAngle(e1.y, e2.y) * dt * playerConfig->autoaimForce;
        // The sign is reversed because rotationY falls as the Euler x angle grows.
        rotationY -= math::deltaAngle(e1.x, e2.x) * dt * playerConfig->autoaimForce;
        return;
    }
}

// Casts one ray and uses its hit for auto-fire, for entering vehicles, and for using or disarming
// items, then shows the matching hint. The auto-fire part writes controlFire1 and must therefore
// run before fire.
void PlayerScript::useRayAndAutoFire(float reach) {
    // The ray starts half a metre behind the camera, and hit distances count from there: the use
    // reach of 2 m ends 1.5 m in front of the camera.
    const Ray useRay = getCamRay(-0.5f);
    const bool eDown = VexaInput::GetKeyDown(KeyCode::E);
    bool ePressed = eDown;  // until a vehicle takes it
    bool useWanted = false;
    const char* useHint = nullptr;  // the text that names the key, for keys and mouse
    Physics* physics = Physics::of(runtime());
    auto hit = physics
                   ? physics->raycast(useRay.origin, useRay.direction, reach, LayerMask(GameLayerMask::all))
                   : std::nullopt;
    if (hit && hit->collider) {
        Object& hitObject = hit->collider->object();
        Object& root = hitObject.root();
        const int layer = root.layer();
        // A trigger the player already holds is left alone, so the checks below cannot cancel
        // manual fire.
        if (_autoFire && !controlFire1 &&
            (layer == GameLayer::Bones || layer == kUnnamedTargetLayer || layer == kVehicleLayer ||
             layer == GameLayer::Player)) {
            if (_cw && _cw->zoom == Zoom::sniper && !aimMode()) {
                controlFire1Down = controlFire1;
            } else {
                // Fire is assumed first and withdrawn below for an empty or own vehicle and for a
                // target on the same side.
                controlFire1 = true;
                Ref<Pawn> target = root.getComponent<Pawn>();
                bool holdFire = false;
                if (!target) {
                    // Whoever stands behind a vehicle is the target; an empty vehicle, or the one
                    // this player sits in, is not fired at.
                    if (auto vehicle = root.getComponent<TransportScript>()) target = vehicle->getOwner();
                    if (!target || target == this) {
                        target = {};
                        controlFire1 = false;
                        holdFire = true;
                    }
                }
                // holdFire is tested first because `target` is empty in that case and getTeam
                // would be called on nothing.
                if (!holdFire &&
                    (layer == kUnnamedTargetLayer || layer == GameLayer::Player || layer == kVehicleLayer) &&
                    sameSideMatters() && target->getTeam() == team)
                    controlFire1 = false;
                controlFire1Down = controlFire1;
            }
        }
        if (!aimMode() && !isDriveTransport && layer == kVehicleLayer && hit->distance < kUseReach) {
            if (ePressed) {
                root.sendMessage("TryToDrive", Arg(onlineId));
                // The press is used up here. If TryToDrive seats the player at once, the same
                // press would otherwise reach ExitDrive below and throw the player out again.
                ePressed = false;
            }
            // The use button shows only for a vehicle, not for anything else on its layer.
            if (hitObject.getComponentInParent<TransportScript>()) {
                useWanted = true;
                useHint = "to_drive_press";
            }
        }
        Object* item = GameUtils::FindLayerRecursively(hitObject, GameLayer::Item);
        if (item && hit->distance < kUseReach) {
            if (Ref<ItemPropsScript> props = item->getComponentInParent<ItemPropsScript>();
                props && props->canActivate) {
                useWanted = true;
                useHint = "BCS_press_use";
                if (eDown)
                    props->object().sendMessage("Activate", Arg(Ref<PlayerScript>(this)), Receiver::required);
            }
            // A bomb answers for itself whether this player may disarm it; it then sets the
            // Disarm activity and works on the disarming while E is held.
            // An item in reach that may not be disarmed leaves the activity as it was; only an
            // item out of reach ends the disarming hint.
            const Arg use(Arg::List{Arg(Ref<PlayerScript>(this)), Arg(VexaInput::GetKey(KeyCode::E))});
            const PlayerActivity before = activity;
            // Disarm is cleared before asking, so finding it set after the message means the item
            // has just agreed. A leftover value would look the same as a fresh answer.
            if (before == PlayerActivity::Disarm) activity = PlayerActivity::None;
            item->sendMessageUpwards("DisarmBy", use);
            if (activity == PlayerActivity::Disarm)
                useWanted = true;
            else if (before == PlayerActivity::Disarm)
                activity = before;
        } else if (activity == PlayerActivity::Disarm) {
            activity = PlayerActivity::None;
        }
    }
    // Comes after the ray checks so that, in a seat, the hint for getting out replaces whatever
    // the ray found.
    if (isDriveTransport) {
        useWanted = true;
        useHint = "press_to_end_drive";
        if (ePressed && transportToDriveScript) transportToDriveScript->ExitDrive(onlineId);
    }
    if (Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->useActivity)
        Vexa::BCS->hud->useActivity->setActive(useWanted);
    // Keys and mouse have no use button on screen: a message names the key instead.
    if (useHint && Vexa::BCS && Vexa::BCS->hud && !touchInUse())
        Vexa::BCS->hud->ActivityMessage(withUseKey(useHint));
}

// Sets the crosshair's opening from the weapon's accuracy plus accuracyOffset, and lets that
// offset fade once shooting stops.
void PlayerScript::crosshairSpread(int n) {
    const WeaponParamsObj* w = weaponRecord(n);
    if (!w) return;
    const float dt = frameDelta();
    float a = w->Accuracy;
    // After 0.2 s without a shot the weapon's own accuracy drops out and the faded offset stands
    // in for it. With an offset of 2, AccuracyRestore 5 and a 0.02 s frame, `a` becomes 1.8.
    if (now() - lastShotTime > 0.2f && !w->showAccuracy)
        a = accuracyOffset - accuracyOffset * std::min(1.0f, w->AccuracyRestore * dt);
    if (Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->crosshair)
        Vexa::BCS->hud->crosshair->spread =
            playerConfig->spreadSize * std::tan(glm::radians(a + accuracyOffset));
    // Each frame removes a share of what is left. The share is capped at 1, so a long frame ends
    // at zero and not below.
    if (now() - lastShotTime > playerConfig->accuracyOffsetTime && accuracyOffset > 0)
        accuracyOffset -= accuracyOffset * std::min(1.0f, w->AccuracyRestore * dt);
}

// Fires one shot if the trigger, weapon, seat, reload and shot pause all allow it, and starts a
// reload when the clip runs out.
void PlayerScript::fire(int n, bool weaponAllowed) {
    if (!controlFire1 || paused) return;
    const Ray shot = getCamRay(0);
    if (n == -1 || !weaponAllowed || rechargingWeapon || now() < nextShotTime) return;
    if (!weaponGOScript || !weaponGOScript->canShoot()) return;
    const WeaponParamsObj* w = weaponRecord(n);
    if (!w || static_cast<std::size_t>(n) >= clips.size()) return;
    auto& clip = clips[static_cast<std::size_t>(n)];
    // A clip of 3 with 3 used per shot fires and drops to 0, which starts a reload. A clip of 2
    // cannot fire and takes the other branch.
    if (clip >= w->UsingBullets) {
        clip -= w->UsingBullets;
        nextShotTime = now() + w->DeltaShot;
        lastShotTime = now();
        CreateShot(shot.origin, shot.direction, n);
        if (clip < 1) {
            // A first reload time of 0 refills at once; other weapons wait out the shot's own
            // pause before reloading.
            if (!w->reloadTime.empty() && w->reloadTime[0] == 0)
                CompleteReload();
            else
                invoke("ReloadGun", w->DeltaShot);
        }
    } else {
        CreateEmptyClipEvent(n);
        // The one-second pause keeps a held trigger from raising the empty-clip event every frame.
        nextShotTime = now() + 1;
        ReloadGun();
    }
}

}  // namespace vexa
