/*
 * Uploads meshes and textures to OpenGL ES when they are first asked for and again when their
 * version number changes, and builds shader programs. The GL objects live in a slot that the mesh
 * or texture hands out, next to the version they were filled from, so an unchanged one skips the
 * upload. Each object also records the context generation it was made in; one from an older
 * context is dropped without GL deletes and built anew. Uploads need a current context and change
 * GL bindings.
 */
#include "engine/render/Gpu.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace vexa::gpu {

namespace {

/// The interleaved vertex every mesh is uploaded as.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    // Reaches the shader normalised, so a byte of 255 arrives as 1.0.
    glm::u8vec4 color;
    // Reaches the shader as a plain number, so bone 7 arrives as 7.0.
    glm::u8vec4 bones;
    glm::vec4 weights;
};

// Records the layout in the bound vertex array and ties it to the buffer bound to GL_ARRAY_BUFFER
// at that moment, so both must be bound first. Shaders that draw meshes have to use the same
// locations, 0 to 5.
void describeVertex() {
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, bufferOffset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, bufferOffset(offsetof(Vertex, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, bufferOffset(offsetof(Vertex, weights)));
}

// Counts levels until the larger side, or the atlas tile when one is given, is down to one texel.
// A tile of 16 goes 16, 8, 4, 2, 1 and gives 5 levels, whatever the size of the atlas.
int mipLevels(int width, int height, int tile) {
    int size = tile > 0 ? tile : std::max(width, height);
    int levels = 1;
    while (size > 1) {
        size /= 2;
        ++levels;
    }
    return levels;
}

}  // namespace

// Returned by reference so that the code handling the context can raise it. Mesh and texture
// objects copy the value when they are constructed.
std::uint32_t& contextGeneration() {
    static std::uint32_t generation = 1;
    return generation;
}

// GL names mean something only in the context that made them; in a newer one the same number may
// belong to another object, so nothing is deleted then. A zero vertex array means no names were
// generated.
MeshBuffers::~MeshBuffers() {
    if (generation != contextGeneration() || vao == 0) return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

TextureObject::~TextureObject() {
    if (generation == contextGeneration() && name != 0) glDeleteTextures(1, &name);
}

// Packs the mesh into interleaved vertices and one joined index list, then uploads both. The slot
// owns the returned object, and a call after a context change replaces it.
MeshBuffers* meshBuffers(const Mesh& mesh) {
    auto& slot = mesh.gpuBuffers();
    if (slot && slot->generation != contextGeneration()) slot.reset();
    if (!slot) slot = std::make_shared<MeshBuffers>();
    MeshBuffers& b = *slot;
    if (b.version == mesh.version()) return b.subMeshes.empty() ? nullptr : &b;
    // A version already found unfit returns here, before the check and its log message run again
    // on every draw.
    if (b.rejectedVersion == mesh.version()) return nullptr;

    if (auto problem = mesh.problem()) {
        b.rejectedVersion = mesh.version();
        log::error("mesh not drawn: {}", *problem);
        return nullptr;
    }
    auto positions = mesh.vertices();
    auto normals = mesh.normals();
    auto uv = mesh.uv();
    auto colors = mesh.colors();
    auto weights = mesh.boneWeights();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = vertices[i];
        v.position = positions[i];
        // Missing streams get neutral values: a normal pointing up, texture coordinates of zero
        // and, below, full weight on bone 0.
        v.normal = normals.empty() ? glm::vec3(0, 1, 0) : normals[i];
        v.uv = uv.empty() ? glm::vec2(0) : uv[i];
        v.color = colors[i];
        if (weights.empty()) {
            v.bones = glm::u8vec4(0);
            v.weights = {1, 0, 0, 0};
        } else {
            // Clamped before narrowing to a byte: index 300 becomes 255, where a bare conversion
            // would wrap it to 44.
            v.bones = glm::u8vec4(glm::clamp(weights[i].bones, 0, 255));
            v.weights = weights[i].weights;
        }
    }
    std::vector<std::uint32_t> indices;
    b.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        auto tris = mesh.drawableTriangles(s);
        // The range starts where the joined list ends so far. Sub-meshes of 6 and 3 indices get
        // {0, 6} and {6, 3}.
        b.subMeshes.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(tris.size())});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    if (b.vao == 0) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vertexBuffer);
        glGenBuffers(1, &b.indexBuffer);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
        describeVertex();
        // Bound while the vertex array is bound, which therefore remembers it. Later uploads
        // rebind only the vertex buffer, since GL_ARRAY_BUFFER is not part of the vertex array's
        // state.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    } else {
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    }
    GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    auto vbytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex));
    auto ibytes = static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t));
    // A dynamic mesh rewrites its buffers in place while they are large enough.
    if (mesh.isDynamic() && vertices.size() <= b.vertexCapacity && indices.size() <= b.indexCapacity) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, vertices.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, indices.data());
    } else {
        // New storage keeps the same buffer names, so the layout recorded in the vertex array
        // stays valid. The capacities count elements, not bytes.
        glBufferData(GL_ARRAY_BUFFER, vbytes, vertices.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, indices.data(), usage);
        b.vertexCapacity = vertices.size();
        b.indexCapacity = indices.size();
    }
    // Unbound so that a later index buffer binding cannot alter this mesh's vertex array.
    glBindVertexArray(0);
    b.version = mesh.version();
    return &b;
}

// Leaves the texture bound to GL_TEXTURE_2D on the active unit, whether or not it had to upload.
// Filter and wrap are applied only during an upload, so changing them takes effect with the next
// version.
GLuint textureName(const Texture& texture) {
    auto& slot = texture.gpuTexture();
    if (slot && slot->generation != contextGeneration()) slot.reset();
    if (!slot) {
        slot = std::make_shared<TextureObject>();
        glGenTextures(1, &slot->name);
    }
    TextureObject& t = *slot;
    glBindTexture(GL_TEXTURE_2D, t.name);
    if (t.version == texture.version()) return t.name;

    const Image& image = texture.image();
    bool mipmapped = texture.filter != TextureFilter::Smooth;
    int levels = mipmapped ? mipLevels(image.width(), image.height(), texture.atlasTile) : 1;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    Image level = image;
    for (int l = 1; l < levels; ++l) {
        // The tile size passed on shrinks with the level it is applied to: for a tile of 16 the
        // calls get 16, 8, 4 and 2. Zero stands for an image without tiles.
        level = level.halved(texture.atlasTile > 0 ? std::max(texture.atlasTile >> (l - 1), 1) : 0);
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, level.width(), level.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.pixels().data());
    }
    // An atlas chain can end before the image is 1x1. Without this limit GL would expect the
    // remaining levels and treat the texture as incomplete when it samples mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    GLint mag = texture.filter == TextureFilter::Pixel ? GL_NEAREST : GL_LINEAR;
    // Pixel art picks the nearest texel inside a level, so atlas tiles never sample their neighbours.
    GLint min = texture.filter == TextureFilter::Pixel      ? GL_NEAREST_MIPMAP_LINEAR
                : texture.filter == TextureFilter::Bilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                            : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.version = texture.version();
    return t.name;
}

// Goes through textureName(), so the one shared texture is uploaded again after a context change,
// and is left bound like any other.
GLuint whiteTexture() {
    static std::unique_ptr<Texture> white;
    if (!white) white = std::make_unique<Texture>(1, 1, glm::u8vec4(255));
    return textureName(*white);
}

namespace {
// Returns the shader name even when compiling failed; the log then carries the reason, cut to fit
// the buffer.
GLuint compileStage(GLenum stage, const char* source, const char* what) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        log::error("shader {} does not compile: {}", what, info);
    }
    return s;
}
}  // namespace

GLuint compileProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    GLuint vs = compileStage(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource, what);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        log::error("shader {} does not link: {}", what, info);
    }
    // The name is returned after a failed link too, so a caller learns of the failure only from
    // the log.
    return p;
}

}  // namespace vexa::gpu
