#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/input/Input.h"

namespace vexa {

/// What a stick or zone knows of the fingers on it. The first finger is the one that landed
/// while the control had none; it holds the control until it lifts, even if others stay.
class TouchControl {
public:
    bool justPressed() const { return pressed_; }    ///< the first finger landed in this frame
    bool justReleased() const { return released_; }  ///< the first finger lifted in this frame
    /// Held by the first finger. With countFrameEdges a press in this frame counts as held and
    /// a release in this frame does not cancel the hold.
    bool held(bool countFrameEdges = false) const;
    bool heldByAny() const { return !fingers_.empty(); }  ///< the combined touch
    bool dragging() const;                                ///< held, and the first finger moved
    /// The first finger's motion in this frame, in screens (pixels over the larger side of the
    /// screen, so both axes move alike), y down.
    glm::vec2 dragDelta() const;
    /// The motion of all fingers on the control summed, in the same units: a finger resting on
    /// a button does not slow a look drag beside it.
    glm::vec2 combinedDelta() const;
    glm::vec2 firstPosition() const;  ///< pixels, y down; zero when not held

protected:
    struct Finger {
        int id = 0;
        glm::vec2 position{};  ///< pixels, y down
        glm::vec2 delta{};     ///< screens, y down
        bool first = false;
    };

    void beginFrame();
    void press(const Finger& finger);
    void move(int id, glm::vec2 position, glm::vec2 delta);
    void release(int id);
    bool owns(int id) const;
    const Finger* first() const;

    std::vector<Finger> fingers_;
    bool pressed_ = false;
    bool released_ = false;
    bool firstHeld_ = false;

    friend class TouchKit;
};

/// A thumb stick drawn at a fixed place; its value is the first finger's offset from the
/// centre over the radius, at most 1 long, y up.
class TouchStick : public TouchControl {
public:
    struct Settings {
        /// In screens, y down, for the right-handed layout; high enough that the stick clears the
        /// health bars below it on every screen shape.
        glm::vec2 centre{0.14f, 0.66f};
        float radius = 0.13f;  ///< in screen heights; 0 makes a stick no finger hits
        glm::vec4 colour{1, 1, 1, 1};
        float idleAlpha = 0.5f;   ///< 0..1, while no finger holds it
        float activeAlpha = 1.f;  ///< 0..1, while held
    };

    Settings settings;

    glm::vec2 value() const { return value_; }
    glm::vec4 rect() const { return rect_; }  ///< pixels, y down: left, top, width, height
    glm::vec4 colour() const { return settings.colour; }
    float alpha() const { return held() ? settings.activeAlpha : settings.idleAlpha; }

private:
    void layOut(glm::ivec2 screen, bool leftHanded);
    bool contains(glm::vec2 position) const;
    void updateValue();

    glm::vec4 rect_{};
    glm::vec2 value_{};

    friend class TouchKit;
};

/// A region that takes fingers for looking, firing or the buttons laid over it.
class TouchZone : public TouchControl {
public:
    enum class Area : std::uint8_t {
        Rect,     ///< rect, in screens, y down, mirrored for the left hand
        HitTest,  ///< whatever the kit's hit test says for this zone's name
    };
    struct Settings {
        std::string name;
        Area area = Area::HitTest;
        glm::vec4 rect{0, 0, 1, 1};  ///< left, top, width, height in screens, for Area::Rect
    };

    Settings settings;

    const std::string& name() const { return settings.name; }
};

/// The on-screen controls of a touch screen: stick 0 walks, zone 0 looks and fires, zone 1
/// takes the buttons. It sees every finger before the UI does; where a hit-test zone may take
/// a finger is decided by a hook that the game's UI root fills.
class TouchKit {
public:
    static constexpr int kWalkStick = 0;
    static constexpr int kLookZone = 0;
    static constexpr int kButtonZone = 1;

    /// Answers whether the zone of that name may take a finger at this pixel, y down.
    using HitTest = std::function<bool(std::string_view zone, glm::vec2 pixel)>;

    TouchKit();

    /// Follows this frame's touches; call once a frame after Input::pollEvents.
    void update(std::span<const Touch> touches, glm::ivec2 screen);

    TouchStick& stick(int index) { return sticks_.at(static_cast<std::size_t>(index)); }
    const TouchStick& stick(int index) const { return sticks_.at(static_cast<std::size_t>(index)); }
    TouchZone& zone(int index) { return zones_.at(static_cast<std::size_t>(index)); }
    const TouchZone& zone(int index) const { return zones_.at(static_cast<std::size_t>(index)); }
    TouchZone* findZone(std::string_view name);
    int stickCount() const { return static_cast<int>(sticks_.size()); }
    int zoneCount() const { return static_cast<int>(zones_.size()); }
    TouchZone& addZone(TouchZone::Settings settings);

    void setHitTest(HitTest hitTest) { hitTest_ = std::move(hitTest); }
    /// Mirrors the stick and the rectangle zones to the other side of the screen.
    void setLeftHanded(bool leftHanded);
    bool leftHanded() const { return leftHanded_; }

    float alpha = 1;  ///< 0..1, multiplies every control's alpha

private:
    void land(const Touch& touch, glm::vec2 pixel);
    bool zoneTakes(const TouchZone& zone, glm::vec2 pixel) const;

    std::vector<TouchStick> sticks_;
    std::vector<TouchZone> zones_;
    HitTest hitTest_;
    bool leftHanded_ = false;
    glm::ivec2 screen_{1, 1};
};

}  // namespace vexa
