#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace vexa {

class CharacterMotor;
class PhysicsJoint;
struct JointDesc;
struct CharacterMotorDesc;

struct WorldSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s², for bodies; controllers have none of their own
    float fixedStep = 0.02f;                ///< seconds per simulation step
};

/// The first thing a swept shape meets.
struct SweepHit {
    ColliderId collider;
    float distance = 0.0f;  ///< metres along the sweep until the shapes touch
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  ///< of the surface met, turned against the sweep
};

/// How deep a shape sits in another, and which way it leaves.
struct Penetration {
    ColliderId collider;
    glm::vec3 normal{0.0f};  ///< direction that moves the shape out
    float depth = 0.0f;      ///< metres, positive
};

/// A capsule standing along y, as controllers use.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;  ///< total, caps included
};

/// Which colliders block a sweep.
struct SweepFilter {
    LayerMask mask = kAllLayers;
    ColliderId ignore;
    bool staticOnly = false;  ///< only colliders that never move block it
};

/// The simulation: colliders, bodies, controllers, the layer matrix, queries, and the touches of each step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    float fixedStep() const { return settings_.fixedStep; }
    glm::vec3 gravity() const { return settings_.gravity; }
    void setGravity(glm::vec3 gravity);

    /// Whether colliders on these two layers meet at all; every pair does by default.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// The layers that a collider on this layer meets.
    LayerMask collisionMask(int layer) const { return matrix_.at(static_cast<std::size_t>(layer)); }

    /// A collider that does not move unless its owner moves it.
    std::unique_ptr<PhysicsCollider> createCollider(const ColliderDesc& desc);
    /// A simulated body with the given shape. A concave mesh cannot tumble, so its body is kinematic.
    std::unique_ptr<PhysicsBody> createBody(const ColliderDesc& desc, const BodyDesc& body);
    std::unique_ptr<CharacterMotor> createMotor(const CharacterMotorDesc& desc);
    /// Joins two bodies; the bodies do not collide with each other while joined.
    std::unique_ptr<PhysicsJoint> createJoint(PhysicsBody& a, PhysicsBody& b, const JointDesc& desc);

    /// The live collider with that id, or none once it is destroyed.
    PhysicsCollider* find(ColliderId id) const;
    PhysicsBody* findBody(ColliderId id) const;
    CharacterMotor* findMotor(ColliderId id) const;

    /// One fixed step: the sweeps of bodies moved by position, the simulation, then this step's touches.
    void step();
    const std::vector<TriggerEvent>& triggerEvents() const { return triggerEvents_; }
    const std::vector<ContactEvent>& contactEvents() const { return contactEvents_; }

    /// The nearest hit along the ray. The direction need not be normalised; a zero one finds nothing.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = kInfiniteDistance,
                                      LayerMask mask = kAllLayers) const;
    /// Fills the buffer with hits, one per collider, in no order; returns how many it wrote.
    int raycast(glm::vec3 origin, glm::vec3 direction, std::span<RaycastHit> buffer,
                float maxDistance = kInfiniteDistance, LayerMask mask = kAllLayers) const;
    /// Every collider on the ray, one hit each, in no order.
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction,
                                       float maxDistance = kInfiniteDistance,
                                       LayerMask mask = kAllLayers) const;
    /// Every collider that overlaps the sphere, triggers included.
    std::vector<ColliderId> overlapSphere(glm::vec3 centre, float radius, LayerMask mask = kAllLayers) const;

    /// Sweeps an upright capsule whose centre goes from `from` to `to`, against solid colliders only.
    std::optional<SweepHit> sweepCapsule(const CapsuleShape& capsule, glm::vec3 from, glm::vec3 to,
                                         const SweepFilter& filter) const;
    /// Solid colliders that the upright capsule at `centre` overlaps.
    std::vector<Penetration> capsulePenetrations(const CapsuleShape& capsule, glm::vec3 centre,
                                                 const SweepFilter& filter) const;

    /// Whether the simulation looks at this pair at all: the layer matrix, and something has to move.
    bool pairMeets(const PhysicsCollider& a, const PhysicsCollider& b) const;

    struct Native;
    Native& native() const { return *native_; }

private:
    friend class PhysicsCollider;
    friend class PhysicsBody;
    friend class CharacterMotor;
    friend class PhysicsJoint;

    ColliderId nextId() { return ColliderId{++lastId_}; }
    void add(PhysicsCollider& collider);
    void remove(PhysicsCollider& collider);
    void forget(PhysicsCollider& collider);
    void dropTouches(ColliderId id);
    void rebuild(PhysicsCollider& collider);
    void breakJoints(ColliderId body);
    void sweepMovedBodies();
    void stopFastBodiesAtTheLevel(const std::vector<std::pair<PhysicsBody*, glm::vec3>>& starts);
    void collectTouches();

    WorldSettings settings_;
    std::array<LayerMask, kLayerCount> matrix_;
    std::uint32_t lastId_ = 0;
    std::unordered_map<ColliderId, PhysicsCollider*> colliders_;
    std::unordered_map<ColliderId, PhysicsBody*> bodies_;
    std::unordered_map<ColliderId, CharacterMotor*> motors_;
    std::vector<PhysicsJoint*> joints_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<ContactEvent> contactEvents_;
    std::unique_ptr<Native> native_;
};

}  // namespace vexa
