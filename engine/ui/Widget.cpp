/*
 * Holds the geometry and the tree rules that the UI kit's widgets share. A UIRoot scales its
 * object so that world space is screen pixels, and widgets and panels then use their object's
 * matrices to go between their own space and pixels. Panels are looked up through the parents at
 * each call, so alpha and clipping follow the tree as it stands. For drawing, UIDraw takes corners
 * in widget space, moves them into pixels and passes them to the batch.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteBatch.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UISystem.h"

namespace vexa {

float clamp01(float v) {
    // Comparisons with NaN are false, so the negated test catches it; a plain v < 0 would let it
    // through to the last line.
    if (!(v >= 0)) return 0;  // NaN too
    return v > 1 ? 1 : v;
}

glm::vec4 clamp01(glm::vec4 v) { return {clamp01(v.r), clamp01(v.g), clamp01(v.b), clamp01(v.a)}; }

void Rect2::add(glm::vec2 p) {
    if (empty) {
        // The first point replaces both corners, so the zeros of a fresh rectangle don't pull the
        // bounds to the origin.
        min = max = p;
        empty = false;
        return;
    }
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Rect2::add(const Rect2& r) {
    // An empty rectangle still holds corner values, and adding them would count points that nobody
    // put there.
    if (r.empty) return;
    add(r.min);
    add(r.max);
}

glm::vec2 pivotFraction(Pivot pivot) {
    // Relies on the order of the Pivot values. Right is 5: column 2, row 1, which gives (1, 0.5).
    // Rows count from the top while y points up, hence the subtraction from 1.
    int i = static_cast<int>(pivot);
    // Pivots run in rows of three: the column and the row in the grid.
    return {0.5f * static_cast<float>(i % 3),
            1.0f - 0.5f * static_cast<float>(i / 3)};  // NOLINT(bugprone-integer-division)
}

glm::vec2 planePoint(const glm::mat4& m, glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0, 1)); }

namespace {

/// The x-y part of a transform as a 3x3 affine matrix.
glm::mat3 planeMatrix(const glm::mat4& m) {
    // Translation moves from the fourth column to the third. Leaving z out means a zero z scale
    // can't make the matrix singular.
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0), glm::vec3(m[1].x, m[1].y, 0),
                     glm::vec3(m[3].x, m[3].y, 1));
}

}  // namespace

glm::vec2 pixelToLocal(const Object& object, glm::vec2 pixel) {
    glm::mat3 toWorld = planeMatrix(object.transform().localToWorld());
    // A transform flattened in x or y has no inverse. The huge point returned instead falls
    // outside any rectangle of ordinary size, so hit tests simply miss.
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) return glm::vec2(1e30f);
    return glm::vec2(glm::inverse(toWorld) * glm::vec3(pixel, 1));
}

// ---- UIRoot ----------------------------------------------------------------------------------

void UIRoot::describe(Type<UIRoot>& type) { type.field("manualHeight", &UIRoot::manualHeight); }

glm::vec2 UIRoot::virtualSize() const {
    float units = static_cast<float>(std::max(manualHeight, 1));
    float s = units / static_cast<float>(std::max(screen_.y, 1));
    // A 1920 by 1080 screen with manualHeight 600 gives 1066.67 units across, rounded to 1067, by
    // 600.
    return {std::round(static_cast<float>(screen_.x) * s), units};
}

float UIRoot::pixelsPerUnit() const {
    return static_cast<float>(std::max(screen_.y, 1)) / static_cast<float>(std::max(manualHeight, 1));
}

void UIRoot::fitScreen(glm::ivec2 pixels) {
    // Must come first, since pixelsPerUnit reads screen_. The floor of 1 keeps the scale above
    // zero. For 1920 by 1080 and manualHeight 600 the scale is 1.8 and the position (960, 540).
    screen_ = glm::max(pixels, glm::ivec2(1));
    float s = pixelsPerUnit();
    transform().setLocalScale({s, s, s});
    transform().setLocalPosition(
        {static_cast<float>(screen_.x) * 0.5f, static_cast<float>(screen_.y) * 0.5f, 0});
}

void UIRoot::onEnable() {
    // Without a UISystem the root falls back on the size it already holds, 1000 by 600 at the
    // start.
    if (auto* ui = runtime().service<UISystem>())
        fitScreen(ui->screenSize());
    else
        fitScreen(screen_);
}

UIRoot* UIRoot::of(const Object& object) {
    UIRoot* found = nullptr;
    for (const Object* o = &object; o; o = o->parent()) {
        // The walk goes on after a match, so with nested roots the outermost one wins, unlike
        // UIPanel::find, which stops at the nearest.
        if (auto r = o->getComponent<UIRoot>()) found = r.tryGet();
    }
    return found;
}

// ---- UICamera --------------------------------------------------------------------------------

void UICamera::describe(Type<UICamera>& type) {
    type.field("eventMask", &UICamera::eventMask).field("depth", &UICamera::depth);
}

UICamera* UICamera::forLayer(Runtime& runtime, int layer) {
    // The deepest camera draws last, so what it sees is what the player sees.
    UICamera* found = nullptr;
    for (UICamera* c : all(runtime)) {
        // The list comes sorted by rising depth, so the last match is the deepest. Among equal
        // depths the later one in the list wins.
        if (c->seesLayer(layer)) found = c;
    }
    return found;
}

std::vector<UICamera*> UICamera::all(Runtime& runtime) {
    std::vector<UICamera*> out;
    for (auto& c : runtime.findAll<UICamera>()) {
        if (c->isActiveAndEnabled()) out.push_back(c.tryGet());
    }
    // The stable sort keeps cameras of equal depth in the order findAll gave them.
    std::stable_sort(out.begin(), out.end(), [](UICamera* a, UICamera* b) { return a->depth < b->depth; });
    return out;
}

// ---- UIPanel ---------------------------------------------------------------------------------

void UIPanel::describe(Type<UIPanel>& type) {
    type.field("depth", &UIPanel::depth_)
        .field("alpha", &UIPanel::alpha_)
        .field("clipping", &UIPanel::clipping)
        .field("clipRegion", &UIPanel::clipRegion)
        .field("clipOffset", &UIPanel::clipOffset);
}

UIPanel* UIPanel::parentPanel() const {
    // Starts one object above, so a panel never finds itself; the loops that climb with
    // parentPanel need this to end.
    Object* p = object().parent();
    return p ? find(*p) : nullptr;
}

UIPanel* UIPanel::find(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        if (auto p = o->getComponent<UIPanel>()) return p.tryGet();
    }
    return nullptr;
}

float UIPanel::finalAlpha() const {
    // Clamped again because describe exposes the bare field, which bypasses setAlpha. Two nested
    // panels at 0.5 give 0.25.
    float a = clamp01(alpha_);
    for (const UIPanel* p = parentPanel(); p; p = p->parentPanel()) a *= clamp01(p->alpha_);
    return a;
}

Rect2 UIPanel::clipRect() const {
    glm::vec2 c = glm::vec2(clipRegion.x, clipRegion.y) + clipOffset;
    // abs lets a negative width or height describe the same region. The default region of 300 by
    // 200 runs from (-150, -100) to (150, 100).
    glm::vec2 half = glm::abs(glm::vec2(clipRegion.z, clipRegion.w)) * 0.5f;
    return Rect2::of(c - half, c + half);
}

bool UIPanel::isClipped(glm::vec2 pixel) const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->clips()) continue;
        // Each panel tests the pixel in its own space, so rotated or scaled ancestors clip
        // correctly.
        const glm::vec2 local = pixelToLocal(p->object(), pixel);
        const Rect2 r = p->clipRect();
        if (!r.contains(local)) return true;
        if (p->clipping == Clipping::Ellipse) {
            // Scales the region to a unit circle about its centre; the tiny floor avoids dividing
            // by a zero half size. In a 300 by 200 region (120, 80) from the centre becomes (0.8,
            // 0.8), whose squared length 1.28 is clipped although the rectangle contains it.
            const glm::vec2 d =
                (local - (r.min + r.max) * 0.5f) / glm::max((r.max - r.min) * 0.5f, glm::vec2(1e-6f));
            if (glm::dot(d, d) > 1.0f) return true;
        }
    }
    return false;
}

const UIPanel* UIPanel::clippingPanel() const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (p->clips()) return p;
    }
    return nullptr;
}

ClipRegion UIPanel::clipRegionForDrawing() const {
    Rect2 r = clipRect();
    glm::mat3 toWorld = planeMatrix(transform().localToWorld());
    ClipRegion region;
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) {
        // A panel squashed to nothing shows nothing.
        region.rect = {0, 0, 0, 0};
        // With the first two columns zero, every pixel maps to (1e9, 1e9), far outside the zero
        // rectangle above.
        region.fromScreen = glm::mat3(0);
        region.fromScreen[2] = glm::vec3(1e9f, 1e9f, 1);
    } else {
        region.rect = {r.min.x, r.min.y, r.max.x, r.max.y};
        region.fromScreen = glm::inverse(toWorld);
        region.ellipse = clipping == Clipping::Ellipse;
    }
    region.active = true;
    return region;
}

int UIPanel::nextUnusedDepth(Runtime& runtime) {
    // The flag, not the -1, tells whether a panel was found, so negative depths count properly: a
    // lone panel at -5 gives -4, and no panel gives 0.
    int deepest = -1;
    bool any = false;
    runtime.forEachObject(true, [&](Object& o) {
        for (auto& p : o.getComponents<UIPanel>()) {
            deepest = any ? std::max(deepest, p->depth_) : p->depth_;
            any = true;
        }
    });
    return any ? deepest + 1 : 0;
}

// ---- UIDraw ----------------------------------------------------------------------------------

namespace {
glm::u8vec4 toBytes(glm::vec4 c) {
    // Clamping comes before the narrowing, as values beyond a byte would not convert meaningfully.
    // Rounding turns 0.5 into 128.
    c = clamp01(c);
    return glm::u8vec4(glm::round(c * 255.0f));
}
}  // namespace

void UIDraw::quad(const Texture* texture, glm::vec2 lo, glm::vec2 hi, glm::vec4 uv, glm::vec4 colour) {
    // Corners and uv pairs are listed in the same order, so lo carries (u0, v0) and hi carries
    // (u1, v1).
    quad(texture, {lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)},
         {glm::vec2(uv.x, uv.y), glm::vec2(uv.x, uv.w), glm::vec2(uv.z, uv.w), glm::vec2(uv.z, uv.y)},
         colour);
}

void UIDraw::quad(const Texture* texture, const std::array<glm::vec2, 4>& corners,
                  const std::array<glm::vec2, 4>& uv, glm::vec4 colour) {
    // Fully transparent quads stop here and never reach the batch.
    if (colour.a <= 0) return;
    std::array<glm::vec2, 4> px;
    for (std::size_t i = 0; i < 4; ++i) px[i] = planePoint(toPixels_, corners[i]);
    batch_.quad(texture, px, uv, toBytes(colour));
}

// ---- UIWidget --------------------------------------------------------------------------------

void UIWidget::describe(Type<UIWidget>& type) {
    type.field("width", &UIWidget::width_)
        .field("height", &UIWidget::height_)
        .field("pivot", &UIWidget::pivot_)
        .field("color", &UIWidget::color_)
        .field("depth", &UIWidget::depth_);
}

void UIWidget::setSize(glm::ivec2 size) {
    // Negative sizes become 0. setWidth and setHeight come through this virtual method too, so an
    // override sees every change made by the setters.
    width_ = std::max(size.x, 0);
    height_ = std::max(size.y, 0);
}

float UIWidget::finalAlpha() const {
    UIPanel* p = panel();
    return clamp01(color_.a) * (p ? p->finalAlpha() : 1.0f);
}

Rect2 UIWidget::localRect() const {
    glm::vec2 s(static_cast<float>(width_), static_cast<float>(height_));
    // The origin stays at (0, 0) and the rectangle shifts around it: 100 by 40 with TopLeft runs
    // from (0, -40) to (100, 0).
    glm::vec2 lo = -pivotFraction(pivot_) * s;
    return Rect2::of(lo, lo + s);
}

std::array<glm::vec2, 4> UIWidget::worldCorners() const {
    Rect2 r = localRect();
    const glm::mat4& m = transform().localToWorld();
    return {planePoint(m, r.min), planePoint(m, {r.min.x, r.max.y}), planePoint(m, r.max),
            planePoint(m, {r.max.x, r.min.y})};
}

int UIWidget::nextUnusedDepth(Runtime& runtime) {
    int deepest = -1;
    bool any = false;
    runtime.forEachObject(true, [&](Object& o) {
        // Looks across all panels, although depth orders widgets only within their own.
        for (auto& w : o.getComponents<UIWidget>()) {
            deepest = any ? std::max(deepest, w->depth_) : w->depth_;
            any = true;
        }
    });
    return any ? deepest + 1 : 0;
}

Rect2 calculateBounds(const Object& subtree, const Object& relativeTo) {
    Rect2 out;
    glm::mat4 toRelative = relativeTo.transform().worldToLocal();
    subtree.visit(false, [&](const Object& o) {
        for (auto& w : o.getComponents<UIWidget>()) {
            if (!w->enabled()) continue;
            Rect2 r = w->coveredRect();
            if (r.empty) continue;
            glm::mat4 m = toRelative * o.transform().localToWorld();
            // All four corners are needed, because under rotation two opposite ones would not span
            // the upright bounds.
            for (const glm::vec2& p :
                 {r.min, glm::vec2(r.min.x, r.max.y), r.max, glm::vec2(r.max.x, r.min.y)})
                out.add(planePoint(m, p));
        }
        return true;
    });
    return out;
}

Rect2 calculateBounds(const Object& subtree) { return calculateBounds(subtree, subtree); }

// ---- Names for content -----------------------------------------------------------------------

std::span<const std::pair<std::string_view, Pivot>> EnumNames<Pivot>::list() {
    // Static storage keeps the returned span valid after the call.
    static const std::pair<std::string_view, Pivot> names[] = {
        {"TopLeft", Pivot::TopLeft},        {"Top", Pivot::Top},
        {"TopRight", Pivot::TopRight},      {"Left", Pivot::Left},
        {"Center", Pivot::Center},          {"Right", Pivot::Right},
        {"BottomLeft", Pivot::BottomLeft},  {"Bottom", Pivot::Bottom},
        {"BottomRight", Pivot::BottomRight}};
    return names;
}

std::span<const std::pair<std::string_view, UIPanel::Clipping>> EnumNames<UIPanel::Clipping>::list() {
    static const std::pair<std::string_view, UIPanel::Clipping> names[] = {
        {"None", UIPanel::Clipping::None},
        {"Clip", UIPanel::Clipping::Clip},
        {"Ellipse", UIPanel::Clipping::Ellipse}};
    return names;
}

}  // namespace vexa
