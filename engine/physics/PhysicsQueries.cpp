// Rays, overlaps and sweeps of a physics world.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/BulletNative.h"
#include "engine/physics/PhysicsWorld.h"

namespace vexa {
namespace {

/// Rays longer than this are cut to it, metres; Bullet's precision ends long before infinity.
constexpr float kLongestRay = 100000.0f;
/// A swept face normal within this angle of the triangle's own is taken to be the triangle's. Sweeps
/// over seams of flat cube floors report normals a few degrees off.
const float kFaceNormalSnap = std::cos(glm::radians(8.0f));

// The gate the collectors below share: null for an object without a collider, for a collider out
// of the world and for a layer outside the mask. Triggers pass here; the sweep and penetration
// collectors turn them away themselves, while rays and overlaps report them.
PhysicsCollider* queryable(const btBroadphaseProxy* proxy, LayerMask mask) {
    PhysicsCollider* c = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!c || !c->native().inWorld) return nullptr;
    if ((mask & layerBit(c->layer())) == 0) return nullptr;
    return c;
}

/// Whether the point lies inside a convex collider; rays that start there ignore it.
bool containsPoint(const PhysicsCollider& collider, glm::vec3 point) {
    const PhysicsCollider::Native& n = collider.native();
    auto* convex = dynamic_cast<const btConvexShape*>(n.shape.get());
    // A shape that fails this cast, such as a triangle mesh, counts as having no inside, so a ray
    // that starts behind its faces can still hit them.
    if (!convex) return false;
    glm::quat q = collider.rotation();
    // The centre is in the collider's own space, so it is scaled first and rotated after; the
    // other order would misplace it under an uneven scale.
    glm::vec3 centre = collider.position() + q * (collider.shape().centre * collider.scale());
    btGjkEpaSolver2::sResults results;
    return btGjkEpaSolver2::SignedDistance(toBt(point), 0, convex, toBt(centre, q), results) < 0;
}

/// Gathers the nearest hit of every collider on a ray.
struct RayCollector : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    glm::vec3 origin, direction;
    float length;
    std::vector<RaycastHit> hits;
    // Index into hits by collider id, so that a collider reported several times, as a mesh is for
    // several triangles, keeps one entry.
    std::map<std::uint32_t, std::size_t> slot;
    // Remembers containsPoint() for each collider, so that further results on the same one do not
    // work it out again.
    std::map<std::uint32_t, bool> inside;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return queryable(proxy, mask) != nullptr; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        PhysicsCollider* c = colliderOf(r.m_collisionObject);
        if (!c) return m_closestHitFraction;
        auto [it, fresh] = inside.emplace(c->id().value, false);
        if (fresh) it->second = containsPoint(*c, origin);
        if (it->second) return m_closestHitFraction;
        glm::vec3 normal = toGlm(r.m_hitNormalLocal);
        // Bullet may give the normal in the object's own space; it has to be turned into world
        // space before it is compared with the ray.
        if (!normalInWorldSpace)
            normal = toGlm(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        if (glm::dot(normal, normal) > 0) normal = glm::normalize(normal);
        // A normal that points along the ray is turned round: with direction (0,-1,0), a normal of
        // (0,-1,0) gives a dot product of 1 and becomes (0,1,0).
        if (glm::dot(normal, direction) > 0) normal = -normal;
        // Bullet reports how far along the ray the hit lies as a fraction, so 0.25 of a 40 m ray
        // gives 10 m.
        float distance = float(r.m_hitFraction) * length;
        RaycastHit hit{c->id(), origin + direction * distance, normal, distance};
        auto [s, first] = slot.emplace(c->id().value, hits.size());
        if (first)
            hits.push_back(hit);
        else if (distance < hits[s->second].distance)
            hits[s->second] = hit;
        return m_closestHitFraction;  // keep looking: every collider on the ray
    }
};

// Returns at most one hit for each collider, in the order Bullet found them and not by distance;
// callers that want the nearest must look for it.
std::vector<RaycastHit> castRay(const PhysicsWorld& world, glm::vec3 origin, glm::vec3 direction,
                                float maxDistance, LayerMask mask) {
    float d = glm::length(direction);
    // The comparisons are negated so that NaN fails them as well. An infinite maxDistance passes
    // and is cut to kLongestRay below, which keeps the end point finite.
    if (!isFinite(origin) || !(d > 0.0f) || !std::isfinite(d) || !(maxDistance > 0.0f)) return {};
    RayCollector collector;
    collector.mask = mask;
    collector.origin = origin;
    collector.direction = direction / d;
    collector.length = std::min(maxDistance, kLongestRay);
    glm::vec3 end = origin + collector.direction * collector.length;
    world.native().world.rayTest(toBt(origin), toBt(end), collector);
    // A plain return would copy the vector, because it is a member of a local and not a local
    // itself.
    return std::move(collector.hits);
}

/// The nearest solid hit of a sweep, with the triangle's own normal where it is close to the swept one.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepFilter filter;
    glm::vec3 direction{0.0f};
    float length = 0.0f;
    std::optional<SweepHit> hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        PhysicsCollider* c = queryable(proxy, filter.mask);
        return c && !c->isTrigger() && c->id() != filter.ignore &&
               !(filter.staticOnly && c->native().moves());
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        PhysicsCollider* c = colliderOf(r.m_hitCollisionObject);
        // Bullet may still report something farther than the best hit so far; taking it would
        // overwrite the nearer one.
        if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        const btTransform& t = r.m_hitCollisionObject->getWorldTransform();
        glm::vec3 normal = toGlm(normalInWorldSpace ? r.m_hitNormalLocal : t.getBasis() * r.m_hitNormalLocal);
        if (glm::dot(normal, normal) > 0) normal = glm::normalize(normal);
        if (glm::dot(normal, direction) > 0) normal = -normal;
        const auto& faces = c->native().faceNormals;
        // Convex shapes bring no triangle index, and a collider without stored normals has an
        // empty list; both keep the normal of the sweep.
        if (r.m_localShapeInfo && r.m_localShapeInfo->m_triangleIndex >= 0 &&
            static_cast<std::size_t>(r.m_localShapeInfo->m_triangleIndex) < faces.size()) {
            glm::vec3 face = toGlm(
                t.getBasis() * toBt(faces[static_cast<std::size_t>(r.m_localShapeInfo->m_triangleIndex)]));
            if (glm::dot(face, direction) > 0) face = -face;
            // The cosine of 8 degrees is about 0.990. A face 5 degrees off gives 0.996 and
            // replaces the swept normal; one 20 degrees off gives 0.940, as at an edge, and the
            // swept normal stays.
            if (glm::dot(face, normal) >= kFaceNormalSnap) normal = face;
        }
        // Lowering the fraction lets Bullet skip whatever lies beyond this hit, so the collector
        // ends with the nearest.
        m_closestHitFraction = r.m_hitFraction;
        hit = SweepHit{c->id(), float(r.m_hitFraction) * length, toGlm(r.m_hitPointLocal), normal};
        return r.m_hitFraction;
    }
};

/// Contacts of a probe shape with solid colliders.
struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    SweepFilter filter;
    std::vector<Penetration> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        PhysicsCollider* c = queryable(proxy, filter.mask);
        // Of the filter, the mask and the ignored id count here; staticOnly is not read.
        return c && !c->isTrigger() && c->id() != filter.ignore;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart; a negative distance means a
        // real overlap.
        if (cp.getDistance() >= 0) return 0;
        bool probeIsA = w0->getCollisionObject() == probe;
        PhysicsCollider* other = colliderOf(probeIsA ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!other) return 0;
        glm::vec3 normal = toGlm(cp.m_normalWorldOnB);
        // Bullet's normal points from its second object to its first, and the probe can be either.
        // After this it points from the collider towards the probe, so moving the probe along it
        // by the depth clears that contact.
        if (!probeIsA) normal = -normal;
        found.push_back(Penetration{other->id(), normal, -float(cp.getDistance())});
        return 0;
    }
};

/// Every collider touching a probe shape.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    LayerMask mask = kAllLayers;
    std::vector<ColliderId> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return queryable(proxy, mask) != nullptr; }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const btCollisionObject* o =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        if (PhysicsCollider* c = colliderOf(o)) {
            // One collider can touch the probe at several points, and is listed once.
            if (std::find(found.begin(), found.end(), c->id()) == found.end()) found.push_back(c->id());
        }
        return 0;
    }
};

// Bullet wants the distance between the cap centres, not the total height: radius 0.4 and height
// 1.8 give 1.0. A height below twice the radius gives 0, which leaves a sphere.
btCapsuleShape capsuleOf(const CapsuleShape& capsule) {
    float radius = std::max(1e-3f, capsule.radius);
    return btCapsuleShape(radius, std::max(0.0f, capsule.height - 2.0f * radius));
}

}  // namespace

// Moves the shape in a straight line without turning it. The points from and to are where the
// shape's own origin starts and ends, so callers add any offset of the shape themselves.
std::optional<SweepHit> sweepConvex(const PhysicsWorld& world, const btConvexShape& shape, glm::vec3 from,
                                    glm::vec3 to, glm::quat rotation, const SweepFilter& filter) {
    glm::vec3 way = to - from;
    float length = glm::length(way);
    // Without a usable length the division below has no direction to give. NaN fails the first
    // test, and infinity the second.
    if (!(length > 1e-7f) || !std::isfinite(length) || !isFinite(rotation)) return std::nullopt;
    SweepCollector collector;
    collector.filter = filter;
    collector.direction = way / length;
    collector.length = length;
    world.native().world.convexSweepTest(&shape, toBt(from, rotation), toBt(to, rotation), collector, 0.0f);
    return collector.hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask) const {
    auto hits = castRay(*this, origin, direction, maxDistance, mask);
    if (hits.empty()) return std::nullopt;
    return *std::min_element(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
}

int PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> buffer,
                          float maxDistance, LayerMask mask) const {
    auto hits = castRay(*this, origin, direction, maxDistance, mask);
    std::size_t n = std::min(hits.size(), buffer.size());
    // When there are more hits than room, the first ones found are copied, whatever their
    // distance: five hits and a buffer of two return 2.
    std::copy_n(hits.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask mask) const {
    return castRay(*this, origin, direction, maxDistance, mask);
}

std::vector<ColliderId> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius, LayerMask mask) const {
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !isFinite(centre)) return {};
    // A radius of zero is allowed and becomes a tiny sphere, which asks what lies at a point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. The collector compares addresses with it to tell
    // which side of a contact is the collider.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(centre, glm::quat(1, 0, 0, 0)));
    OverlapCollector collector;
    collector.probe = &probe;
    collector.mask = mask;
    native_->world.contactTest(&probe, collector);
    return std::move(collector.found);
}

std::optional<SweepHit> PhysicsWorld::sweepCapsule(const CapsuleShape& capsule, glm::vec3 from, glm::vec3 to,
                                                   const SweepFilter& filter) const {
    btCapsuleShape shape = capsuleOf(capsule);
    return sweepConvex(*this, shape, from, to, glm::quat(1, 0, 0, 0), filter);
}

std::vector<Penetration> PhysicsWorld::capsulePenetrations(const CapsuleShape& capsule, glm::vec3 centre,
                                                           const SweepFilter& filter) const {
    if (!isFinite(centre)) return {};
    // The probe keeps a bare pointer to this shape, so the shape has to live until contactTest()
    // is done.
    btCapsuleShape shape = capsuleOf(capsule);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(toBt(centre, glm::quat(1, 0, 0, 0)));
    PenetrationCollector collector;
    collector.probe = &probe;
    collector.filter = filter;
    native_->world.contactTest(&probe, collector);
    return std::move(collector.found);
}

}  // namespace vexa
