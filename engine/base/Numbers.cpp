/*
 * Turns text into numbers and rounds or narrows numbers without undefined conversions. Parsing
 * trims blanks, checks the grammar by hand and only then converts, with an empty optional for
 * failure; the throwing parsers wrap the optional ones and add the message. Rounding works on the
 * floor and the fraction above it, and conversions to integers pass through one saturating helper.
 * No state is shared between calls.
 */
#include "engine/base/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include <fmt/core.h>

namespace vexa {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts one sign and then digits only, so "+-5", "1 000" and a lone "-" all give nothing. The
// digits are checked before conversion, and from_chars then reports a magnitude too large for 64
// unsigned bits.
template <class Int>
std::optional<Int> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Read the magnitude unsigned so that the most negative value parses too.
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr auto maxPositive = static_cast<std::uint64_t>(std::numeric_limits<Int>::max());
    if (negative) {
        // The negative range reaches one further than the positive. For 32 bits, "-2147483648" has
        // magnitude maxPositive + 1 and is returned directly, because that magnitude does not fit
        // the signed type to be negated.
        if (magnitude > maxPositive + 1) return std::nullopt;
        if (magnitude == maxPositive + 1) return std::numeric_limits<Int>::min();
        return static_cast<Int>(-static_cast<Int>(magnitude));
    }
    if (magnitude > maxPositive) return std::nullopt;
    return static_cast<Int>(magnitude);
}

// Checks the decimal grammar ourselves so that the library conversion below never sees hex
// floats, "inf" spellings or the locale's decimal separator.
bool isDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" fail.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

template <class Real>
std::optional<Real> parseReal(std::string_view text) {
    text = trimBlanks(text);
    // These words match by exact case, and NaN takes no sign; other spellings fall to the grammar
    // check and are refused.
    if (text == "NaN") return std::numeric_limits<Real>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<Real>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<Real>::infinity();
    if (!isDecimalNumber(text)) return std::nullopt;
    std::istringstream in{std::string(text)};
    // A new stream takes the program's global locale, which might expect a comma; the classic one
    // reads "1.5" the same everywhere.
    in.imbue(std::locale::classic());
    Real value{};
    in >> value;
    // The stream fails on overflow; trailing text cannot remain after the grammar check.
    if (in.fail() || std::isinf(value)) return std::nullopt;
    return value;
}

// Casting a NaN or an out-of-range real to an integer is undefined in C++, so those cases are
// answered before the cast. The minimum is a negative power of two and thus exact as a real; for
// 32 bits the upper limit is 2147483648, and anything from there up gives 2147483647.
template <class Int, class Real>
Int saturate(Real v) {
    if (std::isnan(v)) return 0;
    constexpr auto low = static_cast<Real>(std::numeric_limits<Int>::min());
    // The largest value is not representable exactly; compare against 2^(bits-1) instead.
    constexpr auto high = -static_cast<Real>(std::numeric_limits<Int>::min());
    if (v <= low) return std::numeric_limits<Int>::min();
    if (v >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(v);
}

template <class T>
T orThrow(std::optional<T> value, std::string_view source, const char* kind) {
    if (!value) throw ParseError(fmt::format("\"{}\" is not {}", source, kind));
    return *value;
}

}  // namespace

// Compares the fraction instead of adding 0.5, since 0.49999997f + 0.5f would itself round up to
// 1. Negatives work from the floor too: -2.5 has low -3 and fraction 0.5, and as -3 is odd the
// result is -2.
float roundHalfEven(float v) {
    if (!std::isfinite(v)) return v;
    float low = std::floor(v);
    float fraction = v - low;  // exact for every float
    if (fraction > 0.5f) return low + 1.0f;
    if (fraction < 0.5f) return low;
    return std::fmod(low, 2.0f) == 0.0f ? low : low + 1.0f;
}

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double low = std::floor(v);
    double fraction = v - low;
    if (fraction > 0.5) return low + 1.0;
    if (fraction < 0.5) return low;
    return std::fmod(low, 2.0) == 0.0 ? low : low + 1.0;
}

// Scales, rounds and scales back: 0.125 to 2 digits becomes 12.5, then 12, then 0.12. Digits
// outside 0..15 throw even when v is NaN or infinite.
double roundHalfEven(double v, int digits) {
    if (digits < 0 || digits > 15) throw std::out_of_range("rounding digits must lie in 0..15");
    if (!std::isfinite(v)) return v;
    double scale = std::pow(10.0, digits);
    double scaled = v * scale;
    // Doubles this large have no fraction left to round. The test also catches a product that
    // overflowed to infinity, so v comes back unchanged.
    if (std::fabs(scaled) >= 1e16) return v;  // already beyond the precision asked for
    return roundHalfEven(scaled) / scale;
}

// Rounding comes before saturating, because the cast inside saturate would drop the fraction; the
// trunc functions rely on exactly that.
std::int32_t roundToInt(float v) { return saturate<std::int32_t>(roundHalfEven(v)); }
std::int64_t roundToLong(double v) { return saturate<std::int64_t>(roundHalfEven(v)); }
std::int32_t truncToInt(float v) { return saturate<std::int32_t>(v); }
std::int32_t truncToInt(double v) { return saturate<std::int32_t>(v); }
std::int64_t truncToLong(double v) { return saturate<std::int64_t>(v); }

std::optional<std::int32_t> tryParseInt32(std::string_view s) { return parseInteger<std::int32_t>(s); }
std::optional<std::int64_t> tryParseInt64(std::string_view s) { return parseInteger<std::int64_t>(s); }
std::optional<float> tryParseFloat(std::string_view s) { return parseReal<float>(s); }
std::optional<double> tryParseDouble(std::string_view s) { return parseReal<double>(s); }

// The error message quotes the text as passed in, with its surrounding blanks.
std::int32_t parseInt32(std::string_view s) { return orThrow(tryParseInt32(s), s, "a 32-bit integer"); }
std::int64_t parseInt64(std::string_view s) { return orThrow(tryParseInt64(s), s, "a 64-bit integer"); }
float parseFloat(std::string_view s) { return orThrow(tryParseFloat(s), s, "a number"); }
double parseDouble(std::string_view s) { return orThrow(tryParseDouble(s), s, "a number"); }

}  // namespace vexa
