#include "engine/base/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>

namespace vexa {
namespace {

using Kind = FormatArg::Kind;

bool isInteger(const FormatArg& a) { return a.kind() == Kind::Int || a.kind() == Kind::UInt; }
bool isReal(const FormatArg& a) { return a.kind() == Kind::Float || a.kind() == Kind::Double; }
bool isNegative(const FormatArg& a) {
    return (a.kind() == Kind::Int && a.asInt() < 0) || (isReal(a) && std::signbit(a.asDouble()));
}

std::uint64_t magnitude(const FormatArg& a) {
    if (a.kind() == Kind::UInt) return a.asUInt();
    std::int64_t v = a.asInt();
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

std::string nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

int precisionOf(std::string_view digits, int fallback, std::string_view specifier) {
    if (digits.empty()) return fallback;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9' || n > 9)
            throw FormatError(fmt::format("bad format specifier \"{}\"", specifier));
        n = n * 10 + (c - '0');
    }
    if (n > 99) throw FormatError(fmt::format("precision above 99 in \"{}\"", specifier));
    return n;
}

// Digits of |v| with the given number of decimals, rounding the exact binary value halves to even.
std::string fixedDigits(const FormatArg& a, int decimals) {
    if (isInteger(a)) {
        std::string s = fmt::format("{}", magnitude(a));
        if (decimals > 0) s += "." + std::string(static_cast<std::size_t>(decimals), '0');
        return s;
    }
    return fmt::format("{:.{}f}", std::fabs(a.asDouble()), decimals);
}

// A minus sign only when something other than zeros is shown: -0.001 in F2 reads 0.00.
std::string withSign(const FormatArg& a, std::string digits) {
    if (!isNegative(a)) return digits;
    if (digits.find_first_not_of("0.") == std::string::npos) return digits;
    return "-" + digits;
}

std::string fixed(const FormatArg& a, int decimals) {
    if (isReal(a) && !std::isfinite(a.asDouble())) return nonFinite(a.asDouble());
    return withSign(a, fixedDigits(a, decimals));
}

std::string decimal(const FormatArg& a, int minDigits, std::string_view specifier) {
    if (!isInteger(a)) throw FormatError(fmt::format("\"{}\" needs an integer", specifier));
    std::string s = fmt::format("{}", magnitude(a));
    if (s.size() < static_cast<std::size_t>(minDigits)) s.insert(0, minDigits - s.size(), '0');
    return isNegative(a) ? "-" + s : s;
}

std::string hexadecimal(const FormatArg& a, int minDigits, bool upper, std::string_view specifier) {
    if (!isInteger(a)) throw FormatError(fmt::format("\"{}\" needs an integer", specifier));
    std::uint64_t bits = a.kind() == Kind::UInt ? a.asUInt() : static_cast<std::uint64_t>(a.asInt());
    if (a.bits() < 64) bits &= (std::uint64_t{1} << a.bits()) - 1;
    std::string s = upper ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
    if (s.size() < static_cast<std::size_t>(minDigits)) s.insert(0, minDigits - s.size(), '0');
    return s;
}

bool isPicture(std::string_view specifier) {
    bool point = false;
    for (char c : specifier) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (c != '0' && c != '#') {
            return false;
        }
    }
    return !specifier.empty();
}

std::string picture(const FormatArg& a, std::string_view specifier) {
    if (isReal(a) && !std::isfinite(a.asDouble())) return nonFinite(a.asDouble());
    std::size_t point = specifier.find('.');
    std::string_view whole = specifier.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : specifier.substr(point + 1);
    std::size_t minWhole = static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '0'));
    std::size_t lastZero = fraction.find_last_of('0');
    std::size_t minFraction = lastZero == std::string_view::npos ? 0 : lastZero + 1;

    std::string digits = fixedDigits(a, static_cast<int>(fraction.size()));
    std::size_t dot = digits.find('.');
    std::string integer = digits.substr(0, dot);
    std::string decimals = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    while (decimals.size() > minFraction && decimals.back() == '0') decimals.pop_back();
    if (integer == "0" && minWhole == 0) integer.clear();
    if (integer.size() < minWhole) integer.insert(0, minWhole - integer.size(), '0');
    std::string out = decimals.empty() ? integer : integer + "." + decimals;
    if (out.empty()) out = "0";  // "#" of zero still shows something
    return withSign(a, out);
}

std::string plain(const FormatArg& a) {
    switch (a.kind()) {
        case Kind::Int:
            return fmt::format("{}", a.asInt());
        case Kind::UInt:
            return fmt::format("{}", a.asUInt());
        case Kind::Float:
            return toText(static_cast<float>(a.asDouble()));
        case Kind::Double:
            return toText(a.asDouble());
        case Kind::Bool:
            return toText(a.asBool());
        case Kind::Text:
            return std::string(a.asText());
    }
    return {};
}

std::size_t readIndex(std::string_view pattern, std::size_t& i) {
    std::size_t start = i;
    std::size_t value = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && i - start < 6) {
        value = value * 10 + static_cast<std::size_t>(pattern[i++] - '0');
    }
    if (i == start) throw FormatError(fmt::format("placeholder without a number in \"{}\"", pattern));
    return value;
}

std::string pad(std::string s, int width) {
    std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
    if (s.size() >= w) return s;
    std::string fill(w - s.size(), ' ');
    return width < 0 ? s + fill : fill + s;
}

template <class T>
std::string shortest(T v) {
    if (!std::isfinite(v)) return nonFinite(v);
    return fmt::format("{}", v);
}

void appendNumber(std::string& out, int value, int digits) {
    std::string s = fmt::format("{}", value);
    if (s.size() < static_cast<std::size_t>(digits)) out.append(digits - s.size(), '0');
    out += s;
}

}  // namespace

std::string formatValue(const FormatArg& a, std::string_view specifier) {
    if (specifier.empty() || a.kind() == Kind::Text || a.kind() == Kind::Bool) return plain(a);
    char letter = specifier.front();
    std::string_view digits = specifier.substr(1);
    switch (letter) {
        case 'F':
        case 'f':
            return fixed(a, precisionOf(digits, 2, specifier));
        case 'D':
        case 'd':
            return decimal(a, precisionOf(digits, 0, specifier), specifier);
        case 'X':
        case 'x':
            return hexadecimal(a, precisionOf(digits, 0, specifier), letter == 'X', specifier);
        default:
            break;
    }
    if (isPicture(specifier)) return picture(a, specifier);
    throw FormatError(fmt::format("unknown format specifier \"{}\"", specifier));
}

std::string formatText(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError(fmt::format("lone '}}' in \"{}\"", pattern));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        ++i;
        std::size_t index = readIndex(pattern, i);
        int width = 0;
        if (i < pattern.size() && pattern[i] == ',') {
            ++i;
            bool left = i < pattern.size() && pattern[i] == '-';
            if (left) ++i;
            width = static_cast<int>(readIndex(pattern, i));
            if (left) width = -width;
        }
        std::string_view specifier;
        if (i < pattern.size() && pattern[i] == ':') {
            std::size_t end = pattern.find('}', i);
            if (end == std::string_view::npos) end = pattern.size();
            specifier = pattern.substr(i + 1, end - i - 1);
            i = end;
        }
        if (i >= pattern.size() || pattern[i] != '}') {
            throw FormatError(fmt::format("unclosed placeholder in \"{}\"", pattern));
        }
        if (index >= args.size()) {
            throw FormatError(fmt::format("\"{}\" asks for argument {} of {}", pattern, index, args.size()));
        }
        out += pad(formatValue(args[index], specifier), width);
    }
    return out;
}

std::string toText(float v) { return shortest(v); }
std::string toText(double v) { return shortest(v); }
std::string toText(bool v) { return v ? "True" : "False"; }
std::string toText(std::int64_t v) { return fmt::format("{}", v); }

std::string formatDate(const DateTime& date, std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            std::size_t end = pattern.find('\'', i + 1);
            if (end == std::string_view::npos)
                throw FormatError(fmt::format("unclosed quote in \"{}\"", pattern));
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        auto field = [&](int value, std::size_t maxRun) {
            if (run > maxRun) throw FormatError(fmt::format("bad date field in \"{}\"", pattern));
            appendNumber(out, value, static_cast<int>(run));
        };
        switch (c) {
            case 'y':
                if (run == 2) {
                    appendNumber(out, date.year % 100, 2);
                } else if (run == 4) {
                    appendNumber(out, date.year, 4);
                } else {
                    throw FormatError(fmt::format("years are yy or yyyy in \"{}\"", pattern));
                }
                break;
            case 'M':
                field(date.month, 2);
                break;
            case 'd':
                field(date.day, 2);
                break;
            case 'H':
                field(date.hour, 2);
                break;
            case 'm':
                field(date.minute, 2);
                break;
            case 's':
                field(date.second, 2);
                break;
            case 'f':
                if (run != 3) throw FormatError(fmt::format("milliseconds are fff in \"{}\"", pattern));
                appendNumber(out, date.millisecond, 3);
                break;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace vexa
