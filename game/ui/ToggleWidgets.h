#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"

namespace vexa {

class Object;
class Transform;
class UICollider;
class UILabel;
template <class T>
class Type;

/// Scales a button, or the group it belongs to, while it is hovered or pressed. The hover
/// stays while the pointer moves inside the group: the button's children, and also its
/// siblings when it has no group collider.
class UIGroupScale : public Component, public UIEventHandler {
public:
    static void describe(Type<UIGroupScale>& type);

    Ref<Object> tweenTarget;  ///< its own object when unset
    glm::vec3 hover{1.1f, 1.1f, 1.1f};
    glm::vec3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;  ///< seconds
    glm::vec3 mScale{1};
    bool mStarted = false;
    Ref<UICollider> groupCollider;
    bool misOver = false;

    void uiHover(bool over) override;
    void uiPress(bool down) override;
    void uiSelect(bool selected) override;

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void begin();
    void tweenTo(glm::vec3 scale);
    bool insideGroup(const Object& hovered) const;
};

/// Scale feedback for a switch: the hover scale also marks "on".
class UIToggleScale : public Component, public UIEventHandler {
public:
    static void describe(Type<UIToggleScale>& type);

    Ref<Object> tweenTarget;
    glm::vec3 hover{1.1f, 1.1f, 1.1f};
    glm::vec3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;
    glm::vec3 mScale{1};
    bool mStarted = false;
    bool misSet = false;

    void uiHover(bool over) override;
    void uiPress(bool down) override;
    void uiSelect(bool selected) override;
    void OnToggle();

private:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void begin();
    void tweenTo(glm::vec3 scale);
    bool isOn() const;
};

/// Colours a label by its switch: `pressed` while on, `idle` while off.
class UIToggleTextColor : public Component {
public:
    static void describe(Type<UIToggleTextColor>& type);

    Ref<UILabel> target;
    glm::vec4 idle{1.1f, 1.1f, 1.1f, 1};
    glm::vec4 pressed{1.05f, 1.05f, 1.05f, 1};
    bool mStarted = false;

    void OnToggle();

private:
    void onCreate() override;
    void onStart() override;
};

/// Shows one of two pictures by whether the button is enabled, at start.
class UIToggleIcon : public Component {
public:
    static void describe(Type<UIToggleIcon>& type);
    Ref<Object> enabledSprite;
    Ref<Object> disabledSprite;

private:
    void onStart() override;
};

/// A plain button that shows an "on" sprite while its value is set.
class ToggleButton : public Component {
public:
    static void describe(Type<ToggleButton>& type);

    Ref<UIButton> button;       ///< the button of its own object, taken at start
    std::string mNormalSprite;  ///< the sprite for "on"
    std::string _SavedNormalSprite;

    bool value() const { return _value; }
    void setValue(bool on);
    void Invalidate();

protected:
    void onStart() override;
    /// Shows the "on" or the saved sprite; the saved one is taken before the first change.
    void showSprite();
    bool _value = false;
    bool saved_ = false;
};

/// An on/off button with a text per state; a click flips it.
class ToggleTextButton : public ToggleButton, public UIEventHandler {
public:
    static void describe(Type<ToggleTextButton>& type);

    Ref<UILabel> label;
    std::vector<std::string> states;  ///< the texts for off and on
    EventHandlers onChange;

    /// The button whose handlers are running, or none.
    static Ref<ToggleTextButton>& current();

    void setValue(bool on);
    void Invalidate();
    void uiClick() override;
};

/// Shows exactly one of its objects.
class ToggleState : public Component {
public:
    static void describe(Type<ToggleState>& type);

    std::vector<Ref<Object>> objects;

    int state() const { return _state; }
    /// A value outside the objects is ignored.
    void setState(int value);
    Ref<Object> current() const;

private:
    void onStart() override;
    void show();
    int _state = 0;
};

}  // namespace vexa
