// The avatar's input step, look, stamina, speeds, jet pack, jump, crouch, the response to the
// physics kind of the level cell, footsteps and the physics step of the character controller.
#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDChat.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/MovementRules.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerRandom.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"
#include "game/vehicles/TransportScript.h"
#include "game/weapons/DamageMessage.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {

constexpr float kAxisDeadZone = 0.02f;       // walk-axis values this small count as centred
constexpr float kSprintTurnZone = 0.2f;      // "Mouse" axis beyond this steers left or right while sprinting
constexpr glm::vec3 kBodyProbe{0, 0.5f, 0};  // where the body's cell is looked up, above the feet
constexpr float kWorldFloor = -100;          // below this height the avatar dies
constexpr int kWorldFloorDamage = 1000;
constexpr std::int32_t kWorldTeam = 10;
constexpr int kCrouchLayer = 6;
constexpr glm::vec4 kJetPackOnColour{1, 1, 1, 0.72f};
constexpr glm::vec4 kJetPackOffColour{0.52f, 0.52f, 0.52f, 0.72f};
constexpr std::uint32_t kObstacleMask = 38657;  // layers 0, 8, 9, 10, 12 and 15
constexpr float kObstacleNear = 2;
constexpr float kObstacleRay = 10;

// Without a world holder each lookup answers air, so cellResponse takes its air branch and
// footstepsAndFloor plays no step unless the avatar is grounded.
CubePhys cellAt(glm::vec3 position) {
    return Vexa::WHS ? Vexa::WHS->GetCubePhysType(position) : CubePhys::air;
}

// The result is added to moveDir.y, so a downward pull has to be a negative number. The default
// stands in while no battle controller exists.
float gravity() { return Vexa::BCS ? Vexa::BCS->gravity : movement::kDefaultGravity; }

bool chatOpen() {
    return Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->chat && Vexa::BCS->hud->chat->isChat;
}

}  // namespace

// The strings are the names under which messages reach these methods, so renaming a method must
// leave its string as the senders know it.
void PlayerScript::describeMovement(Type<PlayerScript>& type) {
    type.message("AEStopJump", &PlayerScript::AEStopJump)
        .message("AE_Up", &PlayerScript::AE_Up)
        .message("StepSound", &PlayerScript::StepSound);
}

float PlayerScript::now() const { return runtime().time(); }
float PlayerScript::frameDelta() const { return runtime().clock().deltaTime(); }

// LocalUpdate calls this after clearing most control flags, and skips it while the avatar is
// paused or before nextControl has passed. A flag that is not set here on a given frame therefore
// normally reads as released.
void PlayerScript::PlayerInput() {
    const float dt = frameDelta();
    const float s = Vexa::GPS ? Vexa::GPS->mouseSens : sensitivityX;
    const float cfgY = playerConfig ? playerConfig->sensitivityY : 1.0f;
    const float cfgAim = playerConfig ? playerConfig->sensitivityAim : 0.5f;
    // Aiming scales both axes down by the same share. With a mouse sensitivity of 4, a vertical
    // factor of 1 and an aim factor of 0.5, both axes drop from 4 to 2.
    if (aimMode()) {
        sensitivityX = s * cfgAim;
        sensitivityY = s * cfgY * cfgAim;
    } else {
        sensitivityX = s;
        sensitivityY = s * cfgY;
    }
    const float mouseX = VexaInput::GetAxis("Mouse X");
    const float mouseY = VexaInput::GetAxis("Mouse Y");
    // The yaw starts from the body's current angle, so a turn given to the transform elsewhere is
    // kept. The pitch has no such source: it accumulates in rotationY and is clamped there so the
    // view cannot tip over.
    rotationX = transform().localEulerAngles().y + mouseX * sensitivityX;
    rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
    _fpsSlowdown = movement::sway(_fpsSlowdown, mouseX, mouseY, fpsSlowdownMul, fpsReturnTime, dt);

    // The look has already been taken above, so the mouse still turns the view while the player
    // types.
    if (chatOpen()) {
        // Typing: only the fire control is read, so a held trigger stays held, and the walk
        // stops (backing up included) until the chat closes.
        controlFire1 = VexaInput::GetAxis("Fire1") != 0;
        controlFire1Down = VexaInput::GetButtonDown("Fire1");
        // LocalUpdate does not clear this flag along with the others, so it has to be cleared here
        // or the avatar would keep backing up.
        controlBackward = false;
        if (anim) {
            anim->SetInteger("JumpDir", 0);
            anim->SetFloat("Speed", 0);
        }
        return;
    }
    // Slots count from zero, so Alpha1 picks slot 0. Slot 6 sits on Q, not on a number key.
    static constexpr std::pair<KeyCode, int> slotKeys[] = {
        {KeyCode::Alpha1, 0}, {KeyCode::Alpha2, 1}, {KeyCode::Alpha3, 2}, {KeyCode::Alpha4, 3},
        {KeyCode::Alpha5, 4}, {KeyCode::Alpha6, 5}, {KeyCode::Q, 6},      {KeyCode::Alpha8, 7},
        {KeyCode::Alpha9, 8}, {KeyCode::Alpha0, 9},
    };
    for (const auto& [key, slot] : slotKeys)
        if (VexaInput::GetKeyDown(key)) ChoseFastInventar(slot);
    const float wheel = VexaInput::GetAxis("Mouse ScrollWheel");
    if (wheel > 0)
        ChoseFastInventarWheel(1);
    else if (wheel < 0)
        ChoseFastInventarWheel(-1);
    if (VexaInput::GetKeyDown(KeyCode::C) && Vexa::BCS && Vexa::BCS->hud) Vexa::BCS->hud->ShowWeaponsSelect();

    _sprint = VexaInput::GetAxis("Fire3") != 0;
    // A rider's walk axes are not read; left, right and forward keep the cleared state from
    // LocalUpdate unless the sprint steering below sets a side.
    if (isDriveTransport) {
        analogMove = {0, 0};
    } else {
        // The flags carry the dead zone while analogMove keeps the raw value. An axis of 0.01 sets
        // neither side, and planarSpeeds then gives no sideways speed although analogMove.x is not
        // zero.
        analogMove.x = VexaInput::GetAxis("Horizontal");
        controlLeft = analogMove.x < -kAxisDeadZone;
        controlRight = analogMove.x > kAxisDeadZone;
        analogMove.y = VexaInput::GetAxis("Vertical");
        controlBackward = analogMove.y < -kAxisDeadZone;
        controlForward = analogMove.y > kAxisDeadZone;
    }
    // Sprint steering replaces the two side flags chosen above. analogMove.x keeps its Horizontal
    // reading, and that is still what planarSpeeds scales the sideways speed by.
    if (_sprint) {
        const float turn = VexaInput::GetAxis("Mouse");
        controlLeft = turn < -kSprintTurnZone;
        controlRight = turn > kSprintTurnZone;
    }
    // Aim mode toggles on the press, and needs a weapon in hand (-1 means none) that is not being
    // reloaded.
    if (VexaInput::GetKeyDown(KeyCode::Mouse1) && currentWeapon != -1 && !rechargingWeapon)
        setAimMode(!aimMode());
    // While sprinting, controlFire1 and controlFire2 keep the false set by LocalUpdate, so the
    // avatar does not shoot on the run. The test sees the raw key, before staminaAndSprint can
    // cancel the sprint, so holding it blocks fire even with no stamina left.
    if (!_sprint) {
        controlFire1 = VexaInput::GetAxis("Fire1") != 0;
        controlFire2 = VexaInput::GetAxis("Fire2") != 0;
        controlFire1Down = VexaInput::GetButtonDown("Fire1");
    }
    // Jump and down are read as held, because swimming, climbing and the jet pack act for as long
    // as the key is down. The jet pack key is read as a single press because it flips a switch.
    controlJump = VexaInput::GetButton("Jump");
    controlJetpack = VexaInput::GetKeyDown(KeyCode::J);
    controlDown = VexaInput::GetButton("Down");
    if (VexaInput::GetKeyDown(KeyCode::E)) PickupItemTrigger();
    if (VexaInput::GetKeyDown(KeyCode::F) && weaponGOScript) weaponGOScript->Demo();
}

// Decides whether the requested sprint is allowed and pays for it. Draining and refilling may step
// outside the range from 0 to maxStamina within a frame; the clamp at the start of the next call
// brings the value back.
void PlayerScript::staminaAndSprint() {
    const float dt = frameDelta();
    _stamina = std::clamp(_stamina, 0.0f, maxStamina);
    if (_stamina > 0) {
        const WeaponParamsObj* w = weaponRecord(currentWeapon);
        if (w && w->heavy) _sprint = false;
        // Sprinting costs stamina only when moving forward. Each paid frame also moves
        // _staminaTime, which holds off the refill until kStaminaPause has passed without
        // sprinting or jumping.
        if (controlForward && _sprint) {
            _stamina -= movement::kSprintDrain * dt;
            _staminaTime = now();
        }
    }
    // Tested again after the drain, so the frame that uses up the last stamina already runs
    // without sprint.
    if (_stamina <= 0) _sprint = false;
    if (now() - _staminaTime > movement::kStaminaPause) _stamina += movement::kStaminaRefill * dt;
}

// The look is split: yaw turns the whole body, while pitch turns the camera's parent alone, so the
// body stays upright. A paused avatar, or one in a seat without its own weapon, does not turn its
// body.
void PlayerScript::applyLook() {
    if (!paused && !inSeatWithoutOwnWeapon()) {
        transform().setLocalEulerAngles({0, rotationX, 0});
        if (anim) anim->SetFloat("Y", rotationY + 5);
    }
    if (cameraComp && cameraComp->object().parent())
        cameraComp->object().parent()->transform().setLocalEulerAngles({-rotationY, 0, 0});
    if (Ref<Object> w = weaponGO()) w->transform().setLocalEulerAngles(_fpsSlowdown);
}

// Speeds are in the avatar's own axes, sideways and forward; PhyUpdate rotates them into the
// world. With a runSpeed of 6 and the stick half pushed to the right, sideRun is 3.
void PlayerScript::planarSpeeds() {
    const movement::Speeds speeds{walkSpeed, runSpeed, sprintSpeed};
    forwardRun = movement::forwardSpeed(speeds, controlForward, controlBackward, _sprint, analogMove.y);
    sideRun = (controlLeft || controlRight) ? runSpeed * analogMove.x : 0.0f;
}

// Turns the frame's speeds into moveDir by the cell at the body, so planarSpeeds has to run first.
// Water, ladder and lift cells take their whole velocity from the movement rules, while air and
// solid cells also handle the jump, the jet pack and crouching.
void PlayerScript::cellResponse() {
    const float dt = frameDelta();
    typePhys = cellAt(transform().position() + kBodyProbe);
    const bool jumpHeld = controlJump && !paused;
    switch (typePhys) {
        case CubePhys::air:
        case CubePhys::solid:
            airOrSolidResponse(dt, now());
            break;
        case CubePhys::water:
            moveDir = movement::swim(sideRun, forwardRun, jumpSpeed, gravity(), dt, grounded || jetPackWork,
                                     jumpHeld, controlDown);
            break;
        case CubePhys::ledder:
            moveDir = movement::climb(sideRun, forwardRun, jumpSpeed, jumpHeld, controlDown);
            break;
        case CubePhys::liftOn:
            moveDir = movement::lift(sideRun, forwardRun, jumpSpeed, jumpHeld);
            break;
        case CubePhys::ice:
        case CubePhys::lava:
            break;  // the body slides on with the velocity it had
    }
}

// Replaces the horizontal velocity on each call but carries moveDir.y over from frame to frame,
// since jumps, thrust and gravity build it up. jetPackWork is reset first and set again only by
// thrust, because PhyUpdate leaves gravity out while it is true.
void PlayerScript::airOrSolidResponse(float dt, float t) {
    jetPackWork = false;
    UIHUD* hud = Vexa::BCS && Vexa::BCS->hud ? Vexa::BCS->hud.tryGet() : nullptr;
    HUDValue* jetHud = hud && hud->jetpack ? hud->jetpack.tryGet() : nullptr;
    if (jetPackDressed) {
        // The cast drops the fraction, so a fuel of 0.509 shows as 50%.
        if (jetHud && jetHud->lable)
            jetHud->lable->setText(std::to_string(static_cast<int>(jetPackFuel * 100)) + "%");
        if (jetHud && jetHud->sprite) jetHud->sprite->setFillAmount(jetPackFuel);
        jetPackCanWork = jetPackFuel >= movement::kJetPackMinFuel;
    }
    if (controlJetpack) JetPackOn = !JetPackOn;
    if (jetHud && jetHud->sprite) jetHud->sprite->setColor(JetPackOn ? kJetPackOnColour : kJetPackOffColour);
    // Thrust needs the pack worn, switched on and fuelled to the minimum, and jump held. The cap
    // limits the climb however long the key is down.
    if (jetPackDressed && JetPackOn && jetPackCanWork && controlJump) {
        moveDir.y = std::min(moveDir.y + movement::kJetPackThrust * dt, movement::kJetPackTopSpeed);
        jetPackWork = true;
    }
    // A jump locks the next one for a second through nextJump, unless AEStopJump ends the lock
    // sooner. Holding jump in mid-air after the lock enters this branch without taking off, so
    // JumpDir keeps its value until landing or release.
    if (!isDriveTransport && t > nextJump && controlJump) {
        if (grounded && stamina() > movement::kJumpStaminaNeeded) {
            moveDir.y += jumpSpeed;
            JumpDir = 1;
            nextJump = t + 1;
            if (anim) {
                anim->SetInteger("JumpDir", 1);
                anim->SetTrigger("IsJump");
            }
            _stamina -= _JUMP_STAMINA_COST;
            _staminaTime = t;
        }
    } else {
        if (nextJump < t) JumpDir = 0;
        if (anim) anim->SetInteger("JumpDir", JumpDir);
    }
    // Runs after the thrust decision because it needs this frame's jetPackWork.
    jetPackFuel = movement::refuel(jetPackFuel, jetPackWork, dt);
    glm::vec3 move{sideRun, 0, forwardRun};
    // On the ground, aiming keeps the direction but sets the speed to walkSpeed times the stick's
    // deflection: a walkSpeed of 2 with the stick half forward gives 1.
    if (JumpDir == 0 && !_sprint && aimMode())
        move = math::normalized(move) * walkSpeed * glm::length(analogMove);
    // Comes after the aim rule and overrides it: crouching moves at the full walkSpeed however far
    // the stick is pushed.
    if (controlDown) move = math::normalized(move) * walkSpeed;
    moveDir = {move.x, moveDir.y, move.z};
    crouch(controlDown);
}

// Called on each air or solid frame, so every value is set from fixed heights and never adjusted
// from its last state.
void PlayerScript::crouch(bool down) {
    const float standing = playerConfig ? playerConfig->height : 2.0f;
    const float crouching = playerConfig ? playerConfig->heightCrounch : 1.5f;
    const float h = down ? crouching : standing;
    if (controller) {
        controller->setHeight(h);
        // The centre moves with the height so the capsule's bottom stays put. With a skin of 0.08,
        // a height of 2 puts the centre at 1.08 and a height of 1.5 puts it at 0.83; the bottom is
        // at 0.08 both times.
        controller->setCenter({0, controller->skinWidth() + h / 2, 0});
    }
    if (cameraComp && cameraComp->object().parent()) {
        // Starts from the resting position saved in onCreate; lowering the current position
        // instead would sink the camera further on each crouched frame.
        glm::vec3 mount = _camPos;
        if (down) mount.y -= standing - crouching;
        cameraComp->object().parent()->transform().setLocalPosition(mount);
    }
    if (anim && anim->layerCount() > kCrouchLayer) anim->SetLayerWeight(kCrouchLayer, down ? 1.0f : 0.0f);
}

void PlayerScript::footstepsAndFloor() {
    // A grounded avatar counts as standing on solid floor without a lookup; otherwise the cell
    // half a unit below the feet decides. Anything but air gives steps, water and ladders
    // included.
    const CubePhys floor = grounded ? CubePhys::solid : cellAt(transform().position() - kBodyProbe);
    if (!dead && floor != CubePhys::air && !isDriveTransport &&
        (std::abs(forwardRun) > 0.1f || std::abs(sideRun) > 0.1f) && nextStepTime < now()) {
        StepSound();
        // Sprinting shortens the gap to 70 percent: 0.5 seconds between steps becomes 0.35.
        nextStepTime = now() + (_sprint ? 0.7f * stepDeltaTime : stepDeltaTime);
    }
    currentTypePhysFloor = floor;
}

// The vertical speed is left alone, so a paused avatar in the air still falls.
void PlayerScript::pauseStop() {
    if (paused) moveDir.x = moveDir.z = 0;
}

// Moves the body by the moveDir built earlier in the frame, then prepares the vertical speed for
// the next frame. A rider is placed on the seat and the controller is not moved.
void PlayerScript::PhyUpdate() {
    const float dt = frameDelta();
    if (isDriveTransport && transportToDriveScript) {
        if (Object* seat = transportToDriveScript->GetDriveTransform(transportToDrivePlace).tryGet())
            transform().setPosition(seat->transform().position());
    } else if (controller && controller->enabled()) {
        // moveDir is in the avatar's own axes and per second, so it is rotated into the world and
        // scaled by the frame time.
        const CollisionFlags flags = controller->move(transform().rotation() * moveDir * dt);
        grounded = controller->isGrounded() || flags.below;
    }
    if (transform().position().y < kWorldFloor) selfDamage(kWorldFloorDamage);
    // Looked up again because the move may have carried the body into another cell, and the new
    // cell decides about gravity. Where gravity is not felt, the return also skips landing damage
    // and leaves moveDir.y as it is.
    typePhys = cellAt(transform().position() + kBodyProbe);
    if (!movement::feelsGravity(typePhys)) return;
    if (grounded) {
        // The landing damage is worked out from the falling speed, so it must be read before
        // moveDir.y is zeroed.
        if (auto damage = movement::landingDamage(moveDir.y, saveFallVelocity, fallDamage))
            selfDamage(*damage);
        moveDir.y = 0;
    }
    // Added even on the ground: with a gravity of -10 and a 0.02 second frame, moveDir.y becomes
    // -0.2, which presses the body onto the floor in the next move.
    if (!jetPackWork) moveDir.y += gravity() * dt;
}

void PlayerScript::selfDamage(int damage) {
    DamageMessage dm;
    // The message holds 16 bits. Without the clamp a damage of 40000 would wrap to -25536.
    dm.damage = static_cast<std::int16_t>(std::clamp(damage, -32768, 32767));
    dm.id_killer = 0;
    dm.weaponType = 0;
    dm.team = kWorldTeam;
    dm.damagePos = transform().position();
    ApplyDamage(dm);
}

// The audio source is added at the first step and reused afterwards. The early return for an empty
// clip list matters because the random index needs at least one clip.
void PlayerScript::StepSound() {
    if (!Vexa::ASS4 || Vexa::ASS4->footStep.empty()) return;
    if (!footStepSource) footStepSource = object().addComponent<AudioSource>();
    const auto& clips = Vexa::ASS4->footStep;
    footStepSource->clip = clips[playerRandom().below(static_cast<std::uint32_t>(clips.size()))];
    footStepSource->Play();
}

// Ends the lock set by a jump; the test in airOrSolidResponse is strict, so the next jump is
// possible as soon as the clock moves on.
void PlayerScript::AEStopJump() { nextJump = now(); }
// Ends a control lock in the same way: LocalUpdate reads input again once the time is past
// nextControl.
void PlayerScript::AE_Up() { nextControl = now(); }

// dir is in the avatar's own axes. The ray reaches 10 units but only a hit nearer than 2 counts,
// so a wall at 5 still gives true. Without physics nothing blocks the way.
bool PlayerScript::HasNoObstacle(glm::vec3 dir) {
    Physics* physics = Physics::of(runtime());
    if (!physics) return true;
    auto hit = physics->raycast(transform().position() + kBodyProbe, transform().rotation() * dir,
                                kObstacleRay, LayerMask(kObstacleMask));
    return !(hit && hit->distance < kObstacleNear);
}

}  // namespace vexa
