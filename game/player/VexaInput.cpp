/*
 * Answers questions about keys, buttons and axes by combining a table of virtual keys, the
 * engine's Input and the match's touch kit. Press writes a value and the frame time into the
 * table; the queries read the first matching entry, and the down and up queries also compare its
 * time with the current frame. Button queries need a touch kit and axes need a battle controller,
 * while key queries need neither. The table and the keyboard switch are static, so every caller
 * shares them.
 */
#include "game/player/VexaInput.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/input/TouchController.h"
#include "engine/input/TouchKit.h"
#include "engine/scene/Runtime.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"

namespace vexa {

namespace {

// Order matters because lookups stop at the first match: a query for "Weapons" by name reads the C
// entry, and the digit entries are reached only by their key codes.
std::array<VexaKeyInput, VexaInput::kKeyCount> makeTable() {
    return {{
        {"Fire1", KeyCode::None, false},
        {"Fire2", KeyCode::Mouse1, false},
        {"Fire3", KeyCode::None, false},
        {"Jump", KeyCode::Space, true},
        {"Down", KeyCode::LeftControl, true},
        {"Jetpack", KeyCode::J, true},
        {"Sprint", KeyCode::Q, false},
        {"Use", KeyCode::E, true},
        {"Escape", KeyCode::Escape, true},
        {"Weapons", KeyCode::C, false},
        {"Reload", KeyCode::R, false},
        {"Weapons", KeyCode::Alpha1, false},
        {"Weapons", KeyCode::Alpha2, false},
        {"Weapons", KeyCode::Alpha3, false},
        {"Weapons", KeyCode::Alpha4, false},
        {"Weapons", KeyCode::Alpha5, false},
        {"Weapons", KeyCode::Alpha6, false},
        {"Weapons", KeyCode::Alpha7, false},
        {"Weapons", KeyCode::Alpha8, false},
        {"Tab", KeyCode::Tab, true},
        {"F", KeyCode::F, true},
    }};
}

bool keyboardMouseOn = true;

/// The input of the running game, or none in a runtime without one.
Input* input() { return Vexa::attached() ? Vexa::runtime().service<Input>() : nullptr; }

/// The touch kit of the match, reached through the touch controller that the match scene gives
/// its controller; none without either.
TouchKit* matchKit() {
    if (!Vexa::attached() || !Vexa::BCS || !Vexa::BCS->tc) return nullptr;
    return Vexa::BCS->tc->findKit();
}

// Press stamps this value and the down and up queries test it for exact equality, so an edge lasts
// for the one frame whose time it carries.
float frameTime() { return Vexa::attached() ? Vexa::runtime().clock().unscaledTime() : 0.0f; }

template <class Match>
VexaKeyInput* first(Match&& match) {
    // Entries are taken by reference, so the returned pointer leads into the static table and
    // stays valid after the call.
    for (auto& entry : VexaInput::keyInput())
        if (match(entry)) return &entry;
    return nullptr;
}

template <class Match>
void press(Match&& match, bool down) {
    const float now = frameTime();
    for (auto& entry : VexaInput::keyInput()) {
        if (match(entry)) {
            entry.val = down ? 1.0f : 0.0f;
            entry.time = now;
        } else if (!down) {
            // A release zeroes the other entries too, but only the matching ones get a new time.
            // Releasing "Jump" therefore also clears a held "Sprint" without stamping it.
            entry.val = 0;
        }
    }
}

// Blocks the key-down and key-up queries while text is being typed; GetKey does not consult it.
bool textHasFocus() {
    const Input* in = input();
    return in && in->textFocus();
}

/// The keyboard and mouse as a source of their own; none when it is off or there is no input.
const Input* keyboardMouse() { return keyboardMouseOn ? input() : nullptr; }

glm::vec2 keyboardWalk(const Input& in) {
    glm::vec2 v{0};
    if (in.key(KeyCode::D) || in.key(KeyCode::RightArrow)) v.x += 1;
    if (in.key(KeyCode::A) || in.key(KeyCode::LeftArrow)) v.x -= 1;
    if (in.key(KeyCode::W) || in.key(KeyCode::UpArrow)) v.y += 1;
    if (in.key(KeyCode::S) || in.key(KeyCode::DownArrow)) v.y -= 1;
    const float length = glm::length(v);
    // D with W gives (1, 1), of length about 1.41, which becomes about (0.71, 0.71), so a diagonal
    // is no stronger than a single key. Testing for more than 1 also keeps a zero vector from
    // being divided.
    return length > 1 ? v / length : v;
}

}  // namespace

std::optional<float> VexaInput::keyboardMouseAxis(const Input& in, std::string_view name) {
    const bool locked = in.cursorLocked();
    if (name == "Horizontal") return keyboardWalk(in).x;
    if (name == "Vertical") return keyboardWalk(in).y;
    // While the cursor is free the look axes give 0 rather than none, since the name is still
    // served. When locked, 100 pixels of motion give 1.5.
    if (name == "Mouse X") return locked ? in.mouseDelta().x * kMouseLookPerPixel : 0.0f;
    if (name == "Mouse Y") return locked ? in.mouseDelta().y * kMouseLookPerPixel : 0.0f;
    if (name == "Fire1") return locked && in.key(KeyCode::Mouse0) ? 1.0f : 0.0f;
    if (name == "Fire2") return in.key(KeyCode::Mouse1) ? 1.0f : 0.0f;
    if (name == "Fire3") return in.key(KeyCode::LeftShift) ? 1.0f : 0.0f;
    if (name == "Mouse ScrollWheel") return in.wheel();
    return std::nullopt;
}

std::array<VexaKeyInput, VexaInput::kKeyCount>& VexaInput::keyInput() {
    // Built on the first call and kept for the program's life; reset overwrites it in place.
    static std::array<VexaKeyInput, kKeyCount> table = makeTable();
    return table;
}

bool VexaInput::keyboardMouse() { return keyboardMouseOn; }
void VexaInput::setKeyboardMouse(bool on) { keyboardMouseOn = on; }

void VexaInput::reset() {
    keyInput() = makeTable();
    keyboardMouseOn = true;
}

void VexaInput::Press(std::string_view axis, bool down) {
    // Matching by name can reach several entries: "Weapons" sets all nine of them.
    press([axis](const VexaKeyInput& e) { return e.axis == axis; }, down);
}

void VexaInput::Press(KeyCode key, bool down) {
    press([key](const VexaKeyInput& e) { return e.key == key; }, down);
}

bool VexaInput::GetKey(KeyCode key) {
    // The vexa:: prefix picks the file's helper that returns an Input pointer; inside the class
    // the plain name would find the member that returns a bool. This source also answers for keys
    // that are not in the table.
    if (const Input* in = vexa::keyboardMouse(); in && in->key(key)) return true;
    const VexaKeyInput* e = first([key](const VexaKeyInput& k) { return k.key == key; });
    if (!e) return false;
    // Native entries ask the engine even when the keyboard-and-mouse source is switched off.
    if (e->native) {
        const Input* in = input();
        if (in && in->key(key)) return true;
    }
    return e->val != 0;
}

bool VexaInput::GetKeyDown(KeyCode key) {
    if (textHasFocus()) return false;
    if (const Input* in = vexa::keyboardMouse(); in && in->keyDown(key)) return true;
    const VexaKeyInput* e = first([key](const VexaKeyInput& k) { return k.key == key; });
    if (!e) return false;
    if (e->native) {
        const Input* in = input();
        if (in && in->keyDown(key)) return true;
    }
    // Both parts are needed: val alone stays set for as long as the key is held, and the time
    // alone would also match a release.
    return e->val != 0 && e->time == frameTime();
}

bool VexaInput::GetKeyUp(KeyCode key) {
    if (textHasFocus()) return false;
    if (const Input* in = vexa::keyboardMouse(); in && in->keyUp(key)) return true;
    const VexaKeyInput* e = first([key](const VexaKeyInput& k) { return k.key == key; });
    if (!e) return false;
    if (e->native) {
        const Input* in = input();
        if (in && in->keyUp(key)) return true;
    }
    // A key pressed and released within one frame ends with val 0 and the current time, so it
    // counts as up here and not as down.
    return e->val == 0 && e->time == frameTime();
}

bool VexaInput::GetButton(std::string_view name) {
    TouchKit* kit = matchKit();
    if (!kit) return false;
    const bool zoneHeld = kit->zone(ZONE_BUTTON).held(true);
    // The left mouse button is checked by hand because the "Fire1" entry has no physical key and
    // is not native. The locked cursor keeps clicks with a free pointer from firing.
    if (const Input* in = vexa::keyboardMouse();
        in && name == "Fire1" && in->cursorLocked() && in->key(KeyCode::Mouse0))
        return true;
    const VexaKeyInput* e = first([name](const VexaKeyInput& k) { return k.axis == name; });
    if (!e) return false;
    if (e->native) {
        const Input* in = input();
        if (in && in->button(name)) return true;
    }
    // A virtual press counts only while the button zone is held, so a val still at 1 gives no
    // answer once the zone is let go.
    return zoneHeld && e->val != 0;
}

bool VexaInput::GetButtonDown(std::string_view name) {
    if (!matchKit()) return false;
    if (const Input* in = vexa::keyboardMouse();
        in && name == "Fire1" && in->cursorLocked() && in->keyDown(KeyCode::Mouse0))
        return true;
    const VexaKeyInput* e = first([name](const VexaKeyInput& k) { return k.axis == name; });
    if (!e) return false;
    if (e->native) {
        const Input* in = input();
        if (in && in->buttonDown(name)) return true;
    }
    // The button zone is not consulted here, unlike in GetButton; a press stamped this frame is
    // enough.
    return e->val != 0 && e->time == frameTime();
}

float VexaInput::GetAxis(std::string_view name) {
    if (!Vexa::attached() || !Vexa::BCS) return 0;
    float value = 0;
    bool found = false;
    // A table entry settles the touch side even when its value is 0, so the stick and look zone
    // serve only names outside the table, such as "Horizontal".
    if (const VexaKeyInput* e = first([name](const VexaKeyInput& k) { return k.axis == name; })) {
        value = e->val;
        found = true;
    }
    if (!found) {
        if (TouchKit* kit = matchKit()) {
            const TouchStick& stick = kit->stick(STICK_WALK);
            const TouchZone& zone = kit->zone(ZONE_FIRE);
            if (stick.held() && (name == "Horizontal" || name == "Vertical")) {
                value = name == "Horizontal" ? stick.value().x : stick.value().y;
                found = true;
            } else if (zone.heldByAny() && (name == "Mouse X" || name == "Mouse Y")) {
                // A drag of (0.1, 0.05) becomes (4, 2), giving 4 for "Mouse X" and -2 for "Mouse
                // Y", whose sign is flipped.
                const glm::vec2 delta = zone.combinedDelta() * kTouchLookFactor;
                value = name == "Mouse X" ? delta.x : -delta.y;
                found = true;
            }
        }
    }
    // The keyboard and mouse stand beside the touch source; the stronger of the two wins.
    if (const Input* in = vexa::keyboardMouse()) {
        // Magnitudes are compared but the sign is kept: 0.4 from touch against -1 from the keys
        // gives -1. On a tie the touch value stays.
        if (auto kb = VexaInput::keyboardMouseAxis(*in, name); kb && std::abs(*kb) > std::abs(value))
            value = *kb;
    }
    return value;
}

bool VexaInput::ScreenTouch() {
    TouchKit* kit = matchKit();
    // Without a touch kit the answer is false, even if a key or the mouse button is down.
    if (!kit) return false;
    if (kit->stick(STICK_WALK).held()) return true;
    if (kit->zone(ZONE_FIRE).held()) return true;
    if (const Input* in = vexa::keyboardMouse())
        return in->keyDown(KeyCode::Mouse0) || in->keyDown(KeyCode::Space) || in->key(KeyCode::Mouse0) ||
               in->key(KeyCode::Space);
    return false;
}

}  // namespace vexa
