#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Math.h"
#include "engine/render/CameraView.h"

#include "engine/scene/Layers.h"

namespace vexa {

class Mesh;
class Material;

/// One thing to draw this frame: a sub-mesh with a material at a place, on a layer. The mesh and
/// material must live until the frame is drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 matrix{1};
    int layer = 0;
    /// Bone matrices (bone world x bind pose, relative to `matrix`) of a skinned mesh; empty otherwise.
    std::vector<glm::mat4> skin;
    /// Drawn without culling: sky domes, lines and particles whose bounds move every frame.
    bool alwaysVisible = false;
};

/// A run of items drawn together: the same mesh, sub-mesh and material, one draw call.
struct DrawBatch {
    std::uint32_t first = 0;  ///< into DrawPlan::order
    std::uint32_t count = 0;
};

/// The items one camera draws, in drawing order, grouped into batches.
struct DrawPlan {
    std::vector<std::uint32_t> order;  ///< indices into the draw list
    std::vector<DrawBatch> batches;
    std::uint32_t culled = 0;
};

/// Everything submitted for drawing this frame; each camera picks what it sees.
class DrawList {
public:
    void add(DrawItem item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    std::span<const DrawItem> items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    /// Culls by layer mask and frustum, then orders: queue first; opaque by material and mesh so that
    /// equal ones merge into one batch; transparent from far to near.
    DrawPlan plan(const CameraView& camera, LayerMask cullingMask) const;

private:
    std::vector<DrawItem> items_;
};

}  // namespace vexa
