/*
 * Resolves a whole shot inside onStart, so the bullet object never travels. Its creator hands over
 * the damage through SetDamageParam and sets owner and shotPoint after onCreate, which clears the
 * aim, and before onStart, which reads it. The shot then runs from ray to BulletTrace to DoDamage,
 * and a delayed ForceBackRigidbodies works from the hitPos, hitDir and dm that were left behind.
 * The laser variant changes only how the shot is drawn; the shotgun variant replaces onStart with
 * a loop over pellets but shares DoDamage, the aim and the spread.
 */
#include "game/weapons/BulletScript.h"

#include <limits>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/match/WorldHolderScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/DamageRules.h"

namespace vexa {

namespace {

constexpr LayerMask layers(std::initializer_list<int> list) {
    LayerMask mask = 0;
    for (int layer : list) mask |= layerBit(layer);
    return mask;
}

constexpr int kCubesLayer = 8;
constexpr float kAimNotGivenDistance = 1000;  ///< metres ahead when the creator gave no aim point
constexpr float kNearAimRadius = 0.25f;       ///< a miss still hits what touches the aim point
constexpr float kPushRadius = 0.25f;
constexpr float kPushDelay = 0.2f;
constexpr float kPelletSpread = 5;  ///< degrees around the shot's direction
constexpr float kPelletPushDelay = 0.05f;
constexpr float kPelletPush = 10;
constexpr float kPelletScatter = 0.05f;  ///< metres around the aim point that a missing pellet ends
constexpr std::size_t kHitBuffer = 8;

// The fallback is static so that successive bullets continue one sequence; a generator built per
// shot from the same seed would give every shot the same spread.
Random& bulletRandom(Runtime& runtime) {
    if (Random* r = runtime.service<Random>()) return *r;
    static Random fallback(0x5eed);
    return fallback;
}

WorldHolderScript* level() { return Vexa::WHS.tryGet(); }

}  // namespace

// Each layer listed here is also in otherShotMask, which adds 9 to 12, 18, 21 and 22. A layer that
// should stop both kinds of shot has to be put in both lists.
const std::uint32_t BulletScript::playerShotMask = layers({0, 8, 13, 15, 17});
const std::uint32_t BulletScript::otherShotMask = layers({0, 8, 9, 10, 11, 12, 13, 15, 17, 18, 21, 22});

// The message names are what sendMessage and invoke look up, so "ForceBackRigidbodies" must stay
// the same here and in the invoke calls of onStart.
void BulletScript::describe(Type<BulletScript>& type) {
    type.field("distance", &BulletScript::distance)
        .field("sound", &BulletScript::sound, true)
        .field("bulletTrace", &BulletScript::bulletTrace, true)
        .field("traceFollowWeapon", &BulletScript::traceFollowWeapon)
        .field("isMonsterShot", &BulletScript::isMonsterShot)
        .field("accuarcy", &BulletScript::accuarcy)
        .field("fatalDistance", &BulletScript::fatalDistance)
        .message("SetDamageParam", &BulletScript::SetDamageParam)
        .message("sendIsMonsterShot", &BulletScript::sendIsMonsterShot)
        .message("ForceBackRigidbodies", &BulletScript::ForceBackRigidbodies);
}

void BulletScript::onCreate() {
    // The pool sends the creation step again when it hands the bullet out anew; a reused bullet
    // must not keep the last shooter's set-up (a monster's flag, a player as owner, an old aim).
    if (!templateSetUp_) {
        templateSetUp_ = SetUp{isMonsterShot, accuarcy, fatalDistance, owner};
    } else {
        isMonsterShot = templateSetUp_->isMonsterShot;
        accuarcy = templateSetUp_->accuarcy;
        fatalDistance = templateSetUp_->fatalDistance;
        owner = templateSetUp_->owner;
    }
    // Cleared on first creation as well as on reuse; an aim point therefore counts only if it is
    // set after this step.
    shotPoint.reset();
}

// Starts from an empty message so that the hit point, direction and struck object of an earlier
// shot do not survive. DoDamage fills those three in when something is hit.
void BulletScript::SetDamageParam(DamageMessage& message) {
    dm = DamageMessage{};
    dm.damage = message.damage;
    dm.id_killer = message.id_killer;
    dm.weaponType = message.weaponType;
    dm.team = message.team;
    dm.attacker = message.attacker;
}

void BulletScript::sendIsMonsterShot() { isMonsterShot = true; }

glm::vec3 BulletScript::aimPoint() const {
    return shotPoint ? *shotPoint : transform().position() + transform().forward() * kAimNotGivenDistance;
}

// Each call draws a new random rotation, so a shot calls it once and keeps the result. With 0
// degrees the angles vanish and the forward direction comes back unchanged.
glm::vec3 BulletScript::spreadDirection(float degrees) const {
    const glm::vec3 angles = bulletRandom(runtime()).insideUnitSphere() * degrees;
    return math::euler(angles) * transform().forward();
}

// Compares hierarchy roots, so a collider anywhere under the owner's root counts as the owner's,
// not just one on the owner's own object. Without an owner the answer is false.
bool BulletScript::isOwnersCollider(const Collider& collider) const {
    return owner && &collider.object().root() == &owner->object().root();
}

void BulletScript::onStart() {
    if (sound) runtime().instantiate(sound.get(), transform().position(), transform().rotation());
    const glm::vec3 origin = transform().position();
    const glm::vec3 direction = spreadDirection(accuarcy);
    hitDir = glm::normalize(direction);
    // A missing owner makes the cast yield null, so monsters and turrets get the wider mask, as
    // does an owner that is not a PlayerScript.
    const std::uint32_t mask =
        dynamic_cast<const PlayerScript*>(owner.tryGet()) ? playerShotMask : otherShotMask;
    const glm::vec3 aim = aimPoint();
    const glm::vec3 toAim = aim - origin;
    // An aim point 20 m away gives a ray length of 400, so the ray can strike things well behind
    // the aim point.
    distance = glm::dot(toAim, toAim);  // the square, as the shot's reach has always been

    PhysicsHit hit;
    if (Raycast(origin, hitDir, hit, distance, mask)) {
        hitPos = hit.point;
        BulletTrace(hit.point);
        // The damage is passed by value while DoDamage writes the reduced amount back into
        // dm.damage; the later push therefore uses the amount after fall-off.
        if (hit.collider) DoDamage(hit.collider.get(), hit.point, hit.normal, hit.distance, dm.damage);
        invoke("ForceBackRigidbodies", kPushDelay);
        return;
    }
    if (Physics* physics = Physics::of(runtime())) {
        // The ray found nothing, so whatever touches the aim point is taken as hit. A distance of
        // 0 keeps the damage free of fall-off, and the reversed shot direction stands in for a
        // surface normal.
        const std::vector<Ref<Collider>> near = physics->overlapSphere(aim, kNearAimRadius, mask);
        if (!near.empty() && near.front()) DoDamage(near.front().get(), aim, -hitDir, 0, dm.damage);
    }
    BulletTrace(aim);
}

// Without physics this reports a miss. The result in rch is written only when a hit is accepted,
// so callers must check the return value before reading it.
bool BulletScript::Raycast(glm::vec3 origin, glm::vec3 direction, PhysicsHit& rch, float length,
                           std::uint32_t layer) {
    Physics* physics = Physics::of(runtime());
    if (!physics) return false;
    // One buffer for every bullet, so that a burst allocates nothing per shot.
    static std::array<PhysicsHit, kHitBuffer> hits;
    const int count = physics->raycast(origin, direction, hits, length, layer);
    bool found = false;
    float best = std::numeric_limits<float>::max();
    // The closest hit is searched for rather than taken from the front, so the order in which the
    // query fills the buffer does not matter. The shooter's own colliders are passed over, letting
    // a ray that begins inside the avatar reach what lies beyond.
    for (int i = 0; i < count; ++i) {
        PhysicsHit& h = hits[static_cast<std::size_t>(i)];
        if (!h.collider || isOwnersCollider(h.collider.get())) continue;
        if (h.distance < best) {
            best = h.distance;
            rch = h;
            found = true;
        }
    }
    // The buffer outlives the call, so its collider references are dropped here instead of
    // lingering until the next shot. The chosen hit has already been copied to rch.
    for (PhysicsHit& h : hits) h.collider.reset();
    return found;
}

void BulletScript::DoDamage(Collider& collider, glm::vec3 hitPoint, glm::vec3 hitNormal, float hitDistance,
                            std::int16_t damage) {
    // Checked again because the overlap query at the aim point does not filter out the owner as
    // Raycast does.
    if (isOwnersCollider(collider)) return;
    Object& hitObject = collider.object();
    const bool cube = hitObject.layer() == kCubesLayer;
    // Cubes get sound and sparks further down but no ApplyDamage from here, and a hit worth 0
    // sends no message at all.
    if (damage != 0 && !cube) {
        dm.damagePos = hitPoint;
        if (owner) {
            const glm::vec3 back = owner->transform().position() - hitPoint;
            // The direction points from the hit back toward the owner. If the two coincide there
            // is nothing to normalize, and the surface normal is used instead.
            dm.damageDir = glm::length(back) > 0 ? glm::normalize(back) : hitNormal;
        } else {
            dm.damageDir = hitNormal;
        }
        // The message goes to the root of the hierarchy, so this reference is how the receiver can
        // tell which part was struck.
        dm.tr = hitObject;
        // With 60 damage, a fatalDistance of 30 and a hit at 33 m, the amount is divided by 3 and
        // 20 is left.
        dm.damage = damage::falloff(damage, hitDistance, fatalDistance);
        // Each client applies a monster's bullet only to what it owns.
        const Ref<NetView> view = isMonsterShot ? hitObject.getComponent<NetView>() : Ref<NetView>();
        if (!isMonsterShot || (view && view->isMine()))
            hitObject.root().sendMessage("ApplyDamage", Arg::byReference(dm));
    }
    if (cube) {
        if (WorldHolderScript* world = level()) {
            world->PlayWorldHit(hitPoint, SoundHitType::bullet);
            world->PlayWorldSparks(hitPoint, hitNormal, SoundHitType::bullet);
        }
    }
}

void BulletScript::BulletTrace(glm::vec3 hitPoint) {
    if (!bulletTrace) return;
    Transform& t = bulletTrace->transform();
    t.setPositionAndRotation(transform().position(), transform().rotation());
    // When the hit lies at the muzzle there is no direction to look along, so the copied rotation
    // stays.
    if (hitPoint != transform().position()) t.lookAt(hitPoint);
    // Parenting comes before the message because BulletTraceScript decides by its parent whether
    // to hide or destroy itself, and LaserTraceScript removes itself when it has none.
    if (traceFollowWeapon) bulletTrace->setParent(&object());
    bulletTrace->sendMessage("SetBulletTrace", hitPoint);
}

void BulletScript::ForceBackRigidbodies() {
    // The zero vector stands for no recorded hit.
    if (hitPos == glm::vec3(0)) return;
    Physics* physics = Physics::of(runtime());
    if (!physics) return;
    for (const Ref<Collider>& c : physics->overlapSphere(hitPos, kPushRadius)) {
        if (!c) continue;
        if (auto body = c->object().getComponent<Rigidbody>())
            body->addForceAtPosition(hitDir * static_cast<float>(dm.damage), hitPos, ForceMode::Impulse);
    }
}

void LaserBulletScript::describe(Type<LaserBulletScript>& type) {
    type.field("lr", &LaserBulletScript::lr).field("fadeSpeed", &LaserBulletScript::fadeSpeed);
}

void LaserBulletScript::BulletTrace(glm::vec3 hitPoint) {
    // Restarting the clock here gives a reused beam its full brightness again.
    _time = 0;
    for (const Ref<LineRenderer>& line : lr) {
        if (!line) continue;
        line->setPositionCount(2);
        line->setPosition(0, transform().position());
        line->setPosition(1, hitPoint);
    }
}

void LaserBulletScript::onUpdate() {
    for (const Ref<LineRenderer>& line : lr) {
        // An empty entry advances the clock too, so the fade depends on the list's length: with
        // two entries and a fadeSpeed of 1, alpha reaches 0 after about half a second.
        _time += runtime().deltaTime();  // once per strand, as the strands are walked in one loop
        if (!line) continue;
        Color c = line->startColor;
        c.a = 1 - fadeSpeed * _time;
        if (Ref<Material> m = line->material()) m->setColor("_TintColor", c);
    }
}

// The per-pellet push is registered under the base class's message name, so the invoke at the end
// of onStart arrives at ForceBackPellets.
void ShotgunBulletScript::describe(Type<ShotgunBulletScript>& type) {
    type.field("rounds", &ShotgunBulletScript::rounds)
        .message("ForceBackRigidbodies", &ShotgunBulletScript::ForceBackPellets);
}

void ShotgunBulletScript::onStart() {
    if (sound) runtime().instantiate(sound.get(), transform().position(), transform().rotation());
    const std::int32_t pellets = std::max(1, rounds);
    // Taken before the loop because DoDamage overwrites dm.damage with each pellet's result. A
    // shot of 100 over 8 pellets gives 12 each, and the remainder of 4 is dropped.
    const std::int16_t share = damage::pelletShare(dm.damage, pellets);
    roundsDirections.assign(static_cast<std::size_t>(pellets), glm::vec3(0));
    roundsHitPoints.assign(static_cast<std::size_t>(pellets), glm::vec3(0));
    const glm::vec3 origin = transform().position();
    const glm::vec3 aim = aimPoint();
    const glm::vec3 toAim = aim - origin;
    distance = glm::dot(toAim, toAim);
    // The spread has two stages: accuarcy tilts the whole pattern once, then each pellet strays
    // from this common centre by at most kPelletSpread degrees per axis.
    const glm::vec3 centre = spreadDirection(accuarcy);
    Physics* physics = Physics::of(runtime());
    Random& random = bulletRandom(runtime());
    for (std::size_t i = 0; i < roundsDirections.size(); ++i) {
        const glm::vec3 dir = math::euler(random.insideUnitSphere() * kPelletSpread) * centre;
        roundsDirections[i] = dir;
        const glm::vec3 unit = glm::normalize(dir);
        std::optional<PhysicsHit> hit =
            physics ? physics->raycast(origin, unit, distance, playerShotMask) : std::nullopt;
        if (hit && hit->collider) {
            roundsHitPoints[i] = hit->point;
            BulletTrace(hit->point);
            // The pellet is reduced here and again in DoDamage. With a share of 100, a
            // fatalDistance of 10 and a hit at 12 m, this gives 100 / 12, rounded to 8, and
            // falloff then halves it to 4.
            const std::int16_t pellet = damage::pelletAtDistance(share, hit->distance, fatalDistance);
            DoDamage(hit->collider.get(), hit->point, hit->normal, hit->distance, pellet);
            continue;
        }
        // A missing pellet gets its own end near the aim point, and that end is used both for the
        // touch test and for the later push.
        const glm::vec3 end = aim + random.insideUnitSphere() * kPelletScatter;
        roundsHitPoints[i] = end;
        if (physics) {
            const std::vector<Ref<Collider>> near =
                physics->overlapSphere(end, kNearAimRadius, playerShotMask);
            if (!near.empty() && near.front()) DoDamage(near.front().get(), end, -unit, 0, share);
        }
        // The pellets share one tracer object, so each call aims it anew and the last pellet
        // decides where it points.
        BulletTrace(aim);
    }
    invoke("ForceBackRigidbodies", kPelletPushDelay);
}

// Pushes at the end of each pellet, hit or miss, with a fixed strength along that pellet's own
// direction; damage plays no part. The two lists are filled together in onStart and must keep
// matching indices.
void ShotgunBulletScript::ForceBackPellets() {
    Physics* physics = Physics::of(runtime());
    if (!physics) return;
    for (std::size_t i = 0; i < roundsHitPoints.size(); ++i) {
        const glm::vec3 at = roundsHitPoints[i];
        if (at == glm::vec3(0)) continue;
        const glm::vec3 push = glm::normalize(roundsDirections[i]) * kPelletPush;
        for (const Ref<Collider>& c : physics->overlapSphere(at, kPushRadius)) {
            if (!c) continue;
            if (auto body = c->object().getComponent<Rigidbody>())
                body->addForceAtPosition(push, at, ForceMode::Impulse);
        }
    }
}

}  // namespace vexa
