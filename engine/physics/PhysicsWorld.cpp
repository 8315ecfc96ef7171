/*
 * Runs the Bullet simulation of a world and keeps the tables that lead from ids to colliders,
 * bodies and motors, which their creators own. A new collider is registered, built, posed and then
 * added; a rebuild takes it out first and puts it back after. Each step sweeps bodies flagged as
 * moved, simulates, pulls fast bodies back out of the level, and turns Bullet's manifolds and the
 * swept contacts into enter, stay and exit events. The pairs that touched in one step are kept,
 * because the next step judges its own against them.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletNative.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsJoint.h"

#include <algorithm>

namespace vexa {
namespace {

/// Manifold points closer than this count as touching, metres.
constexpr float kTouchDistance = 0.005f;

using PairKey = std::pair<std::uint32_t, std::uint32_t>;

// The smaller id comes first, so that 7 with 3 and 3 with 7 both give {3, 7}. Bullet may list a
// pair either way round, and a touch has to be found again in the next step.
PairKey keyOf(ColliderId a, ColliderId b) {
    return a.value < b.value ? PairKey{a.value, b.value} : PairKey{b.value, a.value};
}

/// Decides which pairs the simulation looks at: the layer matrix, and only pairs where something moves.
struct PairFilter : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsCollider* a = colliderOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const PhysicsCollider* b = colliderOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;  // a query's own object
        // This answer replaces Bullet's own group and mask test, which is why add() can give every
        // object the same group and mask.
        return world->pairMeets(*a, *b);
    }
};

}  // namespace

bool PhysicsWorld::pairMeets(const PhysicsCollider& a, const PhysicsCollider& b) const {
    const PhysicsCollider::Native& na = a.native();
    const PhysicsCollider::Native& nb = b.native();
    if (!na.detectCollisions || !nb.detectCollisions) return false;
    if (!layersCollide(a.layer(), b.layer())) return false;
    // Triggers are judged before solids because they need less: one side that moves is enough,
    // while a solid pair needs a dynamic side. A controller against a static wall therefore makes
    // no contact here, but a dynamic crate against it does.
    if (a.isTrigger() || b.isTrigger()) return na.moves() || nb.moves();
    return na.role == ColliderRole::Dynamic || nb.role == ColliderRole::Dynamic;
}

PhysicsWorld::PhysicsWorld(const WorldSettings& settings)
    : settings_(settings), native_(std::make_unique<Native>()) {
    // Every layer meets every other until setLayerCollision() says otherwise.
    matrix_.fill(kAllLayers);
    native_->filter = std::make_unique<PairFilter>(this);
    // The pair cache keeps a bare pointer, so native_ owns the filter for as long as it owns the
    // world.
    native_->world.getPairCache()->setOverlapFilterCallback(native_->filter.get());
    native_->world.setGravity(toBt(settings_.gravity));
    native_->world.getDispatchInfo().m_allowedCcdPenetration = 0.0f;
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever outlives the world must not reach back into it.
    for (PhysicsJoint* joint : std::vector<PhysicsJoint*>(joints_)) {
        // detach() needs world_ to take the constraint out, so world_ is cleared after it. The
        // joint's destructor then finds null and leaves joints_ alone.
        joint->detach();
        joint->world_ = nullptr;
    }
    for (auto& [id, collider] : colliders_) {
        // Has to happen while the Bullet world still exists; the Bullet object itself stays with
        // its collider.
        remove(*collider);
        collider->world_ = nullptr;
    }
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    settings_.gravity = gravity;
    native_->world.setGravity(toBt(gravity));
    // Bullet's setGravity() writes the new vector into its active bodies, so each body's flags are
    // applied again after it.
    for (auto& [id, body] : bodies_) body->updateFlags();
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    // A negative layer turns into a huge unsigned number here, so the one comparison below refuses
    // it too.
    auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    if (ia >= matrix_.size() || ib >= matrix_.size()) return;
    if (collide) {
        // Both rows are written to keep the matrix symmetric; layersCollide() reads just one of
        // them.
        matrix_[ia] |= layerBit(b);
        matrix_[ib] |= layerBit(a);
    } else {
        matrix_[ia] &= ~layerBit(b);
        matrix_[ib] &= ~layerBit(a);
    }
    // Pairs already found were judged by the old matrix.
    for (auto& [id, collider] : colliders_) {
        if (collider->layer() != a && collider->layer() != b) continue;
        if (!collider->native().inWorld) continue;
        // Taking the collider out drops its cached pairs, and adding it back makes Bullet ask the
        // filter again. The remembered touches stay, so a touch that goes on is reported as Stay,
        // and one that the new matrix forbids as Exit.
        remove(*collider);
        add(*collider);
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    auto ia = static_cast<std::size_t>(a);
    // A layer out of range collides with nothing.
    if (ia >= matrix_.size() || b < 0 || b >= kLayerCount) return false;
    return (matrix_[ia] & layerBit(b)) != 0;
}

std::unique_ptr<PhysicsCollider> PhysicsWorld::createCollider(const ColliderDesc& desc) {
    std::unique_ptr<PhysicsCollider> collider(new PhysicsCollider(*this, nextId(), desc));
    colliders_[collider->id()] = collider.get();
    rebuild(*collider);
    collider->setPose(desc.position, desc.rotation);
    // Added last, so that Bullet first sees the collider at its real place. A disabled one is
    // still registered and built, but add() leaves it out.
    add(*collider);
    return collider;
}

std::unique_ptr<PhysicsBody> PhysicsWorld::createBody(const ColliderDesc& desc, const BodyDesc& bodyDesc) {
    std::unique_ptr<PhysicsCollider> collider(new PhysicsCollider(*this, nextId(), desc));
    colliders_[collider->id()] = collider.get();
    BodyDesc settings = bodyDesc;
    // Bullet cannot simulate concave triangles as a moving dynamic body, so such a body is made
    // kinematic whatever bodyDesc says.
    if (desc.shape.kind == ShapeKind::Mesh) settings.kinematic = true;
    std::unique_ptr<PhysicsBody> body(new PhysicsBody(std::move(collider), settings));
    // Must come before rebuild(), which looks the body up by id for its centre of mass, friction
    // and damping. The role set below must come first too, since it decides whether a rigid body
    // is made at all.
    bodies_[body->id()] = body.get();
    PhysicsCollider& c = body->collider();
    c.native().role = settings.kinematic ? ColliderRole::Kinematic : ColliderRole::Dynamic;
    rebuild(c);
    body->updateMassProperties();
    c.setPose(desc.position, desc.rotation);
    add(c);
    return body;
}

std::unique_ptr<CharacterMotor> PhysicsWorld::createMotor(const CharacterMotorDesc& desc) {
    ColliderDesc shape;
    // A capsule is no shorter than its two caps: radius 0.5 with height 0.6 becomes height 1.0.
    shape.shape = ShapeDesc::capsule(desc.radius, std::max(desc.height, 2.0f * desc.radius), desc.centre);
    shape.position = desc.position;
    shape.layer = desc.layer;
    shape.userData = desc.userData;
    std::unique_ptr<PhysicsCollider> collider(new PhysicsCollider(*this, nextId(), shape));
    colliders_[collider->id()] = collider.get();
    // This role makes rebuild() create a plain collision object instead of a rigid body, and add()
    // mark it kinematic, so the solver does not push it.
    collider->native().role = ColliderRole::Controller;
    rebuild(*collider);
    collider->setPose(desc.position, glm::quat(1, 0, 0, 0));
    add(*collider);
    std::unique_ptr<CharacterMotor> controller(new CharacterMotor(std::move(collider), desc));
    motors_[controller->id()] = controller.get();
    return controller;
}

PhysicsCollider* PhysicsWorld::find(ColliderId id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

PhysicsBody* PhysicsWorld::findBody(ColliderId id) const {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : it->second;
}

CharacterMotor* PhysicsWorld::findMotor(ColliderId id) const {
    auto it = motors_.find(id);
    return it == motors_.end() ? nullptr : it->second;
}

void PhysicsWorld::rebuild(PhysicsCollider& collider) {
    PhysicsCollider::Native& n = collider.native();
    // Constraints refer to the rigid body that is about to be deleted, so they have to go first.
    breakJoints(collider.id());
    bool wasIn = n.inWorld;
    // remove() hands the old object to Bullet, so it has to run before the resets below.
    if (wasIn) remove(collider);
    n.compound.reset();
    n.object.reset();
    n.body = nullptr;
    n.originOffset = collider.shape().centre * collider.scale();
    if (n.role == ColliderRole::Dynamic || n.role == ColliderRole::Kinematic) {
        PhysicsBody* body = findBody(collider.id());
        glm::vec3 com = body ? body->centreOfMass() : n.originOffset;
        n.compound = std::make_unique<btCompoundShape>(false, 1);
        // Bullet puts a body's origin at its centre of mass, so the shape is shifted the other
        // way. With the shape's centre at (0,1,0) and the centre of mass at (0,0.8,0), the child
        // sits at (0,0.2,0) and the object 0.8 above the collider's position, which puts the shape
        // back at 1.
        if (n.shape)
            n.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(n.originOffset - com)),
                                      n.shape.get());
        n.originOffset = com;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, n.compound.get());
        // A new rigid body starts with Bullet's defaults, so the body's settings are copied in
        // each time.
        if (body) {
            info.m_friction = body->friction_;
            info.m_restitution = body->bounciness_;
            info.m_linearDamping = body->linearDamping_;
            info.m_angularDamping = body->angularDamping_;
        }
        auto rigid = std::make_unique<btRigidBody>(info);
        n.body = rigid.get();
        n.object = std::move(rigid);
    } else {
        n.object = std::make_unique<btCollisionObject>();
        if (n.shape) n.object->setCollisionShape(n.shape.get());
    }
    n.object->setUserPointer(&collider);
    // n.position is the collider's own origin; originOffset leads from there to Bullet's origin
    // and turns with the collider.
    btTransform t = toBt(n.position + n.rotation * n.originOffset, n.rotation);
    n.object->setWorldTransform(t);
    n.object->setInterpolationWorldTransform(t);
    if (n.body) {
        if (PhysicsBody* body = findBody(collider.id())) body->updateMassProperties();
    }
    if (wasIn) add(collider);
}

void PhysicsWorld::add(PhysicsCollider& collider) {
    PhysicsCollider::Native& n = collider.native();
    // Does nothing when the collider is already in, disabled or has nothing to add, so callers
    // need not check first.
    if (n.inWorld || !collider.enabled() || !n.object || !n.shape) return;
    int flags = 0;
    switch (n.role) {
        case ColliderRole::Static:
            flags = btCollisionObject::CF_STATIC_OBJECT;
            break;
        case ColliderRole::Kinematic:
        case ColliderRole::Controller:
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
        case ColliderRole::Dynamic:
            break;
    }
    if (collider.isTrigger() || !n.detectCollisions) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Set before the object goes in, because Bullet looks at the static flag while adding a body.
    // The whole set is replaced, which also clears the static flag that Bullet gives a body of
    // zero mass.
    n.object->setCollisionFlags(flags);
    // Bullet must not put these to sleep, since they are moved from outside and not by forces.
    if (n.role != ColliderRole::Dynamic) n.object->forceActivationState(DISABLE_DEACTIVATION);
    if (n.body) {
        native_->world.addRigidBody(n.body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        // addRigidBody() gives the body the world's gravity, so updateFlags() follows it and has
        // the last word.
        if (PhysicsBody* body = findBody(collider.id())) body->updateFlags();
    } else {
        native_->world.addCollisionObject(n.object.get(), btBroadphaseProxy::DefaultFilter,
                                          btBroadphaseProxy::AllFilter);
    }
    n.inWorld = true;
}

// Takes the object out of the simulation but keeps it, its id and its remembered touches, so add()
// can put it back. Calling it twice is harmless.
void PhysicsWorld::remove(PhysicsCollider& collider) {
    PhysicsCollider::Native& n = collider.native();
    if (!n.inWorld) return;
    if (n.body)
        native_->world.removeRigidBody(n.body);
    else
        native_->world.removeCollisionObject(n.object.get());
    n.inWorld = false;
}

void PhysicsWorld::dropTouches(ColliderId id) {
    // Its touches end silently: the owner switched it off or destroyed it.
    auto involves = [id](const PairKey& key) { return key.first == id.value || key.second == id.value; };
    // Pairs left here would come out as Exit events of the next step, with an id that may no
    // longer be found.
    for (auto it = native_->triggerPairs.begin(); it != native_->triggerPairs.end();)
        it = involves(*it) ? native_->triggerPairs.erase(it) : std::next(it);
    for (auto it = native_->contactPairs.begin(); it != native_->contactPairs.end();)
        it = involves(it->first) ? native_->contactPairs.erase(it) : std::next(it);
}

void PhysicsWorld::forget(PhysicsCollider& collider) {
    if (!native_) return;
    // Joints go before the body they hold, so that Bullet never keeps a constraint to a body that
    // has left.
    breakJoints(collider.id());
    remove(collider);
    dropTouches(collider.id());
    // The id may be missing from the body and motor tables, and erasing a missing key does
    // nothing.
    colliders_.erase(collider.id());
    bodies_.erase(collider.id());
    motors_.erase(collider.id());
}

std::unique_ptr<PhysicsJoint> PhysicsWorld::createJoint(PhysicsBody& a, PhysicsBody& b,
                                                        const JointDesc& desc) {
    std::unique_ptr<PhysicsJoint> joint(new PhysicsJoint(*this, a.id(), b.id()));
    btRigidBody* ra = a.collider().native().body;
    btRigidBody* rb = b.collider().native().body;
    // Such a joint has no native part and is not listed in joints_, so broken() is true and its
    // destructor has nothing to undo.
    if (!ra || !rb || ra == rb) return joint;  // born broken
    btTransform pivot = toBt(desc.anchor, glm::normalize(desc.frame));
    // Bullet wants the pivot as seen from each centre of mass. For unturned bodies at heights 2
    // and 1 with an anchor at 1.5, it lies 0.5 below the first and 0.5 above the second.
    btTransform inA = ra->getCenterOfMassTransform().inverse() * pivot;
    btTransform inB = rb->getCenterOfMassTransform().inverse() * pivot;
    joint->native_ = std::make_unique<PhysicsJoint::Native>();
    auto& cone = joint->native_->constraint;
    cone = std::make_unique<btConeTwistConstraint>(*ra, *rb, inA, inB);
    // Limits outside 0 to 170 degrees are clamped before the change to radians: 200 becomes 170,
    // about 2.97. The same swing goes to both axes, which makes the cone round.
    float swing = glm::radians(std::clamp(desc.swing, 0.0f, 170.0f));
    cone->setLimit(swing, swing, glm::radians(std::clamp(desc.twist, 0.0f, 170.0f)));
    // The flag turns off collisions between the two linked bodies, which would otherwise push each
    // other apart where they overlap at the joint.
    native_->world.addConstraint(cone.get(), true);
    joints_.push_back(joint.get());
    return joint;
}

// Broken joints stay listed in joints_; their destructor takes them off.
void PhysicsWorld::breakJoints(ColliderId body) {
    for (PhysicsJoint* joint : std::vector<PhysicsJoint*>(joints_))
        if (joint->first() == body || joint->second() == body) joint->detach();
}

PhysicsJoint::PhysicsJoint(PhysicsWorld& world, ColliderId a, ColliderId b) : world_(&world), a_(a), b_(b) {}

PhysicsJoint::~PhysicsJoint() {
    detach();
    if (world_)
        world_->joints_.erase(std::remove(world_->joints_.begin(), world_->joints_.end(), this),
                              world_->joints_.end());
}

void PhysicsJoint::detach() {
    // Makes a second call harmless, as when a joint breaks first and is destroyed later.
    if (!native_ || !world_) return;
    // Bullet holds a bare pointer to the constraint, so it is taken out before native_ deletes it.
    world_->native().world.removeConstraint(native_->constraint.get());
    native_.reset();
}

void PhysicsWorld::step() {
    // Events stay readable from the end of one step until the next one begins.
    triggerEvents_.clear();
    contactEvents_.clear();
    native_->sweptContacts.clear();
    // Runs first, so that the simulation and the start points below use the places where the
    // sweeps left the bodies.
    sweepMovedBodies();
    // Touches report the speed they were met at, not what the solver left of it.
    native_->velocities.clear();
    for (auto& [id, body] : bodies_) native_->velocities[id.value] = body->velocity();
    std::vector<std::pair<PhysicsBody*, glm::vec3>> starts;
    for (auto& [id, body] : bodies_) {
        const PhysicsCollider::Native& n = body->collider().native();
        if (n.inWorld && n.body && n.shape && n.detectCollisions && !body->isKinematic() &&
            !body->collider().isTrigger())
            starts.emplace_back(body, toGlm(n.body->getCenterOfMassPosition()));
    }
    // With zero substeps Bullet takes exactly one step of the given length and carries no
    // remainder over.
    native_->world.stepSimulation(settings_.fixedStep, 0, settings_.fixedStep);
    // Has to come before collectTouches(), which turns the contacts it adds into events.
    stopFastBodiesAtTheLevel(starts);
    collectTouches();
}

void PhysicsWorld::stopFastBodiesAtTheLevel(const std::vector<std::pair<PhysicsBody*, glm::vec3>>& starts) {
    // The simulation only meets what a body touches where each step leaves it: a body that moves
    // further in one step than its own thickness can end up inside a wall or under the floor, and
    // then falls through the level. Such a body's way is swept with a sphere well inside it; where
    // the sphere meets something that never moves, the body stops there, short of passing in, and
    // keeps only its speed along the surface, as on a touch.
    for (const auto& [body, from] : starts) {
        PhysicsCollider& collider = body->collider();
        PhysicsCollider::Native& n = collider.native();
        btVector3 lo, hi;
        n.shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        // Half of the smallest half extent: a box 0.4 m on its shortest side gives 0.1 m. It is
        // swept when it moved more than 0.1 m in the step, which at 0.02 s means faster than 5
        // m/s.
        const float probe = 0.5f * std::min({half.x(), half.y(), half.z()});
        const glm::vec3 to = toGlm(n.body->getCenterOfMassPosition());
        const glm::vec3 way = to - from;
        const float length = glm::length(way);
        if (!(probe > 1e-4f) || !(length > probe)) continue;
        const btSphereShape sphere(probe);
        auto hit = sweepConvex(*this, sphere, from, to, glm::quat(1, 0, 0, 0),
                               SweepFilter{collisionMask(collider.layer()), collider.id(), true});
        if (!hit) continue;
        // Stops a millimetre short of the hit. The lower bound keeps a body that starts closer
        // than that from being pushed back past its start.
        const float travel = std::max(0.0f, hit->distance - 0.001f);
        const glm::vec3 at = from + way * (travel / length);
        // The points at and to are centres of mass while setPose() takes the collider's origin, so
        // the pose is moved by their difference.
        collider.setPose(body->position() + (at - to), body->rotation());
        const glm::vec3 v = body->velocity();
        const float into = glm::dot(v, hit->normal);
        // Takes away the speed into the surface and gives back the bounce. With v (3,-10,0) and
        // normal (0,1,0), a bounciness of 0 leaves (3,0,0) and one of 0.5 leaves (3,5,0). A body
        // that already moves away keeps its speed.
        if (into < 0) body->setVelocity(v - (1.0f + body->bounciness_) * into * hit->normal);
        ContactEvent contact;
        contact.a = collider.id();
        contact.b = hit->collider;
        contact.points.push_back(ContactPoint{hit->point, -hit->normal, 0.0f});
        // v was read before the velocity was changed, so the event tells the speed before the
        // stop.
        contact.relativeVelocity = v;
        native_->sweptContacts.push_back(std::move(contact));
    }
}

void PhysicsWorld::sweepMovedBodies() {
    for (auto& [id, body] : bodies_) {
        if (!body->sweepPending_) continue;
        // Cleared before the checks below, so a request that cannot be swept is dropped and not
        // kept for a later step.
        body->sweepPending_ = false;
        PhysicsCollider& collider = body->collider();
        PhysicsCollider::Native& n = collider.native();
        auto* convex = dynamic_cast<const btConvexShape*>(n.shape.get());
        // Bullet sweeps convex shapes; a body that fails here stays where it was put.
        if (!n.inWorld || !convex || body->isKinematic()) continue;
        glm::vec3 to = body->position();
        glm::vec3 from = body->sweepFrom_;
        glm::vec3 way = to - from;
        float length = glm::length(way);
        if (length < 1e-5f) continue;
        glm::quat q = body->rotation();
        // The sweep follows the shape's centre, while from and to are positions of the collider.
        // The rotation is the same at both ends, so one offset serves for both.
        glm::vec3 offset = q * (collider.shape().centre * collider.scale());
        auto hit = sweepConvex(*this, *convex, from + offset, to + offset, q,
                               SweepFilter{collisionMask(collider.layer()), collider.id()});
        if (!hit) continue;
        // Stop just short of the wall, where the simulation sees the two touch.
        float travel = std::max(0.0f, hit->distance - 0.001f);
        collider.setPose(from + way * (travel / length), q);
        ContactEvent contact;
        contact.a = collider.id();
        contact.b = hit->collider;
        contact.points.push_back(ContactPoint{hit->point, -hit->normal, 0.0f});
        // The speed comes from the whole way asked for, not the part travelled: 1 m with a step of
        // 0.02 s counts as 50 m/s.
        contact.relativeVelocity = way / settings_.fixedStep;
        native_->sweptContacts.push_back(std::move(contact));
    }
}

void PhysicsWorld::collectTouches() {
    std::set<PairKey> triggers;
    std::map<PairKey, ContactEvent> contacts;
    btCollisionDispatcher& dispatcher = native_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        PhysicsCollider* a = colliderOf(m->getBody0());
        PhysicsCollider* b = colliderOf(m->getBody1());
        if (!a || !b || !a->native().inWorld || !b->native().inWorld) continue;
        bool trigger = a->isTrigger() || b->isTrigger();
        ContactEvent contact;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            float distance = point.getDistance();
            // Solids count as touching up to 5 mm apart, but a trigger needs no gap at all: at 3
            // mm a solid pair touches and a trigger pair does not.
            if (distance > (trigger ? 0.0f : kTouchDistance)) continue;
            contact.points.push_back(
                ContactPoint{toGlm(point.getPositionWorldOnB()), toGlm(point.m_normalWorldOnB), distance});
        }
        // Bullet keeps manifolds for pairs whose boxes merely overlap, so one without points is no
        // touch.
        if (contact.points.empty()) continue;
        PairKey key = keyOf(a->id(), b->id());
        if (trigger) {
            triggers.insert(key);
            continue;
        }
        contact.a = a->id();
        contact.b = b->id();
        auto velocityOf = [this](PhysicsCollider& c) {
            auto it = native_->velocities.find(c.id().value);
            // Colliders without a body have no entry and count as standing still.
            return it == native_->velocities.end() ? glm::vec3(0.0f) : it->second;
        };
        contact.relativeVelocity = velocityOf(*a) - velocityOf(*b);
        auto [it, fresh] = contacts.emplace(key, contact);
        // A pair can have several manifolds. Their points are gathered in one event, which keeps
        // the sides and the velocity of the first.
        if (!fresh) {
            it->second.points.insert(it->second.points.end(), contact.points.begin(), contact.points.end());
        }
    }
    for (ContactEvent& swept : native_->sweptContacts) {
        if (!find(swept.a) || !find(swept.b)) continue;
        PairKey key = keyOf(swept.a, swept.b);
        if (find(swept.b)->isTrigger()) {
            triggers.insert(key);
            continue;
        }
        // Adds nothing when the simulation already found the pair, so its contact wins over the
        // swept one.
        contacts.emplace(key, swept);
    }

    for (const PairKey& key : triggers) {
        bool known = native_->triggerPairs.count(key) != 0;
        triggerEvents_.push_back(TriggerEvent{known ? ContactPhase::Stay : ContactPhase::Enter,
                                              ColliderId{key.first}, ColliderId{key.second}});
    }
    // Needs both the old pairs and the new ones, so it runs before the old set is replaced. A pair
    // that touches in steps 1 to 3 gives Enter, Stay, Stay, and then Exit in step 4.
    for (const PairKey& key : native_->triggerPairs) {
        if (!triggers.count(key))
            triggerEvents_.push_back(
                TriggerEvent{ContactPhase::Exit, ColliderId{key.first}, ColliderId{key.second}});
    }
    native_->triggerPairs = std::move(triggers);

    std::map<PairKey, bool> touching;
    for (auto& [key, contact] : contacts) {
        contact.phase = native_->contactPairs.count(key) ? ContactPhase::Stay : ContactPhase::Enter;
        touching.emplace(key, true);
        contactEvents_.push_back(std::move(contact));
    }
    for (const auto& [key, unused] : native_->contactPairs) {
        if (touching.count(key)) continue;
        ContactEvent exit;
        exit.phase = ContactPhase::Exit;
        // Just the key is left of the old touch, so the smaller id becomes a here, even if the
        // Enter event had the two the other way round.
        exit.a = ColliderId{key.first};
        exit.b = ColliderId{key.second};
        contactEvents_.push_back(std::move(exit));
    }
    native_->contactPairs = std::move(touching);
}

}  // namespace vexa
