#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Clock.h"

namespace vexa {

/// Thrown for a malformed pattern, an argument index with no argument, or a specifier that does not
/// suit the value (an integer specifier for a float).
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// One argument of a composite format: an integer, a float, a truth value or text. Text is viewed,
/// not copied, so an argument lives only as long as the call it is passed to.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Int, UInt, Float, Double, Bool, Text };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) FormatArg(T v)
        : kind_(Kind::Int), bits_(sizeof(T) * 8), int_(v) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) FormatArg(T v)
        : kind_(Kind::UInt), bits_(sizeof(T) * 8), uint_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
    FormatArg(float v) : kind_(Kind::Float), double_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(const char* v) : kind_(Kind::Text), text_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), text_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), text_(v) {}

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }  ///< width of an integer argument, for hexadecimal of negatives
    std::int64_t asInt() const { return int_; }
    std::uint64_t asUInt() const { return uint_; }
    double asDouble() const { return double_; }
    bool asBool() const { return bool_; }
    std::string_view asText() const { return text_; }

private:
    Kind kind_;
    int bits_ = 0;
    union {
        std::int64_t int_;
        std::uint64_t uint_;
        double double_;
        bool bool_;
    };
    std::string_view text_;
};

/// Fills a pattern whose placeholders are "{0}", "{1}", ..., optionally with a width ("{0,5}" pads on
/// the left, "{0,-5}" on the right) and a specifier after a colon ("{0:F2}"); "{{" and "}}" stand for
/// braces. The locale never matters. Specifiers, for numbers:
///   Fn     fixed with n decimals (F alone is F2): 3.14159 "F2" gives 3.14
///   Dn     integers only, at least n digits: 7 "D6" gives 000007
///   X, Xn  integers only, upper-case hexadecimal, at least n digits; negatives in two's complement
///          of the argument's width; x for lower case
///   0, 00, 0.#, 0.00, #.##   a picture: zeros are digits always shown, # digits shown when not zero
/// Decimal places round halves to even on the value's exact binary value. Text and truth values ignore
/// specifiers. Without one, floats print in their shortest round-tripping form and truth values as
/// "True" and "False".
std::string formatText(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};  // the extra one keeps the array non-empty
    return formatText(pattern, std::span<const FormatArg>(list, sizeof...(Args)));
}

/// One value with one specifier, as in a placeholder ("F2", "D6", "0.#"); an empty specifier gives the
/// plain form.
std::string formatValue(const FormatArg& value, std::string_view specifier);

/// Plain forms: the shortest text that reads back as the same float ("0.1", "100", "1e+20"); "NaN",
/// "Infinity" and "-Infinity"; "True" and "False".
std::string toText(float v);
std::string toText(double v);
std::string toText(bool v);
std::string toText(std::int64_t v);
inline std::string toText(int v) { return toText(static_cast<std::int64_t>(v)); }

/// A date in a pattern of the fields yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s and fff; text in
/// single quotes and every other character is copied. "MMddyyyyHHmm" gives 031520241705.
std::string formatDate(const DateTime& date, std::string_view pattern);

}  // namespace vexa
