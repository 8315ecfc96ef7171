/*
 * Fits interface objects to the virtual screen size that Mox2UI keeps in activeWidth and
 * activeHeight. VexaAnchor pins an object to a side, HeightFit moves or stretches one for screens
 * taller than the minimum, and the border classes extend full-screen pictures over the spare area.
 * They work from the size in onUpdate, while an anchor that runs only once switches itself off and
 * relies on a resize listener. HeightFit computes from values saved at the start, so repeated
 * fitting does not accumulate.
 */
#include "game/ui/Anchors.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationComponents.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UISystem.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"

namespace vexa {

// ---- VexaAnchor -------------------------------------------------------------------------------

void VexaAnchor::describe(Type<VexaAnchor>& type) {
    type.field("uiCamera", &VexaAnchor::uiCamera, true)
        .field("side", &VexaAnchor::side)
        .field("runOnlyOnce", &VexaAnchor::runOnlyOnce)
        .field("relativeOffset", &VexaAnchor::relativeOffset)
        .field("pixelOffset", &VexaAnchor::pixelOffset);
}

// The origin is the screen's centre with y pointing up: on 1000 by 600, TopRight is (500, 300) and
// Left is (-500, 0). Odd sizes give halves, which place rounds for flat cameras.
glm::vec2 VexaAnchor::sidePoint(Side side, glm::ivec2 screen) {
    const float x = static_cast<float>(screen.x) / 2, y = static_cast<float>(screen.y) / 2;
    switch (side) {
        case Side::BottomLeft:
            return {-x, -y};
        case Side::Left:
            return {-x, 0};
        case Side::TopLeft:
            return {-x, y};
        case Side::Top:
            return {0, y};
        case Side::TopRight:
            return {x, y};
        case Side::Right:
            return {x, 0};
        case Side::BottomRight:
            return {x, -y};
        case Side::Bottom:
            return {0, -y};
        case Side::Center:
            break;
    }
    return {0, 0};
}

void VexaAnchor::onCreate() {
    animation_ = object().getComponent<Animation>();
    if (UISystem* ui = runtime().service<UISystem>()) {
        listener_ = ui->addResizeListener([this] {
            // An anchor without runOnlyOnce follows the size in onUpdate anyway. Before onStart
            // there is no camera lookup yet, so nothing is placed.
            if (!started_ || !runOnlyOnce) return;
            // The root recomputes the virtual screen each frame; the kit tells of a new size
            // before that, so the anchor takes the new size itself.
            Mox2UI::updateVirtualScreen();
            place();
        });
    }
}

void VexaAnchor::onStart() {
    if (!uiCamera) uiCamera = Ref<UICamera>(UICamera::forLayer(runtime(), object().layer()));
    place();
    started_ = true;
}

void VexaAnchor::onUpdate() { place(); }

void VexaAnchor::onDestroy() {
    // Zero means no listener. The listener captures this, so it must be removed before the anchor
    // goes away.
    if (listener_ == 0) return;
    if (UISystem* ui = runtime().service<UISystem>()) ui->removeResizeListener(listener_);
    listener_ = 0;
}

void VexaAnchor::place() {
    // A playing animation owns the position. Returning before the last line also keeps a run-once
    // anchor enabled, so it tries again next frame.
    if (animation_ && animation_->enabled() && animation_->isPlaying()) return;
    const glm::ivec2 screen{Mox2UI::activeWidth, Mox2UI::activeHeight};
    // For Right on 1000 by 600 with pixelOffset (5, 0) and relativeOffset (-0.1, 0), x is 500 + 5
    // - 100 = 405.
    glm::vec2 p = sidePoint(side, screen) + pixelOffset + glm::vec2(screen) * relativeOffset;
    // The kit's own cameras draw flat; a perspective camera on the same object keeps fractions.
    bool flat = static_cast<bool>(uiCamera);
    if (flat)
        if (Ref<Camera> cam = uiCamera->object().getComponent<Camera>()) flat = cam->orthographic;
    if (flat) p = {std::nearbyint(p.x), std::nearbyint(p.y)};
    const glm::vec3 at{p, 0};
    // Written only on a change, so an anchor at rest does not touch its transform each frame.
    if (transform().localPosition() != at) transform().setLocalPosition(at);
    if (runOnlyOnce) setEnabled(false);
}

std::span<const std::pair<std::string_view, VexaAnchor::Side>> EnumNames<VexaAnchor::Side>::list() {
    using S = VexaAnchor::Side;
    // Static because the returned span points into it. A new Side needs an entry here and a case
    // in sidePoint.
    static const std::pair<std::string_view, S> names[] = {{"BottomLeft", S::BottomLeft},
                                                           {"Left", S::Left},
                                                           {"TopLeft", S::TopLeft},
                                                           {"Top", S::Top},
                                                           {"TopRight", S::TopRight},
                                                           {"Right", S::Right},
                                                           {"BottomRight", S::BottomRight},
                                                           {"Bottom", S::Bottom},
                                                           {"Center", S::Center}};
    return names;
}

// ---- HeightFit --------------------------------------------------------------------------------

void HeightFit::describe(Type<HeightFit>& type) {
    type.field("move", &HeightFit::move).field("grow", &HeightFit::grow);
}

void HeightFit::onStart() {
    // These starting values are the base of every later fit, so they must be read before the first
    // one changes them.
    position_ = transform().localPosition();
    if (Ref<UIWidget> w = object().getComponent<UIWidget>()) height_ = w->height();
    if (Ref<UIPanel> panel = object().getComponent<UIPanel>()) clip_ = panel->clipRegion;
    if (Ref<PagePanel> pages = object().getComponent<PagePanel>()) rows_ = pages->rows;
    started_ = true;
    fit(Mox2UI::activeHeight);
}

void HeightFit::onUpdate() {
    if (Mox2UI::activeHeight != fitted_) fit(Mox2UI::activeHeight);
}

// With 100 units of extra height, move 0.5 and grow 1, up is 50 and taller is 100. A widget's
// centre then stays put while its top rises by 50 and its bottom drops by 50. A screen at or below
// the minimum height restores the starting layout.
void HeightFit::fit(int virtualHeight) {
    if (!started_) return;
    fitted_ = virtualHeight;
    const float extra = static_cast<float>(std::max(0, virtualHeight - ui::VUI::kMinHeight));
    const float up = std::round(move * extra), taller = std::round(grow * extra);
    // A widget grows about its centre, so it also goes down by half of what it gains.
    const bool widget = height_ > 0;
    transform().setLocalPosition(position_ + glm::vec3(0, widget ? up - taller / 2 : up, 0));
    if (Ref<UIWidget> w = object().getComponent<UIWidget>(); w && widget)
        w->setHeight(height_ + static_cast<int>(taller));
    Ref<UIPanel> panel = object().getComponent<UIPanel>();
    // The centre drops by half the gain, so the region's upper edge stays and it grows downwards.
    if (panel && clip_.w > 0) panel->clipRegion = clip_ + glm::vec4(0, -taller / 2, 0, taller);
    if (Ref<PagePanel> pages = object().getComponent<PagePanel>(); pages && clip_.w > 0) {
        // As many rows as the taller region holds whole.
        const float cell = pages->h + 2 * pages->padding.y;
        // A region of 400 grown by 100 with cells of 90 plus 5 padding on each side gives 5 rows.
        // The cast drops a partial row, and the count never falls below the starting one.
        const int rows = cell > 0 ? static_cast<int>((clip_.w + taller) / cell) : rows_;
        pages->rows = std::max(rows_, rows);
        // Before the pages are initialised only the row count is set.
        if (pages->mInitDone) pages->Reposition();
    }
}

// ---- Borders of full-screen pictures ----------------------------------------------------------

void DownScale::describe(Type<DownScale>& type) { type.field("tx", &DownScale::tx, true); }

// The negative border is the excess over the base size, at least 1: a screen 100 wider and no
// taller gives (-100, -1, -100, -1).
glm::vec4 DownScale::borderFor(glm::ivec2 virtualScreen) {
    float a = static_cast<float>(virtualScreen.x - ui::VUI::kWidth);
    float b = static_cast<float>(virtualScreen.y - ui::VUI::kMinHeight);
    if (a <= 0) a = 1;
    if (b <= 0) b = 1;
    return {-a, -b, -a, -b};
}

void DownScale::onUpdate() {
    if (!runtime().isPlaying() || !tx) return;
    tx->border = borderFor({Mox2UI::activeWidth, Mox2UI::activeHeight});
}

void UITextureBorder::describe(Type<UITextureBorder>&) {}

glm::vec4 UITextureBorder::borderFor(int manualHeight, glm::ivec2 pixels) {
    const float w = static_cast<float>(pixels.x), h = static_cast<float>(pixels.y);
    // Virtual units per pixel: a manual height of 600 on 1200 pixels gives 0.5, so 100 spare
    // pixels become a border of -50. The minimum of 1 is in pixels, applied before scaling.
    const float u = static_cast<float>(manualHeight) / h;
    float px = w - static_cast<float>(ui::VUI::kWidth) / u;
    float py = h - static_cast<float>(ui::VUI::kMinHeight) / u;
    if (px <= 0) px = 1;
    if (py <= 0) py = 1;
    return {-(u * px), -(u * py), -(u * px), -(u * py)};
}

void UITextureBorder::onUpdate() {
    if (!runtime().isPlaying()) return;
    UIRoot* root = UIRoot::of(object().root());
    // Without a root the minimum height serves as the manual height.
    const int m = root ? root->manualHeight : ui::VUI::kMinHeight;
    border = borderFor(m, Mox2UI::screenPixels());
    setSize({ui::VUI::kWidth, ui::VUI::kMinHeight});
}

// ---- Lists --------------------------------------------------------------------------------------

void VGUITools::removeAllChildren(Object& gameObject, bool destroy) {
    for (std::size_t i = 0; i < gameObject.childCount(); ++i) {
        Object& child = gameObject.child(i);
        child.setActive(false);
        if (destroy) child.destroy();
    }
}

}  // namespace vexa
