#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text by Unicode character. Positions and lengths count characters, not bytes; a byte that
// is not valid UTF-8 counts as one character of its own and is kept as it is.
namespace vexa::text {

inline constexpr std::size_t npos = std::string_view::npos;

/// Characters (code points) of s, decoded; invalid bytes become U+FFFD.
std::u32string decode(std::string_view s);
/// UTF-8 of the code points; values beyond U+10FFFF or surrogates become U+FFFD.
std::string encode(std::u32string_view codePoints);
void appendUtf8(std::string& out, char32_t codePoint);

std::size_t length(std::string_view s);
/// `count` characters from character `start` (npos: to the end). Throws std::out_of_range when the
/// range runs past the end.
std::string substring(std::string_view s, std::size_t start, std::size_t count = npos);
/// Character position of the first `what` at or after character `from`, or -1. Comparison is by bytes.
int indexOf(std::string_view s, std::string_view what, std::size_t from = 0);
int lastIndexOf(std::string_view s, std::string_view what);

/// Case mapping of Latin (with Latin-1 letters) and Cyrillic; other characters stay as they are.
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);
char32_t toUpper(char32_t c);
char32_t toLower(char32_t c);

/// Splits at every separator; empty fields are kept ("a,,b" gives three, "" gives one empty field).
std::vector<std::string> split(std::string_view s, char separator);
std::vector<std::string> split(std::string_view s, std::string_view separator);
/// Splits at any one of the given characters.
std::vector<std::string> splitAny(std::string_view s, std::string_view separators);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

/// Removes blanks (ASCII white space and the no-break space) from both ends, or from one.
std::string_view trim(std::string_view s);
std::string_view trimStart(std::string_view s);
std::string_view trimEnd(std::string_view s);

/// Every occurrence of `from` replaced; an empty `from` changes nothing.
std::string replace(std::string_view s, std::string_view from, std::string_view to);
inline bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
inline bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
inline bool contains(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

/// Percent-escapes every byte but letters, digits and "-_.~" (UTF-8 bytes each as %XX).
std::string urlEscape(std::string_view s);
/// The same for form fields, with blanks as "+"; so "+", "/", "=", "^" and "&" all come escaped.
std::string formEscape(std::string_view s);
/// Undoes either; with plusIsBlank, "+" reads as a blank. Malformed escapes are kept as written.
std::string urlUnescape(std::string_view s, bool plusIsBlank = false);

}  // namespace vexa::text
