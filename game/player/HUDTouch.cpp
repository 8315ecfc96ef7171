#include "game/player/HUDTouch.h"

#include "engine/input/TouchKit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/player/LocalPlayer.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {

/// A zone name that content may leave null: the control then belongs to every zone.
template <>
struct FieldCodec<std::optional<std::string>> {
    static void read(const Json& j, std::optional<std::string>& v, FieldContext&) {
        if (j.isNull())
            v.reset();
        else
            v = j.asString();
    }
    static Json write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(); }
};

void HUDTouchBase::describe(Type<HUDTouchBase>& type) { type.field("zone", &HUDTouchBase::zone); }

void HUDTouchBase::onStart() { col = object().getComponent<UICollider>(); }

void HUDTouch::describe(Type<HUDTouch>& type) {
    type.field("key", &HUDTouch::key)
        .field("axis", &HUDTouch::axis)
        .field("exec", &HUDTouch::exec)
        .message("SetZone", &HUDTouch::SetZone);
}

TouchZone* HUDTouch::buttonZone() {
    if (!looked_) {
        // The match's touch controller is only the scene's face of the program's one kit. A
        // button pressed before the match exists looks again next time.
        TouchKit* kit = Vexa::attached() && Vexa::BCS ? runtime().service<TouchKit>() : nullptr;
        _btnZone = kit && zone ? kit->findZone(*zone) : nullptr;
        looked_ = _btnZone != nullptr;
    }
    return _btnZone;
}

void HUDTouch::SetZone(const std::string& newZone) {
    zone = newZone;
    looked_ = false;
    buttonZone();
}

void HUDTouch::OnPress(bool down) {
    if (zone && down) {
        // A press that the zone under it does not hold is someone else's finger.
        TouchZone* z = buttonZone();
        if (!z || !z->held(true)) return;
    }
    if (key != KeyCode::None)
        VexaInput::Press(key, down);
    else
        VexaInput::Press(axis, down);
    if (down && !exec.empty()) exec.fire();
}

void HUDTouch::onDisable() { OnPress(false); }

// Presses, drags and clicks reach these controls through the kit's event handler alone; a named
// message of the same name would deliver each event twice.
void HUDModeTouch::describe(Type<HUDModeTouch>& type) { (void)type; }

void HUDModeTouch::OnDragEnd() {
    Ref<PlayerScript> ps = localPlayer();
    if (!ps) return;
    if (drag_.x > 0)
        ps->ChoseFastInventarWheel(1);
    else if (drag_.x < 0)
        ps->ChoseFastInventarWheel(-1);
}

void HUDModeTouch::OnClick() {
    if (Ref<PlayerScript> ps = localPlayer()) ps->ChoseFastInventarWheel(1);
}

}  // namespace vexa
