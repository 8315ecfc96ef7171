/*
 * Runs the gun turret: the occupant of seat 0 aims and fires, and the other clients follow.
 * DriveCar checks heat and timing and hands a ray to CreateShot, which reaches _CreateShot by room
 * message or directly; that builds the damage and starts CreateBullet, which fires the muzzles one
 * after another. TransportUpdate then runs flashes, barrel spin and cooling, and blends a follower
 * toward the rotation and heat that NetSender sends and _NS stores.
 */
#include "game/vehicles/SimpleTurelScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

namespace {
constexpr float kObservedRate = 4;
// Seconds a muzzle flash keeps emitting after its shot.
constexpr float kFlashTime = 0.1f;
constexpr float kBarrelSpin = 10;  // radians a second while firing
}  // namespace

namespace turret {
// A shot that passes 1 costs an extra 0.3, so overheating locks the gun for a while: 0.95 goes to
// 1.05 and then 1.35, which takes over 2.3 s to cool below 1 at 0.15 a second.
float heatAfterShot(float overHeat) {
    overHeat += 0.1f;
    if (overHeat > 1) overHeat += 0.3f;
    return overHeat;
}

// Cooling stops once the heat is at or below zero, so the last step can leave it slightly
// negative.
float cool(float overHeat, float dt) { return overHeat > 0 ? overHeat - 0.15f * dt : overHeat; }

bool canFire(float fireAxis, float overHeat, float now, float lastShootTime, float shootDeltaTime) {
    return fireAxis > 0 && overHeat < 1 && now - lastShootTime > shootDeltaTime;
}

// Euler angles can come back as 0 to 360, so the upper half is folded to negative before the
// clamp. With z at 350 and mouseY at 1 the sum is 346, which becomes -14; unfolded it would clamp
// to 35.
float elevation(float z, float mouseY) {
    float e = z + mouseY * -4;
    if (e > 180) e -= 360;
    return std::clamp(e, -35.0f, 35.0f);
}
}  // namespace turret

void SimpleTurelScript::describe(Type<SimpleTurelScript>& type) {
    type.field("platform", &SimpleTurelScript::platform, true)
        .field("turrelGun", &SimpleTurelScript::turrelGun, true)
        .field("turrelShoot", &SimpleTurelScript::turrelShoot, true)
        .field("damage", &SimpleTurelScript::damage)
        .field("distance", &SimpleTurelScript::distance)
        .field("shootDeltaTime", &SimpleTurelScript::shootDeltaTime)
        .field("bulletPrefab", &SimpleTurelScript::bulletPrefab, true)
        .field("overHeat", &SimpleTurelScript::overHeat, true)
        .field("lastShootTime", &SimpleTurelScript::lastShootTime, true)
        .roomMessage("_CreateShot", &SimpleTurelScript::_CreateShot)
        .roomMessage("_NS", &SimpleTurelScript::_NS);
}

void SimpleTurelScript::TransportInit() {
    muzleflash = object().getComponentsInChildren<ParticleSystem>(true);
    // One timer for each particle system, at the same index. Starting at 0 makes the first
    // TransportUpdate switch the emission off.
    lasttimeflash.assign(muzleflash.size(), 0);
    // Until the first state arrives a copy holds the platform where it stands.
    if (platform) newRotation = platform->transform().rotation();
}

void SimpleTurelScript::TransportDrive(int numDriver) {
    if (numDriver == 0) DriveCar();
}

void SimpleTurelScript::DriveCar() {
    PlayerScript* local = Vexa::BCS ? Vexa::BCS->ps.tryGet() : nullptr;
    // A paused player neither fires nor turns the platform, and the heat display is not refreshed.
    if (local && local->paused) return;
    const float now = runtime().time();
    if (turret::canFire(VexaInput::GetAxis("Fire1"), overHeat, now, lastShootTime, shootDeltaTime)) {
        // The delay starts here at once, without waiting for the shot message to come round.
        lastShootTime = now;
        // The ray runs through the middle of the view, so the shot goes where the player looks;
        // without a camera it follows the platform's forward direction.
        if (local && local->cameraComp) {
            const Ray ray = local->cameraComp->viewportPointToRay(glm::vec2(0.5f, 0.5f));
            CreateShot(ray.origin, ray.direction);
        } else {
            const Transform& t = platform ? platform->transform() : transform();
            CreateShot(t.position(), t.forward());
        }
        overHeat = turret::heatAfterShot(overHeat);
    }
    if (platform) {
        // Yaw and elevation are changed on the platform's world rotation and its x angle is set to
        // 0, so no tilt builds up.
        const glm::vec3 e = platform->transform().eulerAngles();
        const float yaw = e.y + VexaInput::GetAxis("Mouse X") * 4;
        const float z = turret::elevation(e.z, VexaInput::GetAxis("Mouse Y"));
        platform->transform().setRotation(math::euler(glm::vec3(0, yaw, z)));
    }
    if (Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->overHeat)
        Vexa::BCS->hud->overHeat->setFillAmount(overHeat);
}

// In a room the shot goes to everyone, this client included; outside one the handler is called
// directly, so both ways run the same code.
void SimpleTurelScript::CreateShot(glm::vec3 rayOrigin, glm::vec3 rayDirection) {
    if (inRoom())
        sendRoomMessage("_CreateShot", Target::All, {Value(rayOrigin), Value(rayDirection)});
    else
        _CreateShot(rayOrigin, rayDirection, MessageInfo{});
}

void SimpleTurelScript::_CreateShot(glm::vec3 rayOrigin, glm::vec3 rayDirection, const MessageInfo& info) {
    Init();
    // A volley does damage in the gunner's name: only the gunner may fire it.
    if (!sentBySeatZero(info)) return;
    // Each client that accepts the shot stamps the time, which also keeps the barrels turning in
    // TransportUpdate.
    lastShootTime = runtime().time();
    const float len = glm::length(rayDirection);
    // A direction without length falls back to +Z, as dividing by zero would spoil the aim point.
    // Normalizing makes distance the true range, whatever length was sent.
    const glm::vec3 dir = len > 0 ? rayDirection / len : glm::vec3(0, 0, 1);
    const glm::vec3 aim = rayOrigin + dir * distance;
    DamageMessage dm;
    const std::int32_t me = Vexa::BCS ? Vexa::BCS->playerId() : -1;
    // Only the gunner's own client gives its bullets damage. The copies elsewhere carry 0, so one
    // volley does not count once per client.
    dm.damage =
        (!driversId.empty() && me == driversId[0]) ? static_cast<std::int16_t>(damage) : std::int16_t{0};
    dm.id_killer = me;
    if (PlayerScript* local = Vexa::BCS ? Vexa::BCS->ps.tryGet() : nullptr) dm.team = local->team;
    dm.weaponType = static_cast<std::int16_t>(WeaponType::Turel);
    startRoutine(CreateBullet(aim, dm));
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references to the caller's locals would dangle after the first wait.
Routine SimpleTurelScript::CreateBullet(glm::vec3 shotPoint, DamageMessage dm) {
    const std::size_t n = turrelShoot.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The volley is spread over one shot delay: four muzzles at 0.2 s fire at 0, 0.05, 0.1 and
        // 0.15 s. The wait comes before the muzzle check, so an empty slot still takes its turn.
        if (k > 0) co_await seconds(shootDeltaTime / static_cast<float>(n));
        Object* muzzle = turrelShoot[k].tryGet();
        if (!muzzle || !bulletPrefab) continue;
        const glm::vec3 from = muzzle->transform().position();
        // Each bullet is turned from its own muzzle to the common aim point, so the paths meet
        // there. A muzzle exactly on that point keeps its own rotation, since a zero vector has no
        // direction.
        const glm::vec3 d = shotPoint - from;
        const glm::quat rot =
            glm::length(d) > 0 ? math::lookRotation(glm::normalize(d)) : muzzle->transform().rotation();
        Object& bullet = runtime().instantiate(*bulletPrefab, from, rot);
        bullet.sendMessage("SetDamageParam", Arg::byReference(dm));
        if (auto audio = muzzle->getComponent<AudioSource>()) audio->Play();
        // Muzzle k owns the three particle systems from 3k on, so muzzle 1 uses 3, 4 and 5; the
        // order of the child systems has to match the order of turrelShoot.
        for (std::size_t p = 3 * k; p < 3 * k + 3 && p < muzleflash.size(); ++p) {
            if (!muzleflash[p]) continue;
            muzleflash[p]->setEmissionEnabled(true);
            lasttimeflash[p] = kFlashTime;
            muzleflash[p]->emit(1);
        }
        if (auto bs = bullet.getComponent<BulletScript>()) {
            // The bullet gets its owner and aim point only when the object in seat 0 has a
            // PlayerScript.
            Object* seated = driversGO.empty() ? nullptr : driversGO[0].tryGet();
            if (auto gunner = seated ? seated->getComponent<PlayerScript>() : Ref<PlayerScript>()) {
                bs->owner = Ref<Pawn>(gunner.tryGet());
                bs->shotPoint = shotPoint;
            }
        }
    }
}

void SimpleTurelScript::TransportUpdate(int numPlace) {
    const float dt = runtime().deltaTime();
    for (std::size_t p = 0; p < muzleflash.size(); ++p) {
        if (!muzleflash[p]) continue;
        if (lasttimeflash[p] <= 0)
            muzleflash[p]->setEmissionEnabled(false);
        else
            lasttimeflash[p] -= dt;
    }
    const bool seatZeroTaken = !driversId.empty() && driversId[0] != 0;
    // The occupant of seat 0 is the source of the state, or the owner while that seat is empty;
    // everyone else follows.
    const bool follower = (seatZeroTaken && numPlace != 0) || (!seatZeroTaken && !owned());
    if (follower) {
        if (platform)
            platform->transform().setRotation(glm::slerp(platform->transform().rotation(), newRotation,
                                                         std::min(1.0f, dt * kObservedRate)));
        // Until a first state has arrived the follower keeps its own heat.
        if (flagNewData) overHeat = newOverHeat;
    } else {
        // The leading side keeps the targets equal to its own state, so a change to follower
        // causes no jump back.
        if (platform) newRotation = platform->transform().rotation();
        newOverHeat = overHeat;
    }
    // The barrels spin for one shot delay after the latest shot, so steady fire keeps them
    // turning.
    if (runtime().time() - lastShootTime < shootDeltaTime) {
        for (const Ref<Object>& barrel : turrelGun)
            if (Object* b = barrel.tryGet())
                b->transform().setLocalRotation(b->transform().localRotation() *
                                                glm::angleAxis(kBarrelSpin * dt, glm::vec3(1, 0, 0)));
    }
    overHeat = turret::cool(overHeat, dt);
}

void SimpleTurelScript::NetSender(int numPlace) {
    if (numPlace != 0 || !inRoom()) return;
    // Without a platform the identity rotation is sent, which keeps the message in the form _NS
    // expects.
    const glm::quat rot = platform ? platform->transform().rotation() : glm::quat(1, 0, 0, 0);
    sendRoomMessage("_NS", Target::Others, {Value(rot), Value(overHeat)});
}

void SimpleTurelScript::_NS(glm::quat rotation, float heat, const MessageInfo& info) {
    // Only the occupant of seat 0 may set the targets; TransportUpdate applies them later.
    if (!sentBySeatZero(info)) return;
    newRotation = rotation;
    newOverHeat = heat;
    flagNewData = true;
}

}  // namespace vexa
