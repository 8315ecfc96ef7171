// The Bullet side of colliders and worlds. Only this module's .cpp files include it, so that Bullet
// stays out of every public header.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <set>

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsWorld.h"

namespace vexa {

inline btVector3 toBt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(glm::vec3 p, glm::quat q) { return btTransform(toBt(q), toBt(p)); }

/// What a collider is to the simulation; it decides which pairs are worth looking at.
enum class ColliderRole { Static, Dynamic, Kinematic, Controller };

struct PhysicsCollider::Native {
    ColliderRole role = ColliderRole::Static;
    bool detectCollisions = true;
    std::unique_ptr<btTriangleMesh> triangles;
    std::vector<glm::vec3> faceNormals;       ///< per Bullet triangle, in the collider's space, scale applied
    std::unique_ptr<btCollisionShape> shape;  ///< null when the mesh had no usable triangle
    std::unique_ptr<btCompoundShape> compound;  ///< bodies: the shape moved off the centre of mass
    std::unique_ptr<btCollisionObject> object;  ///< a btRigidBody for bodies
    btRigidBody* body = nullptr;
    bool inWorld = false;
    /// From the pose's origin to the Bullet object's origin, in the pose's rotated frame.
    glm::vec3 originOffset{0.0f};
    glm::vec3 position{0.0f};  ///< the pose of objects Bullet does not move
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    const btCollisionShape* collisionShape() const {
        return compound ? static_cast<const btCollisionShape*>(compound.get()) : shape.get();
    }
    bool moves() const { return role != ColliderRole::Static; }
};

struct PhysicsWorld::Native {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::set<std::pair<std::uint32_t, std::uint32_t>> triggerPairs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, bool> contactPairs;  ///< value unused
    /// Touches found by the sweeps of bodies moved by position, merged into this step's contacts.
    std::vector<ContactEvent> sweptContacts;
    std::unordered_map<std::uint32_t, glm::vec3> velocities;  ///< of each body before the step
};

struct PhysicsJoint::Native {
    std::unique_ptr<btConeTwistConstraint> constraint;
};

inline PhysicsCollider* colliderOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsCollider*>(object->getUserPointer()) : nullptr;
}

/// The first solid collider that the convex shape meets on its way; used by controllers and by bodies
/// moved by position.
std::optional<SweepHit> sweepConvex(const PhysicsWorld& world, const btConvexShape& shape, glm::vec3 from,
                                    glm::vec3 to, glm::quat rotation, const SweepFilter& filter);

}  // namespace vexa
