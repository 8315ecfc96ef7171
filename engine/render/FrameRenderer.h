#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Environment.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Material;
class Texture;
class SpriteBatch;

enum class ClearMode : std::uint8_t {
    Skybox,      ///< the camera's own sky box, else the scene's sky
    SolidColor,  ///< the camera's background colour
    DepthOnly,   ///< keeps what earlier cameras drew
    Nothing,
};

/// One camera's turn at drawing the frame.
struct CameraPass {
    CameraView view;
    ClearMode clear = ClearMode::Skybox;
    Color background{0.19f, 0.30f, 0.47f, 1};
    LayerMask cullingMask = kAllLayers;
    Ref<Material> skybox;  ///< overrides the scene's sky for this camera
    float depth = 0;       ///< cameras draw from low to high depth
};

/// What drawing a frame cost.
struct FrameStats {
    int drawCalls = 0;
    int batches = 0;
    int items = 0;
    int culled = 0;
    std::int64_t triangles = 0;
};

/// Draws draw lists through cameras with OpenGL ES 3.0. Needs the window's context to be current.
class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Compiles every surface shader now, so that nothing stalls the first frame that shows it.
    void warmUp();
    /// Fills the whole screen with one colour, for frames without a camera.
    void clear(Color color);
    /// Starts a frame of `screenSize` pixels at `time` seconds (water and lava move with it).
    void beginFrame(glm::ivec2 screenSize, float time);
    /// Draws the list through each camera in order of depth; lights beyond the quality level's
    /// budget are dropped, nearest to each camera kept.
    void drawCameras(const DrawList& list, std::span<const CameraPass> cameras,
                     const RenderSettings& settings, std::span<const LightData> lights);
    /// Draws the 2D layer over everything, `projection` mapping its coordinates to the screen.
    void drawSprites(const SpriteBatch& batch, const glm::mat4& projection);
    /// Pixel-space projection of the whole screen with the origin at the bottom left.
    glm::mat4 screenProjection() const;

    const FrameStats& stats() const { return stats_; }
    int qualityLevel() const { return quality_; }
    void setQualityLevel(int level);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    int quality_ = quality::defaultLevel;
};

}  // namespace vexa
