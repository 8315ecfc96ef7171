/*
 * Turns the frame's submitted items into one camera's drawing order. Items that pass the layer
 * mask and the bounds test become small sort keys, the keys are sorted, and a single pass over
 * them gathers equal neighbours into batches. The plan refers to items by index, so it holds only
 * while the list is unchanged.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace vexa {

namespace {

struct SortKey {
    int queue;
    bool transparent;
    float depth;
    std::uint64_t material;
    std::uint64_t mesh;
    int subMesh;
    std::uint32_t index;
};

// The index settles ties, so equal items keep the order they were added in although std::sort is
// not stable.
bool drawsBefore(const SortKey& a, const SortKey& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    }
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    return a.index < b.index;
}

// Each skinned item brings its own bone matrices and therefore stays in a batch of one.
bool mergeable(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.subMesh == b.subMesh && a.material == b.material && a.skin.empty() &&
           b.skin.empty();
}

}  // namespace

DrawPlan DrawList::plan(const CameraView& camera, LayerMask cullingMask) const {
    DrawPlan plan;
    Frustum frustum = camera.frustum();
    glm::vec3 eye = camera.position, forward = camera.forward();
    std::vector<SortKey> keys;
    keys.reserve(items_.size());
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (!item.mesh || !item.material || !(cullingMask & layerBit(item.layer))) continue;
        Bounds world = transformedBounds(item.mesh->bounds(), item.matrix);
        if (!item.alwaysVisible && !frustum.intersects(world)) {
            ++plan.culled;
            continue;
        }
        int q = item.material->renderQueue();
        // Depth runs along the view direction, not straight to the eye: from the origin looking
        // along +x, a centre at (3, 4, 0) has depth 3, not 5.
        keys.push_back({q, q >= queue::Transparent, glm::dot(world.center - eye, forward),
                        item.material->id(), item.mesh->id(), item.subMesh, i});
    }
    std::sort(keys.begin(), keys.end(), drawsBefore);
    plan.order.reserve(keys.size());
    for (auto& k : keys) {
        auto slot = static_cast<std::uint32_t>(plan.order.size());
        plan.order.push_back(k.index);
        if (!plan.batches.empty()) {
            DrawBatch& last = plan.batches.back();
            // Only neighbours merge: transparent items sorted A, B, A make three batches.
            const DrawItem& prev = items_[plan.order[last.first]];
            if (mergeable(prev, items_[k.index])) {
                ++last.count;
                continue;
            }
        }
        plan.batches.push_back({slot, 1});
    }
    return plan;
}

}  // namespace vexa
