/*
 * Turns camera, light and sky components into the plain values that drawing uses. A camera builds
 * a new view from its pose, lens and the current screen size on each call, and pass() adds the
 * clearing, layer and sky box choices to it. Lights are likewise read when asked, while SkyAndFog
 * pushes its values into the shared render settings.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderEnums.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace vexa {

namespace {
constexpr glm::ivec2 screenWithoutDisplay{1280, 720};
}

void Camera::describe(Type<Camera>& type) {
    type.field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("keepWidthBelowAspect", &Camera::keepWidthBelowAspect)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("skybox", &Camera::skybox, true);
}

// The first enabled camera wins, in the order the runtime lists the tagged objects; depth plays no
// part.
Ref<Camera> Camera::main(const Runtime& runtime) {
    for (Object* o : runtime.findAllWithTag("MainCamera"))
        for (auto& c : o->getComponents<Camera>())
            if (c->enabled()) return c;
    return {};
}

CameraView Camera::view() const {
    CameraView v;
    const Transform& t = transform();
    v.position = t.position();
    v.rotation = t.rotation();
    v.fieldOfView = fieldOfView;
    v.keepWidthBelowAspect = keepWidthBelowAspect;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.rect = rect;
    const RenderWorld* world = runtime().service<RenderWorld>();
    // Display stores the window's size in the render world each frame. Without a render world, a
    // fixed size still gives point conversions a usable aspect.
    v.screenSize = world ? world->screenSize : screenWithoutDisplay;
    return v;
}

CameraPass Camera::pass() const {
    CameraPass p;
    p.view = view();
    p.clear = clearFlags;
    p.background = backgroundColor;
    // Keeps the low 32 bits, one for each of 32 layers: the default -1 becomes 0xFFFFFFFF, which
    // is every layer.
    p.cullingMask = static_cast<LayerMask>(static_cast<std::uint64_t>(cullingMask) & 0xFFFFFFFFu);
    p.skybox = skybox;
    p.depth = depth;
    return p;
}

void Light::describe(Type<Light>& type) {
    type.field("type", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity_)
        .field("range", &Light::range);
}

LightData Light::data() const {
    LightData d;
    d.kind = kind;
    d.position = transform().position();
    d.direction = transform().forward();
    d.color = {color.r, color.g, color.b};
    // The "intensity" field is bound straight to the member, past the clamp in setIntensity, so a
    // negative value is caught here.
    d.intensity = std::max(intensity_, 0.0f);
    d.range = range;
    return d;
}

void SkyAndFog::describe(Type<SkyAndFog>& type) {
    type.field("skyTop", &SkyAndFog::skyTop)
        .field("skyHorizon", &SkyAndFog::skyHorizon)
        .field("skyBottom", &SkyAndFog::skyBottom)
        .field("fog", &SkyAndFog::fog)
        .field("fogStart", &SkyAndFog::fogStart)
        .field("fogEnd", &SkyAndFog::fogEnd)
        .field("ambient", &SkyAndFog::ambient);
}

// The values are copied once, on enabling, so a later change to a field does not reach the
// settings by itself. If several of these are enabled in turn, the last one's values stand.
void SkyAndFog::onEnable() {
    RenderWorld* world = runtime().service<RenderWorld>();
    if (!world) return;
    RenderSettings& s = world->settings;
    s.sky.top = {skyTop.r, skyTop.g, skyTop.b};
    s.sky.horizon = {skyHorizon.r, skyHorizon.g, skyHorizon.b};
    s.sky.bottom = {skyBottom.r, skyBottom.g, skyBottom.b};
    s.fog.enabled = fog;
    s.fog.mode = FogMode::Linear;
    s.fog.color = skyHorizon;
    s.fog.start = fogStart;
    s.fog.end = fogEnd;
    s.ambient = {ambient.r, ambient.g, ambient.b};
}

}  // namespace vexa
