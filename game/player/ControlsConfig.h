#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class Preferences;

/// Keeps the player's own arrangement of the movable touch controls, one per screen size, in the
/// device's preferences.
class ControlsConfig {
public:
    ControlsConfig() = delete;

    static constexpr const char* CFGFORMAT = "controls_{0}{1}";

    /// Places the controls as stored for the current screen size.
    static void Read(std::span<const Ref<Object>> controls);
    /// Stores their places for the current screen size.
    static void Write(std::span<const Ref<Object>> controls);

    /// The key for a screen size.
    static std::string key(int width, int height);

    /// One control's stored place.
    struct Record {
        std::string name;
        std::int16_t x = 0;
        std::int16_t y = 0;
    };
    /// The stored value's bytes: records one after another, zero-filled to the buffer size.
    static std::vector<std::uint8_t> encode(std::span<const Record> records);
};

}  // namespace vexa
