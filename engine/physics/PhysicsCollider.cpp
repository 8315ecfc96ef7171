/*
 * Turns shape descriptions into Bullet geometry and lets colliders and bodies change while a world
 * is using them. A collider keeps its settings itself and its Bullet state in a native record; a
 * body owns one collider and works on the Bullet body in that record. Changes Bullet cannot take
 * in place follow one order: leave the world, change the record, enter again. For simulated bodies
 * the pose is read back from Bullet, whose origin is the centre of mass, so poses are converted by
 * an offset on the way in and out.
 */
#include "engine/physics/PhysicsCollider.h"

#include <cmath>

#include "engine/physics/BulletNative.h"

namespace vexa {
namespace {

/// Bullet rounds the corners of convex shapes by a margin; a small box gets a smaller one.
constexpr float kConvexMargin = 0.04f;
/// The rounding of convex hulls, metres.
constexpr float kHullMargin = 0.004f;
/// Below this doubled area (m²) a triangle counts as degenerate.
constexpr float kDegenerateArea = 1e-10f;

float largest(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

/// Fills the native side with the shape's Bullet geometry, centred on the shape's centre.
void buildShape(PhysicsCollider::Native& native, const ShapeDesc& desc, glm::vec3 scale) {
    // The shape goes before its triangles because a Bullet triangle mesh shape holds a plain
    // pointer to the triangle data. If no case below builds anything, the shape stays null, and
    // callers have to cope with that.
    native.shape.reset();
    native.triangles.reset();
    native.faceNormals.clear();
    switch (desc.kind) {
        case ShapeKind::Box: {
            glm::vec3 half = glm::abs(desc.size * scale) * 0.5f;
            // A flat or zero-sized box keeps a little thickness, so Bullet never gets a zero half
            // extent.
            half = glm::max(half, glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // The margin is a quarter of the thinnest half extent, capped at the constant. A box
            // 0.2 thick has a half extent of 0.1 and gets 0.025; from a half extent of 0.16
            // upwards the cap of 0.04 applies.
            box->setMargin(std::min(kConvexMargin, 0.25f * std::min({half.x, half.y, half.z})));
            native.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            // A sphere has one radius, so uneven scale uses its largest absolute factor: radius
            // 0.5 at scale (1, -3, 2) gives 1.5.
            native.shape = std::make_unique<btSphereShape>(std::max(1e-4f, desc.radius * largest(scale)));
            break;
        case ShapeKind::Capsule: {
            int axis = std::clamp(desc.axis, 0, 2);
            glm::vec3 s = glm::abs(scale);
            // The radius follows the larger of the two scales across the axis, while the height
            // follows the scale along it.
            float across = axis == 0   ? std::max(s.y, s.z)
                           : axis == 1 ? std::max(s.x, s.z)
                                       : std::max(s.x, s.y);
            float radius = std::max(1e-4f, desc.radius * across);
            // The height runs from tip to tip, whereas Bullet wants only the straight part between
            // the caps. Radius 0.5 and height 2 on axis 1 at scale (1, 2, 1) become radius 0.5,
            // height 4 and cylinder 3. A height below two radii is raised to that, which leaves a
            // cylinder of 0, never a negative one.
            float height = std::max(2.0f * radius, desc.height * s[axis]);
            float cylinder = height - 2.0f * radius;
            if (axis == 0) native.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 1) native.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            if (axis == 2) native.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        }
        case ShapeKind::Mesh:
        case ShapeKind::ConvexMesh: {
            if (!desc.mesh) break;
            const auto& vertices = desc.mesh->vertices;
            const auto& indices = desc.mesh->indices;
            auto mesh = std::make_unique<btTriangleMesh>(true, false);
            std::vector<glm::vec3> points;
            // One or two indices left over at the end are ignored, and a triangle that points past
            // the vertices is dropped on its own without losing the rest.
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() ||
                    indices[i + 2] >= vertices.size())
                    continue;
                // Vertices are stored relative to the centre. Adding shapeCentre back restores
                // them: (v - c) * s + c * s = v * s.
                glm::vec3 a = (vertices[indices[i]] - desc.centre) * scale;
                glm::vec3 b = (vertices[indices[i + 1]] - desc.centre) * scale;
                glm::vec3 c = (vertices[indices[i + 2]] - desc.centre) * scale;
                glm::vec3 n = glm::cross(b - a, c - a);
                // The length of n is twice the triangle's area, so its square is compared with the
                // squared limit and no root is needed. The negated test also drops triangles whose
                // corners are NaN, which would fail every comparison.
                if (!(glm::dot(n, n) > kDegenerateArea * kDegenerateArea)) continue;
                mesh->addTriangle(toBt(a), toBt(b), toBt(c));
                // Normals are pushed in step with addTriangle, so entry i belongs to triangle i of
                // the Bullet mesh even after some were skipped. Keep the two calls together.
                native.faceNormals.push_back(glm::normalize(n));
                points.insert(points.end(), {a, b, c});
            }
            if (native.faceNormals.empty()) break;
            if (desc.kind == ShapeKind::Mesh) {
                // The shape refers to the mesh without owning it, so the mesh must move into the
                // native record to outlive this function. Moving the unique_ptr leaves the address
                // unchanged.
                native.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
                native.triangles = std::move(mesh);
            } else {
                // The hull's corners are the mesh's own; Bullet rounds them by the margin, so keep
                // it small for triggers to match what is drawn.
                auto shape = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box update for each point; recalcLocalAabb
                // does it once, after the margin is set, because the box includes the margin.
                for (const glm::vec3& p : points) shape->addPoint(toBt(p), false);
                shape->optimizeConvexHull();
                shape->setMargin(kHullMargin);
                shape->recalcLocalAabb();
                native.shape = std::move(shape);
                // The hull's faces don't correspond to the source triangles, so the normals
                // collected above would be misleading.
                native.faceNormals.clear();
            }
            break;
        }
    }
    if (native.shape) native.shape->setUserPointer(nullptr);
}

/// The offset from the pose to the shape's centre: meshes keep their vertices where they are.
glm::vec3 shapeCentre(const ShapeDesc& desc, glm::vec3 scale) { return desc.centre * scale; }

}  // namespace

// No points give a default Bounds; otherwise the first point seeds both corners, so the origin
// isn't included by accident.
Bounds boundsAround(const std::vector<glm::vec3>& points) {
    if (points.empty()) return {};
    glm::vec3 lo = points.front(), hi = points.front();
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::fromMinMax(lo, hi);
}

ShapeDesc ShapeDesc::box(glm::vec3 size, glm::vec3 centre) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.size = size;
    d.centre = centre;
    return d;
}

ShapeDesc ShapeDesc::boxAround(const Bounds& meshBounds) { return box(meshBounds.size(), meshBounds.center); }

ShapeDesc ShapeDesc::sphere(float radius, glm::vec3 centre) {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.radius = radius;
    d.centre = centre;
    return d;
}

ShapeDesc ShapeDesc::capsule(float radius, float height, glm::vec3 centre, int axis) {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.radius = radius;
    d.height = height;
    d.centre = centre;
    d.axis = axis;
    return d;
}

// The description shares ownership of the mesh data. It has to stay available because a later
// change of scale builds the geometry again from it.
ShapeDesc ShapeDesc::triangles(std::shared_ptr<const MeshData> mesh) {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.mesh = std::move(mesh);
    return d;
}

ShapeDesc ShapeDesc::convex(std::shared_ptr<const MeshData> mesh) {
    ShapeDesc d;
    d.kind = ShapeKind::ConvexMesh;
    d.mesh = std::move(mesh);
    return d;
}

// PhysicsCollider

PhysicsCollider::PhysicsCollider(PhysicsWorld& world, ColliderId id, const ColliderDesc& desc)
    : userData(desc.userData),
      world_(&world),
      id_(id),
      layer_(std::clamp(desc.layer, 0, kLayerCount - 1)),
      trigger_(desc.trigger),
      enabled_(desc.enabled),
      scale_(desc.scale),
      shape_(desc.shape),
      native_(std::make_unique<Native>()) {
    // The pose is stored here for use until a Bullet object exists. This constructor doesn't put
    // the collider into the world.
    native_->position = desc.position;
    native_->rotation = glm::normalize(desc.rotation);
    buildShape(*native_, shape_, scale_);
}

// The native record is still alive during forget, since members are destroyed only after this body
// has run. A null world skips the call.
PhysicsCollider::~PhysicsCollider() {
    if (world_) world_->forget(*this);
}

// The layer is clamped before the comparison, so asking for -1 while on layer 0 does nothing. A
// real change goes through remove and add so that the world takes the object in with its new
// layer.
void PhysicsCollider::setLayer(int layer) {
    layer = std::clamp(layer, 0, kLayerCount - 1);
    if (layer == layer_) return;
    layer_ = layer;
    world_->remove(*this);
    world_->add(*this);
}

void PhysicsCollider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    world_->remove(*this);
    world_->add(*this);
}

void PhysicsCollider::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
        world_->add(*this);
    } else {
        world_->remove(*this);
        // Removal alone isn't enough here: touches recorded for this id are dropped too. The
        // setters that remove and add at once don't do this.
        world_->dropTouches(id_);
    }
}

// The simulation moves the Bullet body, so its transform is the current one and the stored
// position may be old. With an offset of (0, 1, 0) and no rotation, a body at (0, 5, 0) gives the
// position (0, 4, 0).
glm::vec3 PhysicsCollider::position() const {
    if (native_->body) {
        const btTransform& t = native_->body->getWorldTransform();
        return toGlm(t.getOrigin()) - toGlm(t.getRotation()) * native_->originOffset;
    }
    return native_->position;
}

glm::quat PhysicsCollider::rotation() const {
    if (native_->body) return toGlm(native_->body->getWorldTransform().getRotation());
    return native_->rotation;
}

// A pose with a NaN or infinite part is ignored whole. The pose is stored even without a Bullet
// object. Velocities are left as they are, so a moving body carries on from the new place.
void PhysicsCollider::setPose(glm::vec3 position, glm::quat rotation) {
    if (!isFinite(position) || !isFinite(rotation)) return;
    rotation = glm::normalize(rotation);
    native_->position = position;
    native_->rotation = rotation;
    if (!native_->object) return;
    btTransform t = toBt(position + rotation * native_->originOffset, rotation);
    native_->object->setWorldTransform(t);
    // The interpolation transform moves too; otherwise Bullet would still hold the old pose as the
    // one to interpolate from.
    native_->object->setInterpolationWorldTransform(t);
    if (native_->body) {
        native_->body->setCenterOfMassTransform(t);
        native_->body->activate(true);
    }
    // Refreshing the box now lets queries find the new place before the next step. It needs the
    // broadphase entry that an object has only while in the world.
    if (native_->inWorld) world_->native().world.updateSingleAabb(native_->object.get());
}

void PhysicsCollider::setScale(glm::vec3 scale) {
    if (scale == scale_ || !isFinite(scale)) return;
    scale_ = scale;
    // Scale is baked into the geometry, so a new scale means building the shape again.
    setShape(shape_);
}

// The order matters. The pose is read while the old offset still holds, and the object leaves the
// world before buildShape frees the geometry it points to. After the rebuild the pose is applied
// again with the current offset, and only then does the collider enter the world.
void PhysicsCollider::setShape(const ShapeDesc& shape) {
    glm::vec3 p = position();
    glm::quat q = rotation();
    world_->remove(*this);
    shape_ = shape;
    buildShape(*native_, shape_, scale_);
    world_->rebuild(*this);
    setPose(p, q);
    world_->add(*this);
}

Bounds PhysicsCollider::bounds() const {
    if (!native_->object || !native_->collisionShape()) {
        glm::vec3 p = position();
        return Bounds::fromMinMax(p, p);
    }
    btVector3 lo, hi;
    native_->collisionShape()->getAabb(native_->object->getWorldTransform(), lo, hi);
    return Bounds::fromMinMax(toGlm(lo), toGlm(hi));
}

// PhysicsBody

PhysicsBody::PhysicsBody(std::unique_ptr<PhysicsCollider> collider, const BodyDesc& desc)
    : collider_(std::move(collider)),
      mass_(desc.mass > 0.0f ? desc.mass : 1.0f),
      useGravity_(desc.useGravity),
      kinematic_(desc.kinematic),
      detectCollisions_(desc.detectCollisions),
      friction_(desc.friction),
      bounciness_(desc.bounciness),
      linearDamping_(desc.linearDamping),
      angularDamping_(desc.angularDamping) {
    // An unset centre of mass becomes the scaled shape centre: (0, 1, 0) at scale 2 gives (0, 2,
    // 0). A given one is used without scaling. A mass that isn't above zero has already been
    // replaced by 1.
    centreOfMass_ = desc.centreOfMass.value_or(shapeCentre(collider_->shape(), collider_->scale()));
}

// The world's entry is erased first, while the collider can still supply the id; the collider is
// destroyed afterwards and takes itself out of the world.
PhysicsBody::~PhysicsBody() {
    if (collider_->world_) collider_->world_->bodies_.erase(collider_->id());
}

void PhysicsBody::setMass(float mass) {
    // Written this way round, the test rejects NaN as well as zero and negative masses. A
    // kinematic body only remembers the new mass, which takes effect once it is simulated again.
    if (!(mass > 0.0f)) return;
    mass_ = mass;
    updateMassProperties();
}

void PhysicsBody::setCentreOfMass(glm::vec3 local) {
    // The pose is worked out from the centre of mass, so it is saved before that changes and set
    // again after the rebuild. Without this the object would shift by the difference.
    glm::vec3 p = position();
    glm::quat q = rotation();
    centreOfMass_ = local;
    collider_->world().rebuild(*collider_);
    collider_->setPose(p, q);
}

glm::vec3 PhysicsBody::worldCentreOfMass() const {
    return toGlm(collider_->native().body->getCenterOfMassPosition());
}

glm::vec3 PhysicsBody::velocity() const { return toGlm(collider_->native().body->getLinearVelocity()); }

void PhysicsBody::setVelocity(glm::vec3 velocity) {
    if (!isFinite(velocity)) return;
    btRigidBody* body = collider_->native().body;
    body->setLinearVelocity(toBt(velocity));
    // Bullet doesn't move a sleeping body, so a non-zero velocity wakes it. Setting zero lets a
    // sleeper sleep on.
    if (glm::dot(velocity, velocity) > 0.0f) body->activate(true);
}

glm::vec3 PhysicsBody::angularVelocity() const {
    return toGlm(collider_->native().body->getAngularVelocity());
}

void PhysicsBody::setAngularVelocity(glm::vec3 velocity) {
    if (!isFinite(velocity)) return;
    btRigidBody* body = collider_->native().body;
    body->setAngularVelocity(toBt(velocity));
    if (glm::dot(velocity, velocity) > 0.0f) body->activate(true);
}

glm::vec3 PhysicsBody::pointVelocity(glm::vec3 worldPoint) const {
    btRigidBody* body = collider_->native().body;
    // Bullet expects the offset from the centre of mass along world axes and returns v + w × r. At
    // rest with spin (0, 2, 0), a point at offset (1, 0, 0) moves at (0, 0, -2).
    return toGlm(body->getVelocityInLocalPoint(toBt(worldPoint) - body->getCenterOfMassPosition()));
}

bool PhysicsBody::isSleeping() const {
    if (kinematic_) return false;
    int state = collider_->native().body->getActivationState();
    // A body that Bullet merely wants to deactivate still counts as awake.
    return state == ISLAND_SLEEPING;
}

void PhysicsBody::sleep() {
    if (kinematic_) return;
    btRigidBody* body = collider_->native().body;
    // Clearing both velocities keeps the body from resuming its old motion when something wakes
    // it.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsBody::wakeUp() {
    if (kinematic_) return;
    collider_->native().body->activate(true);
}

void PhysicsBody::setUseGravity(bool on) {
    useGravity_ = on;
    updateFlags();
}

void PhysicsBody::setKinematic(bool on) {
    if (on == kinematic_) return;
    kinematic_ = on;
    // Mass, role and activation change while the body is out of the world, so add sees them all in
    // their new state.
    collider_->world().remove(*collider_);
    updateMassProperties();
    updateFlags();
    collider_->world().add(*collider_);
}

void PhysicsBody::setDetectCollisions(bool on) {
    if (on == detectCollisions_) return;
    detectCollisions_ = on;
    collider_->world().remove(*collider_);
    updateFlags();
    collider_->world().add(*collider_);
}

void PhysicsBody::addForce(glm::vec3 force, ForceMode mode) {
    if (kinematic_ || !isFinite(force)) return;
    btRigidBody* body = collider_->native().body;
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first makes the result independent of it.
            // For mass 2, an acceleration of 3 becomes a force of 6, and 6 / 2 is 3 again. Forces
            // act over the coming step, impulses change the velocity at once.
            body->applyCentralForce(toBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(toBt(force * mass_));
            break;
    }
    body->activate(true);
}

void PhysicsBody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (kinematic_ || !isFinite(force) || !isFinite(worldPoint)) return;
    btRigidBody* body = collider_->native().body;
    // The arm is measured from the centre of mass, not from the object's position, and stays in
    // world axes. Scaling by mass below cancels it for the linear motion only; the spin still
    // depends on the inertia.
    btVector3 arm = toBt(worldPoint) - body->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(toBt(force), arm);
            break;
        case ForceMode::Acceleration:
            body->applyForce(toBt(force * mass_), arm);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(toBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(toBt(force * mass_), arm);
            break;
    }
    body->activate(true);
}

void PhysicsBody::addExplosionForce(float force, glm::vec3 centre, float radius, float upwards,
                                    ForceMode mode) {
    if (kinematic_ || !isFinite(centre) || !std::isfinite(force) || !std::isfinite(upwards)) return;
    const glm::vec3 at = collider_->bounds().closestPoint(centre);
    const float distance = glm::distance(centre, at);
    float share = 1;
    if (radius > 0) {
        if (distance >= radius) return;
        // With radius 10 and the nearest point 4 away, the share is 0.6, so a force of 100 gives
        // 60. The distance is taken from the true centre; the lowered one below affects direction
        // alone.
        share = 1 - distance / radius;
    }
    const glm::vec3 from = centre - glm::vec3(0, upwards, 0);
    // For a centre at the origin, a nearest point of (3, 0, 0) and upwards of 4, this is (3, 4,
    // 0), which normalizes to (0.6, 0.8, 0).
    glm::vec3 away = at - from;
    // A centre inside the bounds pushes from there toward the body's own centre.
    if (glm::length(away) <= 1e-6f) away = worldCentreOfMass() - from;
    // If the body's centre coincides with the blast as well, up is chosen, since normalizing a
    // zero vector would give NaN.
    if (glm::length(away) <= 1e-6f) away = glm::vec3(0, 1, 0);
    addForceAtPosition(glm::normalize(away) * force * share, at, mode);
}

void PhysicsBody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (kinematic_ || !isFinite(torque)) return;
    btRigidBody* body = collider_->native().body;
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration:
            // Inverting the world inverse inertia gives the inertia tensor, which turns a wanted
            // angular acceleration into a torque. With inertia 4 about an axis, a request for 3
            // becomes 12, and Bullet's division yields 3.
            body->applyTorque(body->getInvInertiaTensorWorld().inverse() * toBt(torque));
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            body->applyTorqueImpulse(body->getInvInertiaTensorWorld().inverse() * toBt(torque));
            break;
    }
    body->activate(true);
}

void PhysicsBody::setPosition(glm::vec3 position) {
    if (!isFinite(position)) return;
    // Only the first move before a sweep records the start. Going from 0 to 5 and then to 10 keeps
    // 0, so the sweep covers the whole way. Kinematic bodies, triggers and bodies that don't
    // detect collisions are placed without one.
    if (!sweepPending_) {
        sweepFrom_ = this->position();
        sweepPending_ = !kinematic_ && detectCollisions_ && !collider_->isTrigger();
    }
    collider_->setPose(position, rotation());
}

void PhysicsBody::setRotation(glm::quat rotation) { collider_->setPose(position(), rotation); }

void PhysicsBody::teleport(glm::vec3 position, glm::quat rotation) {
    // This also cancels a sweep left pending by an earlier setPosition, which would otherwise run
    // from the old start.
    sweepPending_ = false;
    collider_->setPose(position, rotation);
}

void PhysicsBody::updateMassProperties() {
    PhysicsCollider::Native& native = collider_->native();
    btRigidBody* body = native.body;
    if (kinematic_ || !native.shape) {
        // Bullet reads mass 0 as immovable by forces. A body without a shape gets it too, as there
        // is no geometry to work out an inertia from.
        body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        native.shape->calculateLocalInertia(mass_, inertia);
        body->setMassProps(mass_, inertia);
    }
    // The world-space tensor is derived from the inertia just set and the rotation. The flags
    // follow because setGravity turns the acceleration into a force using the current mass.
    body->updateInertiaTensor();
    updateFlags();
}

void PhysicsBody::updateFlags() {
    PhysicsCollider::Native& native = collider_->native();
    btRigidBody* body = native.body;
    native.role = kinematic_ ? ColliderRole::Kinematic : ColliderRole::Dynamic;
    native.detectCollisions = detectCollisions_;
    if (kinematic_) {
        // Kinematic bodies must not fall asleep. The forced call is needed on the way back too,
        // because setActivationState refuses to leave DISABLE_DEACTIVATION. A simulated body that
        // is asleep is left asleep.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
    }
    // Without this flag Bullet overwrites the body's own gravity with the world's on entering the
    // world, and a body with gravity off would fall.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(useGravity_ ? toBt(collider_->world().gravity()) : btVector3(0, 0, 0));
}

}  // namespace vexa
