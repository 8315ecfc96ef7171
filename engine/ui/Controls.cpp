/*
 * Implements the interface controls: buttons, toggles, progress bars, sliders, scroll bars and
 * text fields. A control keeps its own state and pushes it out to the widgets it refers to,
 * through show or showValue. Input arrives through the ui methods and type, which change the
 * state, redraw and then fire the handlers, so a handler sees the new value already on screen.
 * While handlers run, current() is how they learn which control called them. Focus is not kept
 * here but in UISystem, which the text field asks whenever it draws.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Text.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace vexa {

// ---- UIButton --------------------------------------------------------------------------------

void UIButton::describe(Type<UIButton>& type) {
    // The entries bind to the members themselves, so a loaded value does not pass through a
    // setter. onStart is what brings a loaded isEnabled to the screen.
    type.field("target", &UIButton::target, true)
        .field("isEnabled", &UIButton::enabled_)
        .field("normalSprite", &UIButton::normalSprite_)
        .field("hoverSprite", &UIButton::hoverSprite)
        .field("pressedSprite", &UIButton::pressedSprite)
        .field("disabledSprite", &UIButton::disabledSprite)
        .field("hoverColor", &UIButton::hoverColor)
        .field("pressedColor", &UIButton::pressedColor)
        .field("disabledColor", &UIButton::disabledColor)
        .field("clickSound", &UIButton::clickSound)
        .field("onClick", &UIButton::onClick);
}

// One sender shared by the whole class, returned by reference so that uiClick can set it around
// the handlers.
Ref<UIButton>& UIButton::current() {
    static Ref<UIButton> sender;
    return sender;
}

// An explicit target wins over the widget on the button's own object. Either may be missing, so
// callers must test for null.
UIWidget* UIButton::targetWidget() const {
    if (target) return target.tryGet();
    return object().getComponent<UIWidget>().tryGet();
}

// Records the untouched look once, before show changes it. A second run would take an already
// tinted colour for the normal one. A normal sprite that is already set is kept.
void UIButton::initialise() {
    if (started_) return;
    if (UIWidget* w = targetWidget()) {
        normalColor_ = w->color();
        if (auto* s = dynamic_cast<UISprite*>(w); s && normalSprite_.empty()) normalSprite_ = s->spriteName();
    }
    started_ = true;
}

void UIButton::onStart() {
    initialise();
    show(enabled_ ? Look::Normal : Look::Disabled);
}

// Hover and press are forgotten, so the button does not come back looking held.
void UIButton::onDisable() {
    hovered_ = pressed_ = false;
    if (started_) show(enabled_ ? Look::Normal : Look::Disabled);
}

// Does nothing before initialise, as the normal colour is not known until then. A look without a
// sprite of its own falls back to the normal one.
void UIButton::show(Look look) {
    UIWidget* w = targetWidget();
    if (!w || !started_) return;
    const std::string* sprite = &normalSprite_;
    glm::vec4 tint(1);
    switch (look) {
        case Look::Normal:
            break;
        case Look::Hover:
            tint = hoverColor;
            if (!hoverSprite.empty()) sprite = &hoverSprite;
            break;
        case Look::Pressed:
            tint = pressedColor;
            if (!pressedSprite.empty()) sprite = &pressedSprite;
            break;
        case Look::Disabled:
            tint = disabledColor;
            if (!disabledSprite.empty()) sprite = &disabledSprite;
            break;
    }
    // The tint multiplies the saved colour, not the current one, so repeated calls don't add up:
    // 0.8 under a tint of 0.5 gives 0.4 each time.
    w->setColor(normalColor_ * tint);
    if (auto* s = dynamic_cast<UISprite*>(w); s && !sprite->empty()) s->setSpriteName(*sprite);
}

// Disabling drops a press but keeps the hover, so a button enabled again under the pointer goes
// straight to its hover look.
void UIButton::setIsEnabled(bool on) {
    enabled_ = on;
    if (!on) pressed_ = false;
    show(!on ? Look::Disabled : pressed_ ? Look::Pressed : hovered_ ? Look::Hover : Look::Normal);
}

// While the button is hovered, pressed or disabled, the new name only waits for the next show that
// needs it. Set before the start, it also stops initialise from taking the widget's sprite.
void UIButton::setNormalSprite(std::string name) {
    normalSprite_ = std::move(name);
    if (!hovered_ && !pressed_ && enabled_) show(Look::Normal);
}

// The hover is recorded even while disabled, for setIsEnabled to use later. A press outranks it on
// screen.
void UIButton::uiHover(bool over) {
    hovered_ = over;
    if (enabled_) show(pressed_ ? Look::Pressed : over ? Look::Hover : Look::Normal);
}

void UIButton::uiPress(bool down) {
    pressed_ = down;
    if (enabled_) show(down ? Look::Pressed : hovered_ ? Look::Hover : Look::Normal);
}

void UIButton::uiClick() {
    if (!enabled_) return;
    // The sound comes before the handlers, and a missing system, player or sound name only skips
    // the sound.
    if (auto* ui = runtime().service<UISystem>(); ui && ui->playSound && !clickSound.empty())
        ui->playSound(clickSound);
    CurrentSender<UIButton> scope(current(), Ref<UIButton>(this));
    onClick.fire();
}

// ---- UIToggle --------------------------------------------------------------------------------

void UIToggle::describe(Type<UIToggle>& type) {
    type.field("group", &UIToggle::group)
        .field("startsActive", &UIToggle::startsActive)
        .field("optionCanBeNone", &UIToggle::optionCanBeNone)
        .field("checkmark", &UIToggle::checkmark, true)
        .field("label", &UIToggle::label, true)
        .field("labelOnColor", &UIToggle::labelOnColor)
        .field("onChange", &UIToggle::onChange);
}

Ref<UIToggle>& UIToggle::current() {
    static Ref<UIToggle> sender;
    return sender;
}

// Shows the starting state without firing onChange or touching the group; onStart does that part.
void UIToggle::onCreate() {
    if (!setByCode_) value_ = startsActive;
    showValue();
}

void UIToggle::onStart() {
    // A toggle set before it started keeps that; otherwise it starts as its layout says, and
    // a group member that starts on turns the others off.
    if (!setByCode_ && startsActive) {
        // set returns early when the value is unchanged, and onCreate may already have made it
        // true. Clearing it first lets set turn the others off and fire onChange.
        value_ = false;
        set(true);
    }
    showValue();
}

void UIToggle::showValue() {
    if (checkmark) checkmark->setAlpha(value_ ? 1.0f : 0.0f);
    if (label) {
        // The off colour is read from the label once, before the first overwrite. Read later, it
        // could be the on colour.
        if (!labelOffKept_) {
            labelOffColor_ = label->color();
            labelOffKept_ = true;
        }
        label->setColor(value_ ? labelOnColor : labelOffColor_);
    }
}

void UIToggle::set(bool on) {
    // Marked before the early return, so even set(false) on a toggle that is already off overrides
    // startsActive.
    setByCode_ = true;
    if (on == value_) return;
    if (on && group != 0) {
        // The others are gathered first and switched afterwards, because their handlers run inside
        // set(false) and could change the objects being walked.
        std::vector<Ref<UIToggle>> others;
        runtime().forEachObject(true, [&](Object& o) {
            for (auto& t : o.getComponents<UIToggle>()) {
                if (t.tryGet() != this && t->group == group && t->value_) others.push_back(t);
            }
        });
        for (auto& t : others) {
            // An earlier handler may have destroyed this one, so the reference is tested again.
            // These handlers run before value_ changes below, so they still see this toggle as
            // off.
            if (t) t->set(false);
        }
    }
    value_ = on;
    showValue();
    CurrentSender<UIToggle> scope(current(), Ref<UIToggle>(this));
    onChange.fire();
}

void UIToggle::uiClick() {
    if (!isActiveAndEnabled()) return;
    // A disabled button on the same object blocks the click as well.
    if (auto button = object().getComponent<UIButton>(); button && !button->isEnabled()) return;
    // In a group, a click can't switch off the active member unless optionCanBeNone allows it.
    // set(false) from code has no such limit.
    if (value_ && group != 0 && !optionCanBeNone) return;
    set(!value_);
}

// ---- UIProgressBar ---------------------------------------------------------------------------

void UIProgressBar::describe(Type<UIProgressBar>& type) {
    type.field("foreground", &UIProgressBar::foreground, true)
        .field("background", &UIProgressBar::background, true)
        .field("direction", &UIProgressBar::direction)
        .field("numberOfSteps", &UIProgressBar::numberOfSteps)
        .field("value", &UIProgressBar::value_)
        .field("onChange", &UIProgressBar::onChange);
}

// Sliders and scroll bars show up here too, since their changes go through setValue.
Ref<UIProgressBar>& UIProgressBar::current() {
    static Ref<UIProgressBar> sender;
    return sender;
}

void UIProgressBar::setValue(float value) {
    value = clamp01(value);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    if (value == value_) return;
    value_ = value;
    showValue();
    CurrentSender<UIProgressBar> scope(current(), Ref<UIProgressBar>(this));
    onChange.fire();
}

void UIProgressBar::showValue() {
    if (!foreground) return;
    // The value may have been loaded straight into the member, past setValue's clamp.
    value_ = clamp01(value_);
    if (auto* s = dynamic_cast<UISprite*>(foreground.tryGet()); s && s->kind == UISprite::Kind::Filled) {
        s->fillDirection =
            horizontal() ? UISprite::FillDirection::Horizontal : UISprite::FillDirection::Vertical;
        s->invert = inverted();
        s->setFillAmount(value_);
        return;
    }
    // A negative width marks the full size as not yet measured. It must be taken before the first
    // resize: a bar 200 wide goes to 50 at 0.25 and then to 100 at 0.5, where scaling the current
    // size would give 25.
    if (fullSize_.x < 0) fullSize_ = foreground->size();
    glm::ivec2 size = fullSize_;
    int axis = horizontal() ? 0 : 1;
    size[axis] = static_cast<int>(std::lround(static_cast<float>(fullSize_[axis]) * value_));
    foreground->setSize(size);
}

// Turns a screen point into a value without clamping it; setValue does that. On a track from -100
// to 100, a local 50 gives 150 / 200 = 0.75, or 0.25 when inverted. Without a track the current
// value comes back, so a press changes nothing.
float UIProgressBar::valueAt(glm::vec2 pixel) const {
    UIWidget* track = background ? background.tryGet() : foreground.tryGet();
    if (!track) return value_;
    Rect2 r = track->localRect();
    glm::vec2 local = pixelToLocal(track->object(), pixel);
    int axis = horizontal() ? 0 : 1;
    float length = r.max[axis] - r.min[axis];
    float v = length > 0 ? (local[axis] - r.min[axis]) / length : 0;
    return inverted() ? 1 - v : v;
}

// ---- UISlider --------------------------------------------------------------------------------

void UISlider::describe(Type<UISlider>& type) { type.field("thumb", &UISlider::thumb, true); }

// Draws the bar, then puts the thumb on the track at the point that valueAt would read back as
// this value.
void UISlider::showValue() {
    UIProgressBar::showValue();
    UIWidget* track = background ? background.tryGet() : nullptr;
    if (!thumb || !track) return;
    Rect2 r = track->localRect();
    int axis = horizontal() ? 0 : 1;
    float t = inverted() ? 1 - value_ : value_;
    glm::vec2 local = r.centre();
    local[axis] = r.min[axis] + (r.max[axis] - r.min[axis]) * t;
    glm::vec3 world = track->transform().transformPoint(glm::vec3(local, 0));
    glm::vec3 p = thumb->transform().position();
    // Only x and y follow the track; the thumb keeps its own depth.
    thumb->transform().setPosition({world.x, world.y, p.z});
}

// Jumps to the pressed point and stores it as the start for uiDrag. A release does nothing.
void UISlider::uiPress(bool down) {
    auto* ui = runtime().service<UISystem>();
    if (!down || !ui) return;
    dragPixel_ = glm::vec2(ui->lastHitPoint());
    setValue(valueAt(dragPixel_));
}

void UISlider::uiDrag(glm::vec2 pixels) {
    // The pointer's place is summed up, not the value. Small moves thus add up until they reach
    // the next step, and after running past an end the pointer must come back before the value
    // moves.
    dragPixel_ += pixels;
    setValue(valueAt(dragPixel_));
}

// ---- UIScrollBar -----------------------------------------------------------------------------

void UIScrollBar::describe(Type<UIScrollBar>& type) { type.field("barSize", &UIScrollBar::barSize_); }

// Sets the share of the track that the bar covers. The value stays as it is, so onChange is not
// fired.
void UIScrollBar::setBarSize(float size) {
    size = clamp01(size);
    if (size == barSize_) return;
    barSize_ = size;
    showValue();
}

// Unlike a progress bar, the foreground shows its size by barSize_ and its place by the value. On
// a track from 0 to 200 with barSize_ 0.25 the bar is 50 long, and its centre runs from 25 at
// value 0 through 100 at 0.5 to 175 at 1.
void UIScrollBar::showValue() {
    UIWidget* track = background ? background.tryGet() : nullptr;
    if (!foreground || !track) return;
    value_ = clamp01(value_);
    Rect2 r = track->localRect();
    int axis = horizontal() ? 0 : 1;
    float length = r.max[axis] - r.min[axis];
    float bar = std::max(length * barSize_, 0.0f);
    float t = inverted() ? 1 - value_ : value_;
    glm::ivec2 size = foreground->size();
    size[axis] = static_cast<int>(std::lround(bar));
    foreground->setSize(size);
    // Centre of the bar along the free length of the track.
    glm::vec2 local = r.centre();
    local[axis] = r.min[axis] + bar * 0.5f + (length - bar) * t;
    glm::vec2 pivot = pivotFraction(foreground->pivot());
    // Moves from the bar's centre to its pivot, which is the point that setPosition places. A
    // pivot fraction of 0 on a bar 50 long shifts it by -25.
    local[axis] += (pivot[axis] - 0.5f) * static_cast<float>(size[axis]);
    glm::vec3 world = track->transform().transformPoint(glm::vec3(local, 0));
    glm::vec3 p = foreground->transform().position();
    foreground->transform().setPosition({world.x, world.y, p.z});
}

// The reverse of showValue: the value that would centre the bar on the pixel, not clamped. In the
// example there, a local 100 gives (100 - 25) / 150 = 0.5.
float UIScrollBar::barValueAt(glm::vec2 pixel) const {
    UIWidget* track = background ? background.tryGet() : nullptr;
    if (!track) return value_;
    Rect2 r = track->localRect();
    glm::vec2 local = pixelToLocal(track->object(), pixel);
    int axis = horizontal() ? 0 : 1;
    float length = r.max[axis] - r.min[axis];
    float bar = length * barSize_;
    float free = length - bar;
    // A bar as long as its track has nowhere to go, and the division below needs free above zero.
    if (free <= 0) return value_;
    float t = (local[axis] - r.min[axis] - bar * 0.5f) / free;
    return inverted() ? 1 - t : t;
}

void UIScrollBar::uiPress(bool down) {
    auto* ui = runtime().service<UISystem>();
    if (!down || !ui) return;
    dragPixel_ = glm::vec2(ui->lastHitPoint());
    float at = barValueAt(dragPixel_);
    // Grabbing the bar keeps the grip; pressing the track beside it jumps there.
    float half = barSize_ / std::max(1e-6f, 2 * (1 - barSize_));
    // With the value at 0.5 and that size, a press at 0.6 is on the bar and keeps a grip of 0.1,
    // so nothing moves yet. A press at 0.9 misses it, and the bar's centre jumps there.
    grabbedAt_ = std::abs(at - value_) <= half ? at - value_ : 0;
    setValue(at - grabbedAt_);
}

void UIScrollBar::uiDrag(glm::vec2 pixels) {
    dragPixel_ += pixels;
    setValue(barValueAt(dragPixel_) - grabbedAt_);
}

// ---- UIInput ---------------------------------------------------------------------------------

void UIInput::describe(Type<UIInput>& type) {
    type.field("label", &UIInput::label, true)
        .field("value", &UIInput::value_)
        .field("defaultText", &UIInput::defaultText)
        .field("characterLimit", &UIInput::characterLimit)
        .field("validation", &UIInput::validation)
        .field("placeholderColor", &UIInput::placeholderColor)
        .field("onChange", &UIInput::onChange)
        .field("onSubmit", &UIInput::onSubmit);
}

Ref<UIInput>& UIInput::current() {
    static Ref<UIInput> sender;
    return sender;
}

namespace {

// Letters are the basic Latin ones and the Unicode block 0400 to 04FF; accented Latin letters
// don't count.
bool isLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0x0400 && c <= 0x04FF);
}
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

/// At most `count` characters from the start.
std::string firstCharacters(const std::string& s, std::size_t count) {
    return text::length(s) <= count ? s : text::substring(s, 0, count);
}

}  // namespace

// Returns only the accepted part of typed, without before. Rejected characters are dropped and the
// rest goes on. before is needed because some rules depend on what already stands in front.
std::string UIInput::validate(Validation validation, std::string_view before, std::string_view typed) {
    std::u32string have = text::decode(before);
    std::u32string out;
    for (char32_t c : text::decode(typed)) {
        if (c < 0x20 || c == 0x7F) continue;  // control characters never enter a value
        std::u32string sofar = have + out;
        switch (validation) {
            case Validation::None:
                out += c;
                break;
            case Validation::Integer:
                if (isDigit(c) || (c == '-' && sofar.empty())) out += c;
                break;
            case Validation::Float:
                // The text is filtered, not checked as a finished number: "1.2.3" becomes "1.23",
                // but a lone "-" or "." gets through, so readers of the value must expect them.
                if (isDigit(c) || (c == '-' && sofar.empty()) ||
                    (c == '.' && sofar.find(U'.') == std::u32string::npos))
                    out += c;
                break;
            case Validation::Alphanumeric:
                if (isLetter(c) || isDigit(c)) out += c;
                break;
            case Validation::Username:
                if (isLetter(c))
                    out += text::toLower(c);
                else if (isDigit(c) || c == '_')
                    out += c;
                break;
            case Validation::Name: {
                // An empty start counts as a space, so the first letter is raised like any word's
                // first. Typing "jOHN  o'neil" gives "John O'neil": the second space is dropped,
                // and the letter after an apostrophe stays small.
                char32_t last = sofar.empty() ? U' ' : sofar.back();
                if (isLetter(c)) {
                    out += last == U' ' ? text::toUpper(c) : text::toLower(c);
                    // NOLINTNEXTLINE(bugprone-branch-clone): a space, an apostrophe: a rule each
                } else if (c == ' ' && !sofar.empty() && last != U' ') {
                    out += c;
                } else if (c == '\'' && !sofar.empty() && last != U' ' && last != U'\'') {
                    out += c;
                }
                break;
            }
        }
    }
    return text::encode(out);
}

UILabel* UIInput::activeLabel() const {
    if (label) return label.tryGet();
    return object().getComponentInChildren<UILabel>(true).tryGet();
}

// Focus has one owner, UISystem, so two fields can't both think they hold it.
bool UIInput::isSelected() const {
    auto* ui = runtime().service<UISystem>();
    return ui && ui->focusedInput() == this;
}

void UIInput::setSelected(bool focused) {
    auto* ui = runtime().service<UISystem>();
    if (!ui) return;
    // Taking focus is unconditional, but giving it up works only for the field that holds it.
    // Disabling one field thus leaves another's focus alone.
    if (focused)
        ui->setFocusedInput(Ref<UIInput>(this));
    else if (isSelected())
        ui->setFocusedInput({});
}

void UIInput::focusChanged(bool focused) {
    (void)focused;
    // The argument isn't needed, as showValue asks isSelected; the system's focus must already be
    // changed when this is called.
    showValue();
}

void UIInput::onDisable() { setSelected(false); }

// The whole text is validated as if typed into an empty field. The cut comes afterwards, so
// dropped characters don't use up the limit; a limit of 0 or less means none.
void UIInput::setValue(std::string value) {
    std::string v = validate(validation, "", value);
    if (characterLimit > 0) v = firstCharacters(v, static_cast<std::size_t>(characterLimit));
    if (v == value_) return;
    value_ = std::move(v);
    showValue();
    CurrentSender<UIInput> scope(current(), Ref<UIInput>(this));
    onChange.fire();
}

// Cuts the input at backspaces and line ends and applies the pieces in order. With "ab" in the
// field, typing c, backspace, d and Return goes through "abc", "ab" and "abd", then fires onChange
// once and onSubmit once.
void UIInput::type(std::string_view typed) {
    std::string next = value_;
    bool submit = false;
    std::size_t start = 0;
    // The loop runs one step past the end, so the last piece is added even with no control
    // character after it.
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        if (i < typed.size() && typed[i] != '\b' && typed[i] != '\n' && typed[i] != '\r') continue;
        std::string piece = validate(validation, next, typed.substr(start, i - start));
        std::size_t room = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX;
        std::size_t have = text::length(next);
        // The test comes before the subtraction, which is unsigned and would wrap if the value
        // were already longer than the limit.
        if (have < room) next += firstCharacters(piece, room - have);
        if (i < typed.size() && typed[i] == '\b' && !next.empty())
            next = firstCharacters(next, text::length(next) - 1);
        if (i < typed.size() && (typed[i] == '\n' || typed[i] == '\r')) submit = true;
        start = i + 1;
    }
    // An onChange handler may destroy this field, so the reference is tested before the submit
    // touches any members.
    Ref<UIInput> self(this);
    if (next != value_) {
        value_ = next;
        showValue();
        CurrentSender<UIInput> scope(current(), self);
        onChange.fire();
    }
    if (submit && self) {
        // Return ends the typing, then tells the handlers.
        setSelected(false);
        // Focus is already gone here, so a handler that selects the field again keeps it selected.
        // onSubmit fires even if the text did not change.
        CurrentSender<UIInput> scope(current(), self);
        onSubmit.fire();
    }
}

void UIInput::uiClick() { setSelected(true); }

void UIInput::setDefaultText(std::string text) {
    defaultText = std::move(text);
    showValue();
}

void UIInput::showValue() {
    UILabel* l = activeLabel();
    if (!l) return;
    // A negative red marks the label's own colour as not yet read. It must be saved before the
    // placeholder colour goes over it.
    if (labelColor_.x < 0) labelColor_ = l->color();
    bool focused = isSelected();
    // An empty field with focus skips the placeholder and shows the caret alone.
    if (value_.empty() && !focused) {
        l->setText(defaultText);
        l->setColor(placeholderColor);
        return;
    }
    l->setColor(labelColor_);
    // What the player typed shows as typed: brackets never turn into colours.
    l->setMarkup(false);
    // The caret shows where the next character goes.
    l->setText(focused ? value_ + "|" : value_);
}

// ---- Names for content -----------------------------------------------------------------------

std::span<const std::pair<std::string_view, UIProgressBar::Direction>>
EnumNames<UIProgressBar::Direction>::list() {
    // The array is static because the returned span only points at it.
    static const std::pair<std::string_view, UIProgressBar::Direction> names[] = {
        {"LeftToRight", UIProgressBar::Direction::LeftToRight},
        {"RightToLeft", UIProgressBar::Direction::RightToLeft},
        {"BottomToTop", UIProgressBar::Direction::BottomToTop},
        {"TopToBottom", UIProgressBar::Direction::TopToBottom}};
    return names;
}

std::span<const std::pair<std::string_view, UIInput::Validation>> EnumNames<UIInput::Validation>::list() {
    // Static for the same reason as the direction names above.
    static const std::pair<std::string_view, UIInput::Validation> names[] = {
        {"None", UIInput::Validation::None},         {"Integer", UIInput::Validation::Integer},
        {"Float", UIInput::Validation::Float},       {"Alphanumeric", UIInput::Validation::Alphanumeric},
        {"Username", UIInput::Validation::Username}, {"Name", UIInput::Validation::Name}};
    return names;
}

}  // namespace vexa
