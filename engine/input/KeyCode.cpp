/*
 * Converts between key codes and readable names in both directions. Both functions handle
 * printable characters and function keys by arithmetic on the code, and share kNamedKeys for the
 * rest. The table may list several names for one code, so its order decides what keyName returns.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace vexa {
namespace {

struct NamedKey {
    std::string_view name;
    KeyCode code;
};

// Names that are not the key's own character. The first name of a code is the one keyName gives.
constexpr std::array kNamedKeys = {
    NamedKey{"backspace", KeyCode::Backspace},
    NamedKey{"tab", KeyCode::Tab},
    NamedKey{"return", KeyCode::Return},
    NamedKey{"enter", KeyCode::Return},
    NamedKey{"escape", KeyCode::Escape},
    NamedKey{"esc", KeyCode::Escape},
    NamedKey{"space", KeyCode::Space},
    NamedKey{"delete", KeyCode::Delete},
    NamedKey{"up", KeyCode::UpArrow},
    NamedKey{"down", KeyCode::DownArrow},
    NamedKey{"right", KeyCode::RightArrow},
    NamedKey{"left", KeyCode::LeftArrow},
    NamedKey{"insert", KeyCode::Insert},
    NamedKey{"home", KeyCode::Home},
    NamedKey{"end", KeyCode::End},
    NamedKey{"pageup", KeyCode::PageUp},
    NamedKey{"pagedown", KeyCode::PageDown},
    NamedKey{"rightshift", KeyCode::RightShift},
    NamedKey{"leftshift", KeyCode::LeftShift},
    NamedKey{"shift", KeyCode::LeftShift},
    NamedKey{"rightctrl", KeyCode::RightControl},
    NamedKey{"leftctrl", KeyCode::LeftControl},
    NamedKey{"ctrl", KeyCode::LeftControl},
    NamedKey{"rightalt", KeyCode::RightAlt},
    NamedKey{"leftalt", KeyCode::LeftAlt},
    NamedKey{"alt", KeyCode::LeftAlt},
    NamedKey{"mouse0", KeyCode::Mouse0},
    NamedKey{"mouse1", KeyCode::Mouse1},
    NamedKey{"mouse2", KeyCode::Mouse2},
    NamedKey{"mouse3", KeyCode::Mouse3},
    NamedKey{"mouse4", KeyCode::Mouse4},
    NamedKey{"backquote", KeyCode::BackQuote},
};

}  // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A lone character is its own code, so "A" and "a" both give 97; space and control characters
    // are left to the table's spelled-out names.
    if (lower.size() == 1) {
        unsigned char c = static_cast<unsigned char>(lower[0]);
        if (c > 32 && c < 127) return static_cast<KeyCode>(c);
    }
    // Plain "f" has already returned above as a letter. Whatever enters this block also returns
    // from it, so a two or three letter table name starting with f would never be found.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = 0;
        for (std::size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return std::nullopt;
            n = n * 10 + (lower[i] - '0');
        }
        // F1 to F12 are consecutive codes: "f11" gives 282 + 11 - 1 = 292, while "f0" and "f13"
        // give none.
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == lower) return key.code;
    }
    return std::nullopt;
}

std::string keyName(KeyCode code) {
    auto value = static_cast<std::int32_t>(code);
    // Back quote is printable but left to the table, which spells it out.
    if (value > 32 && value < 127 && code != KeyCode::BackQuote)
        return std::string(1, static_cast<char>(value));
    if (code >= KeyCode::F1 && code <= KeyCode::F12) {
        return "f" + std::to_string(value - static_cast<int>(KeyCode::F1) + 1);
    }
    // The first match wins, so Return reads "return" and not its alias "enter".
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == code) return std::string(key.name);
    }
    return std::to_string(value);
}

}  // namespace vexa
