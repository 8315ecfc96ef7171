#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace vexa {

/// The matrices a skinned mesh is drawn with: bone world x bind pose, expressed relative to the
/// renderer's own matrix. Bones missing from `boneWorld` stay in the bind pose.
std::vector<glm::mat4> skinPalette(std::span<const glm::mat4> boneWorld, std::span<const glm::mat4> bindPoses,
                                   const glm::mat4& rendererWorld);

/// The most bones one skinned draw may use.
inline constexpr int maxSkinBones = 64;

}  // namespace vexa
