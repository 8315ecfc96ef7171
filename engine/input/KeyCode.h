#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexa {

/// The game's key codes. Printable keys use their lower-case character; the rest follow the
/// classic numbering the game's tables are written in. Mouse buttons are keys too.
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,  ///< left button
    Mouse1 = 324,  ///< right button
    Mouse2 = 325,  ///< middle button
    Mouse3 = 326,
    Mouse4 = 327,
};

/// Codes at or above this are not keys; queries with them read false.
inline constexpr std::int32_t kKeyCodeLimit = 512;

/// The code for a name such as "a", "7", "space", "return", "escape", "tab", "leftctrl", "f11",
/// "up" or "mouse1" (case ignored); none for an unknown name. The driver's key command uses it.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

/// A readable name for a code, the one keyCodeFromName takes back; the number for unnamed codes.
std::string keyName(KeyCode code);

}  // namespace vexa
