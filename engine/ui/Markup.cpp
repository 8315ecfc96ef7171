/*
 * Splits label text into what prints and how it is coloured. parseMarkup walks the bytes once and
 * asks codeAt at each bracket whether a code starts there, keeping the open colours on a stack so
 * that nested codes close in reverse order. stripMarkup keeps just the plain text of that walk,
 * and colourCode writes a code that codeAt can read back.
 */
#include "engine/ui/Markup.h"

#include <fmt/core.h>

namespace vexa {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The length of a code at `at` (0 when none starts there), and the colour it opens.
std::size_t codeAt(std::string_view text, std::size_t at, std::optional<glm::vec3>& opens) {
    // A nonzero length with no colour is how parseMarkup recognises the closing code.
    opens.reset();
    if (text.compare(at, 3, "[-]") == 0) return 3;
    // The bracket, six digits and bracket take 8 bytes, so this test also keeps every index below
    // inside the text.
    if (at + 8 > text.size() || text[at + 7] != ']') return 0;
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        int hi = hexDigit(text[at + 1 + 2 * i]), lo = hexDigit(text[at + 2 + 2 * i]);
        if (hi < 0 || lo < 0) return 0;
        channel[i] = hi * 16 + lo;
    }
    opens = glm::vec3(channel[0], channel[1], channel[2]) / 255.0f;
    return 8;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

MarkedText parseMarkup(std::string_view text, bool enabled) {
    MarkedText out;
    out.plain.reserve(text.size());
    std::vector<glm::vec3> stack;
    // Grows and shrinks with the stack: after two opened colours it holds 16 bytes, and one "[-]"
    // trims it to 8.
    std::string open;  // the codes of the stack, as written
    std::vector<std::size_t> openLengths;
    std::size_t i = 0;
    while (i < text.size()) {
        if (enabled && text[i] == '[') {
            std::optional<glm::vec3> opens;
            if (std::size_t n = codeAt(text, i, opens)) {
                if (opens) {
                    stack.push_back(*opens);
                    open.append(text.substr(i, n));
                    openLengths.push_back(n);
                } else if (!stack.empty()) {
                    stack.pop_back();
                    open.resize(open.size() - openLengths.back());
                    openLengths.pop_back();
                }
                i += n;
                continue;
            }
        }
        out.plain += text[i];
        // One entry for each character, at its first byte.
        if (!isContinuation(text[i])) {
            out.colours.push_back(stack.empty() ? std::nullopt : std::optional<glm::vec3>(stack.back()));
            // Positions count bytes of the marked text, not of plain: the A in "[FF0000]A" gets 8.
            out.offsets.push_back(i);
            out.openCodes.push_back(open);
        }
        ++i;
    }
    return out;
}

std::string stripMarkup(std::string_view text) { return parseMarkup(text, true).plain; }

std::string colourCode(glm::vec3 colour) {
    auto byte = [](float v) {
        // NaN fails every comparison, so it is caught first and becomes 0. A channel of 0.5 gives
        // 128, written as 80.
        v = v != v ? 0 : v < 0 ? 0 : v > 1 ? 1 : v;
        return static_cast<int>(v * 255 + 0.5f);  // NOLINT(bugprone-incorrect-roundings): v is in [0, 1]
    };
    return fmt::format("[{:02X}{:02X}{:02X}]", byte(colour.r), byte(colour.g), byte(colour.b));
}

}  // namespace vexa
