#pragma once

#include <vector>

#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"

namespace vexa {

/// Changes one property of its object over time, moved on by the kit at the animation step.
/// There is one tween of each kind per object: starting one again re-aims it from where the
/// property is now.
class UITweener : public Component, public UIAnimated {
public:
    static void describe(Type<UITweener>& type);

    enum class Method : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut };
    enum class Style : std::uint8_t { Once, Loop, PingPong };

    float duration = 1;  ///< seconds; 0 or less jumps to the end
    float delay = 0;     ///< seconds before it moves
    Method method = Method::Linear;
    Style style = Style::Once;
    EventHandlers onFinished;

    bool isRunning() const { return running_; }
    /// 0 at `from`, 1 at `to`.
    float factor() const { return factor_; }
    /// Runs from the start (or from the end backwards), enabling the component.
    void play(bool forward = true);
    /// Stops where it is.
    void stop();
    /// Jumps to the end and stops, without firing onFinished.
    void snap();
    /// The eased value of a factor.
    static float ease(Method method, float t);

    void animate(float seconds) override;

protected:
    /// Shows the property at an eased factor.
    virtual void apply(float eased) = 0;
    /// Takes the property's present value as the start.
    virtual void startFromCurrent() = 0;
    /// Starts again from the present value toward a new end.
    void reaim(float seconds);

private:
    void onEnable() override;
    void onDisable() override;

    float factor_ = 0;
    float waited_ = 0;
    bool forward_ = true;
    bool running_ = false;
};

/// Scales its object.
class TweenScale : public UITweener {
public:
    static void describe(Type<TweenScale>& type);
    glm::vec3 from{1}, to{1};
    static TweenScale& begin(Object& object, float duration, glm::vec3 scale);

protected:
    void apply(float eased) override;
    void startFromCurrent() override;
};

/// Moves its object in its parent's space.
class TweenPosition : public UITweener {
public:
    static void describe(Type<TweenPosition>& type);
    glm::vec3 from{0}, to{0};
    static TweenPosition& begin(Object& object, float duration, glm::vec3 position);

protected:
    void apply(float eased) override;
    void startFromCurrent() override;
};

/// Fades the widget or panel on its object.
class TweenAlpha : public UITweener {
public:
    static void describe(Type<TweenAlpha>& type);
    float from = 1, to = 1;
    static TweenAlpha& begin(Object& object, float duration, float alpha);
    float value() const;

protected:
    void apply(float eased) override;
    void startFromCurrent() override;
};

/// Glides a panel to a point with a spring of the given strength, moving its clip offset the
/// other way so that its window stays.
class SpringPanel : public Component, public UIAnimated {
public:
    static void describe(Type<SpringPanel>& type);

    glm::vec3 target{0};
    float strength = 10;  ///< per second; higher arrives sooner
    EventHandlers onFinished;

    static SpringPanel& begin(Object& panel, glm::vec3 position, float strength);
    void animate(float seconds) override;

private:
    void onEnable() override;
    void onDisable() override;
};

/// Shows the pictures of `frames` one after the other on the texture widget of its object, over
/// and over, as a spinner of dots turns while something is awaited.
class UIFlipbook : public Component, public UIAnimated {
public:
    static void describe(Type<UIFlipbook>& type);

    std::vector<Ref<Texture>> frames;
    float framesPerSecond = 10;

    /// The frame shown now.
    std::size_t frame() const { return frame_; }
    void animate(float seconds) override;

private:
    void onEnable() override;
    void onDisable() override;
    void show();

    float clock_ = 0;
    std::size_t frame_ = 0;
};

template <>
struct EnumNames<UITweener::Method> {
    static std::span<const std::pair<std::string_view, UITweener::Method>> list();
};
template <>
struct EnumNames<UITweener::Style> {
    static std::span<const std::pair<std::string_view, UITweener::Style>> list();
};

}  // namespace vexa
