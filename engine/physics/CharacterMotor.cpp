#include "engine/physics/CharacterMotor.h"

#include "engine/physics/PhysicsWorld.h"

namespace vexa {
namespace {

/// Sweeps per pass before the controller gives up on the rest of a move.
constexpr int kSlideIterations = 5;
/// How far below the skin the ground is still felt, metres; this is what lets a tiny downward
/// move report ground.
constexpr float kGroundProbe = 0.02f;
/// Moves shorter than this are not swept, metres.
constexpr float kTinyMove = 1e-5f;
/// Allowance on the slope limit, so that a 45° wedge counts as 45°, not 45.0001°.
constexpr float kSlopeTolerance = 1e-3f;
/// How far inside a ledge's edge its top is looked for, metres.
constexpr float kEdgeProbe = 0.02f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

/// One move in progress: where the capsule's centre is, and what it has met so far.
struct CharacterMotor::Pass {
    const CharacterMotor& controller;
    CapsuleShape capsule;
    SweepFilter filter;
    glm::vec3 centre;
    CollisionFlags flags;
    glm::vec3 groundNormal{0.0f};

    PhysicsWorld& world() const { return controller.collider_->world(); }
    float skin() const { return controller.desc_.skinWidth; }

    /// Collide and slide along `delta`. Steep faces met by a level move are treated as walls, so that
    /// walking into a steep slope does not climb it. Returns how far it got along `delta`'s direction.
    float slide(glm::vec3 delta, bool level) {
        glm::vec3 start = centre;
        glm::vec3 remaining = delta;
        float total = glm::length(delta);
        if (total < kTinyMove) return 0.0f;
        glm::vec3 wanted = delta / total;
        std::vector<glm::vec3> planes;
        for (int i = 0; i < kSlideIterations; ++i) {
            float length = glm::length(remaining);
            if (length < kTinyMove) break;
            glm::vec3 dir = remaining / length;
            // Look further than the move, so that it does not end inside the skin of a face met at a slant.
            auto hit = world().sweepCapsule(capsule, centre, centre + dir * (length + 2.0f * skin()), filter);
            if (!hit) {
                centre += remaining;
                break;
            }
            glm::vec3 n = hit->normal;
            if (level && !controller.walkable(n)) {
                n.y = 0.0f;
                n = glm::length(n) > 1e-4f ? glm::normalize(n) : glm::vec3(-dir.x, 0.0f, -dir.z);
            }
            float facing = std::max(-glm::dot(dir, n), 0.05f);
            float travel = std::clamp(hit->distance - skin() / facing, 0.0f, length);
            if (travel >= length) {
                centre += remaining;
                break;
            }
            if (hit->normal.y < -0.3f) flags.above = true;
            if (level) flags.sides = true;
            centre += dir * travel;
            remaining = dir * (length - travel);
            remaining -= n * std::min(glm::dot(remaining, n), 0.0f);
            for (const glm::vec3& p : planes) {
                if (glm::dot(remaining, p) >= 0.0f) continue;
                // Caught in a crease between two faces: only the line they share is free.
                glm::vec3 crease = glm::cross(p, n);
                float l = glm::length(crease);
                remaining = l > 1e-4f ? crease / l * glm::dot(remaining, crease / l) : glm::vec3(0.0f);
            }
            if (level) remaining.y = std::max(remaining.y, 0.0f);
            if (glm::dot(remaining, wanted) <= 0.0f) break;
            planes.push_back(n);
        }
        return glm::dot(centre - start, wanted);
    }

    /// The normal of the ground at a contact. The round bottom of the capsule meets the edge of a ledge
    /// at a slant, yet stands on the ledge's top, which lies on the far side of the edge from the
    /// capsule's axis; a short ray there tells the two apart.
    glm::vec3 surfaceUnder(const SweepHit& hit) const {
        glm::vec3 toAxis(centre.x - hit.point.x, 0.0f, centre.z - hit.point.z);
        float l = glm::length(toAxis);
        if (l < 1e-4f) return hit.normal;
        glm::vec3 origin = hit.point - toAxis / l * kEdgeProbe + kUp * kEdgeProbe;
        for (const RaycastHit& r : world().raycastAll(origin, -kUp, 2.0f * kEdgeProbe, filter.mask)) {
            const PhysicsCollider* c = world().find(r.collider);
            if (c && !c->isTrigger() && r.collider != filter.ignore) return r.normal;
        }
        return hit.normal;
    }

    /// Goes down by `depth` metres, or less where the ground comes first, and feels for that ground a
    /// little further than the skin. Steep ground under the capsule lets it slide off sideways.
    void descend(float depth) {
        float probe = depth + skin() + kGroundProbe;
        auto hit = world().sweepCapsule(capsule, centre, centre - kUp * probe, filter);
        if (!hit) {
            centre -= kUp * depth;
            return;
        }
        float facing = std::max(hit->normal.y, 0.05f);
        float travel = std::clamp(hit->distance - skin() / facing, 0.0f, depth);
        centre -= kUp * travel;
        flags.below = true;
        groundNormal = surfaceUnder(*hit);
        if (!controller.walkable(groundNormal) && depth - travel > kTinyMove) {
            glm::vec3 rest = -kUp * (depth - travel);
            glm::vec3 n = hit->normal;
            rest -= n * glm::dot(rest, n);
            slide(rest, false);
        }
    }
};

CharacterMotor::CharacterMotor(std::unique_ptr<PhysicsCollider> collider, const CharacterMotorDesc& desc)
    : collider_(std::move(collider)), desc_(desc), position_(desc.position) {
    desc_.height = std::max(desc_.height, 2.0f * desc_.radius);
    setSkinWidth(desc_.skinWidth);
    setStepOffset(desc_.stepOffset);
    setSlopeLimit(desc_.slopeLimit);
}

CharacterMotor::~CharacterMotor() {
    if (collider_->world_) collider_->world_->motors_.erase(collider_->id());
}

bool CharacterMotor::walkable(glm::vec3 normal) const {
    return normal.y >= std::cos(glm::radians(desc_.slopeLimit)) - kSlopeTolerance;
}

glm::vec3 CharacterMotor::recover(glm::vec3 centre) const {
    CapsuleShape capsule{desc_.radius, desc_.height};
    SweepFilter filter{collider_->world().collisionMask(collider_->layer()) &
                           ~(layerBit(kBonesLayer) | layerBit(kSpectatorLayer)),
                       collider_->id()};
    for (int i = 0; i < 4; ++i) {
        auto found = collider_->world().capsulePenetrations(capsule, centre, filter);
        if (found.empty()) break;
        auto deepest =
            std::max_element(found.begin(), found.end(),
                             [](const Penetration& a, const Penetration& b) { return a.depth < b.depth; });
        centre += deepest->normal * (deepest->depth + 0.001f);
    }
    return centre;
}

CollisionFlags CharacterMotor::move(glm::vec3 displacement, float frameTime) {
    if (!enabled_) return {};
    if (!isFinite(displacement)) displacement = glm::vec3(0.0f);
    glm::vec3 before = position_;
    bool wasGrounded = flags_.below;
    glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    bool walking = glm::length(horizontal) > kTinyMove;
    float rise = std::max(displacement.y, 0.0f);
    float fall = std::max(-displacement.y, 0.0f);

    Pass pass{*this,
              CapsuleShape{desc_.radius, desc_.height},
              SweepFilter{collider_->world().collisionMask(collider_->layer()) &
                              ~(layerBit(kBonesLayer) | layerBit(kSpectatorLayer)),
                          collider_->id()},
              recover(capsuleCentre()),
              {},
              glm::vec3(0.0f)};
    const glm::vec3 start = pass.centre;

    auto run = [&](float stepUp) {
        pass.centre = start;
        pass.flags = {};
        float climbed = 0.0f;
        if (rise + stepUp > 0.0f) {
            float up = pass.slide(kUp * (rise + stepUp), false);
            if (up + kTinyMove < rise) pass.flags.above = true;
            climbed = std::max(0.0f, up - rise);
        }
        if (walking) pass.slide(horizontal, true);
        if (displacement.y <= 0.0f || climbed > 0.0f) pass.descend(fall + climbed);
        return climbed;
    };

    float stepUp = wasGrounded && walking && displacement.y <= 0.0f ? desc_.stepOffset : 0.0f;
    float climbed = run(stepUp);
    // A step may only end on walkable ground higher up; otherwise walk as if there were no step.
    bool rose = pass.centre.y > start.y - fall + 1e-3f;
    if (climbed > 0.0f && rose && !(pass.flags.below && walkable(pass.groundNormal))) run(0.0f);

    flags_ = pass.flags;
    position_ = pass.centre - desc_.centre;
    collider_->setPose(position_, glm::quat(1, 0, 0, 0));
    velocity_ = frameTime > 0.0f ? (position_ - before) / frameTime : glm::vec3(0.0f);
    return flags_;
}

void CharacterMotor::setPosition(glm::vec3 position) {
    if (!isFinite(position)) return;
    position_ = position;
    collider_->setPose(position_, glm::quat(1, 0, 0, 0));
}

void CharacterMotor::setRadius(float radius) {
    if (radius == desc_.radius || !(radius > 0.0f)) return;
    desc_.radius = radius;
    updateShape();
}

void CharacterMotor::setHeight(float height) {
    if (height == desc_.height || !(height > 0.0f)) return;
    desc_.height = height;
    updateShape();
}

void CharacterMotor::setCentre(glm::vec3 centre) {
    if (centre == desc_.centre) return;
    desc_.centre = centre;
    updateShape();
}

void CharacterMotor::updateShape() {
    desc_.height = std::max(desc_.height, 2.0f * desc_.radius);
    collider_->setShape(ShapeDesc::capsule(desc_.radius, desc_.height, desc_.centre));
    collider_->setPose(position_, glm::quat(1, 0, 0, 0));
}

void CharacterMotor::setEnabled(bool enabled) {
    enabled_ = enabled;
    updatePresence();
}

void CharacterMotor::setDetectCollisions(bool on) {
    detectCollisions_ = on;
    updatePresence();
}

void CharacterMotor::updatePresence() {
    // The capsule stays out of the world unless others are to meet it.
    collider_->setEnabled(enabled_ && detectCollisions_);
}

}  // namespace vexa
