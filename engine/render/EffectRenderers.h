#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Font.h"
#include "engine/render/Lines.h"
#include "engine/render/Mesh.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderers.h"

namespace vexa {

/// A line through points, drawn as a ribbon facing the camera, with its material's texture along it.
class LineRenderer : public Renderer {
public:
    static void describe(Type<LineRenderer>& type);

    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);
    /// Throws std::out_of_range outside 0 .. positionCount - 1.
    void setPosition(int index, glm::vec3 position);
    glm::vec3 getPosition(int index) const { return positions.at(static_cast<std::size_t>(index)); }
    void setColors(Color start, Color end);
    void setWidth(float start, float end);

    Bounds bounds() const override;
    void collect(DrawList& list, const CameraView& eye) override;

private:
    Mesh mesh_{"Line"};
};

/// A particle effect simulated on the CPU and drawn as camera-facing quads with its material. In
/// world space what it emitted stays behind when it moves, and lives on after it stops or is detached.
class ParticleSystem : public Renderer {
public:
    static void describe(Type<ParticleSystem>& type);

    ParticleSettings settings;

    void play();
    void stop();
    void clear();
    void emit(int count);
    bool isPlaying() const { return simulation_.isPlaying(); }
    bool isAlive() const { return simulation_.isAlive(); }
    int particleCount() const { return simulation_.particleCount(); }
    bool emissionEnabled() const { return simulation_.emissionEnabled; }
    void setEmissionEnabled(bool on) { simulation_.emissionEnabled = on; }
    float emissionRate() const { return settings.rate; }
    void setEmissionRate(float perSecond) { settings.rate = perSecond > 0 ? perSecond : 0; }

    /// Runs the simulation for one frame; the render world calls it after the updates.
    void advance(float dt, float budget);

    Bounds bounds() const override;
    void collect(DrawList& list, const CameraView& eye) override;

protected:
    void onCreate() override;
    void onStart() override;

private:
    ParticleSimulation simulation_;
    Mesh mesh_{"Particles"};
};

/// Text shown in the world, in a font's atlas, facing along the object's -z as a sign does.
class TextMesh : public Renderer {
public:
    static void describe(Type<TextMesh>& type);

    std::string text;
    Ref<Font> font;
    int fontSize = 32;            ///< pixels of the atlas glyphs
    float characterSize = 0.02f;  ///< metres per pixel
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlign alignment = TextAlign::Center;
    Color color = Color::white();

    Bounds bounds() const override;
    void collect(DrawList& list, const CameraView& eye) override;

private:
    void rebuild();

    Mesh mesh_{"Text"};
    Material fallback_{ShaderKind::Text, "Text"};
    // What the mesh was last built from.
    std::string builtText_;
    const Font* builtFont_ = nullptr;
    int builtSize_ = 0;
    float builtCharacterSize_ = 0, builtSpacing_ = 0;
    TextAnchor builtAnchor_ = TextAnchor::MiddleCenter;
    TextAlign builtAlignment_ = TextAlign::Center;
    Color builtColor_{-1, -1, -1, -1};
};

}  // namespace vexa
