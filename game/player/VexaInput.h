#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace vexa {

class Input;
class TouchKit;

/// One virtual key of the input table: a name, an optional physical key, and the value the
/// touch buttons press into it.
class VexaKeyInput {
public:
    VexaKeyInput() = default;
    VexaKeyInput(std::string axis, KeyCode key, bool native)
        : axis(std::move(axis)), key(key), native(native) {}

    std::string axis;
    KeyCode key = KeyCode::None;
    float val = 0;        ///< 1 while pressed, 0 after a release
    float time = 0;       ///< frame time of the last press or release
    bool native = false;  ///< also answers to the physical key or the engine's named button
};

/// The one place where the match asks for keys, buttons and axes. It merges the virtual keys
/// that the touch buttons press, the physical keyboard for the keys marked native, the touch
/// kit's walk stick and look zone, and, beside them, the keyboard and mouse as a source of their
/// own wherever the device has them.
class VexaInput {
public:
    VexaInput() = delete;

    static constexpr int STICK_WALK = 0;
    static constexpr int ZONE_FIRE = 0;
    static constexpr int ZONE_BUTTON = 1;
    static constexpr int kKeyCount = 21;
    /// Look axes per pixel of locked mouse motion.
    static constexpr float kMouseLookPerPixel = 0.015f;
    /// Factor on the look zone's drag in screens.
    static constexpr float kTouchLookFactor = 40;

    static void Press(std::string_view axis, bool down);
    static void Press(KeyCode key, bool down);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static float GetAxis(std::string_view name);
    static bool ScreenTouch();

    /// The table, in its fixed order; every query takes the first matching entry.
    static std::array<VexaKeyInput, kKeyCount>& keyInput();

    /// The keyboard-and-mouse source: on wherever the device has a keyboard and mouse. With it
    /// off, only the table, the native keys and the touch kit answer.
    static bool keyboardMouse();
    static void setKeyboardMouse(bool on);

    /// What the keyboard and mouse give for a named axis: the walk keys, the locked mouse, the
    /// left button while locked, Shift and the wheel; none for a name they do not serve.
    static std::optional<float> keyboardMouseAxis(const Input& input, std::string_view name);

    /// Puts every virtual key back to released and the source back to its default, for tests.
    static void reset();
};

}  // namespace vexa
