#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

namespace vexa {

/// Something to press. Disabled, it stays visible in its disabled look and takes no clicks.
/// It shows hover and press by sprite name where one is given, else by colour.
class UIButton : public Component, public UIEventHandler {
public:
    static void describe(Type<UIButton>& type);

    Ref<UIWidget> target;  ///< optional: what changes look; the widget on the same object when unset
    std::string hoverSprite, pressedSprite, disabledSprite;
    glm::vec4 hoverColor{1.08f, 1.08f, 1.08f, 1};  ///< multiplies the normal colour
    glm::vec4 pressedColor{0.82f, 0.82f, 0.82f, 1};
    glm::vec4 disabledColor{0.55f, 0.55f, 0.55f, 0.8f};
    std::string clickSound;  ///< played through the kit's sound hook
    EventHandlers onClick;

    bool isEnabled() const { return enabled_; }
    void setIsEnabled(bool on);
    /// The sprite shown while neither hovered nor pressed; writing it shows it at once.
    const std::string& normalSprite() const { return normalSprite_; }
    void setNormalSprite(std::string name);
    /// Takes its normal look from its widget now, when its start has not done so yet; for a
    /// component that changes the normal sprite before the button has started.
    void initialise();

    /// The button whose handlers are running, or none.
    static Ref<UIButton>& current();

    void uiHover(bool over) override;
    void uiPress(bool down) override;
    void uiClick() override;

protected:
    void onStart() override;
    void onDisable() override;
    enum class Look : std::uint8_t { Normal, Hover, Pressed, Disabled };
    void show(Look look);
    UIWidget* targetWidget() const;

private:
    bool enabled_ = true;
    bool hovered_ = false, pressed_ = false;
    bool started_ = false;
    std::string normalSprite_;
    glm::vec4 normalColor_{1};
};

/// An on/off switch. Toggles of one group other than 0 are radio buttons; unless the group
/// may have none on, clicking the one that is on leaves it on. Setting it from code fires its
/// handlers at once, only on a change, and works while hidden, unstarted or inside a handler.
class UIToggle : public Component, public UIEventHandler {
public:
    static void describe(Type<UIToggle>& type);

    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    Ref<UIWidget> checkmark;  ///< optional: shown while on
    /// Optional: the caption, drawn in `labelOnColor` while on (so that it reads on a bright
    /// checkmark) and in its own colour while off.
    Ref<UILabel> label;
    glm::vec4 labelOnColor{1, 1, 1, 1};
    EventHandlers onChange;

    bool value() const { return value_; }
    void set(bool on);
    /// The toggle whose handlers are running, or none.
    static Ref<UIToggle>& current();

    void uiClick() override;

private:
    void onCreate() override;
    void onStart() override;
    void showValue();

    bool value_ = false;
    bool setByCode_ = false;
    bool labelOffKept_ = false;
    glm::vec4 labelOffColor_{1, 1, 1, 1};
};

/// A bar filled to its value: progress bars; sliders and scroll bars derive from it. Its
/// foreground is a sprite it fills or a widget it stretches.
class UIProgressBar : public Component, public UIEventHandler {
public:
    static void describe(Type<UIProgressBar>& type);

    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<UIWidget> foreground;  ///< optional
    Ref<UIWidget> background;  ///< optional: the track, for dragging and scroll bars
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  ///< 0 or 1: continuous
    EventHandlers onChange;

    float value() const { return value_; }
    /// Clamped to 0..1 (NaN gives 0) and snapped to steps; fires onChange when it changed.
    void setValue(float value);
    /// The bar, slider or scroll bar whose handlers are running, or none.
    static Ref<UIProgressBar>& current();

protected:
    void onStart() override { showValue(); }
    virtual void showValue();
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool inverted() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }
    /// The value at a pixel over the track.
    float valueAt(glm::vec2 pixel) const;

    float value_ = 1;
    glm::ivec2 fullSize_{-1};  ///< the foreground's size at a full bar
    glm::vec2 dragPixel_{0};   ///< where the pointer is while it drags
};

/// A bar the player drags: pressing the track jumps to that point, dragging follows it.
class UISlider : public UIProgressBar {
public:
    static void describe(Type<UISlider>& type);
    Ref<UIWidget> thumb;  ///< optional: placed at the value

    void uiPress(bool down) override;
    void uiDrag(glm::vec2 pixels) override;

protected:
    void showValue() override;
};

/// The bar beside a scroll view: the foreground is `barSize` of the track and sits at `value`.
class UIScrollBar : public UIProgressBar {
public:
    static void describe(Type<UIScrollBar>& type);

    float barSize() const { return barSize_; }
    void setBarSize(float size);

    void uiPress(bool down) override;
    void uiDrag(glm::vec2 pixels) override;

protected:
    void showValue() override;

private:
    float barValueAt(glm::vec2 pixel) const;
    float barSize_ = 1;
    float grabbedAt_ = 0;
};

/// A line of text the player types into, from a physical keyboard or the screen's.
class UIInput : public Component, public UIEventHandler {
public:
    static void describe(Type<UIInput>& type);

    enum class Validation : std::uint8_t { None, Integer, Float, Alphanumeric, Username, Name };

    Ref<UILabel> label;       ///< optional: the label on the same object or below it
    std::string defaultText;  ///< shown while empty and not focused
    int characterLimit = 0;   ///< characters; 0 is no limit
    Validation validation = Validation::None;
    glm::vec4 placeholderColor{0.576f, 0.631f, 0.71f, 1};
    EventHandlers onChange;
    EventHandlers onSubmit;

    const std::string& value() const { return value_; }
    /// Changes the hint and shows it at once when the field is empty, as after a change of language.
    void setDefaultText(std::string text);
    /// Validated and cut to the limit; fires onChange when it changed.
    void setValue(std::string value);
    bool isSelected() const;
    void setSelected(bool focused);
    /// Types text: '\b' erases a character, '\n' submits.
    void type(std::string_view text);
    /// The input whose handlers are running, or none.
    static Ref<UIInput>& current();

    /// What validation keeps of a text typed at the end of `before`.
    static std::string validate(Validation validation, std::string_view before, std::string_view typed);

    void uiClick() override;
    void uiKey(KeyCode key) override { (void)key; }
    /// Told by the kit when focus comes or goes.
    void focusChanged(bool focused);

private:
    void onStart() override { showValue(); }
    void onDisable() override;
    void showValue();
    UILabel* activeLabel() const;

    std::string value_;
    glm::vec4 labelColor_{-1};
};

template <>
struct EnumNames<UIProgressBar::Direction> {
    static std::span<const std::pair<std::string_view, UIProgressBar::Direction>> list();
};
template <>
struct EnumNames<UIInput::Validation> {
    static std::span<const std::pair<std::string_view, UIInput::Validation>> list();
};

}  // namespace vexa
