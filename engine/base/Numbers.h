#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace vexa {

/// Thrown by the strict parsers for text that is not a number of the asked kind, or out of its range.
class ParseError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// Rounds to the nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
/// NaN and infinities come back as they are.
float roundHalfEven(float v);
double roundHalfEven(double v);

/// Rounds to `digits` decimal places (0 to 15), halves to even on the scaled value.
double roundHalfEven(double v, int digits);

/// Rounds halves to even and converts; values beyond the range saturate and NaN gives 0.
std::int32_t roundToInt(float v);
std::int64_t roundToLong(double v);

/// Casts toward zero (3.9 gives 3, -3.9 gives -3); beyond the range saturates, NaN gives 0.
std::int32_t truncToInt(float v);
std::int32_t truncToInt(double v);
std::int64_t truncToLong(double v);

/// Keeps the low 16 or 32 bits as a signed value: 40000 wraps to -25536.
constexpr std::int16_t wrap16(std::int64_t v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v) & 0xFFFFu));
}
constexpr std::int32_t wrap32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu));
}

/// Adds with two's-complement wrap-around, as 32-bit counters in answers and frames do.
constexpr std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

/// Strict decimal integers: blanks around, one optional sign, then digits only. Anything else, and
/// values out of range, throw ParseError.
std::int32_t parseInt32(std::string_view text);
std::int64_t parseInt64(std::string_view text);

/// Decimal numbers with an optional point and exponent ("-1.5", "2e3", ".5"), blanks around, and the
/// words "NaN", "Infinity", "-Infinity". The locale never matters. Throws ParseError otherwise.
float parseFloat(std::string_view text);
double parseDouble(std::string_view text);

/// The same parsers, answering nothing instead of throwing.
std::optional<std::int32_t> tryParseInt32(std::string_view text);
std::optional<std::int64_t> tryParseInt64(std::string_view text);
std::optional<float> tryParseFloat(std::string_view text);
std::optional<double> tryParseDouble(std::string_view text);

/// Parse-with-default: the value, or `fallback` when the text does not parse.
inline std::int32_t parseInt32Or(std::string_view text, std::int32_t fallback) {
    return tryParseInt32(text).value_or(fallback);
}
inline std::int64_t parseInt64Or(std::string_view text, std::int64_t fallback) {
    return tryParseInt64(text).value_or(fallback);
}
inline float parseFloatOr(std::string_view text, float fallback) {
    return tryParseFloat(text).value_or(fallback);
}
inline double parseDoubleOr(std::string_view text, double fallback) {
    return tryParseDouble(text).value_or(fallback);
}

}  // namespace vexa
