#pragma once

#include "engine/ui/Controls.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widget.h"

namespace vexa {

/// Places its active children in cells of one size, in rows or columns, at once when asked.
class UIGrid : public UIWidgetContainer {
public:
    static void describe(Type<UIGrid>& type);

    enum class Arrangement : std::uint8_t { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;          ///< cells before the next row (or column); 0 is one line
    bool sorted = false;         ///< by object name
    bool centered = false;       ///< one line is centred on the grid's own place instead of starting there
    bool repositionNow = false;  ///< set to lay out at the next update

    /// Lays the children out now; inactive ones keep their place and take none.
    void reposition();
    /// Lays out the grid that holds `child`, if its parent has one: after children are shown or hidden.
    static void repositionParentOf(Object& child);

private:
    void onStart() override { reposition(); }
    void onUpdate() override;
};

/// Sits on a list's container and shows its hint, a line such as "Nothing here yet" kept outside
/// the container, while none of the container's children is shown.
class UIEmptyHint : public Component {
public:
    static void describe(Type<UIEmptyHint>& type);

    Ref<Object> hint;

private:
    // After every update of the frame, so that rows added or hidden this frame count.
    void onLateUpdate() override;
};

/// Places its active children in a table whose cells fit each child's bounds.
class UITable : public UIWidgetContainer {
public:
    static void describe(Type<UITable>& type);

    int columns = 0;       ///< 0 is one column
    glm::vec2 padding{0};  ///< units around each cell
    bool sorted = false;   ///< by object name
    bool repositionNow = false;

    void reposition();

private:
    void onStart() override { reposition(); }
    void onUpdate() override;
};

/// Content under a clipped panel that the player drags or scrolls. It moves the panel and its
/// clip offset together, so the window stays and the content slides; it keeps the content
/// inside the window and tells its scroll bars where it is.
class UIScrollView : public UIWidgetContainer, public UIEventHandler, public UIAnimated {
public:
    static void describe(Type<UIScrollView>& type);

    enum class Movement : std::uint8_t { Horizontal, Vertical, Unrestricted };
    Movement movement = Movement::Vertical;
    float scrollWheelFactor = 0.25f;       ///< of the window's length per wheel notch
    bool momentum = true;                  ///< keeps gliding after a drag and springs back inside
    Ref<UIScrollBar> horizontalScrollBar;  ///< optional
    Ref<UIScrollBar> verticalScrollBar;    ///< optional
    EventHandlers onDragFinished;

    UIPanel* panel() const;
    /// The content's rectangle in the panel's space.
    Rect2 contentBounds() const;
    bool isDragging() const { return dragging_; }
    /// Moves the content by units in the panel's parent space.
    void moveRelative(glm::vec2 units);
    /// Puts the content back at its start: top left in the window.
    void resetPosition();
    /// Moves the content so that it sits inside the window; false when it already did.
    bool restrictWithinBounds();
    /// Shows the place given as fractions 0..1 of the scrollable length (0 is top left).
    void setDragAmount(float x, float y);
    /// Where the content is, as the scroll bars read it: 0 at the top or left, 1 at the end.
    glm::vec2 dragAmount() const;
    void updateScrollbars();

    // Fed by the view's own collider and by UIDragScrollView on its content.
    void press(bool down);
    void drag(glm::vec2 pixels);
    void scroll(float notches);

    void uiPress(bool down) override { press(down); }
    void uiDrag(glm::vec2 pixels) override { drag(pixels); }
    void uiScroll(float notches) override { scroll(notches); }
    void animate(float seconds) override;

private:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    glm::vec2 axisMask() const;
    glm::vec2 pixelsToUnits(glm::vec2 pixels) const;
    glm::vec2 outOfBounds() const;

    bool dragging_ = false;
    bool pressed_ = false;
    bool syncingBars_ = false;
    glm::vec2 velocity_{0};  ///< units per second
    Rect2 lastContent_;
};

/// Lets the content under a scroll view drag it: press, drag and scroll go to the view.
class UIDragScrollView : public Component, public UIEventHandler {
public:
    static void describe(Type<UIDragScrollView>& type);
    Ref<UIScrollView> scrollView;  ///< optional; the nearest one above when unset

    void uiPress(bool down) override;
    void uiDrag(glm::vec2 pixels) override;
    void uiScroll(float notches) override;

private:
    UIScrollView* view() const;
};

/// Lets the player drag an object freely.
class UIDragObject : public Component, public UIEventHandler {
public:
    static void describe(Type<UIDragObject>& type);
    Ref<Object> target;               ///< optional; its own object when unset
    glm::vec3 dragMovement{1, 1, 0};  ///< how much of the motion each axis takes

    void uiDrag(glm::vec2 pixels) override;
};

/// One edge of an anchored widget: a fraction of the target's side plus units.
struct AnchorEdge {
    bool used = false;
    float relative = 0;  ///< 0 is the target's left or bottom, 1 its right or top
    float absolute = 0;  ///< units added
    static void describe(Type<AnchorEdge>& type);
};

/// Ties a widget's edges to another object's rectangle, or to the screen without one. It
/// follows at start, every frame if asked, and whenever the screen changes size, also while
/// disabled.
class UIAnchor : public Component {
public:
    static void describe(Type<UIAnchor>& type);

    enum class Update : std::uint8_t { OnStart, OnUpdate };
    Ref<Object> target;  ///< optional; the screen when unset
    AnchorEdge left, right, bottom, top;
    Update update = Update::OnStart;

    /// Places and sizes the widget now.
    void updateAnchors();
    /// The camera that sees this object's layer, found at start; may be none.
    Ref<UICamera> camera() const { return camera_; }

private:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    Rect2 targetRect() const;

    int listener_ = 0;
    Ref<UICamera> camera_;
};

template <>
struct EnumNames<UIGrid::Arrangement> {
    static std::span<const std::pair<std::string_view, UIGrid::Arrangement>> list();
};
template <>
struct EnumNames<UIScrollView::Movement> {
    static std::span<const std::pair<std::string_view, UIScrollView::Movement>> list();
};
template <>
struct EnumNames<UIAnchor::Update> {
    static std::span<const std::pair<std::string_view, UIAnchor::Update>> list();
};

}  // namespace vexa
