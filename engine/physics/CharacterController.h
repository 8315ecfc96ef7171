#pragma once

#include <memory>

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Colliders.h"

namespace vexa {

class Physics;

/// The walking capsule of an avatar: it moves only when asked, once per rendered frame, sliding and
/// climbing steps, with no gravity of its own. Writing the object's position teleports it. Triggers
/// see it as the collider of its object.
class CharacterController : public Collider {
public:
    static void describe(Type<CharacterController>& type);

    /// Moves by `displacement` metres now; the object follows at once.
    CollisionFlags move(glm::vec3 displacement);
    bool isGrounded() const { return motor_ && motor_->isGrounded(); }
    CollisionFlags collisionFlags() const { return motor_ ? motor_->collisionFlags() : CollisionFlags{}; }
    glm::vec3 velocity() const { return motor_ ? motor_->velocity() : glm::vec3(0.0f); }

    float radius() const { return radius_; }
    float height() const { return height_; }
    glm::vec3 center() const { return center_; }
    float skinWidth() const { return skinWidth_; }
    float stepOffset() const { return stepOffset_; }
    float slopeLimit() const { return slopeLimit_; }
    void setRadius(float radius);
    void setHeight(float height);
    void setCenter(glm::vec3 center);
    void setStepOffset(float offset);
    void setSlopeLimit(float degrees);
    /// Whether bodies, rays and triggers meet it; separate from being enabled.
    bool detectCollisions() const { return detectCollisions_; }
    void setDetectCollisions(bool on);

    ColliderId id() const override { return motor_ ? motor_->id() : ColliderId{}; }
    Bounds bounds() const override;
    ShapeDesc shapeDesc() const override { return ShapeDesc::capsule(radius_, height_, center_); }
    CharacterMotor* motor() const { return motor_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Physics;
    void syncFromObject();
    void release();

    float radius_ = 0.5f;
    float height_ = 2.0f;
    glm::vec3 center_{0.0f, 1.08f, 0.0f};
    float skinWidth_ = 0.08f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    bool detectCollisions_ = true;
    std::unique_ptr<CharacterMotor> motor_;
    std::uint64_t syncedChange_ = ~std::uint64_t{0};
};

}  // namespace vexa
