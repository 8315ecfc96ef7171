/*
 * Turns the frame's touches into stick values and press, drag and release state for each control.
 * update drives it: it clears the last frame's edges and deltas, gives new fingers to a stick or
 * to zones, moves and releases fingers, then computes the stick values. A control owns a finger
 * from landing until it lifts or is no longer reported, wherever it moves. Positions and deltas
 * here are y down, so update flips what the input gives, and a stick flips its value back.
 */
#include "engine/input/TouchKit.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace vexa {

// On the release frame firstHeld_ is already false, so released_ is what keeps the control held
// for callers that count edges.
bool TouchControl::held(bool countFrameEdges) const {
    return firstHeld_ || (countFrameEdges && (pressed_ || released_));
}

bool TouchControl::dragging() const {
    const Finger* f = first();
    return f && f->delta != glm::vec2(0);
}

glm::vec2 TouchControl::dragDelta() const {
    const Finger* f = first();
    return f ? f->delta : glm::vec2(0);
}

glm::vec2 TouchControl::combinedDelta() const {
    glm::vec2 sum(0);
    for (const Finger& f : fingers_) sum += f.delta;
    return sum;
}

glm::vec2 TouchControl::firstPosition() const {
    const Finger* f = first();
    return f ? f->position : glm::vec2(0);
}

void TouchControl::beginFrame() {
    pressed_ = released_ = false;
    for (Finger& f : fingers_) f.delta = {};
}

void TouchControl::press(const Finger& finger) {
    Finger f = finger;
    // When the first finger lifts while a second stays, the second is not promoted; the next
    // finger to land becomes first.
    f.first = !firstHeld_;
    if (f.first) {
        firstHeld_ = true;
        pressed_ = true;
    }
    fingers_.push_back(f);
}

void TouchControl::move(int id, glm::vec2 position, glm::vec2 delta) {
    for (Finger& f : fingers_) {
        if (f.id == id) {
            f.position = position;
            f.delta += delta;
        }
    }
}

void TouchControl::release(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
    if (it->first) {
        firstHeld_ = false;
        released_ = true;
    }
    fingers_.erase(it);
}

bool TouchControl::owns(int id) const {
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
}

const TouchControl::Finger* TouchControl::first() const {
    for (const Finger& f : fingers_) {
        if (f.first) return &f;
    }
    return nullptr;
}

void TouchStick::layOut(glm::ivec2 screen, bool leftHanded) {
    glm::vec2 size(screen);
    glm::vec2 centre = settings.centre;
    if (leftHanded) centre.x = 1 - centre.x;
    // The radius scales by height alone so the stick stays round: on 1000 by 500 pixels the
    // default settings give r = 65, centre (140, 330) and a square from (75, 265), 130 wide.
    float r = std::max(settings.radius, 0.f) * size.y;
    glm::vec2 c = centre * size;
    rect_ = {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool TouchStick::contains(glm::vec2 p) const {
    return rect_.z > 0 && p.x >= rect_.x && p.x <= rect_.x + rect_.z && p.y >= rect_.y &&
           p.y <= rect_.y + rect_.w;
}

void TouchStick::updateValue() {
    const Finger* f = first();
    float r = rect_.z / 2;
    if (!f || r <= 0) {
        value_ = {};
        return;
    }
    glm::vec2 centre(rect_.x + r, rect_.y + r);
    glm::vec2 v = (f->position - centre) / r;
    v.y = -v.y;
    float length = glm::length(v);
    // Beyond the rim only the direction counts: with centre (140, 330) and r = 65, a finger at
    // (270, 330) gives length 2 and becomes (1, 0).
    value_ = length > 1 ? v / length : v;
}

// The order must match kWalkStick, kLookZone and kButtonZone, which index these vectors.
TouchKit::TouchKit() {
    sticks_.emplace_back();
    zones_.push_back({});
    zones_.back().settings.name = "ZONE";
    zones_.push_back({});
    zones_.back().settings.name = "BUTTONS";
}

TouchZone* TouchKit::findZone(std::string_view name) {
    for (TouchZone& z : zones_) {
        if (z.name() == name) return &z;
    }
    return nullptr;
}

// The returned reference lasts only until another addZone, which may reallocate zones_.
TouchZone& TouchKit::addZone(TouchZone::Settings settings) {
    zones_.push_back({});
    zones_.back().settings = std::move(settings);
    return zones_.back();
}

void TouchKit::setLeftHanded(bool leftHanded) {
    leftHanded_ = leftHanded;
    // Zones need no such step, since zoneTakes mirrors them at each test.
    for (TouchStick& s : sticks_) s.layOut(screen_, leftHanded_);
}

bool TouchKit::zoneTakes(const TouchZone& zone, glm::vec2 pixel) const {
    if (zone.settings.area == TouchZone::Area::HitTest) {
        return hitTest_ && hitTest_(zone.name(), pixel);
    }
    glm::vec4 r = zone.settings.rect;
    // A left edge of 0.1 with width 0.3 mirrors to a left edge of 0.6.
    if (leftHanded_) r.x = 1 - r.x - r.z;
    glm::vec2 p = pixel / glm::vec2(screen_);
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

// A finger that lands on a free stick belongs to it alone; otherwise every zone that will
// take it gets it, so a finger on a button can also steer the look around it.
void TouchKit::land(const Touch& touch, glm::vec2 pixel) {
    TouchControl::Finger finger{touch.fingerId, pixel, {}, false};
    for (TouchStick& s : sticks_) {
        if (!s.held() && s.contains(pixel)) {
            s.press(finger);
            return;
        }
    }
    for (TouchZone& z : zones_) {
        if (zoneTakes(z, pixel)) z.press(finger);
    }
}

void TouchKit::update(std::span<const Touch> touches, glm::ivec2 screen) {
    // At least 1 pixel a side, because positions and deltas are divided by it.
    screen_ = glm::max(screen, glm::ivec2(1));
    for (TouchStick& s : sticks_) {
        s.beginFrame();
        s.layOut(screen_, leftHanded_);
    }
    for (TouchZone& z : zones_) z.beginFrame();

    const float screens = static_cast<float>(std::max(screen_.x, screen_.y));
    auto each = [&](auto&& fn) {
        for (TouchStick& s : sticks_) fn(static_cast<TouchControl&>(s));
        for (TouchZone& z : zones_) fn(static_cast<TouchControl&>(z));
    };
    for (const Touch& t : touches) {
        glm::vec2 pixel(t.position.x, static_cast<float>(screen_.y) - t.position.y);
        // Asks began rather than the phase, so a tap that starts and ends within one frame still
        // lands before its release below.
        if (t.began) land(t, pixel);
        glm::vec2 delta = glm::vec2(t.delta.x, -t.delta.y) / screens;
        each([&](TouchControl& c) {
            if (!c.owns(t.fingerId)) return;
            c.move(t.fingerId, pixel, delta);
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) c.release(t.fingerId);
        });
    }
    // Fingers the input no longer reports (lost while the window was away) let go too.
    each([&](TouchControl& c) {
        // Ids are gathered first because release erases from fingers_, which would invalidate the
        // loop over it.
        std::vector<int> gone;
        for (const TouchControl::Finger& f : c.fingers_) {
            bool present = std::any_of(touches.begin(), touches.end(),
                                       [&](const Touch& t) { return t.fingerId == f.id; });
            if (!present) gone.push_back(f.id);
        }
        for (int id : gone) c.release(id);
    });
    // Runs after all releases, so a stick whose finger lifted reads zero in the same frame.
    for (TouchStick& s : sticks_) s.updateValue();
}

}  // namespace vexa
