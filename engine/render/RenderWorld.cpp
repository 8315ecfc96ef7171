/*
 * Finds the cameras, lights and renderers of a scene on demand and owns the assets that code makes
 * at run time. Nothing found is cached: each query walks the runtime's objects again through
 * enabledOf(). Construction provides the world as a service and hooks particle simulation into the
 * animate stage, and destruction undoes both. Callers get Refs to run-time assets, while ownership
 * stays in one list here.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"

namespace vexa {

namespace {

/// Every enabled component of type T on active objects, in scene order.
template <class T>
std::vector<T*> enabledOf(const Runtime& runtime) {
    std::vector<T*> out;
    runtime.forEachObject(false, [&](Object& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            Component& c = o.componentAt(i);
            // Objects waiting to be destroyed are still visited, so they are left out here. The
            // cast also accepts derived types, which is how asking for Renderer finds every kind
            // of renderer.
            if (c.enabled() && !c.object().destroyRequested())
                if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        }
    });
    return out;
}

}  // namespace

RenderWorld::RenderWorld(Runtime& runtime) : runtime_(runtime) {
    runtime_.provide(*this);
    animateHook_ = runtime_.addHook(Stage::animate, [this] {
        float budget = quality::level(quality_).particleBudget;
        for (ParticleSystem* p : enabledOf<ParticleSystem>(runtime_))
            p->advance(runtime_.deltaTime(), budget);
    });
}

RenderWorld::~RenderWorld() {
    // The hook captures `this`, so it must be gone before the world is.
    runtime_.removeHook(animateHook_);
    runtime_.withdraw(*this);
}

void RenderWorld::setQualityLevel(int level) {
    const int before = quality_;
    quality_ = std::clamp(level, 0, quality::count() - 1);
    // The comparison comes after clamping, so asking for a level past the last one while already
    // on the last one doesn't run the callback.
    if (quality_ != before && onQualityChanged) onQualityChanged(quality_);
}

std::vector<Camera*> RenderWorld::cameras() const {
    auto all = enabledOf<Camera>(runtime_);
    // A stable sort keeps cameras of equal depth in scene order, so their drawing order doesn't
    // flicker between frames.
    std::stable_sort(all.begin(), all.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return all;
}

std::vector<LightData> RenderWorld::lights() const {
    std::vector<LightData> out;
    for (Light* l : enabledOf<Light>(runtime_)) out.push_back(l->data());
    return out;
}

void RenderWorld::collect(DrawList& list, const CameraView& eye) {
    for (Renderer* r : enabledOf<Renderer>(runtime_))
        if (!drawOnly || drawOnly(r->object())) r->collect(list, eye);
}

Ref<Mesh> RenderWorld::createMesh(std::string name) {
    assets_.push_back(std::make_unique<Mesh>(std::move(name)));
    return Ref<Mesh>(static_cast<Mesh*>(assets_.back().get()));
}

Ref<Texture> RenderWorld::createTexture(int width, int height, std::string name) {
    auto t = std::make_unique<Texture>(width, height);
    t->setName(std::move(name));
    assets_.push_back(std::move(t));
    return Ref<Texture>(static_cast<Texture*>(assets_.back().get()));
}

Ref<Material> RenderWorld::createMaterial(ShaderKind shader, std::string name) {
    assets_.push_back(std::make_unique<Material>(shader, std::move(name)));
    return Ref<Material>(static_cast<Material*>(assets_.back().get()));
}

Ref<Material> RenderWorld::copyMaterial(const Material& original) {
    assets_.push_back(original.copy());
    return Ref<Material>(static_cast<Material*>(assets_.back().get()));
}

Ref<Mesh> RenderWorld::copyMesh(const Mesh& original) {
    assets_.push_back(original.clone());
    return Ref<Mesh>(static_cast<Mesh*>(assets_.back().get()));
}

bool RenderWorld::destroyAsset(const Asset& asset) {
    // Matches by address, so an asset that this world doesn't own is not found and gives false.
    // Once erased, `asset` refers to a dead object and must not be used.
    auto it = std::find_if(assets_.begin(), assets_.end(), [&](const auto& a) { return a.get() == &asset; });
    if (it == assets_.end()) return false;
    assets_.erase(it);
    return true;
}

}  // namespace vexa
