/*
 * Splits a source text into numbered lines of words and converts single words to numbers, ranges
 * and colours. The constructor does all the splitting, and the other methods work on the lines it
 * stored. Problems with a line go through fail, which turns them into a SourceError with the file
 * and line; parseColour instead returns nothing and leaves the message to its caller.
 */
#include "tools/content/SourceText.h"

#include <charconv>
#include <cstdlib>

namespace vexa {

SourceText::SourceText(std::string file, std::string_view text) : file_(std::move(file)) {
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        // Comments are cut before quotes are looked at, so "//" ends the line inside a quoted word
        // too.
        if (auto comment = raw.find("//"); comment != std::string_view::npos) raw = raw.substr(0, comment);
        // The '\r' goes as well, so files with Windows line ends read the same.
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t'))
            raw.remove_suffix(1);
        SourceLine line{number, std::string(raw), {}};
        std::size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
            if (i < raw.size() && raw[i] == '"') {
                // A quoted word may hold spaces, as bone names such as "Bip001 R Hand" do.
                std::size_t close = raw.find('"', i + 1);
                if (close == std::string_view::npos)
                    throw SourceError(file_, number, "a quote is not closed");
                // The quotes are dropped, and "" gives an empty word. A quote counts only at the
                // start of a word; further in, it is an ordinary character.
                line.words.emplace_back(raw.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            std::size_t j = i;
            while (j < raw.size() && raw[j] != ' ' && raw[j] != '\t') ++j;
            if (j > i) line.words.emplace_back(raw.substr(i, j - i));
            i = j;
        }
        // Blank and comment lines are dropped but still counted, so numbers match the file and
        // callers may read words[0] without a check.
        if (!line.words.empty()) lines_.push_back(std::move(line));
        if (end == text.size()) break;
    }
}

// Callers go on to use the checked value right after this call, so it must never return.
void SourceText::fail(const SourceLine& line, const std::string& what) const {
    throw SourceError(file_, line.number, what);
}

void SourceText::need(const SourceLine& line, std::size_t count, std::string_view form) const {
    // The count includes the keyword itself: `need(line, 2, ...)` asks for one word after it.
    if (line.words.size() < count) fail(line, fmt::format("expected \"{}\"", form));
}

double SourceText::number(const SourceLine& line, std::size_t word) const {
    if (word >= line.words.size()) fail(line, "a number is missing");
    const std::string& w = line.words[word];
    char* end = nullptr;
    double value = std::strtod(w.c_str(), &end);
    // The whole word must be used up, so "12ms" fails. An empty word needs its own test, since
    // there strtod stops at the end at once. "nan" parses, but would slip through the callers'
    // range checks; it is the one value unequal to itself.
    if (w.empty() || end != w.c_str() + w.size() || value != value)
        fail(line, fmt::format("\"{}\" is not a number", w));
    return value;
}

int SourceText::integer(const SourceLine& line, std::size_t word) const {
    if (word >= line.words.size()) fail(line, "a whole number is missing");
    const std::string& w = line.words[word];
    int value = 0;
    auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // "1.5" stops at the dot and fails, and a value too large for int sets the error.
    if (error != std::errc() || end != w.data() + w.size())
        fail(line, fmt::format("\"{}\" is not a whole number", w));
    return value;
}

std::pair<double, double> SourceText::range(const SourceLine& line, std::size_t word) const {
    if (word >= line.words.size()) fail(line, "a number is missing");
    const std::string& w = line.words[word];
    auto arrow = w.find("->");
    if (arrow == std::string::npos) {
        double v = number(line, word);
        return {v, v};
    }
    // "900->200" gives {900, 200}, and a plain "440" gives {440, 440}. The halves go into a
    // temporary line with the same number, so that an error in either one, such as the empty half
    // of "->200", names the right place.
    SourceLine parts{line.number, line.text, {w.substr(0, arrow), w.substr(arrow + 2)}};
    return {number(parts, 0), number(parts, 1)};
}

const std::string* SourceText::option(const SourceLine& line, std::string_view key) const {
    // Stops before the last word, which has no value after it. The first match wins, and the
    // pointer is valid only as long as `line`.
    for (std::size_t i = 0; i + 1 < line.words.size(); ++i) {
        if (line.words[i] == key) return &line.words[i + 1];
    }
    return nullptr;
}

double SourceText::numberOption(const SourceLine& line, std::string_view key, double fallback) const {
    for (std::size_t i = 0; i + 1 < line.words.size(); ++i) {
        // The fallback covers only a missing key; a malformed value still fails.
        if (line.words[i] == key) return number(line, i + 1);
    }
    return fallback;
}

std::optional<glm::u8vec4> parseColour(std::string_view w) {
    if (w == "transparent" || w == "none") return glm::u8vec4{0, 0, 0, 0};
    if (!w.empty() && w.front() == '#') w.remove_prefix(1);
    if (w.size() != 6 && w.size() != 8) return std::nullopt;
    // from_chars accepts a minus sign, so "-1" would pass as a pair without this test.
    if (w.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
    glm::u8vec4 colour{0, 0, 0, 255};
    for (std::size_t i = 0; i < w.size(); i += 2) {
        int value = 0;
        auto [end, error] = std::from_chars(w.data() + i, w.data() + i + 2, value, 16);
        if (error != std::errc() || end != w.data() + i + 2) return std::nullopt;
        // Each pair of digits fills one channel: "#ff8000" gives 255, 128, 0 and keeps alpha at
        // 255, which only an eight-digit colour replaces.
        colour[static_cast<int>(i / 2)] = static_cast<std::uint8_t>(value);
    }
    return colour;
}

}  // namespace vexa
