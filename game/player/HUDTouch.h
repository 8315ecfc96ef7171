#pragma once

#include <optional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UISystem.h"

namespace vexa {

class Collider;
class TouchZone;
class UICollider;

/// A HUD control that the touch kit's zones respect: a zone takes a finger only where such a
/// control of its name (or of no name) lies under it.
class HUDTouchBase : public Component {
public:
    static void describe(Type<HUDTouchBase>& type);

    Ref<UICollider> col;  ///< taken at start
    /// The zone this control belongs to; none belongs to every zone.
    std::optional<std::string> zone = std::string("ZONE");

protected:
    void onStart() override;
};

/// A touch button: pressing it presses a virtual key of the input table.
class HUDTouch : public HUDTouchBase, public UIEventHandler {
public:
    static void describe(Type<HUDTouch>& type);

    KeyCode key = KeyCode::None;  ///< none: press `axis` instead
    std::string axis;
    EventHandlers exec;  ///< run on each accepted press

    void SetZone(const std::string& zone);
    /// The press handler: true when pressed, false when released.
    void OnPress(bool down);

    void uiPress(bool down) override { OnPress(down); }

protected:
    void onDisable() override;

private:
    TouchZone* buttonZone();
    TouchZone* _btnZone = nullptr;
    bool looked_ = false;
};

/// The weapon panel of the HUD: a drag or a click steps the quick-slot selection.
class HUDModeTouch : public Component, public UIEventHandler {
public:
    static void describe(Type<HUDModeTouch>& type);

    void OnDragEnd();
    void OnClick();

    void uiDragEnd() override { OnDragEnd(); }
    void uiClick() override { OnClick(); }
    void uiDrag(glm::vec2 pixels) override { drag_ += pixels; }
    void uiPress(bool down) override {
        if (down) drag_ = {0, 0};
    }

private:
    glm::vec2 drag_{0};
};

}  // namespace vexa
