/*
 * Moves interface objects over time: tweens between two values, a spring for panels and a picture
 * flipbook. Each registers with the UISystem as a mover while enabled and advances in animate. A
 * tween keeps a linear factor from 0 to 1, bends it with ease and hands the result to its kind's
 * apply. The static begin functions reuse the tween already on the object, take its current state
 * as the start and call reaim, so a running motion can be redirected without a jump.
 */
#include "engine/ui/Tweens.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace vexa {

void UITweener::describe(Type<UITweener>& type) {
    type.field("duration", &UITweener::duration)
        .field("delay", &UITweener::delay)
        .field("method", &UITweener::method)
        .field("style", &UITweener::style)
        .field("onFinished", &UITweener::onFinished);
}

float UITweener::ease(Method method, float t) {
    t = clamp01(t);
    switch (method) {
        case Method::Linear:
            return t;
        case Method::EaseIn:
            return t * t;
        case Method::EaseOut:
            // Mirrors EaseIn: at a quarter of the time EaseOut has covered 0.4375 of the way and
            // EaseIn 0.0625.
            return 1 - (1 - t) * (1 - t);
        case Method::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

void UITweener::onEnable() {
    if (auto* ui = runtime().service<UISystem>()) ui->addMover(*this);
    // A tween that ended at 1 stays there when it is enabled again.
    if (!running_ && factor_ == 0) running_ = true;  // a tween placed by content plays at once
}

void UITweener::onDisable() {
    if (auto* ui = runtime().service<UISystem>()) ui->removeMover(*this);
}

void UITweener::play(bool forward) {
    forward_ = forward;
    factor_ = forward ? 0.0f : 1.0f;
    waited_ = 0;
    running_ = true;
    setEnabled(true);
    // Applied at once, so the object shows the starting pose during the delay as well.
    apply(ease(method, factor_));
}

void UITweener::stop() { running_ = false; }

// Jumps to the end of the current direction without firing onFinished.
void UITweener::snap() {
    factor_ = forward_ ? 1.0f : 0.0f;
    apply(ease(method, factor_));
    running_ = false;
}

void UITweener::reaim(float seconds) {
    duration = seconds;
    forward_ = true;
    // Nothing is applied here for a positive duration, since begin has just set the start to what
    // the object shows. The tween's delay still counts.
    factor_ = 0;
    waited_ = 0;
    running_ = true;
    setEnabled(true);
    // With no time to run, the end value is set within this call and onFinished does not fire.
    if (seconds <= 0) {
        factor_ = 1;
        apply(1);
        running_ = false;
    }
}

void UITweener::animate(float seconds) {
    if (!running_) return;
    if (waited_ < delay) {
        waited_ += seconds;
        if (waited_ < delay) return;
        // Only the time beyond the delay moves the tween: with a delay of 0.5, 0.4 already waited
        // and a step of 0.3, it advances by 0.2 seconds.
        seconds = waited_ - delay;
    }
    float step = duration > 0 ? seconds / duration : 1.0f;
    factor_ += forward_ ? step : -step;
    bool finished = false;
    // Landing exactly on 0 or 1 is still inside the range, so a Once tween then finishes on its
    // next animate.
    if (factor_ > 1 || factor_ < 0) {
        switch (style) {
            case Style::Once:
                factor_ = clamp01(factor_);
                finished = true;
                break;
            case Style::Loop:
                // Keeps the overshoot, so the pace stays even: 1.25 becomes 0.25 and, running
                // backwards, -0.25 becomes 0.75.
                factor_ -= std::floor(factor_);
                break;
            case Style::PingPong:
                // Reflects the overshoot off the end and turns round: 1.25 becomes 0.75, -0.25
                // becomes 0.25.
                factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
                forward_ = !forward_;
                break;
        }
    }
    apply(ease(method, factor_));
    if (finished) {
        // Cleared before the handlers run, so one that calls play() or reaim() leaves the tween
        // running.
        running_ = false;
        onFinished.fire();
    }
}

// ---- The kinds -------------------------------------------------------------------------------

namespace {

template <class T>
T& tweenOf(Object& object) {
    if (auto t = object.getComponent<T>()) return *t;
    T& t = object.addComponent<T>();
    // Takes back any automatic start from onEnable, so the new tween waits until reaim gives it a
    // target.
    t.stop();
    return t;
}

}  // namespace

void TweenScale::describe(Type<TweenScale>& type) {
    type.field("from", &TweenScale::from).field("to", &TweenScale::to);
}

void TweenScale::apply(float eased) { transform().setLocalScale(glm::mix(from, to, eased)); }
void TweenScale::startFromCurrent() { from = transform().localScale(); }

TweenScale& TweenScale::begin(Object& object, float duration, glm::vec3 scale) {
    TweenScale& t = tweenOf<TweenScale>(object);
    t.startFromCurrent();
    t.to = scale;
    t.reaim(duration);
    return t;
}

void TweenPosition::describe(Type<TweenPosition>& type) {
    type.field("from", &TweenPosition::from).field("to", &TweenPosition::to);
}

void TweenPosition::apply(float eased) { transform().setLocalPosition(glm::mix(from, to, eased)); }
void TweenPosition::startFromCurrent() { from = transform().localPosition(); }

TweenPosition& TweenPosition::begin(Object& object, float duration, glm::vec3 position) {
    TweenPosition& t = tweenOf<TweenPosition>(object);
    t.startFromCurrent();
    t.to = position;
    t.reaim(duration);
    return t;
}

void TweenAlpha::describe(Type<TweenAlpha>& type) {
    type.field("from", &TweenAlpha::from).field("to", &TweenAlpha::to);
}

float TweenAlpha::value() const {
    // When an object has both, the widget's alpha is the one read, while apply writes to both.
    if (auto w = object().getComponent<UIWidget>()) return w->alpha();
    if (auto p = object().getComponent<UIPanel>()) return p->alpha();
    return 1;
}

void TweenAlpha::apply(float eased) {
    float a = clamp01(from + (to - from) * eased);
    if (auto w = object().getComponent<UIWidget>()) w->setAlpha(a);
    if (auto p = object().getComponent<UIPanel>()) p->setAlpha(a);
}

void TweenAlpha::startFromCurrent() { from = value(); }

TweenAlpha& TweenAlpha::begin(Object& object, float duration, float alpha) {
    TweenAlpha& t = tweenOf<TweenAlpha>(object);
    t.startFromCurrent();
    t.to = clamp01(alpha);
    t.reaim(duration);
    return t;
}

// ---- SpringPanel -----------------------------------------------------------------------------

void SpringPanel::describe(Type<SpringPanel>& type) {
    type.field("target", &SpringPanel::target)
        .field("strength", &SpringPanel::strength)
        .field("onFinished", &SpringPanel::onFinished);
}

void SpringPanel::onEnable() {
    if (auto* ui = runtime().service<UISystem>()) ui->addMover(*this);
}

void SpringPanel::onDisable() {
    if (auto* ui = runtime().service<UISystem>()) ui->removeMover(*this);
}

// Calling it again during a glide changes the target and strength of the same spring, and the
// panel carries on from where it is.
SpringPanel& SpringPanel::begin(Object& panel, glm::vec3 position, float strength) {
    SpringPanel* s = panel.getComponent<SpringPanel>().tryGet();
    if (!s) s = &panel.addComponent<SpringPanel>();
    s->target = position;
    s->strength = strength;
    s->setEnabled(true);
    return *s;
}

void SpringPanel::animate(float seconds) {
    glm::vec3 pos = transform().localPosition();
    // The exponential makes the glide independent of frame rate: two steps of 0.05 seconds cover
    // as much as one of 0.1. At strength 10, 0.1 seconds covers about 63% of what remains.
    glm::vec3 next = glm::mix(pos, target, 1 - std::exp(-std::max(strength, 0.0f) * seconds));
    bool arrived = glm::length(target - next) < 0.5f;
    // The curve only approaches its target, so the last half unit is jumped to let the motion end.
    if (arrived) next = target;
    transform().setLocalPosition(next);
    // The clip offset takes the opposite of the movement, so the window stays in place while the
    // content slides.
    if (auto p = object().getComponent<UIPanel>()) p->clipOffset -= glm::vec2(next - pos);
    if (arrived) {
        // Switched off before the handlers run, so one that calls begin() again keeps its new
        // glide.
        setEnabled(false);
        onFinished.fire();
    }
}

std::span<const std::pair<std::string_view, UITweener::Method>> EnumNames<UITweener::Method>::list() {
    // Static because the returned span points into this array.
    static const std::pair<std::string_view, UITweener::Method> names[] = {
        {"Linear", UITweener::Method::Linear},
        {"EaseIn", UITweener::Method::EaseIn},
        {"EaseOut", UITweener::Method::EaseOut},
        {"EaseInOut", UITweener::Method::EaseInOut}};
    return names;
}

std::span<const std::pair<std::string_view, UITweener::Style>> EnumNames<UITweener::Style>::list() {
    static const std::pair<std::string_view, UITweener::Style> names[] = {
        {"Once", UITweener::Style::Once},
        {"Loop", UITweener::Style::Loop},
        {"PingPong", UITweener::Style::PingPong}};
    return names;
}

// ---- UIFlipbook --------------------------------------------------------------------------------

void UIFlipbook::describe(Type<UIFlipbook>& type) {
    type.field("frames", &UIFlipbook::frames).field("framesPerSecond", &UIFlipbook::framesPerSecond);
}

void UIFlipbook::onEnable() {
    // Each showing starts at the first picture.
    clock_ = 0;
    frame_ = 0;
    show();
    if (auto* ui = runtime().service<UISystem>()) ui->addMover(*this);
}

void UIFlipbook::onDisable() {
    if (auto* ui = runtime().service<UISystem>()) ui->removeMover(*this);
}

void UIFlipbook::animate(float seconds) {
    if (frames.empty() || framesPerSecond <= 0) return;
    clock_ += seconds;
    const float step = 1 / framesPerSecond;
    // A slow frame can pass several pictures, and the rest of the time is carried over: at 10 per
    // second, 0.25 seconds advances two and leaves 0.05. Only the last one is shown.
    while (clock_ >= step) {
        clock_ -= step;
        frame_ = (frame_ + 1) % frames.size();
    }
    show();
}

void UIFlipbook::show() {
    if (frames.empty()) return;
    Ref<UITexture> widget = object().getComponent<UITexture>();
    // The texture is assigned only when the picture differs, so most calls between two pictures
    // write nothing.
    if (widget && widget->texture != frames[frame_]) widget->texture = frames[frame_];
}

}  // namespace vexa
