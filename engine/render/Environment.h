#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Material;

/// Colours as the GPU takes them.
inline glm::vec4 toVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
inline Color toColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }

enum class LightKind : std::uint8_t { Directional, Point };

/// One light as the renderer uses it this frame.
struct LightData {
    LightKind kind = LightKind::Directional;
    glm::vec3 position{0};
    glm::vec3 direction{0, -1, 0};  ///< where a directional light shines to
    glm::vec3 color{1};
    float intensity = 1;  ///< never below zero
    float range = 10;     ///< metres a point light reaches
};

enum class FogMode : std::uint8_t { Linear, Exponential, ExponentialSquared };

/// Distance fog in the horizon's colour, changeable at run time.
struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.6f, 0.7f, 0.8f, 1};
    float density = 0.01f;  ///< per metre, for the exponential modes
    float start = 0;        ///< metres, linear mode
    float end = 300;        ///< metres, linear mode

    /// How much of the surface colour is left at a distance: 1 near, 0 lost in fog.
    float visibility(float distance) const;
};

/// A sky drawn behind everything: a vertical gradient with a sun disc, or a sky box material.
struct SkySettings {
    glm::vec3 top{0.25f, 0.52f, 0.92f};
    glm::vec3 horizon{0.70f, 0.84f, 0.98f};
    glm::vec3 bottom{0.45f, 0.50f, 0.55f};
    glm::vec3 sunColor{1.0f, 0.95f, 0.80f};
    float sunSize = 0.03f;  ///< radius of the disc in radians; 0 hides it
};

/// Scene-wide settings of the picture.
struct RenderSettings {
    FogSettings fog;
    SkySettings sky;
    Ref<Material> skybox;  ///< a material with the Sky shader replaces the gradient
    glm::vec3 ambient{0.45f, 0.47f, 0.52f};
};

/// Quality levels, 0 the lowest. Each level says what drawing may cost.
struct QualityLevel {
    const char* name;
    int pointLights;       ///< point lights per draw besides the sun
    float particleBudget;  ///< fraction of particles emitted
    int antialiasSamples;  ///< takes effect when the window opens
};

/// The table of quality levels.
namespace quality {
int count();
/// Clamped to the levels that exist.
const QualityLevel& level(int index);
inline constexpr int defaultLevel = 2;
}  // namespace quality

}  // namespace vexa
