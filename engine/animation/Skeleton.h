#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vexa {

/// Thrown for animation data that cannot be used: bad bones, clips or controllers.
class AnimationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A bone's transform relative to its parent.
struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
};

/// Blends two poses; the factor is clamped to 0..1 and the rotation blend normalises.
BonePose blend(const BonePose& a, const BonePose& b, float t);

struct Bone {
    std::string name;
    int parent = -1;  ///< an earlier bone, or -1 for a root
    BonePose rest;
};

/// The bones a humanoid model names for code that reaches into it.
enum class HumanBone : std::uint8_t { Hips, Spine, Chest, Neck, Head, LeftHand, RightHand, Count };

/// The bones of one model, parents before children, with their rest pose. A humanoid skeleton
/// also says which of its bones are the head, chest, spine and hands.
class Skeleton {
public:
    Skeleton() = default;
    /// Throws AnimationError when a parent comes after its child. Names may repeat; lookups find the
    /// first.
    explicit Skeleton(std::vector<Bone> bones, bool humanoid = false);

    const std::vector<Bone>& bones() const { return bones_; }
    std::size_t size() const { return bones_.size(); }
    bool humanoid() const { return humanoid_; }
    /// The bone of that name, or -1.
    int find(std::string_view name) const;
    /// -1 when the skeleton is not humanoid or does not name that bone.
    int humanBone(HumanBone bone) const;
    /// Names a bone as a humanoid bone; throws AnimationError when there is no such bone.
    void setHumanBone(HumanBone bone, std::string_view name);

    std::vector<BonePose> restPose() const;
    /// Each bone's transform in the model's space.
    std::vector<glm::mat4> modelTransforms(std::span<const BonePose> pose) const;
    /// The bone and every bone below it.
    std::vector<bool> subtree(int bone) const;

private:
    std::vector<Bone> bones_;
    bool humanoid_ = false;
    std::array<int, std::size_t(HumanBone::Count)> human_{-1, -1, -1, -1, -1, -1, -1};
};

glm::mat4 toMatrix(const BonePose& pose);

}  // namespace vexa
