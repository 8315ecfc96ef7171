/*
 * Runs the UI of one runtime in three hooked steps: input is turned into events, tooltips and
 * tweens advance, and widgets are sorted and drawn. Input ends in the pointer, wheel, key and text
 * methods, which tests or a driver can call directly as well. Those methods use one hit test to
 * pick an object and hand it the event through sendUIEvent, first to its kit components and then
 * as a named message. Handlers may change the selection, focus, hover or hierarchy while an event
 * is being sent, so state is updated before sending and references are checked again afterwards.
 * Hits are found in pixels with y up; only the touch kit's zone test takes y down.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/TouchKit.h"
#include "engine/render/Display.h"
#include "engine/render/Font.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Controls.h"

namespace vexa {

// ---- Events ----------------------------------------------------------------------------------

void sendUIEvent(Object& object, const std::function<void(UIEventHandler&)>& kit, std::string_view message,
                 const Arg& arg) {
    // Held as a reference because a handler may destroy the object before the named message goes
    // out at the end.
    Ref<Object> target(object);
    // The components are listed before any handler runs, since a handler may add or remove some.
    // One added during the event does not get it, and one that was removed or disabled by an
    // earlier handler is skipped in the loop.
    std::vector<Ref<Component>> components;
    for (std::size_t i = 0; i < object.componentCount(); ++i) components.emplace_back(&object.componentAt(i));
    for (auto& c : components) {
        if (!c || !c->enabled()) continue;
        if (auto* handler = dynamic_cast<UIEventHandler*>(c.tryGet())) {
            try {
                kit(*handler);
            } catch (const std::exception& e) {
                log::error(fmt::format("{} on \"{}\" failed: {}", message, object.name(), e.what()));
            }
        }
    }
    // A kit handler that hides or destroys the object also stops the named message, so game
    // components on it hear nothing of this event.
    if (target && target->activeInHierarchy()) target->sendMessage(message, arg);
}

void UICollider::describe(Type<UICollider>& type) {
    type.field("size", &UICollider::size).field("center", &UICollider::center);
}

Rect2 UICollider::rect() const {
    // Both sides must be positive for the collider's own size to count. With size (100, 40) and
    // center (0, 10) the rectangle runs from (-50, -10) to (50, 30). With size (100, 0) the
    // widget's rectangle is used and center is ignored.
    if (size.x > 0 && size.y > 0) return Rect2::of(center - size * 0.5f, center + size * 0.5f);
    if (auto w = object().getComponent<UIWidget>()) {
        // A disabled widget lends no rectangle, so a collider that follows it stops taking hits
        // too.
        if (w->enabled()) return w->coveredRect();
    }
    return {};
}

bool UICollider::raycast(const Ray& ray, float distance, glm::vec3* hit) const {
    Rect2 r = rect();
    if (r.empty) return false;
    const Transform& t = transform();
    glm::vec3 origin = t.position();
    // The rectangle lies in the object's local z = 0 plane, so its world normal is the local z
    // axis turned by the transform.
    glm::vec3 normal = t.transformDirection({0, 0, 1});
    float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return false;  // along the plane: it never meets it
    // Distance to the plane, counted in lengths of ray.direction. A ray from z = -10000 along (0,
    // 0, 1) meets a plane at z = 0 with along = 10000, so a caller using rayThroughPixel needs a
    // `distance` at least that large.
    float along = glm::dot(origin - ray.origin, normal) / facing;
    if (along < 0 || along > distance) return false;
    glm::vec3 point = ray.point(along);
    // The test is made in local space, where the rectangle is upright however the object is turned
    // or scaled.
    glm::vec3 local = t.inverseTransformPoint(point);
    if (!r.contains(glm::vec2(local))) return false;
    if (hit) *hit = point;
    return true;
}

void UIEventListener::describe(Type<UIEventListener>&) {}

UIEventListener& UIEventListener::get(Object& object) {
    if (auto l = object.getComponent<UIEventListener>()) return *l;
    return object.addComponent<UIEventListener>();
}

void UIEventListener::uiHover(bool v) {
    // Calling an empty std::function throws, so each callback is tested first; the methods below
    // follow the same pattern.
    if (onHover) onHover(Ref<Object>(object()), v);
}
void UIEventListener::uiPress(bool v) {
    if (onPress) onPress(Ref<Object>(object()), v);
}
void UIEventListener::uiSelect(bool v) {
    if (onSelect) onSelect(Ref<Object>(object()), v);
}
void UIEventListener::uiClick() {
    if (onClick) onClick(Ref<Object>(object()));
}
void UIEventListener::uiDrag(glm::vec2 d) {
    if (onDrag) onDrag(Ref<Object>(object()), d);
}
void UIEventListener::uiDragEnd() {
    if (onDragEnd) onDragEnd(Ref<Object>(object()));
}
void UIEventListener::uiScroll(float n) {
    if (onScroll) onScroll(Ref<Object>(object()), n);
}
void UIEventListener::uiKey(KeyCode k) {
    if (onKey) onKey(Ref<Object>(object()), k);
}
void UIEventListener::uiTooltip(bool v) {
    if (onTooltip) onTooltip(Ref<Object>(object()), v);
}

namespace {

void sendHover(Object& o, bool v) {
    // Each of these helpers pairs the interface call with its message name, so kit and game
    // components hear of the same change with the same value.
    sendUIEvent(
        o, [v](UIEventHandler& h) { h.uiHover(v); }, "OnHover", v);
}
void sendPress(Object& o, bool v) {
    sendUIEvent(
        o, [v](UIEventHandler& h) { h.uiPress(v); }, "OnPress", v);
}
void sendSelect(Object& o, bool v) {
    sendUIEvent(
        o, [v](UIEventHandler& h) { h.uiSelect(v); }, "OnSelect", v);
}
void sendTooltip(Object& o, bool v) {
    sendUIEvent(
        o, [v](UIEventHandler& h) { h.uiTooltip(v); }, "OnTooltip", v);
}

/// The depth a collider sorts by: its own widget's, else the deepest widget below it.
int colliderDepth(const Object& object) {
    // A widget on the object itself decides alone, even when widgets below it are deeper.
    if (auto w = object.getComponent<UIWidget>()) return w->depth();
    int deepest = 0;
    bool any = false;
    object.visit(false, [&](const Object& o) {
        if (auto w = o.getComponent<UIWidget>()) {
            // The first widget found sets the value instead of being compared with the starting 0,
            // so negative depths survive: -5 and -3 give -3, not 0. With no widget at all the
            // depth is 0.
            deepest = any ? std::max(deepest, w->depth()) : w->depth();
            any = true;
        }
        return true;
    });
    return deepest;
}

}  // namespace

// ---- The system ------------------------------------------------------------------------------

UISystem::UISystem(Runtime& runtime) : runtime_(runtime) {
    // The service is provided before the hooks are added; the destructor undoes both in the
    // opposite order.
    runtime_.provide(*this);
    hooks_.push_back(runtime_.addHook(
        Stage::input, [this] { readInput(); }, kInputHookOrder + 10));
    hooks_.push_back(runtime_.addHook(Stage::animate, [this] { advance(runtime_.deltaTime()); }));
    hooks_.push_back(runtime_.addHook(
        Stage::draw,
        [this] {
            // Tested on each frame because the renderer is set separately and may be null.
            if (renderer_) draw(*renderer_);
        },
        Display::interfaceOrder));
}

UISystem::~UISystem() {
    for (int h : hooks_) runtime_.removeHook(h);
    // The hit test given to the kit captures `this`, so it must be taken back before this object
    // goes away.
    if (kit_) kit_->setHitTest({});
    runtime_.withdraw(*this);
}

void UISystem::setTouchKit(TouchKit* kit) {
    // The former kit would otherwise keep calling into this system after being replaced.
    if (kit_) kit_->setHitTest({});
    kit_ = kit;
    if (kit_)
        kit_->setHitTest([this](std::string_view zone, glm::vec2 pixel) { return hitTestZone(zone, pixel); });
}

void UISystem::setScreenSize(glm::ivec2 pixels) {
    // Keeps both sides at 1 or more, so a window reported as (0, 0) is treated as (1, 1).
    pixels = glm::max(pixels, glm::ivec2(1));
    // readInput passes the size on every frame; this return keeps roots and listeners from being
    // run when nothing changed.
    if (pixels == screen_) return;
    screen_ = pixels;
    // Roots are refitted first, so that listeners measure the new layout.
    refitRoots();
    // A copy is walked because a listener may add or remove listeners. One removed during the loop
    // is still called this time, and one added waits for the next change.
    auto listeners = resizeListeners_;
    for (auto& [handle, fn] : listeners) {
        try {
            fn();
        } catch (const std::exception& e) {
            log::error(fmt::format("a screen resize listener failed: {}", e.what()));
        }
    }
}

void UISystem::refitRoots() {
    runtime_.forEachObject(true, [&](Object& o) {
        if (auto r = o.getComponent<UIRoot>()) r->fitScreen(screen_);
    });
}

int UISystem::addResizeListener(std::function<void()> listener) {
    // Handles count up from 1 and are not handed out again after removal, so a stale handle
    // removes nothing.
    resizeListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void UISystem::removeResizeListener(int handle) {
    std::erase_if(resizeListeners_, [handle](const auto& l) { return l.first == handle; });
}

// ---- Hit testing -----------------------------------------------------------------------------

Ray UISystem::rayThroughPixel(glm::vec2 pixel) const {
    constexpr float kFar = 10000;
    // Interface pixels are world x and y, so the ray runs straight along z from far in front of
    // the plane.
    return {glm::vec3(pixel, -kFar), glm::vec3(0, 0, 1)};
}

UISystem::Hit UISystem::topmost(glm::vec2 pixel) {
    Hit best;
    std::tuple<int, int, int> bestKey{0, 0, 0};
    int order = 0;
    for (auto& root : runtime_.findAll<UIRoot>()) {
        root->object().visit(false, [&](const Object& o) {
            // Counts every visited object, with or without a collider, so the number is unique and
            // no two keys are equal.
            ++order;
            auto col = o.getComponent<UICollider>();
            if (!col || !col->enabled()) return true;
            Rect2 r = col->rect();
            if (r.empty) return true;
            // The pixel is brought into the object's own space, so turned and scaled colliders are
            // tested exactly.
            glm::vec2 local = pixelToLocal(o, pixel);
            if (!r.contains(local)) return true;
            UIPanel* panel = UIPanel::find(o);
            if (panel && panel->isClipped(pixel)) return true;
            // Compared from left to right: panel depth, then collider depth, then visiting order.
            // A key of (1, 0, 3) beats (0, 9, 8), because a higher panel wins whatever the widget
            // depths are. Among equal depths the object visited later wins.
            std::tuple<int, int, int> key{panel ? panel->depth() : 0, colliderDepth(o), order};
            // The first hit is taken without comparing keys; otherwise an object on a panel of
            // negative depth would lose to the initial (0, 0, 0) and could not be hit.
            if (!best.object || key > bestKey) {
                bestKey = key;
                best.object = Ref<Object>(const_cast<Object*>(&o));
                best.point = o.transform().transformPoint(glm::vec3(local, 0));
            }
            return true;
        });
    }
    return best;
}

Ref<Object> UISystem::raycast(glm::vec2 pixel) {
    Hit h = topmost(pixel);
    // A miss leaves the last hit point and event camera as they were. Code that only wants to
    // look, without changing these two, uses topmost instead, as hitTestZone does.
    if (h.object) {
        lastHit_ = h.point;
        eventCamera_ = Ref<UICamera>(UICamera::forLayer(runtime_, h.object->layer()));
    }
    return h.object;
}

Rect2 UISystem::screenRect(const Object& object) {
    Rect2 local;
    // The collider's rectangle is taken even when the collider is disabled; the widget serves only
    // when that rectangle is empty.
    if (auto col = object.getComponent<UICollider>()) local = col->rect();
    if (local.empty) {
        if (auto w = object.getComponent<UIWidget>()) local = w->coveredRect();
    }
    Rect2 out;
    if (local.empty) return out;
    const glm::mat4& m = object.transform().localToWorld();
    // All four corners are transformed, because a turned rectangle needs a larger upright box: a
    // 100 by 100 square turned by 45 degrees gives one about 141 wide.
    for (const glm::vec2& c :
         {local.min, glm::vec2(local.min.x, local.max.y), local.max, glm::vec2(local.max.x, local.min.y)})
        out.add(planePoint(m, c));
    return out;
}

UISystem::Reach UISystem::reach(Object& object) {
    if (!object.activeInHierarchy()) return Reach::Hidden;
    Rect2 r = screenRect(object);
    if (r.empty) return Reach::Hidden;
    // Only the middle is tested, and the hit must be this very object. A child's collider over the
    // middle counts as covering it, and so does having a widget but no collider to take the press.
    if (raycast(r.centre()) != &object) return Reach::Covered;
    // A disabled button, or one whose component is switched off, takes the press but does
    // nothing with it.
    if (auto button = object.getComponent<UIButton>(); button && !(button->enabled() && button->isEnabled()))
        return Reach::Disabled;
    return Reach::Clickable;
}

bool UISystem::click(Object& object) {
    if (!clickable(object)) return false;
    // Measured before any event goes out, so that press and release use the same point even if a
    // handler moves the object.
    glm::vec2 at = screenRect(object).centre();
    constexpr int kMouse = -1;
    // Hover comes first, as with a real mouse, so hover handlers run before the press. The id -1
    // is the one readInput uses for the mouse.
    mouseAt(at);
    pointerDown(kMouse, at);
    pointerUp(kMouse, at);
    return true;
}

bool UISystem::hitTestZone(std::string_view zone, glm::vec2 pixelYDown) {
    // Turns y down into y up: on a screen 600 high, y = 100 becomes 500.
    glm::vec2 pixel(pixelYDown.x, static_cast<float>(screen_.y) - pixelYDown.y);
    Ref<Object> hit = topmost(pixel).object;
    // Walks up from the hit object, so a zone name on a parent covers all the colliders beneath
    // it.
    for (Object* o = hit.tryGet(); o; o = o->parent()) {
        if (o->name() == zone) return true;
    }
    return false;
}

// ---- Pointers --------------------------------------------------------------------------------

UISystem::Pointer& UISystem::pointer(int id) {
    for (auto& p : pointers_) {
        if (p.id == id) return p;
    }
    // Records are kept after release, which lets totalDrag still answer then. Adding one may move
    // the others in memory, so a Pointer reference must not be used after events have been sent,
    // since a handler can bring in a new id.
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

glm::vec2 UISystem::totalDrag(int id) const {
    for (const auto& p : pointers_) {
        if (p.id == id) return p.total;
    }
    return glm::vec2(0);
}

Ref<Object> UISystem::highlightedObject() const {
    for (const auto& p : pointers_) {
        // The first record that is down on an object wins when several fingers press at once.
        if (p.down && p.pressed) return p.pressed;
    }
    return hovered_;
}

void UISystem::setSelectedObject(Ref<Object> object) {
    if (object == selected_) return;
    Ref<Object> old = selected_;
    // Stored before the old object is told, so its handler already sees the new selection.
    selected_ = object;
    if (old) sendSelect(*old, false);
    // The deselect handler may have selected something else; the check avoids telling an object it
    // is selected when it no longer is.
    if (selected_ && selected_ == object) sendSelect(*selected_, true);
}

void UISystem::setFocusedInput(Ref<UIInput> input) {
    if (input == focused_) return;
    Ref<UIInput> old = focused_;
    // Changed before either input is told, so a focusChanged that asks for the focus sees the new
    // one. The field is read again after the old input's call because that call may change it.
    focused_ = input;
    if (old) old->focusChanged(false);
    if (focused_) focused_->focusChanged(true);
    if (!input_) return;
    input_->setTextFocus(static_cast<bool>(focused_));
    // A finger has no keys at hand: the device's own keyboard opens, and typing still
    // arrives as text.
    if (focused_ && scheme_ == InputScheme::Touch)
        input_->openKeyboard(focused_->value());
    else if (input_->keyboard().active)
        input_->closeKeyboard();
}

void UISystem::setHovered(Ref<Object> object) {
    if (object == hovered_) return;
    Ref<Object> old = hovered_;
    hovered_ = object;
    hoverTime_ = 0;
    if (old) {
        // The tooltip is closed before the hover ends, and only if it was opened.
        if (tooltipShown_) sendTooltip(*old, false);
        sendHover(*old, false);
    }
    tooltipShown_ = false;
    if (hovered_) sendHover(*hovered_, true);
}

void UISystem::mouseAt(glm::vec2 pixel) {
    scheme_ = InputScheme::Mouse;
    mouse_ = pixel;
    for (const auto& p : pointers_) {
        if (p.down && p.scheme == InputScheme::Mouse) return;  // hover waits for the release
    }
    setHovered(raycast(pixel));
}

void UISystem::pointerDown(int id, glm::vec2 pixel, InputScheme scheme) {
    scheme_ = scheme;
    currentPointer_ = id;
    Pointer& p = pointer(id);
    p.scheme = scheme;
    p.down = true;
    p.dragging = false;
    p.downAt = p.last = pixel;
    p.total = glm::vec2(0);
    // The press belongs to this object until release: drags go to it even when the pointer leaves
    // its rectangle.
    p.pressed = raycast(pixel);
    // Copied out because the calls below send events, after which `p` is not used.
    Ref<Object> pressed = p.pressed;
    if (scheme == InputScheme::Mouse) setHovered(pressed);
    // The selection moves first, so that a click handler already sees its object selected.
    setSelectedObject(pressed);
    // A press anywhere but on the focused input ends its typing.
    if (focused_ && (!pressed || pressed.tryGet() != &focused_->object())) setFocusedInput({});
    if (pressed) sendPress(*pressed, true);
    currentPointer_ = -1;
}

void UISystem::pointerMove(int id, glm::vec2 pixel, InputScheme scheme) {
    scheme_ = scheme;
    Pointer& p = pointer(id);
    glm::vec2 delta = pixel - p.last;
    p.last = pixel;
    if (scheme == InputScheme::Mouse) mouse_ = pixel;
    if (!p.down) {
        if (scheme == InputScheme::Mouse) setHovered(raycast(pixel));
        return;
    }
    // Counts every movement since the press, including what stays under the drag threshold.
    p.total += delta;
    if (!p.pressed || delta == glm::vec2(0)) return;
    float threshold = scheme == InputScheme::Touch ? kTouchDragThreshold : kMouseDragThreshold;
    // Measured straight from the press point, not along the path, so jitter around one spot does
    // not start a drag. Once dragging, coming back inside the threshold does not end it.
    if (!p.dragging && glm::length(pixel - p.downAt) < threshold) return;
    if (!p.dragging) {
        p.dragging = true;
        // With a mouse pressed at x = 100, a move to 103 sends nothing, a move to 105 sends a drag
        // of 5 rather than 2, and a move to 107 then sends 2. The sum of the drags thus matches
        // the distance travelled.
        delta = pixel - p.downAt;  // the drag starts with everything moved so far
    }
    currentPointer_ = id;
    Ref<Object> target = p.pressed;
    sendUIEvent(
        *target, [delta](UIEventHandler& h) { h.uiDrag(delta); }, "OnDrag", glm::vec3(delta, 0));
    currentPointer_ = -1;
}

void UISystem::pointerUp(int id, glm::vec2 pixel, InputScheme scheme) {
    scheme_ = scheme;
    Pointer& p = pointer(id);
    // A release without a press, or a second one, sends nothing.
    if (!p.down) return;
    p.down = false;
    currentPointer_ = id;
    // Everything needed is copied and the record cleared before the first event, so a handler that
    // asks for the highlighted object or feeds in new input finds the pointer already up.
    Ref<Object> pressed = p.pressed;
    bool dragged = p.dragging;
    p.dragging = false;
    p.pressed.reset();
    if (pressed) {
        // The order is press off, then click, then drag end. The hit test follows the press event,
        // so whatever that handler hid or moved counts in deciding the click.
        sendPress(*pressed, false);
        // A touch that dragged is a swipe, not a tap; the mouse clicks wherever it travelled
        // as long as it lets go over the same thing.
        Ref<Object> over = raycast(pixel);
        bool clicks = over == pressed && !(dragged && scheme == InputScheme::Touch);
        if (clicks && pressed)
            sendUIEvent(
                *pressed, [](UIEventHandler& h) { h.uiClick(); }, "OnClick");
        if (dragged && pressed)
            sendUIEvent(
                *pressed, [](UIEventHandler& h) { h.uiDragEnd(); }, "OnDragEnd");
    }
    // Hover stood still while the button was held, so it catches up here with what lies under the
    // mouse now.
    if (scheme == InputScheme::Mouse) setHovered(raycast(pixel));
    currentPointer_ = -1;
}

void UISystem::wheel(float notches) {
    if (notches == 0) return;
    // With nothing hovered, for example after touch input, the last mouse position is tested
    // afresh.
    Ref<Object> target = hovered_ ? hovered_ : raycast(mouse_);
    if (target)
        sendUIEvent(
            *target, [notches](UIEventHandler& h) { h.uiScroll(notches); }, "OnScroll", notches);
}

void UISystem::key(KeyCode code) {
    // While an input has the focus, keys belong to typing and the selected object does not get
    // them.
    if (focused_) return;
    if (selected_)
        sendUIEvent(
            *selected_, [code](UIEventHandler& h) { h.uiKey(code); }, "OnKey", static_cast<int>(code));
}

void UISystem::typed(std::string_view text) {
    if (focused_ && !text.empty()) focused_->type(text);
}

void UISystem::readInput() {
    if (!input_) return;
    Input& in = *input_;
    // Comes first so that this frame's hits are tested against roots already fitted to the new
    // size.
    setScreenSize(in.screenSize());
    constexpr int kMouse = -1;
    // Skipping this block also leaves the wheel unread.
    if (!in.cursorLocked() && !in.mouseIsFinger()) {
        glm::vec2 at = in.mousePosition();
        // While text has the focus, a held button with no press on record counts as a press too.
        // pointerDown marks the record as down, so the next frame goes on as a move.
        if (in.keyDown(KeyCode::Mouse0) ||
            (in.textFocus() && in.key(KeyCode::Mouse0) && !pointer(kMouse).down))
            pointerDown(kMouse, at);
        else if (at != mouse_ || pointer(kMouse).down)
            pointerMove(kMouse, at);
        // A separate test, not an else, so that a press and release within one frame still make a
        // click.
        if (!in.key(KeyCode::Mouse0) && pointer(kMouse).down) pointerUp(kMouse, at);
        mouse_ = at;
        wheel(in.wheel());
    }
    for (const Touch& t : in.touches()) {
        // The press is placed where the finger was before this frame's movement, and the move
        // below brings it to the present position. A touch that began at x = 90 and is already at
        // 110 goes down at 90 and then drags by 20, past the touch threshold of 12.
        if (t.began) pointerDown(t.fingerId, t.position - t.delta, InputScheme::Touch);
        if (t.phase == TouchPhase::Moved || (t.began && t.delta != glm::vec2(0)))
            pointerMove(t.fingerId, t.position, InputScheme::Touch);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            pointerUp(t.fingerId, t.position, InputScheme::Touch);
    }
    for (KeyCode k : {KeyCode::Return, KeyCode::Escape, KeyCode::Tab, KeyCode::UpArrow, KeyCode::DownArrow,
                      KeyCode::LeftArrow, KeyCode::RightArrow}) {
        if (in.keyDown(k)) key(k);
    }
    if (focused_) typed(in.typedText());
    // The focus is tested again because the typed text may have ended it.
    if (focused_ && in.keyboard().canceled) setFocusedInput({});
}

void UISystem::advance(float seconds) {
    if (hovered_ && scheme_ == InputScheme::Mouse) {
        hoverTime_ += seconds;
        if (!tooltipShown_ && hoverTime_ >= kTooltipDelay) {
            // Set before sending, so the tooltip is announced once per hover, even if the handler
            // throws or takes long.
            tooltipShown_ = true;
            sendTooltip(*hovered_, true);
        }
    }
    std::erase_if(movers_, [](const Ref<Component>& m) { return !m; });
    // Animating may enable or disable movers, which changes movers_ through addMover and
    // removeMover; the copy keeps the loop valid. A mover added now first moves at the next step,
    // and one disabled by an earlier mover is skipped.
    auto movers = movers_;
    for (auto& m : movers) {
        if (!m || !m->isActiveAndEnabled()) continue;
        try {
            if (auto* a = dynamic_cast<UIAnimated*>(m.tryGet())) a->animate(seconds);
        } catch (const std::exception& e) {
            log::error(fmt::format("a tween on \"{}\" failed: {}", m->object().name(), e.what()));
        }
    }
}

void UISystem::addMover(Component& mover) {
    for (auto& m : movers_) {
        // A mover listed twice would advance twice per step and run at double speed.
        if (m == &mover) return;
    }
    movers_.emplace_back(&mover);
}

void UISystem::removeMover(Component& mover) {
    std::erase_if(movers_, [&](const Ref<Component>& m) { return m == &mover || !m; });
}

// ---- Drawing ---------------------------------------------------------------------------------

void UISystem::build(SpriteBatch& batch) {
    // One widget to draw, with the values it is sorted by. The raw pointers live only for one
    // root's pass.
    struct Item {
        UIWidget* widget;
        UIPanel* panel;
        int panelOrder;
        int texture;  ///< textures ranked by first appearance, so that grouping is stable
        int order;
    };
    for (auto& root : runtime_.findAll<UIRoot>()) {
        if (UIRoot::of(root->object()) != root.tryGet()) continue;  // a nested root draws with its tree
        root->fitScreen(screen_);
        std::vector<Item> items;
        std::vector<UIPanel*> panels;
        std::vector<const Texture*> textures;
        int order = 0;
        root->object().visit(false, [&](const Object& o) {
            for (auto& w : o.getComponents<UIWidget>()) {
                if (!w->enabled() || !w->drawsSomething()) continue;
                UIPanel* p = w->panel();
                // Panels are ranked by first appearance, so two panels of equal depth are drawn
                // one after the other instead of mixing their widgets. Widgets without a panel
                // share the null entry.
                auto it = std::find(panels.begin(), panels.end(), p);
                int panelOrder = static_cast<int>(it - panels.begin());
                if (it == panels.end()) panels.push_back(p);
                const Texture* t = w->drawTexture();
                auto rank = std::find(textures.begin(), textures.end(), t);
                if (rank == textures.end()) rank = textures.insert(textures.end(), t);
                items.push_back(
                    {w.tryGet(), p, panelOrder, static_cast<int>(rank - textures.begin()), order++});
            }
            return true;
        });
        // Sorted by panel depth, panel, widget depth, texture and then visiting order. Within one
        // panel and depth, widgets with textures A, B, A are drawn as A, A, B, which keeps equal
        // textures together but departs from hierarchy order. Widgets that overlap and must stack
        // in a fixed way therefore need different depths.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            int da = a.panel ? a.panel->depth() : 0, db = b.panel ? b.panel->depth() : 0;
            int wa = a.widget->depth(), wb = b.widget->depth();
            return std::tie(da, a.panelOrder, wa, a.texture, a.order) <
                   std::tie(db, b.panelOrder, wb, b.texture, b.order);
        });
        float ppu = root->pixelsPerUnit();
        for (const Item& item : items) {
            const UIPanel* clip = item.panel ? item.panel->clippingPanel() : nullptr;
            batch.setClip(clip ? clip->clipRegionForDrawing() : ClipRegion::none());
            glm::vec4 colour = item.widget->color();
            // Replaces the colour's own alpha with the widget's final one; a widget at 0 or below
            // is skipped.
            colour.a = item.widget->finalAlpha();
            if (colour.a <= 0) continue;
            UIDraw draw(batch, item.widget->transform().localToWorld(), colour, ppu);
            try {
                item.widget->fill(draw);
            } catch (const std::exception& e) {
                log::error(fmt::format("drawing \"{}\" failed: {}", item.widget->object().name(), e.what()));
            }
        }
    }
    // Leaves the batch without a clip, so sprites added after this call are not cut by the last
    // panel.
    batch.setClip(ClipRegion::none());
}

void UISystem::draw(FrameRenderer& renderer) {
    SpriteBatch batch;
    build(batch);
    // Each run of the batch counts as one draw call; with nothing to draw the count is 0 and the
    // renderer is not called.
    drawCalls_ = static_cast<int>(batch.runs().size());
    if (!batch.runs().empty()) renderer.drawSprites(batch, renderer.screenProjection());
}

}  // namespace vexa
