/*
 * Handles UTF-8 text by decoding one character at a time. Nearly everything that counts or maps
 * characters goes through next(), which consumes at least one byte even on bad input, so the loops
 * over it end. Searching and splitting work on raw bytes, and the index functions then convert
 * byte offsets to character positions. Finding a position means walking from the start, so its
 * cost grows with the text.
 */
#include "engine/base/Text.h"

#include <stdexcept>

namespace vexa::text {
namespace {

constexpr char32_t replacement = 0xFFFD;

// Length in bytes of the character that starts at s[i], and its code point; an invalid sequence
// is one byte long and decodes to the replacement character.
std::size_t next(std::string_view s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) return cp = b, 1;
    // Yields 0 for stray continuation bytes (0x80 to 0xBF) and for 0xC0 and 0xC1, which could only
    // start overlong forms. Bytes above 0xF4 come out as 3 here and are turned away on the next
    // line.
    std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (n == 0 || b > 0xF4 || i + n > s.size()) return cp = replacement, 1;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for lengths 2, 3 and 4. For "é"
    // (C3 A9) this gives 3, and the loop makes it 3 * 64 + 0x29 = 0xE9.
    char32_t value = b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char c = byte(i + k);
        // Only the lead byte is consumed, so the byte that broke the sequence is looked at again
        // as a possible start.
        if ((c & 0xC0) != 0x80) return cp = replacement, 1;
        value = (value << 6) | (c & 0x3F);
    }
    // Two-byte forms need no check here, as lead bytes below 0xC2 are already refused.
    bool overlong = (n == 3 && value < 0x800) || (n == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return cp = replacement, 1;
    return cp = value, n;
}

// Byte offset of character `index`, or npos when the text is shorter.
std::size_t byteOffset(std::string_view s, std::size_t index) {
    std::size_t at = 0;
    char32_t cp;
    for (std::size_t k = 0; k < index; ++k) {
        // An index equal to the length is valid and gives s.size(); npos starts one further. For
        // "é!" the indexes 0, 1 and 2 give 0, 2 and 3.
        if (at >= s.size()) return npos;
        at += next(s, at, cp);
    }
    return at;
}

std::size_t charactersBefore(std::string_view s, std::size_t byte) { return length(s.substr(0, byte)); }

template <class Map>
std::string mapCase(std::string_view s, Map map) {
    std::string out;
    // Neither case mapping used here changes a character's encoded size, so the output is exactly
    // as long as the input.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        std::size_t n = next(s, i, cp);
        // The length tells a bad byte from a genuine U+FFFD in the text, which takes three bytes
        // and goes through the map.
        if (cp == replacement && n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
            out += s[i];  // keep bytes that are not UTF-8 untouched
        } else {
            appendUtf8(out, map(cp));
        }
        i += n;
    }
    return out;
}

bool isBlank(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0; }

constexpr bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character that isHex() accepts. Digits sort before letters, and | 0x20 folds capitals
// to small letters, so 'F' gives 5 + 10 = 15.
constexpr int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

std::string escape(std::string_view s, bool form) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3 / 2);
    for (char ch : s) {
        // Unsigned, so that c >> 4 stays within 0 to 15 for bytes from 0x80 up; "é" comes out as
        // %C3%A9.
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else if (form && c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    // Replacing these first means that only valid UTF-8 is ever appended.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The lead byte carries the top bits and each following byte six more: U+0416 gives 0xD0
        // 0x96.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        i += next(s, i, cp);
        out += cp;
    }
    return out;
}

std::string encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) appendUtf8(out, cp);
    return out;
}

std::size_t length(std::string_view s) {
    std::size_t count = 0;
    char32_t cp;
    for (std::size_t i = 0; i < s.size(); ++count) i += next(s, i, cp);
    return count;
}

std::string substring(std::string_view s, std::size_t start, std::size_t count) {
    std::size_t begin = byteOffset(s, start);
    if (begin == npos) throw std::out_of_range("substring starts past the end of the text");
    if (count == npos) return std::string(s.substr(begin));
    // Counted from begin, so end is a length in bytes and not an offset into s. For
    // substring("aéb", 1, 1), begin is 1 and end is 2.
    std::size_t end = byteOffset(s.substr(begin), count);
    if (end == npos) throw std::out_of_range("substring runs past the end of the text");
    return std::string(s.substr(begin, end));
}

int indexOf(std::string_view s, std::string_view what, std::size_t from) {
    std::size_t begin = byteOffset(s, from);
    if (begin == npos) return -1;
    std::size_t found = s.find(what, begin);
    // The byte offset is turned into a character count: in "éa", "a" is found at byte 2 and
    // reported as 1. An empty `what` is found at `from` itself.
    return found == npos ? -1 : static_cast<int>(charactersBefore(s, found));
}

int lastIndexOf(std::string_view s, std::string_view what) {
    std::size_t found = s.rfind(what);
    return found == npos ? -1 : static_cast<int>(charactersBefore(s, found));
}

// The extended Cyrillic letters come in capital and small pairs: capital at the even code in
// U+0460..U+0481, U+048A..U+04BF and U+04D0..U+04FF, at the odd code in U+04C1..U+04CE.
static bool isPairedCyrillic(char32_t c, bool& capitalIsEven) {
    // The flag has meaning for the caller only when the function returns true.
    capitalIsEven = true;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF)) return true;
    capitalIsEven = false;
    return c >= 0x4C1 && c <= 0x4CE;
}

char32_t toUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the letters; toLower() skips the multiplication
    // sign 0xD7 for the same reason.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 letters
    if (c == 0xFF) return 0x178;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ, ё among them
    // This letter's capital is not its neighbour, so it is handled before the pair rule, which
    // leaves both codes out of its ranges.
    if (c == 0x4CF) return 0x4C0;
    bool capitalIsEven = false;
    // True for the small letter of a pair. U+04D1 is odd where capitals are even, so it becomes
    // U+04D0; U+04C2 is even where capitals are odd, so it becomes U+04C1.
    if (isPairedCyrillic(c, capitalIsEven) && ((c & 1) == 0) != capitalIsEven) return c - 1;
    return c;
}

char32_t toLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ..Џ
    if (c == 0x4C0) return 0x4CF;
    bool capitalIsEven = false;
    if (isPairedCyrillic(c, capitalIsEven) && ((c & 1) == 0) == capitalIsEven) return c + 1;
    return c;
}

std::string toUpper(std::string_view s) {
    return mapCase(s, [](char32_t c) { return toUpper(c); });
}
std::string toLower(std::string_view s) {
    return mapCase(s, [](char32_t c) { return toLower(c); });
}

std::vector<std::string> split(std::string_view s, char separator) {
    return split(s, std::string_view(&separator, 1));
}

std::vector<std::string> split(std::string_view s, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at the same place forever, so the text is returned whole.
    if (separator.empty()) return {std::string(s)};
    std::size_t start = 0;
    for (std::size_t found; (found = s.find(separator, start)) != npos; start = found + separator.size()) {
        parts.emplace_back(s.substr(start, found - start));
    }
    // Whatever follows the last separator is a field even when empty, so "a," gives "a" and "".
    parts.emplace_back(s.substr(start));
    return parts;
}

std::vector<std::string> splitAny(std::string_view s, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each separator byte ends a field, and neighbours are not merged: "a\r\nb" split at "\r\n"
    // gives "a", "" and "b".
    for (std::size_t found; (found = s.find_first_of(separators, start)) != npos; start = found + 1) {
        parts.emplace_back(s.substr(start, found - start));
    }
    parts.emplace_back(s.substr(start));
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string_view trimStart(std::string_view s) {
    while (!s.empty()) {
        char32_t cp;
        std::size_t n = next(s, 0, cp);
        // An invalid byte decodes to U+FFFD, which is not blank, so trimming stops there. The
        // result is a view into the caller's text and must not outlive it.
        if (!isBlank(cp)) break;
        s.remove_prefix(n);
    }
    return s;
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty()) {
        // Works from the last byte without decoding. The test for ASCII matters because 0xA0 may
        // end another character, such as "à" (C3 A0); the no-break space is recognised below by
        // both its bytes.
        if (static_cast<unsigned char>(s.back()) < 0x80 && isBlank(static_cast<unsigned char>(s.back()))) {
            s.remove_suffix(1);
        } else if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") {
            s.remove_suffix(2);
        } else {
            break;
        }
    }
    return s;
}

std::string_view trim(std::string_view s) { return trimEnd(trimStart(s)); }

std::string replace(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t start = 0;
    // The search resumes after the match in the source, so inserted text is not scanned again, and
    // replacing "a" with "aa" ends normally.
    for (std::size_t found; (found = s.find(from, start)) != npos; start = found + from.size()) {
        out.append(s.substr(start, found - start));
        out.append(to);
    }
    out.append(s.substr(start));
    return out;
}

std::string urlEscape(std::string_view s) { return escape(s, false); }
std::string formEscape(std::string_view s) { return escape(s, true); }

std::string urlUnescape(std::string_view s, bool plusIsBlank) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text, so a cut-off "%4" at the end is copied as it
        // stands.
        if (s[i] == '%' && i + 2 < s.size() && isHex(s[i + 1]) && isHex(s[i + 2])) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            // Skips the two digits; the loop's own step passes the '%'. Output is not read again,
            // so "%2B" gives "+" even when plusIsBlank is set.
            i += 2;
        } else if (plusIsBlank && s[i] == '+') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace vexa::text
