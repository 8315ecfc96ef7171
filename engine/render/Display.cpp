/*
 * Draws each frame through runtime hooks: the cameras, then the gui over them, then the window's
 * present in a stage of its own. The first two share the draw stage and are ordered by
 * camerasOrder and guiOrder, since drawGui() also collects the statistics of the frame that
 * drawCameras() began.
 */
#include "engine/render/Display.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"

namespace vexa {

namespace {
/// What the screen shows when no camera draws.
constexpr Color noCameraColor{0.086f, 0.125f, 0.18f, 1};
}  // namespace

Display::Display(Runtime& runtime, RenderWorld& world, Window& window, const std::string& guiFont)
    : runtime_(runtime), world_(world), window_(window), gui_(std::make_unique<ImmediateGui>(guiFont)) {
    renderer_.warmUp();
    hooks_.push_back(runtime_.addHook(
        Stage::draw, [this] { drawCameras(); }, camerasOrder));
    hooks_.push_back(runtime_.addHook(
        Stage::draw, [this] { drawGui(); }, guiOrder));
    hooks_.push_back(runtime_.addHook(Stage::present, [this] { window_.present(); }));
}

Display::~Display() {
    // The hooks capture this, so none may stay registered after the display is gone.
    for (int h : hooks_) runtime_.removeHook(h);
}

void Display::drawCameras() {
    glm::ivec2 size = window_.drawableSize();
    // Set before any pass is built, because Camera::view() reads it for the aspect.
    world_.screenSize = size;
    renderer_.setQualityLevel(world_.qualityLevel());
    renderer_.beginFrame(size, runtime_.time());
    auto cameras = world_.cameras();
    if (cameras.empty()) {
        renderer_.clear(noCameraColor);
        return;
    }
    std::vector<CameraPass> passes;
    passes.reserve(cameras.size());
    for (Camera* c : cameras) passes.push_back(c->pass());
    DrawList list;
    // One list serves every pass, gathered with the first camera's view; front() is valid because
    // the empty case returned above.
    world_.collect(list, passes.front().view);
    renderer_.drawCameras(list, passes, world_.settings, world_.lights());
}

void Display::drawGui() {
    gui_->beginFrame(window_.drawableSize(), runtime_.unscaledDeltaTime(), guiInput);
    // Typed text and wheel movement count for one frame only, so they are reset once the gui has
    // taken them.
    guiInput.text.clear();
    guiInput.wheel = 0;
    runtime_.forEachObject(false, [](Object& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) ComponentCallbacks::gui(o.componentAt(i));
    });
    gui_->endFrame();
    stats_ = renderer_.stats();
    stats_.drawCalls += gui_->drawCalls();
}

Image Display::capture() const { return window_.capture(); }

}  // namespace vexa
