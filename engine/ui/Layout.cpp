/*
 * Places UI objects by writing local positions: grids and tables arrange their active children,
 * scroll views move their content behind a clip window, and anchors tie edges to a target or to
 * the screen. Grids and tables recompute everything in reposition(), on request or when
 * repositionNow is set. In a scroll view, dragging, the wheel, gliding and the scroll bars all end
 * in moveRelative(), which shifts the object and its clip offset in opposite directions and then
 * updates the bars. Y grows upward throughout, so rows and scrolling run toward negative y.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace vexa {

namespace {

/// The active children of an object, in order or by name.
std::vector<Object*> activeChildren(Object& parent, bool sorted) {
    // Children waiting to be destroyed are left out, so a layout made right after a removal
    // already closes the gap. Names sort as text, which puts "Item 10" before "Item 2"; equal
    // names keep their child order.
    std::vector<Object*> out;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Object& c = parent.child(i);
        if (c.activeSelf() && !c.destroyRequested()) out.push_back(&c);
    }
    if (sorted)
        std::stable_sort(out.begin(), out.end(), [](Object* a, Object* b) { return a->name() < b->name(); });
    return out;
}

// Keeps z, so laying out never changes an object's depth.
void setLocalXY(Object& o, glm::vec2 p) {
    glm::vec3 old = o.transform().localPosition();
    o.transform().setLocalPosition({p.x, p.y, old.z});
}

}  // namespace

// ---- UIGrid ----------------------------------------------------------------------------------

void UIGrid::describe(Type<UIGrid>& type) {
    type.field("arrangement", &UIGrid::arrangement)
        .field("cellWidth", &UIGrid::cellWidth)
        .field("cellHeight", &UIGrid::cellHeight)
        .field("maxPerLine", &UIGrid::maxPerLine)
        .field("sorted", &UIGrid::sorted)
        .field("centered", &UIGrid::centered)
        .field("repositionNow", &UIGrid::repositionNow)
        .message("Reposition", &UIGrid::reposition);
}

// The flag defers the work: however many changes set it before the next update, the grid is laid
// out once.
void UIGrid::onUpdate() {
    if (repositionNow) reposition();
}

// Looks at the direct parent only; without a parent or a grid on it, nothing happens.
void UIGrid::repositionParentOf(Object& child) {
    if (Object* parent = child.parent())
        if (Ref<UIGrid> grid = parent->getComponent<UIGrid>()) grid->reposition();
}

void UIGrid::reposition() {
    repositionNow = false;
    int x = 0, y = 0;
    const std::vector<Object*> cells = activeChildren(object(), sorted);
    glm::vec2 start{0};
    // Centring applies only to a single unbroken line. Three cells 100 wide give a span of 2 and a
    // start of -100, so they land at -100, 0 and 100. A vertical line starts above the origin
    // instead, because it runs downward.
    if (centered && maxPerLine <= 0 && !cells.empty()) {
        const float span = static_cast<float>(cells.size() - 1);
        if (arrangement == Arrangement::Horizontal)
            start.x = -cellWidth * span / 2;
        else
            start.y = cellHeight * span / 2;
    }
    for (Object* c : cells) {
        setLocalXY(*c,
                   start + glm::vec2(cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y)));
        // References let one counter step serve both arrangements: a horizontal grid fills rows
        // first, a vertical one columns. With maxPerLine 3 and a horizontal arrangement, the
        // fourth cell has x 0 and y 1 and goes to (0, -cellHeight). A limit of 0 or less never
        // wraps.
        int& along = arrangement == Arrangement::Horizontal ? x : y;
        int& across = arrangement == Arrangement::Horizontal ? y : x;
        if (++along >= maxPerLine && maxPerLine > 0) {
            along = 0;
            ++across;
        }
    }
}

// ---- UIEmptyHint -----------------------------------------------------------------------------

void UIEmptyHint::describe(Type<UIEmptyHint>& type) { type.field("hint", &UIEmptyHint::hint); }

void UIEmptyHint::onLateUpdate() {
    if (!hint) return;
    bool anyShown = false;
    // Only direct children count, and only their own active flag. The hint must therefore not be a
    // direct child of this object, or it would count itself as content.
    for (std::size_t i = 0; i < object().childCount() && !anyShown; ++i)
        anyShown = object().child(i).activeSelf();
    // Writes only when the state has to flip, so setActive is not called every frame.
    if (hint->activeSelf() == anyShown) hint->setActive(!anyShown);
}

// ---- UITable ---------------------------------------------------------------------------------

void UITable::describe(Type<UITable>& type) {
    type.field("columns", &UITable::columns)
        .field("padding", &UITable::padding)
        .field("sorted", &UITable::sorted)
        .field("repositionNow", &UITable::repositionNow)
        .message("Reposition", &UITable::reposition);
}

void UITable::onUpdate() {
    if (repositionNow) reposition();
}

// Works in two passes, since a cell's place depends on the widest cell of each earlier column and
// the tallest of each earlier row: the first measures, the second places.
void UITable::reposition() {
    repositionNow = false;
    std::vector<Object*> cells = activeChildren(object(), sorted);
    int cols = columns > 0 ? columns : 1;
    std::vector<Rect2> bounds;
    std::vector<float> widths(static_cast<std::size_t>(cols), 0);
    // Division rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows. No cells give 0 rows,
    // and the placing loop does not run.
    std::vector<float> heights(
        (cells.size() + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols), 0);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Rect2 b = calculateBounds(*cells[i]);
        // A child with nothing to measure counts as a point at its origin; it still takes a slot
        // and its padding.
        if (b.empty) b = Rect2::of({0, 0}, {0, 0});
        // Bounds in the cell's own space, scaled as the table sees them.
        glm::vec3 s = cells[i]->transform().localScale();
        b = Rect2::of(b.min * glm::vec2(s), b.max * glm::vec2(s));
        bounds.push_back(b);
        auto& w = widths[i % static_cast<std::size_t>(cols)];
        auto& h = heights[i / static_cast<std::size_t>(cols)];
        w = std::max(w, b.size().x);
        h = std::max(h, b.size().y);
    }
    float top = 0;
    for (std::size_t row = 0; row < heights.size(); ++row) {
        float left = 0;
        for (std::size_t col = 0; col < widths.size(); ++col) {
            std::size_t i = row * static_cast<std::size_t>(cols) + col;
            // The last row may be partly filled.
            if (i >= cells.size()) break;
            // Padding lies on both sides of a cell. With padding 4 by 2, a first cell whose bounds
            // are 100 by 20 around its origin has its corner at (4, -2) and its origin at (54,
            // -12); if its column is 100 wide, the next cell's corner is at x = 108 + 4 = 112.
            glm::vec2 cellTopLeft(left + padding.x, top - padding.y);
            // The child's bounds' top-left corner goes to the cell's.
            setLocalXY(*cells[i], cellTopLeft - glm::vec2(bounds[i].min.x, bounds[i].max.y));
            left += widths[col] + 2 * padding.x;
        }
        top -= heights[row] + 2 * padding.y;
    }
}

// ---- UIScrollView ----------------------------------------------------------------------------

void UIScrollView::describe(Type<UIScrollView>& type) {
    type.field("movement", &UIScrollView::movement)
        .field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
        .field("momentum", &UIScrollView::momentum)
        .field("horizontalScrollBar", &UIScrollView::horizontalScrollBar, true)
        .field("verticalScrollBar", &UIScrollView::verticalScrollBar, true)
        .field("onDragFinished", &UIScrollView::onDragFinished)
        .message("ResetPosition", &UIScrollView::resetPosition)
        .message("UpdateScrollbars", &UIScrollView::updateScrollbars);
}

UIPanel* UIScrollView::panel() const { return object().getComponent<UIPanel>().tryGet(); }

// Measured in the view's own space, so moving the view leaves these bounds unchanged; what moves
// against them is the clip rectangle. An empty result means there is nothing to scroll, and
// callers test for it.
Rect2 UIScrollView::contentBounds() const {
    Rect2 out;
    for (std::size_t i = 0; i < object().childCount(); ++i)
        out.add(calculateBounds(object().child(i), object()));
    return out;
}

// Multiplying a move by this drops the axis the view may not scroll, and that axis is then neither
// dragged nor corrected.
glm::vec2 UIScrollView::axisMask() const {
    switch (movement) {
        case Movement::Horizontal:
            return {1, 0};
        case Movement::Vertical:
            return {0, 1};
        case Movement::Unrestricted:
            break;
    }
    return {1, 1};
}

void UIScrollView::onEnable() {
    if (auto* ui = runtime().service<UISystem>()) ui->addMover(*this);
}

void UIScrollView::onDisable() {
    // A press still held when the view goes away must not survive, since animate() neither glides
    // nor springs back while pressed_ is set.
    dragging_ = pressed_ = false;
    velocity_ = glm::vec2(0);
    if (auto* ui = runtime().service<UISystem>()) ui->removeMover(*this);
}

void UIScrollView::onStart() {
    Ref<UIScrollView> self(this);
    auto follow = [self](Ref<UIScrollBar> bar, bool horizontal) {
        if (!bar) return;
        // Added as a plain callback, the handler has no owner to make it inert, so it checks both
        // references itself. It also ignores changes that updateScrollbars() makes, which would
        // otherwise feed back into the position.
        bar->onChange.add([self, bar, horizontal] {
            if (!self || !bar || self->syncingBars_) return;
            // Reads the amounts of both axes first, so that moving one bar keeps the other axis
            // where it is.
            glm::vec2 at = self->dragAmount();
            if (horizontal)
                at.x = bar->value();
            else
                at.y = bar->value();
            self->setDragAmount(at.x, at.y);
        });
    };
    follow(horizontalScrollBar, true);
    follow(verticalScrollBar, false);
    restrictWithinBounds();
    // Needed even after the call above, which updates the bars only if it had to move something.
    updateScrollbars();
}

// The one place that scrolls. Object and clip offset must change together by opposite amounts: the
// content then moves while its window stays in place. A zero move returns early and leaves the
// bars as they were.
void UIScrollView::moveRelative(glm::vec2 units) {
    UIPanel* p = panel();
    if (!p || units == glm::vec2(0)) return;
    glm::vec3 pos = transform().localPosition();
    transform().setLocalPosition(pos + glm::vec3(units, 0));
    p->clipOffset -= units;
    updateScrollbars();
}

// Gives the move that would bring the content back inside, or zero. For a window from 0 to 100 and
// content from 20 to 220, the gap at the low end gives 0 - 20 = -20. Content longer than the
// window is left alone as long as it covers the window.
glm::vec2 UIScrollView::outOfBounds() const {
    UIPanel* p = panel();
    Rect2 content = contentBounds();
    if (!p || content.empty) return glm::vec2(0);
    Rect2 clip = p->clipRect();
    glm::vec2 move(0);
    for (int a = 0; a < 2; ++a) {
        float cs = content.max[a] - content.min[a], ws = clip.max[a] - clip.min[a];
        if (cs <= ws) {
            // Short content sits at the start: left, or top.
            move[a] = a == 0 ? clip.min[a] - content.min[a] : clip.max[a] - content.max[a];
        } else if (content.min[a] > clip.min[a]) {
            move[a] = clip.min[a] - content.min[a];
        } else if (content.max[a] < clip.max[a]) {
            move[a] = clip.max[a] - content.max[a];
        }
    }
    return move * axisMask();
}

bool UIScrollView::restrictWithinBounds() {
    glm::vec2 move = outOfBounds();
    // Ignores float residue, which would otherwise count as a correction.
    if (glm::length(move) < 1e-4f) return false;
    moveRelative(move);
    return true;
}

void UIScrollView::resetPosition() {
    UIPanel* p = panel();
    if (!p) return;
    // Any remaining glide would carry the content away from the start again.
    velocity_ = glm::vec2(0);
    setDragAmount(0, 0);
}

glm::vec2 UIScrollView::dragAmount() const {
    UIPanel* p = panel();
    Rect2 content = contentBounds();
    if (!p || content.empty) return glm::vec2(0);
    Rect2 clip = p->clipRect();
    // The length that can be scrolled. Content 300 wide in a window of 100 leaves 200; a window 50
    // past the content's left edge gives 0.25. Vertically the amount is measured from the top.
    // Past the ends the result goes below 0 or above 1, and content that fits gives 0.
    glm::vec2 free = content.size() - clip.size();
    glm::vec2 out(0);
    if (free.x > 0) out.x = (clip.min.x - content.min.x) / free.x;
    if (free.y > 0) out.y = (content.max.y - clip.max.y) / free.y;
    // Float error must not leave the end a hair short of 1.
    for (int a = 0; a < 2; ++a) {
        if (std::abs(out[a] - 1) < 1e-3f) out[a] = 1;
        if (std::abs(out[a]) < 1e-3f) out[a] = 0;
    }
    return out;
}

void UIScrollView::setDragAmount(float x, float y) {
    UIPanel* p = panel();
    Rect2 content = contentBounds();
    if (!p || content.empty) return;
    Rect2 clip = p->clipRect();
    // With no spare length the amount has no effect, and short content goes to its start.
    glm::vec2 free = glm::max(content.size() - clip.size(), glm::vec2(0));
    x = clamp01(x);
    y = clamp01(y);
    // Where the content's left and top edges belong for that amount.
    glm::vec2 move(clip.min.x - x * free.x - content.min.x, clip.max.y + y * free.y - content.max.y);
    moveRelative(move * axisMask());
}

void UIScrollView::updateScrollbars() {
    UIPanel* p = panel();
    Rect2 content = contentBounds();
    if (!p) return;
    Rect2 clip = p->clipRect();
    glm::vec2 at = dragAmount();
    // Setting a bar's value may fire its onChange. The flag keeps the handlers from onStart() from
    // answering; since a bar's value is clamped to 0..1, they could pull content dragged past an
    // end straight back.
    syncingBars_ = true;
    for (int a = 0; a < 2; ++a) {
        Ref<UIScrollBar> bar = a == 0 ? horizontalScrollBar : verticalScrollBar;
        if (!bar) continue;
        float cs = content.empty ? 0 : content.size()[a];
        // The visible share: a window of 100 over content of 400 gives 0.25. Content that fits, or
        // none, gives a full bar.
        bar->setBarSize(cs > 0 ? std::min(1.0f, clip.size()[a] / cs) : 1.0f);
        bar->setValue(at[a]);
    }
    syncingBars_ = false;
}

glm::vec2 UIScrollView::pixelsToUnits(glm::vec2 pixels) const {
    const Object* parent = object().parent();
    if (!parent) return pixels;
    // A view's position is in its parent's space, so the distance is converted there. Subtracting
    // the mapped origin leaves only the scale and rotation of the mapping. Without a parent, a
    // pixel is one unit.
    glm::vec2 a = pixelToLocal(*parent, {0, 0}), b = pixelToLocal(*parent, pixels);
    return b - a;
}

void UIScrollView::press(bool down) {
    pressed_ = down;
    if (down) {
        // Taking hold of the content stops a glide at once.
        velocity_ = glm::vec2(0);
        return;
    }
    bool was = dragging_;
    dragging_ = false;
    // With momentum on, content past an end is left for animate() to spring back.
    if (!momentum) restrictWithinBounds();
    // A press released without any dragging does not count as a finished drag.
    if (was) onDragFinished.fire();
}

void UIScrollView::drag(glm::vec2 pixels) {
    if (!pressed_) return;
    dragging_ = true;
    glm::vec2 units = pixelsToUnits(pixels) * axisMask();
    // Past the ends the content follows at half the pace, then springs back.
    glm::vec2 out = outOfBounds();
    for (int a = 0; a < 2; ++a) {
        // Opposite signs mean the drag leads further out. If 20 is needed to get back, a drag of
        // -10 is cut to -5, while one of +10 keeps its full pace.
        if (out[a] != 0 && (units[a] * out[a]) < 0) units[a] *= 0.5f;
    }
    // The floor on the frame time keeps a very short frame from turning a small move into a huge
    // speed. The blend then smooths uneven input: 10 units in 1/60 s are 600 per second, which
    // from rest gives a velocity of 300.
    float dt = std::max(runtime().unscaledDeltaTime(), 1.0f / 120);
    velocity_ = glm::mix(velocity_, units / dt, 0.5f);
    moveRelative(units);
    if (!momentum) restrictWithinBounds();
}

void UIScrollView::scroll(float notches) {
    UIPanel* p = panel();
    if (!p || notches == 0) return;
    glm::vec2 window = p->clipRect().size();
    // Wheel away from the player moves toward the start.
    glm::vec2 units = glm::vec2(window.x, -window.y) * notches * scrollWheelFactor * axisMask();
    if (movement == Movement::Horizontal) units.x = -window.x * notches * scrollWheelFactor;
    velocity_ = glm::vec2(0);
    moveRelative(units);
    // The wheel stops hard at the ends, with no overshoot to spring back from.
    restrictWithinBounds();
}

// One frame of motion: content follows the pointer while pressed, otherwise glides until slow or
// past an end, then springs back. The bars are checked before any early return, so they stay right
// even while pressed.
void UIScrollView::animate(float seconds) {
    // Content that changed under the view (rows added, laid out) moves the bars.
    Rect2 content = contentBounds();
    // Scrolling alone does not trigger this, because the bounds are in the view's own space.
    if (content.min != lastContent_.min || content.max != lastContent_.max ||
        content.empty != lastContent_.empty) {
        lastContent_ = content;
        updateScrollbars();
    }
    if (pressed_ || seconds <= 0) return;
    if (glm::length(velocity_) > 1) {
        moveRelative(velocity_ * seconds);
        // Exponential decay keeps the slowdown the same at any frame rate; after half a second
        // about 5% of the speed is left.
        velocity_ *= std::exp(-6.0f * seconds);
        // Passing an end stops the glide, and the next frame begins the spring.
        if (outOfBounds() != glm::vec2(0)) velocity_ = glm::vec2(0);
        return;
    }
    velocity_ = glm::vec2(0);
    glm::vec2 out = outOfBounds();
    if (out == glm::vec2(0)) return;
    // Springs back inside; the last half unit snaps, so the bars reach their ends exactly.
    glm::vec2 step = out * (1 - std::exp(-12.0f * seconds));
    // A 1/60 s frame covers about 18% of the remaining distance, so 100 units out gives a first
    // step of about 18. Such steps alone would only approach the end.
    if (glm::length(out - step) < 0.5f) step = out;
    moveRelative(step);
}

// ---- UIDragScrollView ------------------------------------------------------------------------

void UIDragScrollView::describe(Type<UIDragScrollView>& type) {
    type.field("scrollView", &UIDragScrollView::scrollView, true);
}

// Searched again on each call, so moving the object under another view works without further
// setup. The search starts at the parent; a view on the same object must be set in scrollView.
UIScrollView* UIDragScrollView::view() const {
    if (scrollView) return scrollView.tryGet();
    for (Object* o = object().parent(); o; o = o->parent()) {
        if (auto v = o->getComponent<UIScrollView>()) return v.tryGet();
    }
    return nullptr;
}

void UIDragScrollView::uiPress(bool down) {
    if (auto* v = view()) v->press(down);
}
void UIDragScrollView::uiDrag(glm::vec2 pixels) {
    if (auto* v = view()) v->drag(pixels);
}
void UIDragScrollView::uiScroll(float notches) {
    if (auto* v = view()) v->scroll(notches);
}

// ---- UIDragObject ----------------------------------------------------------------------------

void UIDragObject::describe(Type<UIDragObject>& type) {
    type.field("target", &UIDragObject::target, true).field("dragMovement", &UIDragObject::dragMovement);
}

void UIDragObject::uiDrag(glm::vec2 pixels) {
    Object& t = target ? *target : object();
    glm::vec3 world = t.transform().position();
    // Adds pixels directly to the world position, scaled by dragMovement, so a factor of 1 follows
    // the pointer where one world unit is one pixel. The world z is kept.
    glm::vec3 moved = world + glm::vec3(pixels, 0) * dragMovement;
    t.transform().setPosition({moved.x, moved.y, world.z});
}

// ---- UIAnchor --------------------------------------------------------------------------------

void AnchorEdge::describe(Type<AnchorEdge>& type) {
    type.field("used", &AnchorEdge::used)
        .field("relative", &AnchorEdge::relative)
        .field("absolute", &AnchorEdge::absolute);
}

void UIAnchor::describe(Type<UIAnchor>& type) {
    type.field("target", &UIAnchor::target, true)
        .field("left", &UIAnchor::left)
        .field("right", &UIAnchor::right)
        .field("bottom", &UIAnchor::bottom)
        .field("top", &UIAnchor::top)
        .field("update", &UIAnchor::update)
        .message("UpdateAnchors", &UIAnchor::updateAnchors);
}

void UIAnchor::onCreate() {
    if (auto* ui = runtime().service<UISystem>()) {
        Ref<UIAnchor> self(this);
        listener_ = ui->addResizeListener([self] {
            // A resize before the start is ignored, as onStart() places the object anyway.
            if (self && self->started()) self->updateAnchors();
        });
    }
}

void UIAnchor::onDestroy() {
    // The listener lives in the UI system, not in this object, and must be taken out there; 0
    // means none was added.
    if (auto* ui = runtime().service<UISystem>(); ui && listener_) ui->removeResizeListener(listener_);
    listener_ = 0;
}

void UIAnchor::onStart() {
    camera_ = Ref<UICamera>(UICamera::forLayer(runtime(), object().layer()));
    updateAnchors();
}

void UIAnchor::onUpdate() {
    // In the other mode the anchor still follows screen resizes and explicit calls, but not a
    // target that moves.
    if (update == Update::OnUpdate) updateAnchors();
}

// Gives the rectangle to anchor to in the parent's space, where the local position is set. A
// target's widget comes first, then its clipping panel; a target with neither falls back to the
// screen, as does having no target.
Rect2 UIAnchor::targetRect() const {
    const Object* parent = object().parent();
    Rect2 out;
    auto addWorld = [&](glm::vec2 world) { out.add(parent ? pixelToLocal(*parent, world) : world); };
    if (target) {
        if (auto w = target->getComponent<UIWidget>()) {
            // All corners are added, because under a rotated parent any of them can become the
            // outermost; the result is the box around them.
            for (const glm::vec2& c : w->worldCorners()) addWorld(c);
            return out;
        }
        if (auto p = target->getComponent<UIPanel>(); p && p->clips()) {
            Rect2 r = p->clipRect();
            const glm::mat4& m = target->transform().localToWorld();
            for (const glm::vec2& c :
                 {r.min, glm::vec2(r.min.x, r.max.y), r.max, glm::vec2(r.max.x, r.min.y)})
                addWorld(planePoint(m, c));
            return out;
        }
    }
    // The whole screen.
    if (auto* ui = runtime().service<UISystem>()) {
        glm::vec2 s(ui->screenSize());
        for (const glm::vec2& c : {glm::vec2(0), glm::vec2(0, s.y), s, glm::vec2(s.x, 0)}) addWorld(c);
    }
    return out;
}

void UIAnchor::updateAnchors() {
    Rect2 r = targetRect();
    if (r.empty) return;
    glm::vec3 pos = transform().localPosition();
    auto widget = object().getComponent<UIWidget>();
    // Without a widget the object is treated as a point, so an axis with one used edge puts it
    // exactly on that edge.
    glm::vec2 size = widget ? glm::vec2(widget->size()) : glm::vec2(0);
    glm::vec2 pivot = widget ? pivotFraction(widget->pivot()) : glm::vec2(0.5f);
    auto edge = [&](const AnchorEdge& e, int axis) {
        // A fraction of the target's extent plus a fixed offset: on a target from 0 to 800,
        // relative 1 and absolute -20 give 780.
        return r.min[axis] + (r.max[axis] - r.min[axis]) * e.relative + e.absolute;
    };
    const AnchorEdge* lo[2] = {&left, &bottom};
    const AnchorEdge* hi[2] = {&right, &top};
    glm::vec2 newSize = size;
    for (int a = 0; a < 2; ++a) {
        if (lo[a]->used && hi[a]->used) {
            float l = edge(*lo[a], a), h = edge(*hi[a], a);
            // Two edges set the size. Edges at 10 and 790 give 780 and, with a centred pivot,
            // position 400. Edges that cross give 0, and rounding is needed because widget sizes
            // are whole numbers.
            newSize[a] = std::round(std::max(h - l, 0.0f));
            pos[a] = l + pivot[a] * newSize[a];
        } else if (lo[a]->used) {
            pos[a] = edge(*lo[a], a) + pivot[a] * size[a];
        } else if (hi[a]->used) {
            // One edge keeps the size: a right edge at 780 with a width of 100 and a centred pivot
            // gives 730. An axis with no edge used keeps its position.
            pos[a] = edge(*hi[a], a) - (1 - pivot[a]) * size[a];
        }
    }
    if (widget && newSize != size) widget->setSize(glm::ivec2(newSize));
    transform().setLocalPosition(pos);
}

// ---- Names for content -----------------------------------------------------------------------

std::span<const std::pair<std::string_view, UIGrid::Arrangement>> EnumNames<UIGrid::Arrangement>::list() {
    // The returned span only points at the table, so the table must be static to outlive the call.
    static const std::pair<std::string_view, UIGrid::Arrangement> names[] = {
        {"Horizontal", UIGrid::Arrangement::Horizontal}, {"Vertical", UIGrid::Arrangement::Vertical}};
    return names;
}

std::span<const std::pair<std::string_view, UIScrollView::Movement>>
EnumNames<UIScrollView::Movement>::list() {
    static const std::pair<std::string_view, UIScrollView::Movement> names[] = {
        {"Horizontal", UIScrollView::Movement::Horizontal},
        {"Vertical", UIScrollView::Movement::Vertical},
        {"Unrestricted", UIScrollView::Movement::Unrestricted}};
    return names;
}

std::span<const std::pair<std::string_view, UIAnchor::Update>> EnumNames<UIAnchor::Update>::list() {
    static const std::pair<std::string_view, UIAnchor::Update> names[] = {
        {"OnStart", UIAnchor::Update::OnStart}, {"OnUpdate", UIAnchor::Update::OnUpdate}};
    return names;
}

}  // namespace vexa
