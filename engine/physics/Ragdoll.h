#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace vexa {

class PhysicsBody;
class PhysicsWorld;

/// A fade from a held pose back to a live one over `time` seconds.
struct PoseBlend {
    float time = 0.5f;  ///< seconds
    float left = 0.0f;  ///< seconds still to go

    void start() { left = std::max(0.0f, time); }
    void advance(float seconds) { left = std::max(0.0f, left - std::max(0.0f, seconds)); }
    bool running() const { return left > 0.0f; }
    /// How much of the held pose shows: 1 at the start, 0 once done.
    float weight() const { return time > 0.0f ? std::clamp(left / time, 0.0f, 1.0f) : 0.0f; }
    glm::vec3 apply(glm::vec3 live, glm::vec3 held) const { return glm::mix(live, held, weight()); }
    glm::quat apply(glm::quat live, glm::quat held) const { return glm::slerp(live, held, weight()); }
};

/// One bone of a ragdoll: its body, where it stands in the rest pose, and how far its joint bends.
struct RagdollBoneDesc {
    std::string name;
    std::string parent;        ///< empty for the root bone (the hips)
    ShapeDesc shape;           ///< in the bone's own space
    float mass = 5.0f;         ///< kilograms
    glm::vec3 position{0.0f};  ///< world pose of the bone in the rest pose; the joint sits here
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float swing = 40.0f;  ///< degrees the bone may lean away from its parent
    float twist = 20.0f;  ///< degrees it may turn about its own length
};

/// Jointed bodies that follow an animated pose while off, fall limp while on, and blend back from
/// where they fell to the animated pose over `blendTime` once switched off again.
class Ragdoll {
public:
    Ragdoll(PhysicsWorld& world, const std::vector<RagdollBoneDesc>& bones, int layer);
    ~Ragdoll();
    Ragdoll(const Ragdoll&) = delete;
    Ragdoll& operator=(const Ragdoll&) = delete;

    /// The animated pose of a bone, which it follows while the ragdoll is off. Unknown names are ignored.
    void setAnimatedPose(const std::string& bone, glm::vec3 position, glm::quat rotation);

    bool isActive() const { return active_; }
    /// On: every bone falls freely from where it is, keeping its motion. Off: the bones follow the
    /// animated pose again, blending from where they lie.
    void setActive(bool active);

    /// Seconds from the limp pose back to the animated one.
    float blendTime() const { return blend_.time; }
    void setBlendTime(float seconds) { blend_.time = std::max(0.0f, seconds); }
    /// 1 just after switching off, down to 0 once blended; 0 while following, 1 while active.
    float blendWeight() const;
    /// Advances the blend by `seconds` and moves the kinematic bones onto the pose to show.
    void update(float seconds);

    /// The pose to show for a bone: the body while active, the blend while blending, else the animation.
    glm::vec3 position(const std::string& bone) const;
    glm::quat rotation(const std::string& bone) const;

    std::size_t boneCount() const { return bones_.size(); }
    const std::string& boneName(std::size_t index) const;
    PhysicsBody* body(const std::string& bone) const;
    /// Whether every bone has come to rest.
    bool isSettled(float speed = 0.05f) const;

private:
    struct Bone;
    Bone* find(const std::string& name) const;
    glm::vec3 shownPosition(const Bone& bone) const;
    glm::quat shownRotation(const Bone& bone) const;

    struct Joints;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::unique_ptr<Joints> joints_;  ///< declared last: joints go before their bodies
    bool active_ = false;
    PoseBlend blend_;
};

}  // namespace vexa
