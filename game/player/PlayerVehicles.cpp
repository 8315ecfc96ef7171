// What other objects do to the avatar: seat it in a vehicle and let it out, teleport it, freeze it.
#include "engine/animation/AnimationComponents.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerRoom.h"
#include "game/player/PlayerScript.h"
#include "game/player/SmoothFollow.h"
#include "game/vehicles/TransportScript.h"
#include "game/weapons/DamageMessage.h"

namespace vexa {

namespace {
// The seated and upper-body layers trade places: DriveTransport turns the first on and the second
// off, and ExitTransport reverses it.
constexpr int kSeatedLayer = 7;
constexpr int kUpperBodyLayer = 2;

// Does nothing when there is no animator or when it has too few layers, so callers need not know
// which body model is in use.
void setLayerWeight(const Ref<Animator>& anim, int layer, float weight) {
    if (anim && anim->layerCount() > layer) anim->SetLayerWeight(layer, weight);
}
}  // namespace

void PlayerScript::describeVehicles(Type<PlayerScript>& type) {
    type.message("ExitTransport", &PlayerScript::ExitTransport)
        .message("Teleport", &PlayerScript::Teleport)
        .message("Freeze", &PlayerScript::Freeze)
        .message("UnFreeze", &PlayerScript::UnFreeze)
        .roomMessage("_Teleport", &PlayerScript::_Teleport)
        .roomMessage("_Freeze", &PlayerScript::_Freeze)
        .roomMessage("_UnFreeze", &PlayerScript::_UnFreeze, From::owner);
}

// Seats the avatar on this client. An unknown vehicle id or a seat outside its list leaves the
// avatar as it was, since nothing on it is changed before both checks have passed.
void PlayerScript::DriveTransport(int _transportId, int _placeToDrive) {
    TransportScript* vehicle = nullptr;
    for (Object* o : runtime().findAllWithTag("Transport")) {
        if (auto t = o->getComponent<TransportScript>(); t && t->transportId == _transportId) {
            vehicle = t.tryGet();
            break;
        }
    }
    if (!vehicle) return;
    // Init comes before the seat list is read, so the range check sees the list as Init leaves it.
    vehicle->Init();
    if (_placeToDrive < 0 || static_cast<std::size_t>(_placeToDrive) >= vehicle->driverTransform.size())
        return;
    const auto seat = static_cast<std::size_t>(_placeToDrive);
    transportToDriveScript = Ref<TransportScript>(vehicle);
    transportToDrivePlace = _placeToDrive;
    isDriveTransport = true;
    // Off while seated, so that the body does not push against the vehicle it sits in;
    // ExitTransport turns it on again.
    if (controller) controller->setDetectCollisions(false);
    if (vehicle->driverIsHidden[seat]) SetView(false);
    Object* seatObject = vehicle->driverTransform[seat].tryGet();
    if (type == 0) {
        // The local player hangs on the seat's camera mount if there is one, otherwise on the
        // seat, otherwise on the vehicle itself.
        Object* mount = vehicle->driverCameraTransform[seat].tryGet();
        if (!mount) mount = seatObject;
        object().setParent(mount ? mount : &vehicle->object());
        rotationX = 0;
    } else {
        object().setParent(seatObject ? seatObject : &vehicle->object(), false);
        // A copy sits exactly on its seat, so any offset or turn it had before boarding is
        // cleared. followObserved won't correct it while it is seated.
        transform().setLocalPosition(glm::vec3(0));
        transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    setLayerWeight(anim, kSeatedLayer, 1);
    setLayerWeight(anim, kUpperBodyLayer, 0);
    // Where the seat hides the player's weapon, the HUD shows the overheat display in its place.
    if (type == 0 && weaponGO() && vehicle->isHideWeapon(_placeToDrive)) {
        weaponGO()->setActive(false);
        if (Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->overHeat)
            Vexa::BCS->hud->overHeat->object().setActive(true);
    }
}

// Undoes DriveTransport. A call for an avatar that isn't seated is ignored, so a repeated message
// does not shift it by exitVector twice.
void PlayerScript::ExitTransport(glm::vec3 exitVector) {
    if (!isDriveTransport) return;
    const Ref<Object> weapon = weaponGO();
    // Has to be asked before the seat fields are cleared below, since the answer depends on the
    // avatar still being seated.
    const bool hiddenWeapon = weapon && inSeatWithoutOwnWeapon();
    if (type == 1 && transportToDriveScript) {
        TransportScript& vehicle = *transportToDriveScript;
        // A negative seat number turns into a huge unsigned one, so the single size check below
        // covers both ends of the range.
        const auto seat = static_cast<std::size_t>(transportToDrivePlace);
        if (seat < vehicle.driverIsHidden.size() && vehicle.driverIsHidden[seat]) SetView(true);
    }
    isDriveTransport = false;
    transportToDriveScript.reset();
    transportToDrivePlace = 0;
    if (controller) controller->setDetectCollisions(true);
    transform().setPosition(transform().position() + exitVector);
    moveDir = glm::vec3(0);
    if (type == 0) {
        if (cameraComp) cameraComp->object().sendMessage("UnsetTemporaryTransform");
        if (hiddenWeapon) {
            // A player who died in the seat gets no weapon back in hand, but the overheat display
            // is still taken away.
            if (!dead) weapon->setActive(true);
            if (Vexa::BCS && Vexa::BCS->hud && Vexa::BCS->hud->overHeat)
                Vexa::BCS->hud->overHeat->object().setActive(false);
        }
    }
    object().setParent(nullptr);
    setLayerWeight(anim, kUpperBodyLayer, 1);
    setLayerWeight(anim, kSeatedLayer, 0);
}

// In a room the place goes to the avatar's instances on all clients; alone it is applied directly.
void PlayerScript::Teleport(glm::vec3 pos) {
    if (room::inRoom())
        sendRoomMessage("_Teleport", Target::All, {Value(pos)});
    else
        _Teleport(pos);
}

void PlayerScript::_Teleport(glm::vec3 position) { transform().setPosition(position); }

// In a mission, a freeze that comes from the avatar's own team has no effect.
void PlayerScript::Freeze(const FreezeStruct& fs) {
    if (Vexa::BCS && Vexa::BCS->gameType == GameType::mission && fs.team == team) return;
    if (room::inRoom())
        sendRoomMessage("_Freeze", Target::All, {Value(fs.freezeTime)});
    else
        _Freeze(fs.freezeTime);
}

void PlayerScript::_Freeze(float freezeTime) {
    // One client keeps the time: the one with the type 0 instance. When it runs out, UnFreeze
    // tells the rest, so copies thaw on that message and not on clocks of their own.
    if (type == 0) invoke("UnFreeze", freezeTime);
    freezed = true;
    // A freeze also ends a reload in progress.
    rechargingWeapon = false;
}

void PlayerScript::UnFreeze() {
    if (room::inRoom())
        sendRoomMessage("_UnFreeze", Target::All);
    else
        freezed = false;
}

void PlayerScript::_UnFreeze(const MessageInfo& info) {
    (void)info;  // only the owner's thaw is delivered (see describe); a direct call passes
    freezed = false;
}

// Removes the colliders from the skeleton for good. Spawn calls this for the local avatar, whose
// CharacterController handles its collisions.
void PlayerScript::DisableRigid(Object& bonesObject) {
    for (const auto& collider : bonesObject.getComponentsInChildren<Collider>(false)) {
        if (collider) runtime().destroy(*collider);
    }
}

// Empty when the avatar has no animator, so callers have to test the result.
Ref<Object> PlayerScript::leftHandTransform() {
    return anim ? anim->GetBoneTransform(HumanBone::LeftHand) : Ref<Object>();
}

}  // namespace vexa
