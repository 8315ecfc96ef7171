#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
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
    static DateTime UnixTimeStampToDateTime(double s) { return localDateFromUnix(s); }
    /// Every character from '0' to ':' counts as a digit (':' as ten); the rest is skipped.
    static std::int32_t IntParseFast(std::string_view text) {
        std::int32_t v = 0;
        for (char c : text)
            if (c >= '0' && c <= ':')
                v = wrappingAdd(static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 10u), c - '0');
        return v;
    }
    /// Pairs of strict integers from a ";" list; throws on an odd count or a field that is no number.
    static std::vector<std::pair<std::int32_t, std::int32_t>> StringToKwp(std::string_view text);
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
