/*
 * Builds one matrix per bind pose, which carries a vertex from the mesh through its bone into the
 * renderer's own space.
 */
#include "engine/render/Skinning.h"

namespace vexa {

std::vector<glm::mat4> skinPalette(std::span<const glm::mat4> boneWorld, std::span<const glm::mat4> bindPoses,
                                   const glm::mat4& rendererWorld) {
    glm::mat4 toRenderer = glm::inverse(rendererWorld);
    // With 3 bind poses and 2 bone matrices, entry 2 stays the identity.
    std::vector<glm::mat4> palette(bindPoses.size(), glm::mat4(1));
    for (std::size_t i = 0; i < bindPoses.size() && i < boneWorld.size(); ++i)
        palette[i] = toRenderer * boneWorld[i] * bindPoses[i];
    return palette;
}

}  // namespace vexa
