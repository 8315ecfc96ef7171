#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Numbers.h"

namespace vexa {

/// Number and time helpers shared by the catalogue parsers.
struct DataUtils {
    /// A new expiry: 1 stays 1 (owned for good), a positive value is extended by p seconds, any
    /// other value starts now (the game time, whole seconds) plus p.
    static std::int32_t TimeAdd(std::int32_t value, std::int32_t p, float gameTime) {
        if (value == 1) return 1;
        if (value > 0) return wrappingAdd(value, p);
        return wrappingAdd(truncToInt(gameTime), p);
    }
    /// The instant s seconds after 1970-01-01 UTC, in the device's local time.
    static std::tm UnixTimeStampToDateTime(double s);
};

/// Forgiving conversions: a missing text reads 0, a text that does not parse the default.
struct TryConvert {
    static std::int32_t ToInt32(const std::optional<std::string>& text, std::int32_t def) {
        if (!text) return 0;
        return tryParseInt32(*text).value_or(def);
    }
    static std::int64_t ToInt64(const std::optional<std::string>& text, std::int64_t def) {
        if (!text) return 0;
        return tryParseInt64(*text).value_or(def);
    }
    static std::int16_t ToInt16(std::int64_t value) { return wrap16(value); }
};

}  // namespace vexa
