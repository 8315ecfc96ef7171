#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"

namespace vexa {

/// The built-in ways of shading a surface.
enum class ShaderKind : std::uint8_t {
    Standard,     ///< lit; texture x vertex colour x _Color, vertex alpha ignored
    Unlit,        ///< texture x vertex colour x _Color, no light, opaque
    Transparent,  ///< lit, alpha blended, vertex alpha counts
    Additive,     ///< unlit glow for flashes, sparks and beams, tinted by _TintColor
    Particle,     ///< unlit alpha blended for smoke and dust, tinted by _TintColor
    Water,        ///< transparent, with moving ripples
    Lava,         ///< glowing and slowly flowing, opaque
    Text,         ///< alpha from a font atlas, tinted by the vertex colour and _Color
    Sky,          ///< the sky box: a cube of six pictures
};

/// Render queues: lower draws first. Opaque ones are sorted for batching, transparent ones from far to near.
namespace queue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace queue

/// The shader's name as content and code refer to it ("Vexa/Standard" or just "Standard").
std::string_view shaderName(ShaderKind kind);
std::optional<ShaderKind> shaderByName(std::string_view name);
int defaultQueue(ShaderKind kind);
bool isTransparent(ShaderKind kind);

/// A shader with its settings. Colours, numbers and textures are found by property name; the
/// common ones are "_Color", "_TintColor" and "_MainTex".
class Material : public Asset {
public:
    explicit Material(ShaderKind shader = ShaderKind::Standard, std::string name = "Material");
    /// A new material with the same shader and settings.
    std::unique_ptr<Material> copy() const;

    ShaderKind shader() const { return shader_; }
    void setShader(ShaderKind kind);

    /// White when never set.
    Color color(std::string_view name = "_Color") const;
    void setColor(std::string_view name, Color value);
    void setColor(Color value) { setColor("_Color", value); }
    bool hasColor(std::string_view name) const;
    float getFloat(std::string_view name, float fallback = 0) const;
    void setFloat(std::string_view name, float value);

    Ref<Texture> texture(std::string_view name = "_MainTex") const;
    void setTexture(std::string_view name, Ref<Texture> texture);
    void setTexture(Ref<Texture> t) { setTexture("_MainTex", std::move(t)); }
    /// The six faces of a sky box, in the order +x, -x, +y, -y, +z, -z.
    static constexpr std::array<std::string_view, 6> skyFaces{"_RightTex", "_LeftTex",  "_UpTex",
                                                              "_DownTex",  "_FrontTex", "_BackTex"};

    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};

    int renderQueue() const { return queue_ ? *queue_ : defaultQueue(shader_); }
    void setRenderQueue(std::optional<int> q) { queue_ = q; }

    std::uint64_t id() const { return id_; }

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };

    ShaderKind shader_;
    std::optional<int> queue_;
    std::vector<Property<Color>> colors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<Ref<Texture>>> textures_;
    std::uint64_t id_;
};

}  // namespace vexa
