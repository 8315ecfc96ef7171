#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Runtime;

/// A view into the scene from its object's pose. Conversions between world, viewport, screen and
/// rays work whether or not the camera is active.
class Camera : public Component {
public:
    static void describe(Type<Camera>& type);

    float depth = 0;  ///< cameras draw from low to high depth
    /// Layers drawn, one bit per layer; all by default.
    std::int64_t cullingMask = -1;
    float fieldOfView = 60;          ///< vertical, degrees
    float keepWidthBelowAspect = 0;  ///< see CameraView: narrower screens keep this shape's width
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    glm::vec4 rect{0, 0, 1, 1};  ///< part of the screen, as fractions from the bottom left
    ClearMode clearFlags = ClearMode::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    Ref<Material> skybox;  ///< this camera's own sky box, or the scene's

    /// The camera tagged "MainCamera" that is enabled on an active object, or none.
    static Ref<Camera> main(const Runtime& runtime);

    CameraView view() const;
    CameraPass pass() const;
    float aspect() const { return view().aspect(); }
    /// Pixel rectangle on the screen.
    glm::vec4 pixelRect() const { return view().pixelRect(); }

    glm::vec3 worldToScreenPoint(glm::vec3 p) const { return view().worldToScreenPoint(p); }
    glm::vec3 worldToViewportPoint(glm::vec3 p) const { return view().worldToViewportPoint(p); }
    glm::vec3 screenToWorldPoint(glm::vec3 p) const { return view().screenToWorldPoint(p); }
    glm::vec3 viewportToWorldPoint(glm::vec3 p) const { return view().viewportToWorldPoint(p); }
    glm::vec3 screenToViewportPoint(glm::vec3 p) const { return view().screenToViewportPoint(p); }
    glm::vec3 viewportToScreenPoint(glm::vec3 p) const { return view().viewportToScreenPoint(p); }
    Ray screenPointToRay(glm::vec2 p) const { return view().screenPointToRay(p); }
    Ray viewportPointToRay(glm::vec2 p) const { return view().viewportPointToRay(p); }
};

/// A light of the scene: the sun or a lamp. Intensity never goes below zero.
class Light : public Component {
public:
    static void describe(Type<Light>& type);

    LightKind kind = LightKind::Point;
    Color color = Color::white();
    float range = 10;  ///< metres, point lights

    float intensity() const { return intensity_; }
    void setIntensity(float value) { intensity_ = value > 0 ? value : 0; }

    /// The light as drawing uses it, from the object's pose; a directional light shines along +z.
    LightData data() const;

private:
    float intensity_ = 1;
};

/// The look of a level's air: its sky gradient, distance fog and ambient light, given to the
/// picture while the component is enabled. The level's sun is a directional Light beside it.
class SkyAndFog : public Component {
public:
    static void describe(Type<SkyAndFog>& type);

    Color skyTop{0.25f, 0.52f, 0.92f, 1};
    Color skyHorizon{0.70f, 0.84f, 0.98f, 1};  ///< also the fog's colour, so far things melt into it
    Color skyBottom{0.45f, 0.50f, 0.55f, 1};
    bool fog = true;
    float fogStart = 30;  ///< metres
    float fogEnd = 120;   ///< metres; nothing shows beyond
    Color ambient{0.45f, 0.47f, 0.52f, 1};

private:
    void onEnable() override;
};

}  // namespace vexa
