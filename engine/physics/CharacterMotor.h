#pragma once

#include <memory>

#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace vexa {

class PhysicsWorld;

/// Shape and tuning of a character controller.
struct CharacterMotorDesc {
    glm::vec3 position{0.0f};             ///< the feet: the capsule hangs above it by `centre`
    float radius = 0.5f;                  ///< metres
    float height = 2.0f;                  ///< metres, caps included; never less than twice the radius
    glm::vec3 centre{0.0f, 1.08f, 0.0f};  ///< capsule centre relative to the position
    /// Gap kept between the capsule and everything it slides along, metres. Too small and seams catch
    /// the capsule; too large and it visibly floats.
    float skinWidth = 0.08f;
    /// Highest ledge climbed without a jump, metres; set it high and low walls are walked up.
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  ///< steepest walkable ground, degrees from level
    int layer = 0;
    std::uintptr_t userData = 0;
};

/// What the last move ran into.
struct CollisionFlags {
    bool sides = false;
    bool above = false;
    bool below = false;
    bool none() const { return !sides && !above && !below; }
};

/// A capsule that walks: collide-and-slide over convex sweeps, with steps and a slope limit. It has no
/// gravity of its own and moves only when asked.
class CharacterMotor {
public:
    ~CharacterMotor();
    CharacterMotor(const CharacterMotor&) = delete;
    CharacterMotor& operator=(const CharacterMotor&) = delete;

    /// Moves by `displacement` metres at once, sliding along what it meets. `frameTime` (seconds) only
    /// serves the reported velocity.
    CollisionFlags move(glm::vec3 displacement, float frameTime);

    bool isGrounded() const { return flags_.below; }
    CollisionFlags collisionFlags() const { return flags_; }
    /// Metres per second of the last move, as it really went.
    glm::vec3 velocity() const { return velocity_; }

    glm::vec3 position() const { return position_; }
    /// Teleports: nothing between the old and the new place is met.
    void setPosition(glm::vec3 position);

    float radius() const { return desc_.radius; }
    float height() const { return desc_.height; }
    glm::vec3 centre() const { return desc_.centre; }
    void setRadius(float radius);
    void setHeight(float height);
    void setCentre(glm::vec3 centre);
    float skinWidth() const { return desc_.skinWidth; }
    void setSkinWidth(float width) { desc_.skinWidth = std::max(0.001f, width); }
    float stepOffset() const { return desc_.stepOffset; }
    void setStepOffset(float offset) { desc_.stepOffset = std::max(0.0f, offset); }
    float slopeLimit() const { return desc_.slopeLimit; }
    void setSlopeLimit(float degrees) { desc_.slopeLimit = std::clamp(degrees, 0.0f, 90.0f); }

    /// A disabled controller neither moves nor is met.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Whether bodies, rays and triggers meet it; it keeps colliding with the world either way.
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);

    PhysicsCollider& collider() { return *collider_; }
    const PhysicsCollider& collider() const { return *collider_; }
    ColliderId id() const { return collider_->id(); }

private:
    friend class PhysicsWorld;
    CharacterMotor(std::unique_ptr<PhysicsCollider> collider, const CharacterMotorDesc& desc);

    struct Pass;
    glm::vec3 capsuleCentre() const { return position_ + desc_.centre; }
    void updateShape();
    void updatePresence();
    glm::vec3 recover(glm::vec3 centre) const;
    bool walkable(glm::vec3 normal) const;

    std::unique_ptr<PhysicsCollider> collider_;
    CharacterMotorDesc desc_;
    glm::vec3 position_;
    CollisionFlags flags_;
    glm::vec3 velocity_{0.0f};
    bool enabled_ = true;
    bool detectCollisions_ = true;
};

}  // namespace vexa
