#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Runtime;
class Camera;
class Light;
class Mesh;
class Texture;
class Object;

/// The picture's side of a scene, without any drawing context: the scene-wide settings (sky, fog,
/// ambient light), the quality level, what cameras, renderers and lights exist this frame, particle
/// simulation, and the meshes, textures and materials that code makes at run time. Provided to the
/// runtime as a service; components find it there.
class RenderWorld {
public:
    explicit RenderWorld(Runtime& runtime);
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    Runtime& runtime() const { return runtime_; }

    RenderSettings settings;
    /// Pixels of the whole screen that cameras map to; the display keeps it current.
    glm::ivec2 screenSize{1280, 720};

    int qualityLevel() const { return quality_; }
    /// Clamped to the levels that exist.
    void setQualityLevel(int level);
    /// Runs with the new level whenever it changes, so that the host can keep the player's
    /// choice from one start to the next.
    std::function<void(int)> onQualityChanged;
    int qualityLevelCount() const { return quality::count(); }

    /// Enabled cameras of active objects, lowest depth first.
    std::vector<Camera*> cameras() const;
    /// Enabled lights of active objects, with their current pose.
    std::vector<LightData> lights() const;
    /// What every enabled renderer of an active object draws this frame. Lines and particles face
    /// `eye`, the first camera drawn.
    void collect(DrawList& list, const CameraView& eye);
    /// When set, only renderers of objects it accepts are collected; the benchmarks draw the bare
    /// level through it.
    std::function<bool(const Object&)> drawOnly;

    // Run-time assets. They live until destroyed or until the world goes.
    Ref<Mesh> createMesh(std::string name = "Mesh");
    Ref<Texture> createTexture(int width, int height, std::string name = "Texture");
    Ref<Material> createMaterial(ShaderKind shader, std::string name = "Material");
    /// A run-time copy of a material or mesh.
    Ref<Material> copyMaterial(const Material& original);
    Ref<Mesh> copyMesh(const Mesh& original);
    /// Destroys a run-time asset at once; references to it read as none. Others are left alone.
    bool destroyAsset(const Asset& asset);

private:
    Runtime& runtime_;
    int quality_ = quality::defaultLevel;
    int animateHook_ = 0;
    std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace vexa
