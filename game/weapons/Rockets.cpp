/*
 * Flies and bursts the projectiles that outlive the moment of firing: a rocket simulated locally,
 * a guided rocket shared through the room together with its short-lived launcher, and a bolt that
 * sticks where it lands. Damage arrives by a SetDamageParam message; the launcher and the bolt
 * read it in onStart, so it must reach them before that. A rocket's burst sends ApplyDamage to the
 * victims, pushes loose bodies, shows the effect and lets the trails go before the rocket is
 * removed. For the guided rocket, the owner steers, deals damage and orders the removal, while
 * copies follow the observed pose.
 */
#include "game/weapons/Rockets.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/WeaponEnums.h"

namespace vexa {

namespace {

constexpr int kCubesLayer = 8;
constexpr int kHitBoxLayer = 17;
constexpr float kIgniteDelay = 0.01f;
constexpr float kRemoveDelay = 0.1f;
constexpr float kSpinDegrees = 500;  // per second, the visible body's roll
constexpr float kTrailLife = 5;
constexpr float kRocketKnee = 0.7f;
constexpr float kSteer = 5;      // blend of the heading toward the aim, per second
constexpr float kFollow = 10;    // blend of a copy toward the observed pose, per second
constexpr float kCopyReach = 1;  // beyond its radius: an avatar stands a little apart on each client
constexpr float kAimReach = 1000;
constexpr std::uint32_t kGuideMask = 62721;  // layers 0, 8, 10, 12, 13, 14 and 15
constexpr float kBoltArmDelay = 0.5f;
constexpr float kBoltPushDelay = 0.05f;
constexpr float kBoltPushRadius = 0.25f;
constexpr float kBoltPush = 3;
constexpr std::uint32_t kEffectMask = 65535;  // layers 0 to 15

// Drops the fraction: a factor of 0.25 on a damage of 50 is 12.5 and gives 12.
std::int16_t scaled(float factor, std::int16_t damage) {
    return static_cast<std::int16_t>(std::trunc(factor * static_cast<float>(damage)));
}

/// Lets the trails of a burst projectile fade out on their own instead of vanishing with it.
void releaseTrails(Object& projectile) {
    // Must run while the projectile still exists, since its children would go with it. Each trail
    // is detached in place, stops emitting, hides its meshes and is destroyed after kTrailLife.
    for (const Ref<ParticleSystem>& p : projectile.getComponentsInChildren<ParticleSystem>(true)) {
        if (!p) continue;
        Object& trail = p->object();
        // Particles on the projectile itself cannot be detached from it and end with it.
        if (&trail == &projectile) continue;
        trail.setParent(nullptr, true);
        p->setEmissionEnabled(false);
        for (const Ref<MeshRenderer>& r : trail.getComponentsInChildren<MeshRenderer>(true))
            if (r) r->setEnabled(false);
        trail.destroy(kTrailLife);
    }
}

// Looks up the parents, so a blow on a limb's collider still finds the pawn above it.
Ref<Pawn> pawnOf(Object& o) { return o.getComponentInParent<Pawn>(); }

// Checks the object itself and not its parents; one without a view counts as not owned.
bool ownedHere(const Object& o) {
    Ref<NetView> view = o.getComponent<NetView>();
    return view && view->isMine();
}

}  // namespace

// Full strength up to the knee, then a drop to the linear value, not a smooth slope. With radius
// 10 and knee 0.7, a distance of 6 gives 1 and 8 gives about 0.2. A radius of zero or less gives
// 0, which also avoids the division.
float steppedFalloff(float d, float radius, float knee) {
    if (radius <= 0) return 0;
    const float r = d / radius;
    return r <= knee ? 1.0f : 1.0f - r;
}

// ---- Rocket ----

void RocketScript::describe(Type<RocketScript>& type) {
    // Ignite is listed because onStart schedules it by this name.
    type.field("flySpeed", &RocketScript::flySpeed)
        .field("explosion", &RocketScript::explosion, true)
        .field("isElectro", &RocketScript::isElectro)
        .field("explosionRadius", &RocketScript::explosionRadius)
        .field("rocketView", &RocketScript::rocketView, true)
        .message("SetDamageParam", &RocketScript::SetDamageParam)
        .message("sendIsMonsterShot", &RocketScript::sendIsMonsterShot)
        .message("Ignite", &RocketScript::Ignite);
}

// The attacker is set on top of what damageParams returns, as Explode passes it on with each hit.
void RocketScript::SetDamageParam(DamageMessage& message) {
    dm = damageParams(message);
    dm.attacker = message.attacker;
}

void RocketScript::sendIsMonsterShot() { isMonsterShot = true; }

void RocketScript::onCreate() {
    // A rocket taken again from the pool flies anew.
    dead = false;
    // Otherwise a rocket last fired by a monster would keep hurting just the objects owned here,
    // and would report Bot as its weapon. It also means that sendIsMonsterShot has to come after
    // onCreate.
    isMonsterShot = false;
}

void RocketScript::onStart() {
    object().setParent(nullptr, true);
    auto body = object().getComponent<Rigidbody>();
    if (body) {
        // Collisions stay off until Ignite, so the rocket does not burst on what it touches at the
        // moment of launch. The velocity is cleared because the impulse below adds to whatever is
        // left from an earlier flight.
        body->setDetectCollisions(false);
        body->setVelocity(glm::vec3(0));
    }
    // A body with gravity gets one impulse and is then left to physics; multiplying by the mass
    // makes flySpeed the launch speed, so 2 kg at 30 takes an impulse of 60. Any other rocket
    // keeps this heading and is moved by onUpdate.
    if (body && body->useGravity())
        body->addForce(transform().forward() * flySpeed * body->mass(), ForceMode::Impulse);
    else
        flyDirection = transform().forward();
    invoke("Ignite", kIgniteDelay);
}

void RocketScript::Ignite() {
    if (auto body = object().getComponent<Rigidbody>()) body->setDetectCollisions(true);
}

void RocketScript::onUpdate() {
    if (dead) return;
    const float dt = runtime().deltaTime();
    auto body = object().getComponent<Rigidbody>();
    if (body && body->useGravity()) {
        const glm::vec3 v = body->velocity();
        // The visible body turns to follow the arc. A zero velocity has no direction to look
        // along, so the last rotation stays.
        if (rocketView && glm::length(v) > 0) rocketView->transform().setRotation(math::lookRotation(v));
        return;
    }
    const glm::vec3 next = transform().position() + flyDirection * flySpeed * dt;
    if (body)
        body->setPosition(next);
    else
        transform().setPosition(next);
    // Rolls the visible part alone, leaving the flight direction untouched: 500 degrees per second
    // over a frame of 0.02 s is 10 degrees.
    if (rocketView)
        rocketView->transform().setRotation(rocketView->transform().rotation() *
                                            math::angleAxis(kSpinDegrees * dt, glm::vec3(0, 0, 1)));
}

void RocketScript::onCollisionEnter(const Collision& collision) {
    if (dead) return;
    Explode(collision.collider.tryGet());
}

void RocketScript::Explode(Collider* touched) {
    if (dead) return;
    // Set before any message goes out, so a collision or a call caused by the burst cannot start a
    // second one while the object waits for its removal.
    dead = true;
    const glm::vec3 at = transform().position();
    Physics* physics = Physics::of(runtime());
    std::vector<Ref<Collider>> victims;
    // An electric rocket harms the one collider it touched, and nobody if it touched none; other
    // rockets take all colliders in the radius.
    if (isElectro) {
        if (touched) victims.emplace_back(*touched);
    } else if (physics) {
        victims = physics->overlapSphere(at, explosionRadius);
    }
    if (dm.damage != 0) {
        for (const Ref<Collider>& c : victims) {
            if (!c) continue;
            Object& o = c->object();
            const float d = glm::distance(at, c->closestPointOnBounds(at));
            const float f = steppedFalloff(d, explosionRadius, kRocketKnee);
            DamageMessage hit;
            hit.id_killer = dm.id_killer;
            hit.weaponType = dm.weaponType;
            hit.team = dm.team;
            hit.attacker = dm.attacker;
            if (o.layer() == kHitBoxLayer) continue;
            // Cubes are spared by an ordinary blast, but an electric rocket does reach the cube it
            // struck.
            if (o.layer() == kCubesLayer && !isElectro) continue;
            hit.damage = blastDamage(at, *c, f, dm.damage);
            if (isMonsterShot) {
                // A monster's rocket hurts only the objects whose own view this client owns.
                if (!ownedHere(o)) continue;
                hit.weaponType = static_cast<std::int16_t>(WeaponType::Bot);
            }
            placeAreaHit(hit, c.get());
            o.sendMessageUpwards("ApplyDamage", Arg::byReference(hit));
        }
    }
    // Queried again because an electric rocket's victim list holds at most the touched collider,
    // while the push is meant for all bodies around. A damage of 60 pushes with 0.6; a rocket
    // without damage still pushes, with 1.
    if (physics)
        pushBodies(physics->overlapSphere(at, explosionRadius), at,
                   dm.damage != 0 ? dm.damage * 0.01f : 1.0f);
    if (explosion) {
        Object& effect = runtime().instantiate(explosion.get(), at, transform().rotation());
        // Passed by reference, so the effect gets a copy and cannot alter dm.
        DamageMessage copy = dm;
        effect.sendMessage("SetDamageParam", Arg::byReference(copy));
    }
    releaseTrails(object());
    object().destroy(kRemoveDelay);
}

// ---- Launch of a guided rocket ----

void RocketPTURS::describe(Type<RocketPTURS>& type) {
    type.field("netRocketName", &RocketPTURS::netRocketName)
        .message("SetDamageParam", &RocketPTURS::SetDamageParam);
}

void RocketPTURS::SetDamageParam(DamageMessage& message) { dm = damageParams(message); }

// A shot without damage launches nothing, so a copy of the shot that carries none does not add a
// second rocket to the room.
void RocketPTURS::onStart() {
    if (dm.damage == 0) return;
    RoomNet* net = runtime().service<RoomNet>();
    Object* rocket =
        net ? net->instantiate(netRocketName, transform().position(), transform().rotation()) : nullptr;
    // Goes to the rocket object on this client, which is the one that deals the damage.
    if (rocket) rocket->sendMessage("SetDamageParam", Arg::byReference(dm));
}

// The launcher has no work after onStart and removes itself on its first update.
void RocketPTURS::onUpdate() { object().destroy(); }

// ---- Guided rocket ----

void NetRocketScript::describe(Type<NetRocketScript>& type) {
    type.field("flySpeed", &NetRocketScript::flySpeed)
        .field("explosion", &NetRocketScript::explosion, true)
        .field("explosionRadius", &NetRocketScript::explosionRadius)
        .field("rocketView", &NetRocketScript::rocketView, true)
        .message("SetDamageParam", &NetRocketScript::SetDamageParam)
        .message("DestroyDelay", &NetRocketScript::DestroyDelay)
        .message("OnRemovedByRoom", &NetRocketScript::OnRemovedByRoom);
}

// Outside a room, or without the room service, this client flies the rocket itself.
bool NetRocketScript::owned() const {
    RoomNet* net = runtime().service<RoomNet>();
    return !(net && net->client().inRoom()) || isMine();
}

void NetRocketScript::SetDamageParam(DamageMessage& message) { dm = damageParams(message); }

void NetRocketScript::onStart() {
    object().setParent(nullptr, true);
    // A copy stays where it was made until the first observed pose arrives.
    correctPlayerPos = transform().position();
    correctPlayerRot = transform().rotation();
    // Steering needs the local player's camera, so copies do not look it up. If the owner has
    // none, the rocket flies straight on.
    if (owned()) {
        const BattleControllerScript* bcs = Vexa::BCS.tryGet();
        if (bcs && bcs->ps) cameraComp = bcs->ps->cameraComp;
    }
}

void NetRocketScript::onUpdate() {
    if (isDead) return;
    const float dt = runtime().deltaTime();
    auto body = object().getComponent<Rigidbody>();
    auto moveTo = [&](glm::vec3 p) {
        if (body)
            body->setPosition(p);
        else
            transform().setPosition(p);
    };
    if (owned()) {
        Physics* physics = Physics::of(runtime());
        if (cameraComp && physics) {
            const Ray ray = cameraComp->viewportPointToRay(glm::vec2(0.5f, 0.5f));
            // Aims at what lies under the centre of the screen. If the ray meets nothing within
            // kAimReach, the heading stays as it is.
            if (auto hit = physics->raycast(ray.origin, ray.direction, kAimReach, kGuideMask)) {
                // The offset to the aim point is not normalised, so a distant aim turns the rocket
                // faster than a near one. In a frame of 0.02 s the blend is 0.1: an aim 100 units
                // to the side gives 10 sideways against 0.9 ahead, nearly a full turn, while one
                // at 1 unit gives 0.1 against 0.9, about 6 degrees.
                const glm::vec3 heading =
                    math::lerp(transform().forward(), hit->point - transform().position(), kSteer * dt);
                if (glm::length(heading) > 0) transform().setRotation(math::lookRotation(heading));
            }
        }
        moveTo(transform().position() + transform().forward() * flySpeed * dt);
        if (rocketView)
            rocketView->transform().setRotation(rocketView->transform().rotation() *
                                                math::angleAxis(kSpinDegrees * dt, glm::vec3(0, 0, 1)));
        return;
    }
    // A copy follows the owner's rocket through its observed pose.
    const float k = std::min(1.0f, kFollow * dt);
    // A frame of 0.02 s closes 0.2 of the gap. From 0.1 s on, the cap of 1 lands the copy on the
    // pose instead of overshooting it.
    moveTo(math::lerp(transform().position(), correctPlayerPos, k));
    transform().setRotation(math::lerp(transform().rotation(), correctPlayerRot, k));
}

// Without physics or a sphere collider the answer is false, and OnRemovedByRoom then lets the copy
// go without a burst.
bool NetRocketScript::touchesAt(glm::vec3 at, std::uint32_t mask) {
    Physics* physics = Physics::of(runtime());
    auto sphere = object().getComponent<SphereCollider>();
    if (!physics || !sphere) return false;
    // Neither the rocket itself nor loose bodies are what it stopped at; an avatar's controller
    // has no body.
    for (const Ref<Collider>& c : physics->overlapSphere(at, sphere->radius() + kCopyReach, mask))
        if (c && &c->object().root() != &object().root() && !c->isTrigger() && !c->attachedRigidbody())
            return true;
    return false;
}

void NetRocketScript::OnRemovedByRoom() {
    // A rocket that has already burst here, the owner's included, must not burst again when its
    // removal arrives.
    if (isDead) return;
    // The copy trails the owner's rocket by the state stream's delay, and the owner removes its
    // rocket a moment after the burst, mostly before the copy has met anything. The removal
    // comes right behind the owner's last pose: when that pose touches the level or an avatar,
    // the rocket burst there, and so does the copy. One that ran out of time in the open just
    // goes.
    constexpr std::uint32_t stops = GameLayerMask::solid | GameLayerMask::player | GameLayerMask::this_player;
    if (!touchesAt(correctPlayerPos, stops)) return;
    // Explode takes its centre and the effect's rotation from the transform, so the last observed
    // pose has to be in place first.
    transform().setPosition(correctPlayerPos);
    transform().setRotation(correctPlayerRot);
    Explode();
}

void NetRocketScript::onCollisionEnter(const Collision&) { Explode(); }

void NetRocketScript::Explode() {
    if (isDead) return;
    const glm::vec3 at = transform().position();
    Physics* physics = Physics::of(runtime());
    const bool mine = owned();
    // Copies skip the harm, otherwise each client would hurt the same victims again.
    if (mine && physics && dm.damage != 0) {
        for (const Ref<Collider>& c : physics->overlapSphere(at, explosionRadius)) {
            if (!c) continue;
            Object& o = c->object();
            if (o.layer() == kCubesLayer) continue;
            const float d = glm::distance(at, c->closestPointOnBounds(at));
            DamageMessage hit = damageParams(dm);
            // Falls off linearly from the centre, without the full-strength core of
            // steppedFalloff: with radius 4 and damage 100, a distance of 1 gives 75. A radius of
            // zero gives no damage.
            hit.damage = scaled(explosionRadius > 0 ? 1 - d / explosionRadius : 0, dm.damage);
            placeAreaHit(hit, c.get());
            o.root().sendMessage("ApplyDamage", Arg::byReference(hit));
        }
    }
    // A copy holds no damage; it pushes as a damage of 100 would.
    if (physics) pushBodies(physics->overlapSphere(at, explosionRadius), at, mine ? dm.damage * 0.01f : 1.0f);
    if (explosion) runtime().instantiate(explosion.get(), at, transform().rotation());
    releaseTrails(object());
    isDead = true;
    // The owner removes the rocket for the room. A copy that has burst stays still, as isDead
    // stops onUpdate, until that removal arrives.
    if (mine) invoke("DestroyDelay", kRemoveDelay);
}

void NetRocketScript::DestroyDelay() {
    RoomNet* net = runtime().service<RoomNet>();
    if (net && net->client().inRoom())
        net->destroy(object());
    else
        object().destroy();
}

// Reads must keep the order of the writes, position and then rotation. The values become the
// target onUpdate moves toward; the transform is not touched here.
void NetRocketScript::onObserve(ObservedStream& stream, const MessageInfo&) {
    if (stream.isWriting()) {
        stream.write(Value(transform().position()));
        stream.write(Value(transform().rotation()));
        return;
    }
    const auto p = stream.read<glm::vec3>();
    const auto q = stream.read<glm::quat>();
    // A pose that is not finite would carry the copy off for good.
    if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(q.x + q.y + q.z + q.w)) return;
    correctPlayerPos = p;
    // A quaternion of length zero cannot be normalised and becomes the identity, whose w comes
    // first in this constructor.
    correctPlayerRot = glm::length(q) > 0 ? glm::normalize(q) : glm::quat(1, 0, 0, 0);
}

// ---- Bolt ----

void BoltScript::describe(Type<BoltScript>& type) {
    type.field("speed", &BoltScript::speed)
        .message("SetDamageParam", &BoltScript::SetDamageParam)
        .message("active", &BoltScript::active)
        .message("FeedBackPhys", &BoltScript::FeedBackPhys);
}

void BoltScript::SetDamageParam(DamageMessage& message) { dm = damageParams(message); }

void BoltScript::onCreate() {
    _rigidbody = object().getComponent<Rigidbody>();
    // Lets a bolt that stuck on an earlier flight fly and strike again.
    stuck_ = false;
}

void BoltScript::onStart() {
    // Undoes what onCollisionEnter did to the body when the bolt last stuck; a kinematic body
    // would not answer the impulse below.
    if (_rigidbody) {
        _rigidbody->setDetectCollisions(true);
        _rigidbody->setKinematic(false);
        _rigidbody->setVelocity(glm::vec3(0));
    }
    const BattleControllerScript* bcs = Vexa::BCS.tryGet();
    Ref<PlayerScript> shooter = bcs ? bcs->FindPlayerById(dm.id_killer) : Ref<PlayerScript>();
    // A shooter this client does not know is taken as a copy: its bolt arms late, as theirs do.
    _type = shooter ? shooter->type : 1;
    // A bolt that cannot collide yet keeps its shape as a trigger: a body without any shape
    // would not fly at all.
    auto collider = object().getComponent<Collider>();
    if (collider) {
        collider->setEnabled(true);
        // Type 1 starts as a trigger and passes through things until active makes it solid,
        // kBoltArmDelay later. Other types can strike at once.
        collider->setTrigger(_type == 1);
    }
    if (_type == 1) invoke("active", kBoltArmDelay);
    // Not scaled by mass, unlike the rocket's impulse: a speed of 50 on a 2 kg body starts it at
    // 25.
    if (_rigidbody) _rigidbody->addForce(transform().forward() * speed, ForceMode::Impulse);
}

void BoltScript::active() {
    if (stuck_) return;
    if (auto collider = object().getComponent<Collider>()) collider->setTrigger(false);
}

void BoltScript::onUpdate() {
    // Kept from the last free frame because sticking makes the body kinematic, and FeedBackPhys
    // needs the flight direction after that.
    if (_rigidbody && !stuck_) lastVelocity = _rigidbody->velocity();
}

void BoltScript::onCollisionEnter(const Collision& collision) {
    if (stuck_ || !collision.collider) return;
    Object& struck = collision.collider->object();
    if (dm.damage != 0) {
        dm.damagePos = transform().position();
        // Points back along the flight, out of the struck surface.
        dm.damageDir = -transform().forward();
        // The message goes to the pawn's own object, even when a child was struck. Other targets
        // get no damage; on layer 0 and on cubes there is just a sound and sparks, and neither
        // appears for a bolt without damage.
        if (Ref<Pawn> pawn = pawnOf(struck)) {
            pawn->object().sendMessage("ApplyDamage", Arg::byReference(dm));
        } else if (struck.layer() == 0 || struck.layer() == kCubesLayer) {
            if (WorldHolderScript* world = Vexa::WHS.tryGet()) {
                world->PlayWorldHit(dm.damagePos, SoundHitType::bullet);
                world->PlayWorldSparks(dm.damagePos, dm.damageDir, SoundHitType::bullet);
            }
        }
    }
    // From here on further contacts and a late active call are ignored.
    stuck_ = true;
    if (_rigidbody) {
        _rigidbody->setDetectCollisions(false);
        _rigidbody->setKinematic(true);
    }
    // A disabled collider keeps the stuck bolt from blocking anything on the object that now
    // carries it.
    if (auto collider = object().getComponent<Collider>()) collider->setEnabled(false);
    // Attached with its world pose kept, so the bolt moves along with what it struck. The tip then
    // goes to the first contact point, or stays where it is if none was reported.
    object().setParent(&struck, true);
    if (!collision.contacts.empty()) transform().setPosition(collision.contacts.front().point);
    invoke("FeedBackPhys", kBoltPushDelay);
}

void BoltScript::FeedBackPhys() {
    Physics* physics = Physics::of(runtime());
    if (!physics) return;
    // The direction alone counts: flying at 40 or at 10, the bolt pushes with kBoltPush.
    const glm::vec3 push = math::normalized(lastVelocity) * kBoltPush;
    // The body is looked for on the collider's own object, not on its parents. A body with two
    // colliders in the radius is pushed twice.
    for (const Ref<Collider>& c :
         physics->overlapSphere(transform().position(), kBoltPushRadius, kEffectMask))
        if (c)
            if (auto body = c->object().getComponent<Rigidbody>()) body->addForce(push, ForceMode::Impulse);
}

}  // namespace vexa
