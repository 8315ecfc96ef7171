/*
 * Joins the components of a Runtime to one physics world. Each physics step pushes object poses
 * into the world, advances it, writes body poses back to the objects and then delivers trigger and
 * collision callbacks. Colliders and controllers enrol under the ids the world gave them, and the
 * map from id to component turns the world's hits and events into scene references. Queries sync
 * the transforms first, so they see poses written since the last step.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RagdollComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

void registerPhysicsTypes(TypeRegistry& types) {
    types.add<Collider>("Collider");
    types.add<BoxCollider, Collider>("BoxCollider");
    types.add<SphereCollider, Collider>("SphereCollider");
    types.add<CapsuleCollider, Collider>("CapsuleCollider");
    types.add<MeshCollider, Collider>("MeshCollider");
    types.add<CharacterController, Collider>("CharacterController");
    types.add<Rigidbody>("Rigidbody");
    types.add<WheelCollider>("WheelCollider");
    types.add<CharacterJoint>("CharacterJoint");
    types.add<RagdollSwitch>("RagdollSwitch");
}

Physics::Physics(Runtime& runtime, const WorldSettings& settings) : runtime_(runtime), world_(settings) {
    runtime_.provide(*this);
    hook_ = runtime_.addHook(Stage::physicsStep, [this] { step(); });
}

Physics::~Physics() {
    // The hook captures this, so it must be gone before the object is.
    runtime_.removeHook(hook_);
    runtime_.withdraw(*this);
    // Components may outlive the world; they let go of their parts of it now.
    for (Rigidbody* b : bodies_) {
        b->wheels_.reset();
        b->body_.reset();
        b->shape_ = nullptr;
    }
    // world_ is a member and still stands while this body runs, so each motor's destructor can
    // take itself out of it. Afterwards the controller's release() finds no motor and returns
    // without reaching for this object.
    for (CharacterController* c : controllers_) c->motor_.reset();
    for (Collider* c : colliderList_) c->core_.reset();
}

Physics* Physics::of(const Runtime& runtime) { return runtime.service<Physics>(); }

void Physics::enroll(ColliderId id, Collider& collider) {
    colliders_[id] = &collider;
    // Several ids may lead to one collider, yet the list holds it once, so that a sync visits it
    // once.
    if (std::find(colliderList_.begin(), colliderList_.end(), &collider) == colliderList_.end())
        colliderList_.push_back(&collider);
}

void Physics::unenroll(ColliderId id) {
    auto it = colliders_.find(id);
    if (it == colliders_.end()) return;
    Collider* c = it->second;
    colliders_.erase(it);
    // The collider leaves the list with its last id. If ids 7 and 9 both lead to it, removing 7
    // leaves it listed and removing 9 takes it out.
    for (const auto& [other, collider] : colliders_)
        if (collider == c) return;
    colliderList_.erase(std::remove(colliderList_.begin(), colliderList_.end(), c), colliderList_.end());
}

void Physics::enroll(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}
void Physics::unenroll(Rigidbody& body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
}

void Physics::enroll(CharacterController& controller) {
    // A controller is enrolled as a collider too, under its motor's id, so that hits and touches
    // can be traced back to it.
    enroll(controller.id(), controller);
    if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end())
        controllers_.push_back(&controller);
}
void Physics::unenroll(CharacterController& controller) {
    // Needs the motor's id, so the caller must still hold the motor.
    unenroll(controller.id());
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), &controller),
                       controllers_.end());
}

Ref<Collider> Physics::collider(ColliderId id) const {
    // An id that is not enrolled gives an empty reference, which callers have to expect: its
    // collider may have been switched off since the world reported it.
    auto it = colliders_.find(id);
    return it == colliders_.end() ? Ref<Collider>() : Ref<Collider>(it->second);
}

void Physics::syncTransforms() {
    for (Collider* c : colliderList_) c->syncFromObject();
    for (Rigidbody* b : bodies_) b->syncFromObject();
    // syncFromObject() is not virtual, so the first loop runs Collider's version on a controller,
    // and that one looks at core_ and not at the motor. This loop is what carries a teleport or a
    // new layer to the motor.
    for (CharacterController* c : controllers_) c->syncFromObject();
}

void Physics::step() {
    syncTransforms();
    world_.step();
    writeBack();
    // Callbacks come last, so that they find the objects already at the poses this step gave them.
    deliverTouches();
}

void Physics::writeBack() {
    // Parents first: a parent written after its child would carry the child off its body.
    std::vector<std::pair<int, Rigidbody*>> order;
    for (Rigidbody* b : bodies_) {
        int depth = 0;
        // Depth is the number of ancestors: 0 for a root object, 1 for its child, 2 for a
        // grandchild. Ancestors without a body count as well, which keeps the order right across
        // gaps.
        for (const Object* o = b->object().parent(); o; o = o->parent()) ++depth;
        order.emplace_back(depth, b);
    }
    // Being stable, the sort leaves bodies of equal depth in the order they were enrolled.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& entry : order) entry.second->writeToObject();
}

namespace {

/// Every component of the collider's object hears it, whether enabled or not.
template <class Call>
void tellObject(const Ref<Collider>& collider, Call&& call) {
    if (!collider) return;
    Object& object = collider->object();
    // The count is read again on each round, since a callback may add or remove components. Once
    // the collider is gone its object may be too, so the loop ends without touching it again.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Ref<Component> c(&object.componentAt(i));
        call(*c);
        if (!collider) return;  // the callback destroyed it
    }
}

// Builds one side's view of a contact. The event is stored as its first collider sees it; for the
// second, velocity and normals change sign. A relative velocity of (0, -3, 0) for the first is (0,
// 3, 0) for the second.
Collision seenBy(bool first, const ContactEvent& e, const Ref<Collider>& other) {
    Collision k;
    k.collider = other;
    if (other) k.rigidbody = other->attachedRigidbody();
    k.relativeVelocity = first ? e.relativeVelocity : -e.relativeVelocity;
    // Each point is taken by value, so flipping its normal leaves the event as it was for the
    // other side.
    for (ContactPoint p : e.points) {
        if (!first) p.normal = -p.normal;
        k.contacts.push_back(p);
    }
    return k;
}

}  // namespace

void Physics::deliverTouches() {
    // The events are held in local lists, so the loops walk a fixed set whatever the callbacks do
    // to the world.
    std::vector<TriggerEvent> triggers = world_.triggerEvents();
    std::vector<ContactEvent> contacts = world_.contactEvents();
    for (const TriggerEvent& e : triggers) {
        // Ids are resolved when the event's turn comes, because an earlier callback may have
        // removed a collider. If either side is gone, neither side is told.
        Ref<Collider> a = collider(e.a), b = collider(e.b);
        if (!a || !b) continue;
        auto tell = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
            tellObject(self, [&](Component& c) {
                switch (e.phase) {
                    case ContactPhase::Enter:
                        ComponentCallbacks::triggerEnter(c, other);
                        break;
                    case ContactPhase::Stay:
                        ComponentCallbacks::triggerStay(c, other);
                        break;
                    case ContactPhase::Exit:
                        ComponentCallbacks::triggerExit(c, other);
                        break;
                }
            });
        };
        tell(a, b);
        // The first call may have destroyed either collider. If b is gone, tellObject() returns at
        // once; if a is gone, b's components receive an empty reference.
        tell(b, a);
    }
    for (const ContactEvent& e : contacts) {
        Ref<Collider> a = collider(e.a), b = collider(e.b);
        if (!a || !b) continue;
        auto tell = [&](bool first, const Ref<Collider>& self, const Ref<Collider>& other) {
            // Built once for each side and shared by all components of that object. On the second
            // call the other collider may already be gone, which is why seenBy() tests it before
            // asking for its body.
            Collision k = seenBy(first, e, other);
            tellObject(self, [&](Component& c) {
                switch (e.phase) {
                    case ContactPhase::Enter:
                        ComponentCallbacks::collisionEnter(c, k);
                        break;
                    case ContactPhase::Stay:
                        ComponentCallbacks::collisionStay(c, k);
                        break;
                    case ContactPhase::Exit:
                        ComponentCallbacks::collisionExit(c, k);
                        break;
                }
            });
        };
        tell(true, a, b);
        tell(false, b, a);
    }
}

PhysicsHit Physics::toScene(const RaycastHit& hit) const {
    return PhysicsHit{collider(hit.collider), hit.point, hit.normal, hit.distance};
}

std::optional<PhysicsHit> Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           LayerMask mask) {
    syncTransforms();
    auto hit = world_.raycast(origin, direction, maxDistance, mask);
    if (!hit) return std::nullopt;
    return toScene(*hit);
}

int Physics::raycast(glm::vec3 origin, glm::vec3 direction, std::span<PhysicsHit> buffer, float maxDistance,
                     LayerMask mask) {
    syncTransforms();
    // Sized like the caller's buffer, so that its length caps the number of hits: a buffer of 4
    // receives at most 4. Entries past the returned count are left as they were.
    std::vector<RaycastHit> hits(buffer.size());
    int n = world_.raycast(origin, direction, hits, maxDistance, mask);
    for (int i = 0; i < n; ++i)
        buffer[static_cast<std::size_t>(i)] = toScene(hits[static_cast<std::size_t>(i)]);
    return n;
}

std::vector<PhysicsHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask mask) {
    syncTransforms();
    std::vector<PhysicsHit> out;
    for (const RaycastHit& h : world_.raycastAll(origin, direction, maxDistance, mask))
        out.push_back(toScene(h));
    return out;
}

std::vector<Ref<Collider>> Physics::overlapSphere(glm::vec3 centre, float radius, LayerMask mask) {
    syncTransforms();
    std::vector<Ref<Collider>> out;
    // An id without an enrolled collider is left out here, whereas the ray queries keep such a hit
    // with an empty collider.
    for (ColliderId id : world_.overlapSphere(centre, radius, mask))
        if (auto c = collider(id)) out.push_back(c);
    return out;
}

}  // namespace vexa
