/*
 * Keeps bones in a flat list where a parent's index is lower than its child's, so one forward pass
 * turns local poses into world matrices. bindPoses() inverts those matrices, and skinPalette()
 * multiplies later world matrices by them to get what a skinned mesh is drawn with.
 */
#include "engine/render/Skeleton.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

namespace vexa {

int Skeleton::add(Bone bone) {
    // size() is the index the new bone is about to get, so a bone can name neither itself nor a
    // later one. A negative parent makes it a root.
    if (bone.parent >= size()) throw std::invalid_argument("a bone's parent must come before it");
    bones_.push_back(std::move(bone));
    return size() - 1;
}

std::optional<int> Skeleton::find(std::string_view name) const {
    for (int i = 0; i < size(); ++i)
        if (bones_[static_cast<std::size_t>(i)].name == name) return i;
    return std::nullopt;
}

std::vector<glm::mat4> Skeleton::worldMatrices(const glm::mat4& root) const {
    std::vector<glm::mat4> out(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        glm::mat4 local = glm::translate(glm::mat4(1), b.position) * glm::mat4_cast(b.rotation) *
                          glm::scale(glm::mat4(1), b.scale);
        // The parent's entry is already final here, because its index is lower.
        out[i] = (b.parent < 0 ? root : out[static_cast<std::size_t>(b.parent)]) * local;
    }
    return out;
}

std::vector<glm::mat4> Skeleton::bindPoses() const {
    auto world = worldMatrices();
    for (auto& m : world) m = glm::inverse(m);
    return world;
}

std::vector<glm::mat4> skinPalette(std::span<const glm::mat4> boneWorld, std::span<const glm::mat4> bindPoses,
                                   const glm::mat4& rendererWorld) {
    glm::mat4 toRenderer = glm::inverse(rendererWorld);
    std::vector<glm::mat4> palette(bindPoses.size(), glm::mat4(1));
    for (std::size_t i = 0; i < bindPoses.size() && i < boneWorld.size(); ++i)
        palette[i] = toRenderer * boneWorld[i] * bindPoses[i];
    return palette;
}

}  // namespace vexa
