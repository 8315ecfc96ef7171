/*
 * Flies a thrown grenade and sets it off once, in or out of a network room. The owning client
 * simulates the body and streams its pose, while copies glide toward the last pose received. A
 * timer or a collision leads to Detonate, which has _Explode show the effect on all clients and
 * then deals damage and pushes bodies on the owner's side. The flash variant keeps the pose
 * handling but lets each client run its own fuse and sends no room message.
 */
#include "game/weapons/Grenades.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/Rockets.h"

namespace vexa {

namespace {

constexpr int kCubesLayer = 8;
constexpr int kHitBoxLayer = 17;
constexpr float kGrenadeKnee = 0.8f;
constexpr float kBlastForce = 1000;
constexpr float kFollow = 10;
constexpr float kFlashFuse = 2;

bool inRoom(const Runtime& runtime) {
    RoomNet* net = runtime.service<RoomNet>();
    return net && net->client().inRoom();
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void removeNetworked(Runtime& runtime, Object& object) {
    RoomNet* net = runtime.service<RoomNet>();
    if (net && net->client().inRoom())
        net->destroy(object);
    else
        object.destroy();
}

}  // namespace

void NetGrenadeScript::describe(Type<NetGrenadeScript>& type) {
    type.field("detonateTime", &NetGrenadeScript::detonateTime)
        .field("explosion", &NetGrenadeScript::explosion, true)
        .field("isCollisionActivate", &NetGrenadeScript::isCollisionActivate)
        .field("explosionRadius", &NetGrenadeScript::explosionRadius)
        .message("SetDamageParam", &NetGrenadeScript::SetDamageParam)
        .message("DetonateTime", &NetGrenadeScript::DetonateTime)
        .roomMessage("_Throw", &NetGrenadeScript::_Throw, From::owner)
        .roomMessage("_Explode", &NetGrenadeScript::_Explode, From::owner);
}

// Outside a room, or without a room service, the local client counts as the owner and does all the
// work.
bool NetGrenadeScript::owned() const { return !inRoom(runtime()) || isMine(); }

void NetGrenadeScript::takePose() {
    correctPlayerPos = transform().position();
    correctPlayerRot = transform().rotation();
}

void NetGrenadeScript::onStart() {
    // The targets must hold the current pose before the first update: a copy would otherwise glide
    // toward their default values until a stream packet arrives.
    takePose();
    if (!owned()) {
        // A copy follows the thrower's grenade; its own physics would only fight that.
        if (auto body = object().getComponent<Rigidbody>()) body->setKinematic(true);
        return;
    }
    if (detonateTime > 0) invoke("DetonateTime", static_cast<float>(detonateTime));
}

void NetGrenadeScript::onUpdate() {
    if (owned()) return;
    const float t = kFollow * runtime().deltaTime();
    transform().setPosition(math::lerp(transform().position(), correctPlayerPos, t));
    transform().setRotation(math::lerp(transform().rotation(), correctPlayerRot, t));
}

void NetGrenadeScript::Throw(glm::vec3 vec) {
    if (inRoom(runtime())) sendRoomMessage("_Throw", Target::Others, {Value(vec)});
    _Throw(vec, MessageInfo{});
}

void NetGrenadeScript::_Throw(glm::vec3 vec, const MessageInfo&) {
    if (!finite(vec)) return;
    // onStart makes a copy's body kinematic, so from then on a throw is ignored there and motion
    // comes from the stream.
    if (auto body = object().getComponent<Rigidbody>(); body && !body->isKinematic())
        body->addForce(vec, ForceMode::Impulse);
}

void NetGrenadeScript::SetDamageParam(DamageMessage& message) {
    dm = DamageMessage{};
    dm.damage = message.damage;
    dm.id_killer = message.id_killer;
    dm.weaponType = message.weaponType;
    dm.team = message.team;
}

void NetGrenadeScript::DetonateTime() { Detonate(transform().position(), transform().up(), 0); }

void NetGrenadeScript::onCollisionEnter(const Collision& collision) {
    if (!owned()) return;
    glm::vec3 point = transform().position();
    glm::vec3 normal(0, 1, 0);
    if (!collision.contacts.empty()) {
        point = collision.contacts.front().point;
        normal = collision.contacts.front().normal;
    }
    const int layer = collision.collider ? collision.collider->object().layer() : 0;
    if (isCollisionActivate) Detonate(point, normal, static_cast<std::int16_t>(layer));
}

void NetGrenadeScript::Detonate(glm::vec3 contactPoint, glm::vec3 contactNormal, std::int16_t layer) {
    cancelInvoke("Detonate");
    // Timer and contact can both fire, and several contacts can arrive; the flag lets the first
    // one through.
    if (detonated) return;
    detonated = true;
    // Read before _Explode runs, since the owner removes the grenade there.
    const glm::vec3 at = transform().position();
    if (inRoom(runtime()))
        sendRoomMessage("_Explode", Target::All, {Value(contactPoint), Value(contactNormal), Value(layer)});
    else
        _Explode(contactPoint, contactNormal, layer, MessageInfo{});

    Physics* physics = Physics::of(runtime());
    if (!physics) return;
    const std::vector<Ref<Collider>> near = physics->overlapSphere(at, explosionRadius);
    for (const Ref<Collider>& c : near) {
        if (!c) continue;
        Object& o = c->object();
        const float d = glm::distance(at, c->closestPointOnBounds(at));
        const float f = steppedFalloff(d, explosionRadius, kGrenadeKnee);
        DamageMessage hit;
        hit.id_killer = dm.id_killer;
        hit.weaponType = dm.weaponType;
        hit.team = dm.team;
        if (o.layer() == kCubesLayer || o.layer() == kHitBoxLayer) continue;
        hit.damage = blastDamage(at, *c, f, dm.damage);
        placeAreaHit(hit, c.get());
        o.root().sendMessage("ApplyDamage", Arg::byReference(hit));
    }
    for (const Ref<Collider>& c : near) {
        // Refs are tested again because the damage just sent may have destroyed some of the
        // objects.
        if (!c) continue;
        auto body = c->object().getComponent<Rigidbody>();
        if (!body || &body->object() == &object()) continue;
        body->addExplosionForce(kBlastForce, at, explosionRadius);
    }
}

// Projects world up onto the surface and normalizes it; the normal should have unit length. A
// slope with normal (0.6, 0.8, 0) leaves (-0.48, 0.36, 0), which becomes (-0.8, 0.6, 0). On flat
// ground the projection vanishes, hence the fixed (0, 0, 1).
glm::vec3 NetGrenadeScript::FindUp(glm::vec3 normal) {
    const glm::vec3 up(0, 1, 0);
    if (normal == glm::vec3(0)) return up;
    if (normal == up) return glm::vec3(0, 0, 1);
    return math::normalized(up - normal * glm::dot(normal, up));
}

void NetGrenadeScript::_Explode(glm::vec3 pos, glm::vec3 contactNormal, std::int16_t layer,
                                const MessageInfo&) {
    if (!finite(pos) || !finite(contactNormal)) return;
    if (explosion) {
        // The direction along the surface serves as forward and the normal as up, so the effect
        // stands on floor and wall alike.
        const glm::vec3 forward = FindUp(contactNormal);
        const glm::vec3 up =
            glm::length(contactNormal) > 0 ? glm::normalize(contactNormal) : glm::vec3(0, 1, 0);
        Object& effect = runtime().instantiate(explosion.get(), pos, math::lookRotation(forward, up));
        // The thrower's damage and id are written on the owner's client alone; elsewhere the fire
        // keeps the damage it was made with.
        if (auto fire = effect.getComponentInChildren<FireTempScript>(true);
            fire && owned() && dm.damage != 0) {
            fire->damage = dm.damage;
            fire->idKiler = dm.id_killer;
        }
        effect.broadcastMessage("SetCollisionParam", static_cast<std::int32_t>(layer));
    }
    if (owned()) removeNetworked(runtime(), object());
}

void NetGrenadeScript::onObserve(ObservedStream& stream, const MessageInfo&) {
    if (stream.isWriting()) {
        stream.write(Value(transform().position()));
        stream.write(Value(transform().rotation()));
        return;
    }
    const auto p = stream.read<glm::vec3>();
    const auto q = stream.read<glm::quat>();
    // Summing the four parts catches a NaN or infinity in any of them, and a zero quaternion can't
    // be normalized. A rejected packet leaves the previous targets in place.
    if (!finite(p) || !std::isfinite(q.x + q.y + q.z + q.w) || glm::length(q) == 0) return;
    correctPlayerPos = p;
    correctPlayerRot = glm::normalize(q);
}

// ---- Flash ----

void NetFlashScript::describe(Type<NetFlashScript>& type) {
    type.message("Detonate", static_cast<void (NetFlashScript::*)()>(&NetFlashScript::Detonate));
}

void NetFlashScript::onStart() {
    takePose();
    if (!owned())
        if (auto body = object().getComponent<Rigidbody>()) body->setKinematic(true);
    // Copies start the fuse too, unlike in the base class, because no message will tell them to go
    // off.
    invoke("Detonate", kFlashFuse);
}

// The empty override stops the base class from detonating on contact; a flash waits for its fuse.
void NetFlashScript::onCollisionEnter(const Collision&) {}

void NetFlashScript::Detonate(glm::vec3, glm::vec3, std::int16_t) { Detonate(); }

void NetFlashScript::Detonate() {
    if (detonated) return;
    detonated = true;
    const glm::vec3 at = transform().position();
    if (explosion) runtime().instantiate(explosion.get(), at, transform().rotation());
    // The effect above appears wherever the fuse runs out, but "ApplyFlash" and the removal come
    // from the owner, so a victim isn't flashed again by every copy.
    if (!owned()) return;
    if (Physics* physics = Physics::of(runtime()))
        for (const Ref<Collider>& c : physics->overlapSphere(at, explosionRadius))
            if (c) c->object().root().sendMessage("ApplyFlash", at);
    removeNetworked(runtime(), object());
}

}  // namespace vexa
