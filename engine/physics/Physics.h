#pragma once

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"

namespace vexa {

class CharacterController;
class Collider;
class Rigidbody;
class Runtime;
class TypeRegistry;

/// Adds the physics components to the registry.
void registerPhysicsTypes(TypeRegistry& types);

/// A hit of a scene query.
struct PhysicsHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

/// The physics of a running scene: it steps the world in the frame's fixed steps, keeps colliders on
/// their objects, and tells both sides of every trigger and contact, disabled components included.
/// Made by the program after the runtime, to which it hands itself as a service, and destroyed before it.
class Physics {
public:
    explicit Physics(Runtime& runtime, const WorldSettings& settings = {});
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    static Physics* of(const Runtime& runtime);

    PhysicsWorld& world() { return world_; }
    Runtime& runtime() const { return runtime_; }

    // Queries. They first catch up with objects moved this frame.
    std::optional<PhysicsHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers);
    int raycast(glm::vec3 origin, glm::vec3 direction, std::span<PhysicsHit> buffer,
                float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers);
    std::vector<PhysicsHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers);
    std::vector<Ref<Collider>> overlapSphere(glm::vec3 centre, float radius, LayerMask mask = kAllLayers);

    /// The component behind a collider id, or none.
    Ref<Collider> collider(ColliderId id) const;
    /// Brings every collider, body and controller up to date with its object.
    void syncTransforms();

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    void enroll(ColliderId id, Collider& collider);
    void unenroll(ColliderId id);
    void enroll(Rigidbody& body);
    void unenroll(Rigidbody& body);
    void enroll(CharacterController& controller);
    void unenroll(CharacterController& controller);
    void step();
    void writeBack();
    void deliverTouches();
    PhysicsHit toScene(const RaycastHit& hit) const;

    Runtime& runtime_;
    PhysicsWorld world_;
    int hook_ = -1;
    std::unordered_map<ColliderId, Collider*> colliders_;
    std::vector<Collider*> colliderList_;
    std::vector<Rigidbody*> bodies_;
    std::vector<CharacterController*> controllers_;
};

}  // namespace vexa
