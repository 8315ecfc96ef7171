#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vexa {

/// A bone hierarchy with local poses, for jointed and skinned figures outside a scene (previews,
/// content pictures, tests). Parents come before their children.
class Skeleton {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };

    /// Throws std::invalid_argument when the parent is not an earlier bone.
    int add(Bone bone);
    std::optional<int> find(std::string_view name) const;
    Bone& bone(int index) { return bones_.at(static_cast<std::size_t>(index)); }
    int size() const { return static_cast<int>(bones_.size()); }

    /// Each bone's matrix in the space of `root`.
    std::vector<glm::mat4> worldMatrices(const glm::mat4& root = glm::mat4(1)) const;
    /// The inverse of each bone's world matrix in the current pose: the bind pose of a mesh modelled
    /// around this pose.
    std::vector<glm::mat4> bindPoses() const;

private:
    std::vector<Bone> bones_;
};

/// The matrices a skinned mesh is drawn with: bone world x bind pose, expressed relative to the
/// renderer's own matrix. Bones missing from `boneWorld` stay in the bind pose.
std::vector<glm::mat4> skinPalette(std::span<const glm::mat4> boneWorld, std::span<const glm::mat4> bindPoses,
                                   const glm::mat4& rendererWorld);

/// The most bones one skinned draw may use.
inline constexpr int maxSkinBones = 64;

}  // namespace vexa
