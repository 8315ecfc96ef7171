#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widget.h"

namespace vexa {

class Font;
class Input;
class FrameRenderer;
class SpriteAtlas;
class SpriteBatch;
class TouchKit;
class UIInput;
class UITweener;
class SpringPanel;

/// What the player last used to point: the kit shows hover looks only for a mouse.
enum class InputScheme : std::uint8_t { Mouse, Touch, Controller };

/// The events a widget's object receives. Kit components take them through this interface;
/// game components receive the same as the named messages "OnHover", "OnPress", "OnSelect",
/// "OnClick", "OnDrag" (pixels, as a vector), "OnDragEnd", "OnScroll", "OnKey" and "OnTooltip".
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual void uiHover(bool over) { (void)over; }
    virtual void uiPress(bool down) { (void)down; }
    virtual void uiSelect(bool selected) { (void)selected; }
    virtual void uiClick() {}
    virtual void uiDrag(glm::vec2 pixels) { (void)pixels; }
    virtual void uiDragEnd() {}
    virtual void uiScroll(float notches) { (void)notches; }
    virtual void uiKey(KeyCode key) { (void)key; }
    virtual void uiTooltip(bool show) { (void)show; }
};

/// Something the kit moves on at the frame's animation step while it is enabled: tweens and
/// panel springs.
class UIAnimated {
public:
    virtual ~UIAnimated() = default;
    virtual void animate(float seconds) = 0;
};

/// Makes its object's rectangle take pointer events. With no size of its own it takes the
/// rectangle of the widget on the same object.
class UICollider : public Component {
public:
    static void describe(Type<UICollider>& type);

    glm::vec2 size{0};    ///< units; zero follows the widget
    glm::vec2 center{0};  ///< units, in the object's space

    /// The rectangle in the object's space; empty when there is nothing to hit.
    Rect2 rect() const;
    /// Whether a ray meets the rectangle within `distance` (world units, pixels under a root);
    /// the point where it does goes to `hit`.
    bool raycast(const Ray& ray, float distance, glm::vec3* hit = nullptr) const;
};

/// Callbacks added at run time for one object's events, each told which object it was.
class UIEventListener : public Component, public UIEventHandler {
public:
    static void describe(Type<UIEventListener>& type);
    /// The object's listener, added when it has none.
    static UIEventListener& get(Object& object);

    Arg parameter;  ///< whatever the code that added the listener wants to find again
    std::function<void(Ref<Object>, bool)> onHover, onPress, onSelect, onTooltip;
    std::function<void(Ref<Object>)> onClick, onDragEnd;
    std::function<void(Ref<Object>, glm::vec2)> onDrag;
    std::function<void(Ref<Object>, float)> onScroll;
    std::function<void(Ref<Object>, KeyCode)> onKey;

    void uiHover(bool over) override;
    void uiPress(bool down) override;
    void uiSelect(bool selected) override;
    void uiClick() override;
    void uiDrag(glm::vec2 pixels) override;
    void uiDragEnd() override;
    void uiScroll(float notches) override;
    void uiKey(KeyCode key) override;
    void uiTooltip(bool show) override;
};

/// The UI kit of one runtime: it sends pointer, wheel, key and text events to the topmost
/// collider under each finger or the mouse, keeps the selection, hover and focus, advances
/// tweens, tells anchors of new screen sizes and draws every widget through the 2D layer.
class UISystem {
public:
    /// Becomes the runtime's service and hooks into its frame.
    explicit UISystem(Runtime& runtime);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    Runtime& runtime() const { return runtime_; }

    // ---- What it works with ----------------------------------------------------------------
    /// Read at the frame's input step, after the touch kit.
    void setInput(Input* input) { input_ = input; }
    /// Fills the kit's hit test: a zone takes a finger where a collider of that name is hit.
    void setTouchKit(TouchKit* kit);
    /// Drawn at the frame's drawing step, over the cameras.
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    void setDefaultFont(Font* font) { font_ = font; }
    void setBoldFont(Font* font) { bold_ = font; }
    Font* defaultFont() const { return font_; }
    Font* boldFont() const { return bold_; }
    void setDefaultAtlas(SpriteAtlas* atlas) { atlas_ = atlas; }
    SpriteAtlas* defaultAtlas() const { return atlas_; }
    /// Plays a button's click sound by name; empty does nothing.
    std::function<void(const std::string& sound)> playSound;

    // ---- The screen -------------------------------------------------------------------------
    glm::ivec2 screenSize() const { return screen_; }
    /// Refits every root and then tells the resize listeners, disabled ones included.
    void setScreenSize(glm::ivec2 pixels);
    int addResizeListener(std::function<void()> listener);
    void removeResizeListener(int handle);

    // ---- Input, as it arrives or as tests and the driver give it -----------------------------
    void pointerDown(int pointer, glm::vec2 pixel, InputScheme scheme = InputScheme::Mouse);
    void pointerMove(int pointer, glm::vec2 pixel, InputScheme scheme = InputScheme::Mouse);
    void pointerUp(int pointer, glm::vec2 pixel, InputScheme scheme = InputScheme::Mouse);
    /// The mouse is over `pixel` with no button held: hover follows it.
    void mouseAt(glm::vec2 pixel);
    void wheel(float notches);
    void key(KeyCode key);
    /// Typed characters for the focused input, '\b' erasing and '\n' submitting.
    void typed(std::string_view text);
    /// Reads the input given by setInput: mouse, touches, wheel, keys and text.
    void readInput();
    /// Tooltips, tweens and springs move on by `seconds`.
    void advance(float seconds);

    // ---- What can be asked -------------------------------------------------------------------
    Ref<Object> hoveredObject() const { return hovered_; }
    Ref<Object> selectedObject() const { return selected_; }
    /// Sends deselect to the old and select to the new object.
    void setSelectedObject(Ref<Object> object);
    /// Pressed under a finger, else hovered by the mouse.
    Ref<Object> highlightedObject() const;
    Ref<UIInput> focusedInput() const { return focused_; }
    void setFocusedInput(Ref<UIInput> input);
    /// Where the last ray hit, in world space (pixels).
    glm::vec3 lastHitPoint() const { return lastHit_; }
    /// How far the pointer has moved since it went down, in pixels.
    glm::vec2 totalDrag(int pointer) const;
    /// The pointer that sent the event being dispatched, or -1.
    int currentPointer() const { return currentPointer_; }
    InputScheme scheme() const { return scheme_; }
    /// The camera that sees what the last ray hit, or none.
    Ref<UICamera> eventCamera() const { return eventCamera_; }
    /// The ray through a pixel into the interface.
    Ray rayThroughPixel(glm::vec2 pixel) const;
    /// The topmost object whose collider takes the pixel (clipped parts take nothing), or none.
    Ref<Object> raycast(glm::vec2 pixel);
    /// The pixels an object's collider or widget covers, as an upright box; empty for neither.
    static Rect2 screenRect(const Object& object);
    /// What a click at the middle of an object would do now.
    enum class Reach : std::uint8_t { Clickable, Hidden, Covered, Disabled };
    /// Clickable when the object is shown, on the screen, not covered, and not a disabled button.
    Reach reach(Object& object);
    /// Presses and lets go at the middle of an object, as the mouse would. False, sending
    /// nothing, when reach() says it is not clickable.
    bool click(Object& object);
    bool clickable(Object& object) { return reach(object) == Reach::Clickable; }
    /// Whether an object of that name, or under one of that name, is the topmost hit at the
    /// pixel (y down), as the touch kit asks for its zones.
    bool hitTestZone(std::string_view zone, glm::vec2 pixelYDown);

    // ---- Tweens and springs register themselves while enabled --------------------------------
    void addMover(Component& mover);
    void removeMover(Component& mover);

    // ---- Drawing ----------------------------------------------------------------------------
    /// Every visible widget of every root, in order, into the batch.
    void build(SpriteBatch& batch);
    /// Builds and draws; the number of draw calls of the last call is kept.
    void draw(FrameRenderer& renderer);
    int drawCalls() const { return drawCalls_; }

    /// The drag a pointer needs before a press becomes a drag, in pixels.
    static constexpr float kMouseDragThreshold = 4;
    static constexpr float kTouchDragThreshold = 12;
    static constexpr float kTooltipDelay = 0.5f;  ///< seconds of hovering

private:
    struct Pointer {
        int id = 0;
        InputScheme scheme = InputScheme::Mouse;
        Ref<Object> pressed;
        glm::vec2 downAt{0};
        glm::vec2 last{0};
        glm::vec2 total{0};
        bool down = false;
        bool dragging = false;
    };
    struct Hit {
        Ref<Object> object;
        glm::vec3 point{0};
    };
    Pointer& pointer(int id);
    Hit topmost(glm::vec2 pixel);
    void setHovered(Ref<Object> object);
    void refitRoots();

    Runtime& runtime_;
    std::vector<int> hooks_;
    Input* input_ = nullptr;
    TouchKit* kit_ = nullptr;
    FrameRenderer* renderer_ = nullptr;
    Font* font_ = nullptr;
    Font* bold_ = nullptr;
    SpriteAtlas* atlas_ = nullptr;
    glm::ivec2 screen_{1000, 600};
    std::vector<std::pair<int, std::function<void()>>> resizeListeners_;
    int nextListener_ = 1;

    std::vector<Pointer> pointers_;
    Ref<Object> hovered_;
    Ref<Object> selected_;
    Ref<UIInput> focused_;
    glm::vec3 lastHit_{0};
    Ref<UICamera> eventCamera_;
    InputScheme scheme_ = InputScheme::Mouse;
    int currentPointer_ = -1;
    glm::vec2 mouse_{0};
    float hoverTime_ = 0;
    bool tooltipShown_ = false;
    std::vector<Ref<Component>> movers_;
    int drawCalls_ = 0;
};

/// Sends one event to every component of an object: kit components through UIEventHandler,
/// game components as the named message. Each call catches and logs.
void sendUIEvent(Object& object, const std::function<void(UIEventHandler&)>& kit, std::string_view message,
                 const Arg& arg = {});

}  // namespace vexa
