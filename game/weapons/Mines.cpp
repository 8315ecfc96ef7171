/*
 * Runs two placed explosives, a mine set off by contact or damage and a block on a timer, both in
 * and out of a room. The owner's client runs the fuse and announces the burst to all; outside a
 * room the same handler is called directly. Each client then applies the blast, shows the effect
 * and removes the object. Copies store zero damage, so placedBlast hurts and pushes nothing there
 * and the harm comes from the owner's client. The exploded_ flag lets each object burst once.
 */
#include "game/weapons/Mines.h"

#include <cmath>

#include "engine/audio/AudioComponents.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

namespace {

constexpr int kCubesLayer = 8;
constexpr int kHitBoxLayer = 17;
constexpr float kPlacedKnee = 0.8f;

// Also false when there is no RoomNet service, so offline play takes the local path and counts as
// owned.
bool inRoom(const Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    return net && net->client().inRoom();
}

// The owner tells the room; a copy drops just its local object.
void removeNetworked(Runtime& runtime, Object& object, bool mine) {
    RoomNet* net = runtime.service<RoomNet>();
    if (mine && net && net->client().inRoom()) net->destroy(object);
    object.destroy();
}

}  // namespace

// One overlap query serves both the harm and the push. Without physics both are skipped, yet the
// callers still show the effect and remove the object.
void placedBlast(Runtime& runtime, glm::vec3 centre, float radius, const DamageMessage& dm,
                 std::int16_t reportedWeapon) {
    Physics* physics = Physics::of(runtime);
    if (!physics) return;
    const std::vector<Ref<Collider>> near = physics->overlapSphere(centre, radius);
    if (dm.damage != 0) {
        for (const Ref<Collider>& c : near) {
            if (!c) continue;
            Object& o = c->object();
            // Measured to the collider's bounds, so a large object counts from its nearest side.
            // With radius 4, a distance of 3 gives ratio 0.75 and factor 1; 3.6 gives ratio 0.9
            // and a factor of about 0.1.
            const float d = glm::distance(centre, c->closestPointOnBounds(centre));
            const float f = steppedFalloff(d, radius, kPlacedKnee);
            DamageMessage hit;
            hit.id_killer = dm.id_killer;
            hit.weaponType = dm.weaponType;
            // team stays -1: the placer's own side is not spared
            if (o.layer() == kHitBoxLayer || o.layer() == kCubesLayer) continue;
            hit.damage = blastDamage(centre, *c, f, dm.damage);
            // The victim sees the caller's weapon, not the one in dm: a mine stores Grenade but
            // reports LandMine.
            hit.weaponType = reportedWeapon;
            o.root().sendMessage("ApplyDamage", Arg::byReference(hit));
        }
    }
    // A damage of 60 pushes with strength 0.6; the zero damage of a copy pushes nothing.
    const float strength = static_cast<float>(dm.damage) * 0.01f;
    if (strength == 0) return;
    pushBodies(near, centre, strength);
}

// ---- Land mine ----

void MinaScript::describe(Type<MinaScript>& type) {
    type.field("activationTime", &MinaScript::activationTime)
        .field("pickpickTime", &MinaScript::pickpickTime)
        .field("explosionRadius", &MinaScript::explosionRadius)
        .field("damage", &MinaScript::damage)
        .field("explosion", &MinaScript::explosion, true)
        .message("SetOwner", &MinaScript::SetOwner)
        .message("ApplyDamage", &MinaScript::ApplyDamage)
        .message("DoExplosion", &MinaScript::DoExplosion)
        .roomMessage("_StartExplosion", &MinaScript::_StartExplosion)
        .roomMessage("_DoExplosion", &MinaScript::_DoExplosion, From::owner);
}

bool MinaScript::owned() const { return !inRoom(runtime()) || isMine(); }

// Works before or after onStart: playerId outlives the reset of dm there, and dm.id_killer is set
// here for a mine already started.
void MinaScript::SetOwner(Ref<PlayerScript> ps) {
    if (!ps) return;
    _owner = ps;
    playerId = ps->onlineId;
    dm.id_killer = playerId;
}

void MinaScript::onStart() {
    dm = DamageMessage{};
    dm.damage = owned() ? static_cast<std::int16_t>(damage) : std::int16_t{0};
    dm.id_killer = playerId;
    dm.weaponType = static_cast<std::int16_t>(WeaponType::Grenade);
    activeStartTime = runtime().time() + activationTime;
}

// An entry before the arming time is dropped, not remembered: for a mine started at 20 s with 5 s
// of arming, one at 24 s does nothing and one at 25 s counts.
void MinaScript::onTriggerEnter(Ref<Collider> other) {
    if (!other || !owned()) return;
    if (runtime().time() < activeStartTime) return;
    Ref<Pawn> pawn = other->object().root().getComponent<Pawn>();
    if (!pawn) return;
    const BattleControllerScript* bcs = Vexa::BCS.tryGet();
    // Without a battle controller the mode is taken as shooter, where neither exemption below
    // applies and the placer's own pawn sets off the mine too.
    const GameMode mode = bcs ? bcs->gameMode : GameMode::shooter;
    if (mode == GameMode::cooperative && dynamic_cast<PlayerScript*>(pawn.tryGet())) return;
    if (mode == GameMode::teams && _owner && pawn->getTeam() == _owner->team) return;
    StartExplosion();
}

void MinaScript::StartExplosion() {
    if (startExp) return;
    if (inRoom(runtime()))
        sendRoomMessage("_StartExplosion", Target::All);
    else
        _StartExplosion(MessageInfo{});
}

void MinaScript::_StartExplosion(const MessageInfo&) {
    startExp = true;
    if (auto audio = object().getComponent<AudioSource>()) audio->Play();
    // A single client runs the fuse, so the copies do not each announce a burst. A repeated start
    // would queue a second DoExplosion, which exploded_ then stops.
    if (owned()) invoke("DoExplosion", pickpickTime);
}

void MinaScript::DoExplosion() {
    if (inRoom(runtime()))
        sendRoomMessage("_DoExplosion", Target::All);
    else
        _DoExplosion(MessageInfo{});
}

void MinaScript::_DoExplosion(const MessageInfo&) {
    // Raised before the blast, whose ApplyDamage messages may come back to this mine and would
    // otherwise start the beep again.
    startExp = true;
    if (exploded_) return;
    exploded_ = true;
    placedBlast(runtime(), transform().position(), explosionRadius, dm,
                static_cast<std::int16_t>(WeaponType::LandMine));
    if (explosion) runtime().instantiate(explosion.get(), transform().position(), transform().rotation());
    removeNetworked(runtime(), object(), owned());
}

// Skips the arming, ownership and team tests of onTriggerEnter and does not look at the message,
// so even a hit of zero starts the fuse.
void MinaScript::ApplyDamage(DamageMessage&) { StartExplosion(); }

// ---- TNT ----

void TNTScript::describe(Type<TNTScript>& type) {
    type.field("explosionTime", &TNTScript::explosionTime)
        .field("explosionRadius", &TNTScript::explosionRadius)
        .field("damage", &TNTScript::damage)
        .field("explosion", &TNTScript::explosion, true)
        .message("SetOwner", &TNTScript::SetOwner)
        .roomMessage("_DoExplosion", &TNTScript::_DoExplosion, From::owner);
}

bool TNTScript::owned() const { return !inRoom(runtime()) || isMine(); }

void TNTScript::SetOwner(Ref<PlayerScript> ps) {
    if (!ps) return;
    _owner = ps;
    playerId = ps->onlineId;
    dm.id_killer = playerId;
}

void TNTScript::onStart() {
    timeToExplosion = runtime().time() + explosionTime;
    dm = DamageMessage{};
    dm.damage = owned() ? static_cast<std::int16_t>(damage) : std::int16_t{0};
    dm.id_killer = playerId;
    dm.weaponType = static_cast<std::int16_t>(WeaponType::Grenade);
    // Replaces the rotation it was placed with; the explosion effect later takes this one.
    transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
}

// sent_ bridges the gap between sending the burst message and handling it, when each frame would
// otherwise send another. Started at 10 s with a fuse of 5 s, it bursts on the first frame after
// 15 s.
void TNTScript::onUpdate() {
    if (exploded_ || sent_ || !owned() || runtime().time() <= timeToExplosion) return;
    sent_ = true;
    DoExplosion();
}

void TNTScript::DoExplosion() {
    if (inRoom(runtime()))
        sendRoomMessage("_DoExplosion", Target::All);
    else
        _DoExplosion(MessageInfo{});
}

void TNTScript::_DoExplosion(const MessageInfo&) {
    if (exploded_) return;
    exploded_ = true;
    placedBlast(runtime(), transform().position(), explosionRadius, dm, dm.weaponType);
    if (explosion) runtime().instantiate(explosion.get(), transform().position(), transform().rotation());
    removeNetworked(runtime(), object(), owned());
}

}  // namespace vexa
