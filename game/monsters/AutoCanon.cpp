/*
 * Runs a deployed turret as a simulation on the client that owns its view and as a replay
 * elsewhere. On the owner, Aim leaves a target in _ps once a second, and onUpdate turns the head
 * to it, fires when aimed and ends the turret when _ammo is used up. Shots travel as room
 * messages, head rotation and ammo through onObserve. A hit is filtered where it lands and then
 * passed to the owner, whose client lowers _health and announces the death.
 */
#include "game/monsters/AutoCanon.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/base/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Renderers.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "game/core/AssetHolders.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/MatchTypes.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/WeaponEnums.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {
constexpr std::uint32_t kSolidMask = 257;
constexpr int kWreckLayer = 2;
}  // namespace

// The strings are the names that invoke, sendMessage and sendRoomMessage use, so a rename must
// change both sides. _FireGun and _Die are sent by the owner's client and marked so; _ApplyDamage
// comes from whichever client saw the hit.
void AutoCanon::describe(Type<AutoCanon>& type) {
    type.field("head", &AutoCanon::head, true)
        .field("trunk", &AutoCanon::trunk, true)
        .field("rotetionSpeed", &AutoCanon::rotetionSpeed, true)
        .field("muzzleFlash", &AutoCanon::muzzleFlash, true)
        .field("lightObj", &AutoCanon::lightObj, true)
        .field("shotPoint", &AutoCanon::shotPoint, true)
        .field("shootDamage", &AutoCanon::shootDamage, true)
        .field("maxAmmo", &AutoCanon::maxAmmo, true)
        .field("shot", &AutoCanon::shot, true)
        .field("shootDelay", &AutoCanon::shootDelay, true)
        .field("bulletGO", &AutoCanon::bulletGO, true)
        .field("accuarcy", &AutoCanon::accuarcy, true)
        .field("fatalDistance", &AutoCanon::fatalDistance, true)
        .field("minShotDist", &AutoCanon::minShotDist, true)
        .field("maxHealth", &AutoCanon::maxHealth, true)
        .field("ragdoll", &AutoCanon::ragdoll, true)
        .message("SetOwner", &AutoCanon::SetOwner)
        .message("Renew", &AutoCanon::Renew)
        .message("OwnerIsDead", &AutoCanon::OwnerIsDead)
        .message("ApplyDamage", &AutoCanon::ApplyDamage)
        .message("Aim", &AutoCanon::Aim)
        .message("Remove", &AutoCanon::Remove)
        .roomMessage("_FireGun", &AutoCanon::_FireGun, From::owner)
        .roomMessage("_ApplyDamage", &AutoCanon::_ApplyDamage)
        .roomMessage("_Die", &AutoCanon::_Die, From::owner);
}

// Without a room or a view there is nobody else to run the turret, so the local client counts as
// its owner.
bool AutoCanon::ownsView() const {
    const RoomNet* net = runtime().service<RoomNet>();
    if (!net || !net->client().inRoom() || !view()) return true;
    return net->client().offlineMode() || isMine();
}

int AutoCanon::getTeam() {
    if (PlayerScript* owner = _owner.tryGet()) return owner->team;
    return 99;
}

Ref<Pawn> AutoCanon::getOwner() { return Ref<Pawn>(_owner.tryGet()); }

void AutoCanon::SetOwner(Ref<PlayerScript> owner) {
    _owner = std::move(owner);
    if (_owner) transform().setRotation(_owner->transform().rotation());
}

void AutoCanon::Renew() {
    _ammo = maxAmmo;
    _health = maxHealth;
}

// Retries once a frame, because the match or the player may not exist yet on this client. It also
// ends if SetOwner fills _owner first.
Routine AutoCanon::findOwner() {
    while (!_owner) {
        if (BattleControllerScript* bcs = combat::match(); bcs && view())
            _owner = bcs->FindPlayerByPV(view()->owner());
        if (_owner) break;
        co_await nextFrame();
    }
}

void AutoCanon::onStart() {
    // The role is chosen once, here: 0 simulates, 1 replays. onUpdate and _FireGun rely on it.
    type = ownsView() ? 0 : 1;
    if (type == 0)
        invoke("Aim", 1);
    else
        startRoutine(findOwner());
    // Without a sound of its own, the turret borrows the one of the weapon that fires the same
    // bullet, matched by name. The index found in weaponsBulletPrefab is used in charWeaponsGO, so
    // both tables must keep the same order.
    if (!shot && bulletGO && Vexa::ASS6) {
        const auto& table = Vexa::ASS6->weaponsBulletPrefab;
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i] && table[i]->name() == bulletGO->name()) {
                if (Ref<Template> weapon = Vexa::RM().charWeaponsGO[static_cast<int>(i)])
                    if (Ref<WeaponScript> ws = weapon->root().getComponent<WeaponScript>()) shot = ws->shot;
                break;
            }
    }
    // A projectile without a BulletScript is aimed at the target's origin; calcAimPoint then
    // leaves out its 0.6 lift.
    if (bulletGO && !bulletGO->root().getComponent<BulletScript>()) aimAtFloor = true;
    if (!object().getComponent<AudioSource>()) object().addComponent<AudioSource>().playOnAwake = false;
    // Must be filled before the first onUpdate, since the owner's turret dies as soon as it finds
    // _ammo at 0.
    _ammo = maxAmmo;
    _health = maxHealth;
}

void AutoCanon::Aim() {
    // Schedules the next search itself; the chain runs until die calls cancelInvoke.
    invoke("Aim", 1);
    // Despite its name, minShotDist is the greatest range: at 30, a pawn 31 units away is never
    // taken. The limit shrinks with each accepted pawn, so the nearest one wins.
    float best = minShotDist;
    Ref<Pawn> candidate;
    const GameMode mode = combat::gameMode();
    const glm::vec3 from = shotPoint ? shotPoint->transform().position() : transform().position();
    Physics* physics = Physics::of(runtime());
    for (const Ref<Pawn>& p : runtime().findAll<Pawn>()) {
        Pawn* pawn = p.tryGet();
        if (!pawn || pawn == this || (_owner && pawn == _owner.tryGet())) continue;
        auto* avatar = dynamic_cast<PlayerScript*>(pawn);
        // In cooperative mode every avatar is spared, whatever its team, and so is any pawn of the
        // turret's own team.
        if (mode == GameMode::cooperative && (avatar || pawn->getTeam() == getTeam())) continue;
        if (mode == GameMode::teams &&
            (pawn->getTeam() == getTeam() || (avatar && _owner && avatar->team == _owner->team)))
            continue;
        if (pawn->object().compareTag("ThisPlayerItem")) continue;
        const glm::vec3 d = pawn->transform().position() - transform().position();
        const float distance = glm::length(d);
        // Written as a negation so that a NaN distance is rejected too. The cheap tests come
        // first, leaving the ray for pawns that would become the new best.
        if (!(distance < best) || pawn->dead) continue;
        if (physics && physics->raycast(from, math::normalized(d), distance, kSolidMask)) continue;
        best = distance;
        candidate = p;
    }
    // Assigned even when nothing was found, so a target that has left range or sight is dropped at
    // the next search.
    _ps = candidate;
}

glm::vec3 AutoCanon::calcAimPoint() const {
    const glm::vec3 base = _ps ? _ps->transform().position() : transform().position();
    return aimAtFloor ? base : base + glm::vec3(0, 0.6f, 0);
}

// Only the height changes. An offset of (6, 3, 0) is under 10 long and becomes (6, 0, 0); (20, 5,
// 0) becomes (20, 2, 0), and with -5 the sign is kept, giving -2.
glm::vec3 AutoCanon::aimDirection(glm::vec3 fromTurret, glm::vec3 aimPoint) {
    glm::vec3 d = aimPoint - fromTurret;
    if (glm::length(d) < 10)
        d.y = 0;
    else if (std::fabs(d.y) > 2)
        d.y = std::copysign(2.0f, d.y);
    return d;
}

void AutoCanon::onUpdate() {
    if (dead) return;
    const float dt = runtime().unscaledDeltaTime() * runtime().timeScale();
    _muzzleFlashTime -= dt;
    if (muzzleFlash && _muzzleFlashTime <= 0) muzzleFlash->setEmissionEnabled(false);
    _lightTime -= dt;
    if (lightObj && _lightTime <= 0) lightObj->setEnabled(false);
    // Copies stop here. The flash and light timers above must run for them as well, because
    // replayed shots switch both on.
    if (type != 0) return;
    bool aimed = false;
    glm::vec3 aimPoint(0);
    if (_ps && head) {
        aimPoint = calcAimPoint();
        const glm::vec3 d = aimDirection(transform().position(), aimPoint);
        // A direction of almost no length has no heading to look along; the head then stays put
        // and aimed stays false.
        if (glm::length(d) > 1e-4f) {
            const glm::quat look = math::lookRotation(math::normalized(d));
            // The head blends halfway to the goal each frame, so a large turn takes several frames
            // before a shot is allowed. A straight blend of two quaternions is not of unit length,
            // hence the normalize.
            const glm::quat turned = glm::normalize(glm::lerp(head->transform().rotation(), look, 0.5f));
            head->transform().setRotation(turned);
            aimed = math::angle(look, turned) < 0.1f;
        }
        // Cleared after aiming, so the _ps test further down holds fire this frame even though
        // aimed may be true.
        if (_ps->dead) _ps = Ref<Pawn>();
    }
    if (aimed && trunk)
        trunk->transform().setLocalRotation(trunk->transform().localRotation() *
                                            math::angleAxis(rotetionSpeed * dt, glm::vec3(0, 1, 0)));
    // Running dry ends the turret whether or not it has a target.
    if (_ammo > 0) {
        if (aimed && runtime().time() > nextShoot && _ps) FireGun(aimPoint);
    } else {
        die();
    }
}

void AutoCanon::FireGun(glm::vec3 aimPoint) {
    _ammo -= 1;
    nextShoot = runtime().time() + shootDelay;
    // The shooter plays its own shot directly and the message goes to the others, so each client
    // shows it once.
    _FireGun(aimPoint, MessageInfo{});
    if (RoomNet* net = runtime().service<RoomNet>(); net && net->client().inRoom() && view())
        sendRoomMessage("_FireGun", Target::Others, {Value(aimPoint)});
}

void AutoCanon::_FireGun(glm::vec3 aimPoint, const MessageInfo& info) {
    (void)info;
    DamageMessage dm;
    dm.damage = static_cast<std::int16_t>(shootDamage);
    // Killer 0 and team 99 stand only while no owner is known; WeaponShot replaces them with the
    // owner's id and team.
    dm.id_killer = 0;
    dm.team = 99;
    // A replayed shot on a copy only shows; the owner's bullet is the one that hurts.
    WeaponShot(bulletGO, aimPoint, dm, type != 0);
}

// dm is taken by value, so filling in the owner and clearing the damage for a copy do not touch
// the caller's message.
void AutoCanon::WeaponShot(const Ref<Template>& bullet, glm::vec3 aimPoint, DamageMessage dm, bool copy) {
    if (shot)
        if (Ref<AudioSource> source = object().getComponent<AudioSource>()) {
            source->clip = shot;
            source->Play();
        }
    if (bullet) {
        const glm::vec3 from = shotPoint ? shotPoint->transform().position() : transform().position();
        Object& b = runtime().instantiate(bullet.get(), from, glm::quat(1, 0, 0, 0));
        // When muzzle and aim point coincide there is no direction to face, and the bullet keeps
        // the identity rotation.
        if (glm::length(aimPoint - from) > 1e-4f) b.transform().lookAt(aimPoint);
        if (Ref<BulletScript> bs = b.getComponent<BulletScript>()) {
            bs->accuarcy = accuarcy;
            bs->fatalDistance = fatalDistance;
            bs->shotPoint = aimPoint;
        }
        if (PlayerScript* owner = _owner.tryGet()) {
            dm.id_killer = owner->onlineId;
            dm.team = owner->team;
            dm.attacker = Ref<Pawn>(this);
            dm.weaponType = static_cast<std::int16_t>(WeaponType::Turel);
        }
        if (copy) dm.damage = 0;
        b.sendMessage("SetDamageParam", Arg::byReference(dm));
    }
    if (muzzleFlash) {
        muzzleFlash->setEmissionEnabled(true);
        // The flash lasts 0.2 seconds and the light 0.05; onUpdate counts both down and switches
        // them off.
        _muzzleFlashTime = 0.2;
        muzzleFlash->emit(1);
    }
    if (lightObj) {
        lightObj->setEnabled(true);
        _lightTime = 0.05f;
    }
}

// Filters the hit on the client where it landed. In cooperative mode a hit by any known player is
// ignored. Sparks come after the filters, so an ignored hit shows none.
void AutoCanon::ApplyDamage(const DamageMessage& dm) {
    Ref<PlayerScript> hitter = PlayerScript::FromId(dm.id_killer);
    if (hitter && _owner && hitter.tryGet() == _owner.tryGet()) return;
    const GameMode mode = combat::gameMode();
    if (mode == GameMode::cooperative && hitter) return;
    // The turret's own team stands for its owner's; a copy that has not found him has none.
    if (mode == GameMode::teams && dm.team == getTeam()) return;
    if (Vexa::WHS) Vexa::WHS->PlayWorldSparks(dm.damagePos, dm.damageDir, SoundHitType::bullet);
    RoomNet* net = runtime().service<RoomNet>();
    if (net && net->client().inRoom() && view() && !net->client().offlineMode())
        sendRoomMessage("_ApplyDamage", Target::Owner, {Value(dm.damage)});
    else
        _ApplyDamage(dm.damage, MessageInfo{});
}

void AutoCanon::_ApplyDamage(std::int16_t damage, const MessageInfo& info) {
    (void)info;
    // Several hits may be on their way when the turret dies; those arriving later are dropped
    // here, so the death is announced once.
    if (dead || !ownsView()) return;
    _health -= damage;
    if (_health > 0) return;
    // The others see the wreck before the owner's removal reaches them.
    if (RoomNet* net = runtime().service<RoomNet>(); net && net->client().inRoom() && view())
        sendRoomMessage("_Die", Target::Others);
    die();
}

void AutoCanon::_Die(const MessageInfo& info) {
    (void)info;
    die();
}

// Shared by the owner and the copies. The dead flag makes a repeated call harmless, and
// cancelInvoke also drops a Remove that OwnerIsDead had scheduled.
void AutoCanon::die() {
    if (dead) return;
    cancelInvoke();
    dead = true;
    // Hidden rather than destroyed, because on a copy Remove does nothing and the object stays
    // until the owner's removal arrives.
    for (const Ref<Renderer>& r : object().getComponentsInChildren<Renderer>(true)) r->setEnabled(false);
    object().setLayer(kWreckLayer);
    if (ragdoll) {
        Object& wreck = runtime().instantiate(ragdoll.get(), transform().position(), transform().rotation());
        CopyTransformsRecurse(transform(), wreck.transform());
    }
    Remove();
}

void AutoCanon::Remove() {
    if (!ownsView()) return;
    DestroyNetworkObject();
}

void AutoCanon::onObserve(ObservedStream& stream, const MessageInfo& info) {
    (void)info;
    if (stream.isWriting()) {
        // Both values are written even without a head, the body's rotation filling in, because the
        // reader takes ammo and then a rotation in this fixed order. Any change here must be
        // matched below.
        stream.write(Value(_ammo));
        stream.write(Value(head ? head->transform().rotation() : transform().rotation()));
        return;
    }
    _ammo = stream.read<std::int32_t>();
    const glm::quat r = stream.read<glm::quat>();
    if (head) head->transform().setRotation(r);
}

}  // namespace vexa
