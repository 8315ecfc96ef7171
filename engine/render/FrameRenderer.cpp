/*
 * Draws a frame with OpenGL ES 3: meshes seen through one or more cameras, the sky behind them,
 * and batches of 2D sprites. The GL objects live in Impl, so construction and drawing need a
 * current context. beginFrame stores the screen size and time that the later calls read and resets
 * the statistics they add to. drawCameras clears each camera's rectangle, draws the sky if asked,
 * then walks the batches planned by the draw list, changing program and material state only when
 * they differ from the last batch. Surface programs are built from one shared source on first use,
 * or ahead of time by warmUp.
 */
#include "engine/render/FrameRenderer.h"

#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/Log.h"
#include "engine/render/Gpu.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Skinning.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

namespace vexa {

namespace {

// The fragment shader writes this number out as a literal 4 in its two point light arrays and its
// loop, so all of them have to change together.
constexpr int maxPointLights = 4;

// Attribute slots shared by every surface program; 6..9 carry the per-instance matrix.
constexpr GLuint instanceSlot = 6;

// Builds in two forms. With SKINNED the model matrix is a uniform multiplied by a weighted sum of
// four bones; otherwise it comes per instance through slots 6 to 9, since a mat4 attribute takes
// four slots. Normals use the inverse transpose so they stay perpendicular under uneven scale:
// with scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0). Texture coordinates are scaled first
// and offset second: 0.5 with scale 2 and offset 0.25 gives 1.25.
const char* surfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_bones;
layout(location = 5) in vec4 a_weights;
#ifdef SKINNED
uniform mat4 u_model;
uniform mat4 u_bones[64];
#else
layout(location = 6) in mat4 a_model;
#endif
uniform mat4 u_viewProjection;
uniform vec4 u_textureTransform;
uniform float u_time;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
#ifdef SKINNED
    // Indices past the palette read its last bone rather than memory outside it.
    ivec4 b = min(ivec4(a_bones), ivec4(63));
    mat4 skin = u_bones[b.x] * a_weights.x + u_bones[b.y] * a_weights.y + u_bones[b.z] * a_weights.z +
                u_bones[b.w] * a_weights.w;
    mat4 model = u_model * skin;
#else
    mat4 model = a_model;
#endif
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv * u_textureTransform.xy + u_textureTransform.zw;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

const char* surfaceFragment = R"(
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_tint;
uniform float u_time;
uniform vec3 u_eye;
uniform vec3 u_ambient;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform int u_pointCount;
uniform vec4 u_pointPosition[4];
uniform vec3 u_pointColor[4];
uniform vec4 u_fogColor;
uniform vec4 u_fog;
out vec4 o_color;

vec3 lightAt(vec3 n) {
    vec3 light = u_ambient + u_sunColor * max(dot(n, -u_sunDirection), 0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_pointCount) break;
        vec3 d = u_pointPosition[i].xyz - v_world;
        float dist = length(d);
        float fall = clamp(1.0 - dist / u_pointPosition[i].w, 0.0, 1.0);
        light += u_pointColor[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    return light;
}

float fogVisibility() {
    if (u_fog.x < 0.5) return 1.0;
    float dist = length(v_world - u_eye);
    if (u_fog.x < 1.5) return clamp((u_fog.w - dist) / max(u_fog.w - u_fog.z, 1e-4), 0.0, 1.0);
    float d = u_fog.y * dist;
    return u_fog.x < 2.5 ? exp(-d) : exp(-d * d);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec4 tex = texture(u_texture, v_uv);
    vec4 c;
#if defined(STANDARD)
    c = vec4(tex.rgb * v_color.rgb * u_color.rgb * lightAt(n), 1.0);
#elif defined(UNLIT)
    c = vec4(tex.rgb * v_color.rgb * u_color.rgb, 1.0);
#elif defined(TRANSPARENT)
    c = tex * v_color * u_color;
    c.rgb *= lightAt(n);
#elif defined(ADDITIVE) || defined(PARTICLE)
    c = tex * v_color * u_tint;
#elif defined(WATER)
    vec2 flow = vec2(u_time * 0.05, u_time * 0.03);
    vec4 a = texture(u_texture, v_uv + flow);
    vec4 b = texture(u_texture, v_uv * 1.37 - flow.yx);
    c = mix(a, b, 0.5) * v_color * u_color;
    vec3 view = normalize(u_eye - v_world);
    float ripple = sin(v_world.x * 3.0 + u_time * 2.0) * sin(v_world.z * 2.5 - u_time * 1.7);
    vec3 rn = normalize(n + vec3(ripple * 0.08, 0.0, ripple * 0.08));
    float glint = pow(max(dot(reflect(u_sunDirection, rn), view), 0.0), 40.0);
    c.rgb = c.rgb * lightAt(rn) + u_sunColor * glint * 0.6;
    c.a = clamp(c.a + glint, 0.0, 1.0);
#elif defined(LAVA)
    vec2 flow = vec2(u_time * 0.02, u_time * 0.035);
    vec4 a = texture(u_texture, v_uv + flow);
    vec4 b = texture(u_texture, v_uv * 0.71 - flow);
    float pulse = 1.15 + 0.2 * sin(u_time * 1.3 + v_world.x * 0.7 + v_world.z * 0.5);
    c = vec4(mix(a.rgb, b.rgb, 0.4) * v_color.rgb * u_color.rgb * pulse, 1.0);
#elif defined(TEXT)
    c = vec4(v_color.rgb * u_color.rgb, tex.a * v_color.a * u_color.a);
#endif
    float vis = fogVisibility();
#if defined(ADDITIVE)
    c *= vis;
#else
    c.rgb = mix(u_fogColor.rgb, c.rgb, vis);
#endif
    o_color = c;
}
)";

// Makes one oversized triangle from the vertex index alone, with corners (-1, -1), (3, -1) and
// (-1, 3), which covers the whole view without a vertex buffer. With z equal to w the depth comes
// out as 1.0, the far plane.
const char* skyVertex = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns each pixel back into a view direction, then samples the cube map or blends a gradient by
// the height of that direction: at dir.y = 0.5 the mix towards the top colour is 0.5 to the power
// 0.6, about 0.66. u_sunSize is compared with an angle from acos, so it is the disc's radius in
// radians; zero leaves out both the disc and its glow.
const char* skyFragment = R"(
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_eye;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform float u_sunSize;
uniform int u_useBox;
uniform samplerCube u_box;
uniform vec4 u_tint;
out vec4 o_color;
void main() {
    vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_eye);
    if (u_useBox == 1) {
        o_color = vec4(texture(u_box, dir).rgb * u_tint.rgb, 1.0);
        return;
    }
    vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_top, pow(dir.y, 0.6)) : mix(u_horizon, u_bottom, pow(-dir.y, 0.4));
    if (u_sunSize > 0.0) {
        float a = acos(clamp(dot(dir, -u_sunDirection), -1.0, 1.0));
        c = mix(c, u_sunColor, 1.0 - smoothstep(u_sunSize * 0.85, u_sunSize, a));
        c += u_sunColor * 0.25 * exp(-a * 6.0);
    }
    o_color = vec4(c, 1.0);
}
)";

// The clip rectangle is passed flat, so a triangle takes it from a single vertex; the vertices of
// one triangle therefore need to carry the same rectangle.
const char* spriteVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_clip;
layout(location = 4) in vec4 a_clipRect;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_clip;
flat out vec4 v_clipRect;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_clip = a_clip;
    v_clipRect = a_clipRect;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// The order of the clip rectangle's corners selects the clip shape. With x > z nothing is clipped;
// with x <= z and y <= w it is a rectangle; with y > w it is the ellipse that fits the box. For
// (0, 10, 20, 0) the ellipse is centred at (10, 5), and point (19, 9) gives 0.9² + 0.8² = 1.45,
// which is over 1 and discarded.
const char* spriteFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_clip;
flat in vec4 v_clipRect;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    if (v_clipRect.x <= v_clipRect.z) {
        if (v_clipRect.y <= v_clipRect.w) {
            if (v_clip.x < v_clipRect.x || v_clip.x > v_clipRect.z || v_clip.y < v_clipRect.y || v_clip.y > v_clipRect.w)
                discard;
        } else {
            vec2 lo = vec2(v_clipRect.x, v_clipRect.w);
            vec2 hi = vec2(v_clipRect.z, v_clipRect.y);
            vec2 d = (v_clip - (lo + hi) * 0.5) / max((hi - lo) * 0.5, vec2(1e-6));
            if (dot(d, d) > 1.0) discard;
        }
    }
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// The returned word has to match one of the #if branches in the surface fragment shader, because a
// kind without a branch would leave the colour unset. Sky has no branch there, so it shares the
// unlit one.
const char* defineFor(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Standard:
            return "STANDARD";
        case ShaderKind::Unlit:
            return "UNLIT";
        case ShaderKind::Transparent:
            return "TRANSPARENT";
        case ShaderKind::Additive:
            return "ADDITIVE";
        case ShaderKind::Particle:
            return "PARTICLE";
        case ShaderKind::Water:
            return "WATER";
        case ShaderKind::Lava:
            return "LAVA";
        case ShaderKind::Text:
            return "TEXT";
        case ShaderKind::Sky:
            return "UNLIT";
    }
    // Reached just for a value that is not one of the listed enumerators.
    return "STANDARD";
}

/// A compiled surface program and where its uniforms are.
struct SurfaceProgram {
    GLuint program = 0;
    // A location is -1 when the variant does not use that uniform. GL ignores writes to location
    // -1, so drawCameras sets the whole group without asking which kind is bound.
    GLint viewProjection, model, bones, textureTransform, time, texture, color, tint, eye, ambient,
        sunDirection, sunColor, pointCount, pointPosition, pointColor, fogColor, fog;
};

struct SkyProgram {
    GLuint program = 0;
    GLint inverseViewProjection, eye, top, horizon, bottom, sunDirection, sunColor, sunSize, useBox, box,
        tint;
};

// A cached cube map and the state of the faces it was filled from. A new entry has no versions,
// which never equals a list of face versions, so its first use uploads the faces.
struct CubeMap {
    GLuint name = 0;
    std::vector<std::uint64_t> versions;
    // Taken when the entry is made, so cubeFor can tell that the texture name belongs to an
    // earlier context.
    std::uint32_t generation = gpu::contextGeneration();
};

// The lights picked for one camera. Unused point slots stay zero; the full arrays are uploaded,
// but the shader stops at the point count.
struct FrameLights {
    glm::vec3 sunDirection{0, -1, 0};
    glm::vec3 sunColor{0};
    int points = 0;
    // The position is in xyz and the range in w, as the shader's falloff expects.
    std::array<glm::vec4, maxPointLights> pointPosition{};
    std::array<glm::vec3, maxPointLights> pointColor{};
};

}  // namespace

struct FrameRenderer::Impl {
    // Keyed by shader kind and whether it is skinned. The container matters: map entries keep
    // their address when others are added, so drawCameras can hold a pointer to the bound program
    // while surface() adds new ones.
    std::map<std::pair<ShaderKind, bool>, SurfaceProgram> surfaces;
    SkyProgram sky;
    GLuint spriteProgram = 0;
    GLint spriteProjection = -1, spriteTexture = -1;
    GLuint spriteVao = 0, spriteVertices = 0, spriteIndices = 0;
    GLuint skyVao = 0;
    GLuint instanceBuffer = 0;
    std::map<std::uint64_t, CubeMap> cubes;
    glm::ivec2 screen{1, 1};
    float time = 0;
    // The context generation the GL names below belong to, checked by the destructor before it
    // deletes them.
    std::uint32_t generation = gpu::contextGeneration();

    // Creates the fixed objects: the sky and sprite programs, the sprite vertex layout and the
    // instance buffer. Surface programs are left to surface().
    Impl() {
        glGenBuffers(1, &instanceBuffer);
        // Stays without attributes, since the sky vertices are computed from gl_VertexID.
        glGenVertexArrays(1, &skyVao);
        // GLSL requires the version directive ahead of everything else, so it is put in front of
        // the source here and not inside the shader strings, where surface() also has to fit its
        // defines.
        std::string header = "#version 300 es\n";
        sky.program =
            gpu::compileProgram((header + skyVertex).c_str(), (header + skyFragment).c_str(), "sky");
        auto u = [&](const char* n) { return glGetUniformLocation(sky.program, n); };
        sky.inverseViewProjection = u("u_inverseViewProjection");
        sky.eye = u("u_eye");
        sky.top = u("u_top");
        sky.horizon = u("u_horizon");
        sky.bottom = u("u_bottom");
        sky.sunDirection = u("u_sunDirection");
        sky.sunColor = u("u_sunColor");
        sky.sunSize = u("u_sunSize");
        sky.useBox = u("u_useBox");
        sky.box = u("u_box");
        sky.tint = u("u_tint");

        spriteProgram = gpu::compileProgram((header + spriteVertex).c_str(),
                                            (header + spriteFragment).c_str(), "sprites");
        spriteProjection = glGetUniformLocation(spriteProgram, "u_projection");
        spriteTexture = glGetUniformLocation(spriteProgram, "u_texture");
        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVertices);
        glGenBuffers(1, &spriteIndices);
        glBindVertexArray(spriteVao);
        // Has to be bound before the attribute pointers are set, because each
        // glVertexAttribPointer call records the array buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, spriteVertices);
        auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              gpu::bufferOffset(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              gpu::bufferOffset(offsetof(SpriteVertex, uv)));
        glEnableVertexAttribArray(2);
        // Normalized bytes: 255 reaches the shader as 1.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              gpu::bufferOffset(offsetof(SpriteVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              gpu::bufferOffset(offsetof(SpriteVertex, clipPosition)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                              gpu::bufferOffset(offsetof(SpriteVertex, clipRect)));
        // The element buffer binding is part of the vertex array's state, so it is made while the
        // array is bound. drawSprites relies on this and fills the index buffer after binding
        // nothing but the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndices);
        glBindVertexArray(0);
    }

    ~Impl() {
        // After the context has been replaced these names mean nothing, or may name objects of the
        // new context, so they must not be deleted.
        if (gpu::contextGeneration() != generation) return;
        for (auto& [key, p] : surfaces) glDeleteProgram(p.program);
        glDeleteProgram(sky.program);
        glDeleteProgram(spriteProgram);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteBuffers(1, &spriteVertices);
        glDeleteBuffers(1, &spriteIndices);
        glDeleteBuffers(1, &instanceBuffer);
        for (auto& [key, c] : cubes) glDeleteTextures(1, &c.name);
    }

    // Returns the program for a kind and skinning choice, compiling it and looking up its uniforms
    // on the first request. That first request is slow, which is why warmUp goes through the
    // combinations early. The reference stays valid as long as the entry stays in the map.
    const SurfaceProgram& surface(ShaderKind kind, bool skinned) {
        auto key = std::make_pair(kind, skinned);
        if (auto it = surfaces.find(key); it != surfaces.end()) return it->second;
        // The defines come after the version line and before the shared source, so the same text
        // compiles into a different variant for each kind.
        std::string defines = std::string("#version 300 es\n#define ") + defineFor(kind) + "\n";
        if (skinned) defines += "#define SKINNED\n";
        SurfaceProgram p;
        p.program =
            gpu::compileProgram((defines + surfaceVertex).c_str(), (defines + surfaceFragment).c_str(),
                                std::string(shaderName(kind)).c_str());
        auto u = [&](const char* n) { return glGetUniformLocation(p.program, n); };
        p.viewProjection = u("u_viewProjection");
        p.model = u("u_model");
        p.bones = u("u_bones");
        p.textureTransform = u("u_textureTransform");
        p.time = u("u_time");
        p.texture = u("u_texture");
        p.color = u("u_color");
        p.tint = u("u_tint");
        p.eye = u("u_eye");
        p.ambient = u("u_ambient");
        p.sunDirection = u("u_sunDirection");
        p.sunColor = u("u_sunColor");
        p.pointCount = u("u_pointCount");
        p.pointPosition = u("u_pointPosition");
        p.pointColor = u("u_pointColor");
        p.fogColor = u("u_fogColor");
        p.fog = u("u_fog");
        return surfaces.emplace(key, p).first->second;
    }

    /// The sky box's six faces as one cube map; none when a face is missing or their sizes differ.
    GLuint cubeFor(const Material& m) {
        std::vector<const Texture*> faces;
        // The position in skyFaces becomes the cube face index below, so its order must follow
        // GL's: +X, -X, +Y, -Y, +Z, -Z.
        for (auto face : Material::skyFaces) {
            auto t = m.texture(face);
            if (!t) return 0;
            faces.push_back(t.tryGet());
        }
        // Cube faces must be square and of equal size, so the first face's width is the measure
        // for both sides of all of them.
        int size = faces[0]->width();
        for (auto& f : faces)
            if (f->width() != size || f->height() != size) return 0;
        CubeMap& c = cubes[m.id()];
        // A name made in an earlier context cannot be reused or deleted; a fresh entry leads to a
        // new texture and a full upload.
        if (c.generation != gpu::contextGeneration()) c = CubeMap{};
        std::vector<std::uint64_t> versions;
        versions.reserve(faces.size());
        // Mixes each texture's identity with its version, so both swapping a face for another
        // texture and changing a face's content lead to a new upload.
        for (auto& f : faces) versions.push_back(f->id() * 1000003u + f->version());
        if (c.name == 0) glGenTextures(1, &c.name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, c.name);
        // Uploading happens just when a face has changed; otherwise the cached cube map is simply
        // bound and returned.
        if (c.versions != versions) {
            // The six face targets have consecutive enum values, so adding the index to the +X
            // target reaches each one.
            for (int i = 0; i < 6; ++i)
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGBA8, size, size,
                             0, GL_RGBA, GL_UNSIGNED_BYTE,
                             faces[static_cast<std::size_t>(i)]->image().pixels().data());
            // No mipmaps are uploaded, and the default minifying filter needs them; without this
            // setting the texture would be incomplete. Clamping keeps the faces' opposite edges
            // from bleeding into the seams.
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
            c.versions = versions;
        }
        return c.name;
    }
};

namespace {

// Picks the brightest directional light as the sun and up to budget point lights for a camera at
// eye. Any light that is not directional is treated as a point light, and those without intensity
// or range are dropped.
FrameLights chooseLights(std::span<const LightData> lights, glm::vec3 eye, int budget) {
    FrameLights out;
    // Starts below zero so that a directional light of zero intensity still sets the direction.
    // Among equally bright ones the first wins. With no directional light the sun stays black and
    // points down.
    float brightest = -1;
    std::vector<const LightData*> points;
    for (auto& l : lights) {
        float intensity = std::max(l.intensity, 0.0f);
        if (l.kind == LightKind::Directional) {
            if (intensity > brightest) {
                brightest = intensity;
                float len = glm::length(l.direction);
                // A zero direction cannot be normalized, so it falls back to straight down.
                out.sunDirection = len > 0 ? l.direction / len : glm::vec3(0, -1, 0);
                out.sunColor = l.color * intensity;
            }
        } else if (intensity > 0 && l.range > 0) {
            points.push_back(&l);
        }
    }
    // Orders by distance to the edge of each light's range, not to its centre, and a negative
    // value means the eye is inside. A light 30 away with range 25 scores 5 and goes before one 10
    // away with range 2, which scores 8.
    std::sort(points.begin(), points.end(), [&](const LightData* a, const LightData* b) {
        return glm::distance(a->position, eye) - a->range < glm::distance(b->position, eye) - b->range;
    });
    // The array size caps the budget, so a quality level asking for more than four lights cannot
    // write past the end.
    out.points = std::min<int>(std::min(budget, maxPointLights), static_cast<int>(points.size()));
    for (int i = 0; i < out.points; ++i) {
        const LightData& l = *points[static_cast<std::size_t>(i)];
        out.pointPosition[static_cast<std::size_t>(i)] = glm::vec4(l.position, l.range);
        out.pointColor[static_cast<std::size_t>(i)] = l.color * std::max(l.intensity, 0.0f);
    }
    return out;
}

// Sets blending, depth writes and face culling together for a kind. Each case sets all three, so
// nothing carries over from the previous material or from the sky and sprite drawing.
void applyBlend(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            // Blended surfaces are tested against depth but do not write it, so they do not hide
            // other blended surfaces drawn after them.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            break;
        case ShaderKind::Transparent:
        case ShaderKind::Particle:
        case ShaderKind::Water:
        case ShaderKind::Text:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5
            // over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, while the colour factors would give 0.25 + 0.5
            // = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            if (kind == ShaderKind::Transparent)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            break;
        default:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            break;
    }
}

}  // namespace

FrameRenderer::FrameRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
FrameRenderer::~FrameRenderer() = default;

// Out-of-range levels are clamped to the nearest valid one. The level takes effect at the next
// drawCameras, which reads its point light budget from it.
void FrameRenderer::setQualityLevel(int level) { quality_ = std::clamp(level, 0, quality::count() - 1); }

void FrameRenderer::beginFrame(glm::ivec2 screenSize, float time) {
    // Kept at one pixel or more, because screenProjection divides by the size and a minimised
    // window can report zero.
    impl_->screen = glm::max(screenSize, glm::ivec2(1));
    impl_->time = time;
    stats_ = {};
}

// Compiles both the static and the skinned variant of the kinds numbered from 0 to Text, so that
// drawing them later does not stall on a compile. Kinds placed after Text in the enum are not
// covered.
void FrameRenderer::warmUp() {
    for (int k = 0; k <= static_cast<int>(ShaderKind::Text); ++k)
        for (bool skinned : {false, true}) impl_->surface(static_cast<ShaderKind>(k), skinned);
}

void FrameRenderer::clear(Color color) {
    glViewport(0, 0, impl_->screen.x, impl_->screen.y);
    // glClear obeys the scissor rectangle and the depth mask, so both are reset first; otherwise a
    // leftover state could keep part of the screen or the old depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

glm::mat4 FrameRenderer::screenProjection() const {
    // One unit is one pixel, with the origin at the bottom left and y pointing up.
    return glm::ortho(0.0f, static_cast<float>(impl_->screen.x), 0.0f, static_cast<float>(impl_->screen.y));
}

// Draws the list once for each camera, in order of camera depth. Lights, culling and batching are
// worked out anew per camera because they depend on its view.
void FrameRenderer::drawCameras(const DrawList& list, std::span<const CameraPass> cameras,
                                const RenderSettings& settings, std::span<const LightData> lights) {
    Impl& r = *impl_;
    std::vector<const CameraPass*> sorted;
    for (auto& c : cameras) sorted.push_back(&c);
    // A stable sort over pointers: cameras of equal depth keep the caller's order, so which one
    // ends up on top does not vary between frames.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CameraPass* a, const CameraPass* b) { return a->depth < b->depth; });

    // Triangles wound clockwise on screen count as front faces, the opposite of GL's default. This
    // also decides which normals the fragment shader flips.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets the sky, drawn at depth 1.0, pass against a depth buffer cleared to 1.0.
    glDepthFunc(GL_LEQUAL);
    const int pointBudget = quality::level(quality_).pointLights;

    for (const CameraPass* pass : sorted) {
        // A copy, so the real screen size can be put in before the pixel rectangle, the projection
        // and the draw plan are derived from it.
        CameraView view = pass->view;
        view.screenSize = r.screen;
        glm::vec4 px = view.pixelRect();
        // A camera covering less than one pixel either way is skipped whole, including its clear.
        if (px.z < 1 || px.w < 1) continue;
        auto ix = static_cast<GLint>(px.x), iy = static_cast<GLint>(px.y);
        auto iw = static_cast<GLsizei>(px.z), ih = static_cast<GLsizei>(px.w);
        glViewport(ix, iy, iw, ih);
        // The viewport does not limit glClear, but the scissor does; without it this camera's
        // clear would wipe the areas of cameras drawn before it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(ix, iy, iw, ih);
        // The sky or a blended material of the previous pass may have left depth writes off, and
        // the depth clear would then do nothing.
        glDepthMask(GL_TRUE);
        glm::mat4 viewProjection = view.viewProjection();
        FrameLights fl = chooseLights(lights, view.position, pointBudget);

        // A camera's own sky box takes precedence over the one in the settings.
        const Material* skybox = pass->skybox ? pass->skybox.tryGet() : settings.skybox.tryGet();
        switch (pass->clear) {
            case ClearMode::Skybox:
            case ClearMode::SolidColor: {
                Color bg = pass->clear == ClearMode::SolidColor ? pass->background : settings.fog.color;
                glClearColor(bg.r, bg.g, bg.b, bg.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            case ClearMode::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case ClearMode::Nothing:
                break;
        }
        if (pass->clear == ClearMode::Skybox) {
            // The sky: a triangle over the whole view at the far plane, behind everything.
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            // The sky leaves the depth buffer at its cleared value, so everything drawn later
            // appears in front of it.
            glDepthMask(GL_FALSE);
            glUseProgram(r.sky.program);
            // Dropping the translation puts the eye at the origin, which is why the eye uniform
            // below is zero. The sky then does not shift as the camera moves, and no precision is
            // lost far from the world's origin.
            glm::mat4 rotationOnly = view.projectionMatrix() * glm::mat4(glm::mat3(view.viewMatrix()));
            glm::mat4 inverse = glm::inverse(rotationOnly);
            glUniformMatrix4fv(r.sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
            glUniform3f(r.sky.eye, 0, 0, 0);
            glUniform3fv(r.sky.top, 1, glm::value_ptr(settings.sky.top));
            glUniform3fv(r.sky.horizon, 1, glm::value_ptr(settings.sky.horizon));
            glUniform3fv(r.sky.bottom, 1, glm::value_ptr(settings.sky.bottom));
            glUniform3fv(r.sky.sunDirection, 1, glm::value_ptr(fl.sunDirection));
            glUniform3fv(r.sky.sunColor, 1, glm::value_ptr(settings.sky.sunColor));
            // A black or absent sun gets size zero, which turns off its disc and glow in the
            // shader.
            glUniform1f(r.sky.sunSize, glm::length(fl.sunColor) > 0 ? settings.sky.sunSize : 0.0f);
            // Without a usable cube map, either because the material is not a sky one or because
            // cubeFor rejected its faces, the shader falls back to the gradient.
            GLuint cube = skybox && skybox->shader() == ShaderKind::Sky ? r.cubeFor(*skybox) : 0;
            glUniform1i(r.sky.useBox, cube ? 1 : 0);
            // The cube map uses unit 1 and leaves unit 0 to the 2D textures. Unit 0 is made active
            // again below because the material code binds there.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
            glUniform1i(r.sky.box, 1);
            glm::vec4 tint = skybox ? toVec4(skybox->color("_Tint")) : glm::vec4(1);
            glUniform4fv(r.sky.tint, 1, glm::value_ptr(tint));
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(r.skyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }

        DrawPlan plan = list.plan(view, pass->cullingMask);
        stats_.culled += static_cast<int>(plan.culled);
        stats_.items += static_cast<int>(plan.order.size());
        stats_.batches += static_cast<int>(plan.batches.size());
        auto items = list.items();
        // Both start empty for each camera, so the first batch uploads this camera's matrices and
        // lights even if the last camera ended on the same program.
        const SurfaceProgram* bound = nullptr;
        const Material* boundMaterial = nullptr;
        std::vector<glm::mat4> instances;
        for (const DrawBatch& batch : plan.batches) {
            // The first item stands for the whole batch: its mesh, sub-mesh and material are used
            // for every instance.
            const DrawItem& first = items[plan.order[batch.first]];
            gpu::MeshBuffers* buffers = gpu::meshBuffers(*first.mesh);
            // Batches without buffers, with a sub-mesh outside the mesh or with no indices are
            // skipped. They still count in the batch statistic but not as draw calls.
            if (!buffers || first.subMesh < 0 || first.subMesh >= static_cast<int>(buffers->subMeshes.size()))
                continue;
            auto range = buffers->subMeshes[static_cast<std::size_t>(first.subMesh)];
            if (range.count == 0) continue;
            const Material& m = *first.material;
            // A sky material on an ordinary mesh is drawn unlit, so it shares that program and its
            // opaque blend state.
            ShaderKind kind = m.shader() == ShaderKind::Sky ? ShaderKind::Unlit : m.shader();
            // Both are needed: bone matrices from the item and a mesh built for skinning.
            // Otherwise the item takes the instanced path with its plain matrix.
            bool skinned = !first.skin.empty() && first.mesh->isSkinned();
            const SurfaceProgram& p = r.surface(kind, skinned);
            if (&p != bound) {
                bound = &p;
                // Colour, tint and texture transform are stored per program, so a new program
                // needs them uploaded again even when the material stays the same.
                boundMaterial = nullptr;
                glUseProgram(p.program);
                glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
                glUniform1f(p.time, r.time);
                glUniform3fv(p.eye, 1, glm::value_ptr(view.position));
                glUniform3fv(p.ambient, 1, glm::value_ptr(settings.ambient));
                glUniform3fv(p.sunDirection, 1, glm::value_ptr(fl.sunDirection));
                glUniform3fv(p.sunColor, 1, glm::value_ptr(fl.sunColor));
                glUniform1i(p.pointCount, fl.points);
                glUniform4fv(p.pointPosition, maxPointLights, glm::value_ptr(fl.pointPosition[0]));
                glUniform3fv(p.pointColor, maxPointLights, glm::value_ptr(fl.pointColor[0]));
                const FogSettings& fog = settings.fog;
                // The shader compares against the midpoints 0.5, 1.5 and 2.5, so these values
                // select no fog, linear, exponential and squared exponential.
                float mode = !fog.enabled                       ? 0.0f
                             : fog.mode == FogMode::Linear      ? 1.0f
                             : fog.mode == FogMode::Exponential ? 2.0f
                                                                : 3.0f;
                glUniform4f(p.fog, mode, fog.density, fog.start, fog.end);
                glm::vec4 fogColor = toVec4(fog.color);
                glUniform4fv(p.fogColor, 1, glm::value_ptr(fogColor));
                glUniform1i(p.texture, 0);
            }
            if (&m != boundMaterial) {
                boundMaterial = &m;
                applyBlend(kind);
                glActiveTexture(GL_TEXTURE0);
                auto tex = m.texture();
                if (tex)
                    gpu::textureName(*tex);
                else
                    glBindTexture(GL_TEXTURE_2D, gpu::whiteTexture());
                glm::vec4 color = toVec4(m.color("_Color")), tint = toVec4(m.color("_TintColor"));
                glUniform4fv(p.color, 1, glm::value_ptr(color));
                glUniform4fv(p.tint, 1, glm::value_ptr(tint));
                glUniform4f(p.textureTransform, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                            m.textureOffset.y);
            }
            glBindVertexArray(buffers->vao);
            // GL takes the start as a byte offset into the index buffer: first index 36 with
            // 4-byte indices starts at byte 144.
            auto offset = gpu::bufferOffset(static_cast<std::size_t>(range.first) * sizeof(std::uint32_t));
            // Skinned items are drawn one at a time, since the bone palette is a uniform shared by
            // the whole draw. Just the first item is drawn here, so this path counts on the plan
            // giving each skinned item its own batch.
            if (skinned) {
                auto bones = static_cast<GLsizei>(std::min<std::size_t>(first.skin.size(), maxSkinBones));
                glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(first.matrix));
                glUniformMatrix4fv(p.bones, bones, GL_FALSE, glm::value_ptr(first.skin[0]));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT, offset);
                stats_.triangles += range.count / 3;
            } else {
                // Cleared but not freed, so the storage is reused from batch to batch.
                instances.clear();
                for (std::uint32_t i = 0; i < batch.count; ++i)
                    instances.push_back(items[plan.order[batch.first + i]].matrix);
                glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
                // Respecifying the whole buffer lets the driver hand out new storage instead of
                // waiting for earlier draws that still read the old content.
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)),
                             instances.data(), GL_STREAM_DRAW);
                // These pointers are stored in the mesh's vertex array, which is why they are set
                // after binding it, with the instance buffer bound. Each matrix is 64 bytes and
                // its columns start at 0, 16, 32 and 48; a divisor of 1 moves on one matrix per
                // instance, not per vertex.
                for (GLuint c = 0; c < 4; ++c) {
                    glEnableVertexAttribArray(instanceSlot + c);
                    glVertexAttribPointer(instanceSlot + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                          gpu::bufferOffset(sizeof(glm::vec4) * c));
                    glVertexAttribDivisor(instanceSlot + c, 1);
                }
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                                        offset, static_cast<GLsizei>(instances.size()));
                // 36 indices drawn for 10 instances count as 12 * 10 = 120 triangles.
                stats_.triangles += static_cast<std::int64_t>(range.count / 3) * batch.count;
            }
            ++stats_.drawCalls;
        }
        glBindVertexArray(0);
    }
    // Restores the full screen for whatever follows; drawSprites sets the viewport itself but
    // relies on the scissor being off.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, r.screen.x, r.screen.y);
}

// Draws the batch's runs in order over the whole screen, without depth, so later runs cover
// earlier ones. Clipping is done per pixel in the shader, which lets sprites with different clip
// shapes share one draw call.
void FrameRenderer::drawSprites(const SpriteBatch& batch, const glm::mat4& projection) {
    if (batch.runs().empty()) return;
    Impl& r = *impl_;
    glViewport(0, 0, r.screen.x, r.screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(r.spriteProgram);
    glUniformMatrix4fv(r.spriteProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(r.spriteTexture, 0);
    glBindVertexArray(r.spriteVao);
    // Unlike the index buffer, the array buffer binding is not part of the vertex array, so it has
    // to be bound by hand before the upload.
    glBindBuffer(GL_ARRAY_BUFFER, r.spriteVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices().size() * sizeof(SpriteVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.indices().size() * sizeof(std::uint32_t)),
                 batch.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // All runs share the one upload above; each is a range of indices with its own texture, so a
    // run costs one draw call.
    for (auto& run : batch.runs()) {
        if (run.texture)
            gpu::textureName(*run.texture);
        else
            glBindTexture(GL_TEXTURE_2D, gpu::whiteTexture());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       gpu::bufferOffset(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += run.indexCount / 3;
    }
    glBindVertexArray(0);
    // Depth testing is on again for later drawing. Blending stays on and culling off, which
    // applyBlend sets anew for the next mesh material.
    glEnable(GL_DEPTH_TEST);
}

}  // namespace vexa
