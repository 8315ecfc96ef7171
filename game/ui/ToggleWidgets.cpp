/*
 * Gives controls visible feedback by tweening scale, recolouring labels, swapping sprites and
 * texts, and switching objects on or off. The two scale components store the rest scale once and
 * derive their targets from it, so repeated hovers do not add up. UIToggleScale and
 * UIToggleTextColor subscribe to the UIToggle on their own object at creation and read its value
 * when told of a change. ToggleButton and ToggleTextButton hold their own value instead and redraw
 * from it through Invalidate.
 */
#include "game/ui/ToggleWidgets.h"

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"

namespace vexa {

namespace {

UISystem* kit(const Component& c) { return c.runtime().service<UISystem>(); }

// Compares identity, so a highlighted child does not count. Without a UISystem the answer is
// false.
bool isHighlighted(const Component& c) {
    UISystem* ui = kit(c);
    return ui && ui->highlightedObject() == &c.object();
}

void scaleTo(Object& target, float duration, glm::vec3 scale) {
    TweenScale::begin(target, duration, scale).method = UITweener::Method::EaseInOut;
}

/// A running scale tween snaps to the rest scale and stops.
void snapBack(Object& target, glm::vec3 rest) {
    // A finished tween is left alone: a control disabled while resting at hover size keeps that
    // size until onEnable tweens it again.
    if (Ref<TweenScale> t = target.getComponent<TweenScale>(); t && t->isRunning()) {
        t->stop();
        target.transform().setLocalScale(rest);
    }
}

}  // namespace

// ---- UIGroupScale -----------------------------------------------------------------------------

void UIGroupScale::describe(Type<UIGroupScale>& type) {
    type.field("tweenTarget", &UIGroupScale::tweenTarget, true)
        .field("hover", &UIGroupScale::hover)
        .field("pressed", &UIGroupScale::pressed)
        .field("duration", &UIGroupScale::duration)
        .field("groupCollider", &UIGroupScale::groupCollider, true);
}

// Hover and press call this too, as they may arrive before onStart. The flag makes the first call
// the only one to read the scale; a later read could take an enlarged size for the rest size.
void UIGroupScale::begin() {
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget) tweenTarget = Ref<Object>(object());
    mScale = tweenTarget->transform().localScale();
}

void UIGroupScale::onStart() { begin(); }

void UIGroupScale::tweenTo(glm::vec3 scale) {
    if (tweenTarget) scaleTo(tweenTarget.get(), duration, scale);
}

// Without a group collider, a direct sibling counts as inside, but a sibling's child does not.
// With one, only the object and its descendants do.
bool UIGroupScale::insideGroup(const Object& hovered) const {
    if (&hovered == &object() || hovered.isChildOf(object())) return true;
    return !groupCollider && hovered.parent() == object().parent();
}

// A leave is ignored while the pointer is still over the group. misOver then stays true, and
// onUpdate repeats the leave until the pointer is really outside. With rest scale 1 and hover 1.1,
// the target is 1.1 on entering and 1 on leaving.
void UIGroupScale::uiHover(bool over) {
    begin();
    if (!over)
        if (UISystem* ui = kit(*this))
            if (Ref<Object> h = ui->hoveredObject(); h && insideGroup(h.get())) return;
    if (enabled()) tweenTo(over ? mScale * hover : mScale);
    misOver = over;
}

// Release goes back to the hover scale if the button is still highlighted, otherwise to rest: for
// example 1.05 while held, then 1.1 or 1.
void UIGroupScale::uiPress(bool down) {
    begin();
    if (!enabled()) return;
    if (down)
        tweenTo(mScale * pressed);
    else
        tweenTo(isHighlighted(*this) ? mScale * hover : mScale);
}

// Gaining selection counts as hovering only under the controller scheme; losing it ends the hover
// under any scheme.
void UIGroupScale::uiSelect(bool selected) {
    if (!enabled()) return;
    if (!selected)
        uiHover(false);
    else if (UISystem* ui = kit(*this); ui && ui->scheme() == InputScheme::Controller)
        uiHover(true);
}

void UIGroupScale::onEnable() {
    if (mStarted) uiHover(isHighlighted(*this));
}

// Polls for the end of a hover that uiHover kept alive because the pointer had moved to another
// member of the group.
void UIGroupScale::onUpdate() {
    if (misOver) uiHover(false);
}

void UIGroupScale::onDisable() {
    if (mStarted && tweenTarget) snapBack(tweenTarget.get(), mScale);
}

// ---- UIToggleScale ----------------------------------------------------------------------------

void UIToggleScale::describe(Type<UIToggleScale>& type) {
    type.field("tweenTarget", &UIToggleScale::tweenTarget, true)
        .field("hover", &UIToggleScale::hover)
        .field("pressed", &UIToggleScale::pressed)
        .field("duration", &UIToggleScale::duration)
        .message("OnToggle", &UIToggleScale::OnToggle);
}

// Subscribing happens before onStart, so OnToggle may come first; that is why it calls begin()
// itself.
void UIToggleScale::onCreate() {
    if (Ref<UIToggle> t = object().getComponent<UIToggle>()) t->onChange.add(this, &UIToggleScale::OnToggle);
}

void UIToggleScale::begin() {
    if (mStarted) return;
    mStarted = true;
    if (!tweenTarget) tweenTarget = Ref<Object>(object());
    mScale = tweenTarget->transform().localScale();
}

void UIToggleScale::onStart() { begin(); }

bool UIToggleScale::isOn() const {
    Ref<UIToggle> t = object().getComponent<UIToggle>();
    return t && t->value();
}

void UIToggleScale::tweenTo(glm::vec3 scale) {
    if (tweenTarget) scaleTo(tweenTarget.get(), duration, scale);
}

// "On" outranks the pointer: leaving a switch that is on keeps it at the hover scale, and only an
// "off" switch returns to rest.
void UIToggleScale::uiHover(bool over) {
    begin();
    if (enabled()) tweenTo(isOn() || over ? mScale * hover : mScale);
}

void UIToggleScale::uiPress(bool down) {
    begin();
    if (!enabled()) return;
    if (down)
        tweenTo(mScale * pressed);
    else
        tweenTo(isOn() || isHighlighted(*this) ? mScale * hover : mScale);
}

void UIToggleScale::uiSelect(bool selected) {
    if (!enabled()) return;
    if (!selected)
        uiHover(false);
    else if (UISystem* ui = kit(*this); ui && ui->scheme() == InputScheme::Controller)
        uiHover(true);
}

// Takes the toggle in UIToggle::current() if there is one, else that of its own object. misSet
// drops repeated calls with an unchanged value. It is updated even while disabled, when no tween
// starts; onEnable then applies the right scale through uiHover.
void UIToggleScale::OnToggle() {
    Ref<UIToggle> t = UIToggle::current();
    if (!t) t = object().getComponent<UIToggle>();
    if (!t || t->value() == misSet) return;
    begin();
    if (enabled()) tweenTo(t->value() ? mScale * hover : mScale);
    misSet = t->value();
}

void UIToggleScale::onEnable() {
    if (mStarted) uiHover(isHighlighted(*this));
}

void UIToggleScale::onDisable() {
    if (mStarted && tweenTarget) snapBack(tweenTarget.get(), mScale);
}

// ---- UIToggleTextColor ------------------------------------------------------------------------

void UIToggleTextColor::describe(Type<UIToggleTextColor>& type) {
    type.field("target", &UIToggleTextColor::target, true)
        .field("idle", &UIToggleTextColor::idle)
        .field("pressed", &UIToggleTextColor::pressed)
        .message("OnToggle", &UIToggleTextColor::OnToggle);
}

void UIToggleTextColor::onCreate() {
    if (Ref<UIToggle> t = object().getComponent<UIToggle>())
        t->onChange.add(this, &UIToggleTextColor::OnToggle);
}

// Colours the label once at start, since no change event need have come by then.
void UIToggleTextColor::onStart() {
    mStarted = true;
    OnToggle();
}

void UIToggleTextColor::OnToggle() {
    Ref<UIToggle> t = object().getComponent<UIToggle>();
    if (t && target) target->setColor(t->value() ? pressed : idle);
}

// ---- UIToggleIcon --------------------------------------------------------------------------------

void UIToggleIcon::describe(Type<UIToggleIcon>& type) {
    type.field("enabledSprite", &UIToggleIcon::enabledSprite, true)
        .field("disabledSprite", &UIToggleIcon::disabledSprite, true);
}

// The state is read only here, so enabling or disabling the button later does not swap the
// pictures. An object without a UIButton counts as disabled.
void UIToggleIcon::onStart() {
    Ref<UIButton> b = object().getComponent<UIButton>();
    const bool on = b && b->isEnabled();
    if (enabledSprite) enabledSprite->setActive(on);
    if (disabledSprite) disabledSprite->setActive(!on);
}

// ---- ToggleButton and ToggleTextButton -------------------------------------------------------

void ToggleButton::describe(Type<ToggleButton>& type) {
    type.field("button", &ToggleButton::button, true).field("mNormalSprite", &ToggleButton::mNormalSprite);
}

void ToggleButton::onStart() {
    if (!button) button = object().getComponent<UIButton>();
}

void ToggleButton::setValue(bool on) {
    _value = on;
    Invalidate();
}

void ToggleButton::Invalidate() { showSprite(); }

void ToggleButton::showSprite() {
    // Looked up here as well because setValue may be called before onStart.
    if (!button) button = object().getComponent<UIButton>();
    if (!button) return;
    button->initialise();
    // The normal sprite is saved once, before the first change; saving it at every "on" would
    // lose it when "on" comes twice.
    if (!saved_) {
        _SavedNormalSprite = button->normalSprite();
        saved_ = true;
    }
    // With "a" on the button and "b" in mNormalSprite, on shows "b" and off brings back "a".
    button->setNormalSprite(_value ? mNormalSprite : _SavedNormalSprite);
}

void ToggleTextButton::describe(Type<ToggleTextButton>& type) {
    type.field("label", &ToggleTextButton::label, true)
        .field("states", &ToggleTextButton::states)
        .field("onChange", &ToggleTextButton::onChange);
}

Ref<ToggleTextButton>& ToggleTextButton::current() {
    static Ref<ToggleTextButton> running;
    return running;
}

// Hides the base version rather than overriding it: called through a ToggleButton reference,
// setValue changes the sprite but not the text. Neither version fires onChange.
void ToggleTextButton::setValue(bool on) {
    _value = on;
    Invalidate();
}

void ToggleTextButton::Invalidate() {
    showSprite();
    // Off reads states[0] and on reads states[1]. With fewer entries than needed, the label keeps
    // its old text.
    const std::size_t i = _value ? 1 : 0;
    if (label && i < states.size()) label->setText(states[i]);
}

void ToggleTextButton::uiClick() {
    // The value flips before the handlers run, so they read the new one. Drawing comes last, so a
    // handler that sets the value again has its choice shown.
    _value = !_value;
    {
        CurrentSender<ToggleTextButton> sender(current(), Ref<ToggleTextButton>(this));
        onChange.fire();
    }
    Invalidate();
}

// ---- ToggleState ---------------------------------------------------------------------------------

void ToggleState::describe(Type<ToggleState>& type) { type.field("objects", &ToggleState::objects, true); }

void ToggleState::setState(int value) {
    if (value < 0 || value >= static_cast<int>(objects.size())) return;
    _state = value;
    show();
}

// Empty entries are skipped but keep their index, so choosing one hides all the others.
void ToggleState::show() {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->setActive(static_cast<int>(i) == _state);
}

Ref<Object> ToggleState::current() const {
    return _state >= 0 && _state < static_cast<int>(objects.size()) ? objects[_state] : Ref<Object>();
}

void ToggleState::onStart() { show(); }

}  // namespace vexa
