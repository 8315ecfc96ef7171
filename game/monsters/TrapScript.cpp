/*
 * Runs a deployed trap from arming to removal. A trigger contact on the owning client starts a
 * chain: the start message plays the sound, a delayed call sends the explosion message, and that
 * one deals damage and schedules the removal. In a room both steps travel as room messages to all
 * clients; without a room or view they are called directly. `dm`, filled in at start, carries the
 * damage and the killer's id through to the blast.
 */
#include "game/monsters/TrapScript.h"

#include <cmath>

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/match/MatchTypes.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

namespace {
constexpr int kCubeLayer = 8;
}

void TrapScript::describe(Type<TrapScript>& type) {
    type.field("activationTime", &TrapScript::activationTime, true)
        .field("pickpickTime", &TrapScript::pickpickTime, true)
        .field("damage", &TrapScript::damage, true)
        .field("damageRadius", &TrapScript::damageRadius, true)
        .field("animateOnStart", &TrapScript::animateOnStart, true)
        .message("SetOwner", &TrapScript::SetOwner)
        .message("DoExplosion", &TrapScript::DoExplosion)
        .message("Remove", &TrapScript::Remove)
        .roomMessage("_StartExplosion", &TrapScript::_StartExplosion, From::owner)
        .roomMessage("_DoExplosion", &TrapScript::_DoExplosion, From::owner);
}

// Falls off linearly from full damage at the centre to none at the rim. With damage 60 and radius
// 2, a distance of 0.5 gives (1 - 0.25) * 60 = 45. A radius of zero or less returns 0 before the
// division.
std::int32_t TrapScript::blastDamage(float damage, float distance, float radius) {
    if (radius <= 0) return 0;
    return static_cast<std::int32_t>(std::trunc((1 - distance / radius) * damage));
}

// Outside a room, without a view or in offline mode there is nobody to share the trap with, so the
// local client counts as its owner.
bool TrapScript::ownsView() const {
    const RoomNet* net = runtime().service<RoomNet>();
    if (!net || !net->client().inRoom() || !view()) return true;
    return net->client().offlineMode() || isMine();
}

void TrapScript::playAnimation() {
    if (Ref<Animation> a = object().getComponentInChildren<Animation>()) a->Play();
}

void TrapScript::onCreate() {
    Ref<Animation> a = object().getComponentInChildren<Animation>();
    if (!a) return;
    if (animateOnStart) {
        a->Play();
    } else {
        a->Stop();
        a->Rewind();
    }
}

void TrapScript::SetOwner(Ref<PlayerScript> owner) {
    _owner = std::move(owner);
    // An empty owner leaves the earlier `playerId` in place. The id is kept apart from `dm`
    // because `onStart` rebuilds `dm` and copies the id back in, so this may be called before or
    // after the start.
    if (_owner) playerId = _owner->onlineId;
    dm.id_killer = playerId;
}

void TrapScript::onStart() {
    dm = DamageMessage{};
    // Clients that don't own the trap carry zero damage, which makes `_DoExplosion` skip its hit
    // search there. Otherwise each client in the room would deal the same blast again.
    dm.damage = ownsView() ? static_cast<std::int16_t>(damage) : 0;
    dm.id_killer = playerId;
    // A land mine's code, so that every client accepts the hit without a shooter's position.
    dm.weaponType = static_cast<std::int16_t>(WeaponType::LandMine);
    dm.team = -1;
    activeStartTime = runtime().time() + activationTime;
}

void TrapScript::onTriggerEnter(Ref<Collider> other) {
    if (!ownsView() || !other || runtime().time() < activeStartTime) return;
    Ref<Pawn> pawn = other->object().root().getComponent<Pawn>();
    if (!pawn) return;
    const GameMode mode = combat::gameMode();
    // Cooperative play spares every player, and team play spares the owner's team, the owner
    // included. In other modes the owner's own step sets the trap off too.
    if (mode == GameMode::cooperative && dynamic_cast<PlayerScript*>(pawn.tryGet())) return;
    if (mode == GameMode::teams && _owner && pawn->getTeam() == _owner->getTeam()) return;
    if (RoomNet* net = runtime().service<RoomNet>(); net && net->client().inRoom() && view())
        sendRoomMessage("_StartExplosion", Target::All);
    else
        _StartExplosion(MessageInfo{});
}

void TrapScript::_StartExplosion(const MessageInfo& info) {
    (void)info;
    // Several pawns can step in before the explosion; only the first start counts, so the sound
    // and the delayed call happen once.
    if (startExp) return;
    startExp = true;
    if (Ref<AudioSource> source = object().getComponent<AudioSource>()) source->Play();
    // Every client gets this message, but only the owner sets the timer, so one explosion message
    // follows.
    if (ownsView()) invoke("DoExplosion", pickpickTime);
}

void TrapScript::DoExplosion() {
    if (RoomNet* net = runtime().service<RoomNet>(); net && net->client().inRoom() && view())
        sendRoomMessage("_DoExplosion", Target::All);
    else
        _DoExplosion(MessageInfo{});
}

void TrapScript::_DoExplosion(const MessageInfo& info) {
    (void)info;
    playAnimation();
    startExp = true;
    const glm::vec3 centre = transform().position();
    if (Physics* physics = Physics::of(runtime()); physics && dm.damage != 0) {
        for (const Ref<Collider>& c : physics->overlapSphere(centre, damageRadius)) {
            if (!c || c->object().layer() == kCubeLayer) continue;
            // Distance runs to the nearest point of the collider's bounds, not to the object's
            // origin, so a large target is hit by how close its edge is.
            const float distance = glm::length(c->closestPointOnBounds(centre) - centre);
            DamageMessage hit;
            hit.damage = static_cast<std::int16_t>(blastDamage(dm.damage, distance, damageRadius));
            hit.id_killer = dm.id_killer;
            hit.weaponType = dm.weaponType;
            hit.team = -1;
            hit.damagePos = centre;
            // The collider may sit on a child object, so the hit goes to the root. It is a local
            // passed by reference and lasts only for this call.
            c->object().root().sendMessage("ApplyDamage", Arg::byReference(hit));
        }
    }
    // The delay leaves the animation time to play. Each client schedules the removal, and `Remove`
    // lets only the owner carry it out.
    invoke("Remove", 5);
}

void TrapScript::Remove() {
    if (!ownsView()) return;
    if (RoomNet* net = runtime().service<RoomNet>(); net && view())
        net->destroy(object());
    else
        object().destroy();
}

}  // namespace vexa
