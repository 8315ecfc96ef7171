#pragma once

// GPU-side objects of meshes and textures. Only the render module's sources include this file.

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexa {

class Mesh;
class Texture;

namespace gpu {

/// Bumped whenever a context is created or destroyed; objects of an older context are not deleted
/// through the new one.
std::uint32_t& contextGeneration();

struct MeshBuffers {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    struct Range {
        std::uint32_t first = 0, count = 0;
    };
    std::vector<Range> subMeshes;
    std::uint64_t version = 0;
    std::uint64_t rejectedVersion = 0;  ///< the version last found unfit to draw, logged once
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    std::uint32_t generation = contextGeneration();
    ~MeshBuffers();
};

struct TextureObject {
    GLuint name = 0;
    std::uint64_t version = 0;
    std::uint32_t generation = contextGeneration();
    ~TextureObject();
};

/// The mesh's buffers, uploaded again when it changed; none when it cannot be drawn.
MeshBuffers* meshBuffers(const Mesh& mesh);
/// The texture's name, uploaded again when it changed.
GLuint textureName(const Texture& texture);
/// A 1x1 white texture for surfaces without one.
GLuint whiteTexture();

GLuint compileProgram(const char* vertexSource, const char* fragmentSource, const char* what);

/// GL takes an offset into the bound buffer in place of a pointer.
inline const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's own convention
}

}  // namespace gpu
}  // namespace vexa
