/*
 * Converts bytes to padded Base64 text and back. Both encoders end in the span overload, which
 * takes three bytes at a time and then pads the rest. Both decoders run one template that appends
 * to their own output container; when it reports failure, the partly filled output is dropped and
 * the caller gets nullopt. No state is kept between calls.
 */
#include "engine/base/Base64.h"

namespace vexa::base64 {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <class Out>
bool decodeInto(std::string_view text, Out& out) {
    std::uint32_t group = 0;
    int count = 0;    // symbols in the current group of four
    int padding = 0;  // "=" seen; only blanks and more "=" may follow
    for (char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            // One symbol carries only 6 bits, less than a byte, so padding needs at least two
            // before it. This also refuses "=" right after a full group, where count is back at 0.
            if (count < 2) return false;
            ++padding;
            if (count + padding > 4) return false;
            continue;
        }
        if (padding) return false;
        int v = valueOf(c);
        if (v < 0) return false;
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<typename Out::value_type>((group >> 16) & 0xFF));
            out.push_back(static_cast<typename Out::value_type>((group >> 8) & 0xFF));
            out.push_back(static_cast<typename Out::value_type>(group & 0xFF));
            group = 0;
            count = 0;
        }
    }
    // Padding is optional but must be complete once begun: "TQ" and "TQ==" pass, "TQ=" gives 2 + 1
    // and fails.
    if (padding && count + padding != 4) return false;
    if (count == 1) return false;
    if (count == 2) {
        // "TQ" is 19 and 16, so group is 1232: the low four bits are 0 and 1232 >> 4 is 77, "M".
        // "TR" would leave a 1 there.
        if (group & 0xF) return false;  // leftover bits must be zero
        out.push_back(static_cast<typename Out::value_type>((group >> 4) & 0xFF));
    } else if (count == 3) {
        if (group & 0x3) return false;
        out.push_back(static_cast<typename Out::value_type>((group >> 10) & 0xFF));
        out.push_back(static_cast<typename Out::value_type>((group >> 2) & 0xFF));
    }
    return true;
}

}  // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t g = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        // The group has 24 bits, so this shift leaves at most 63 and needs no mask.
        out += alphabet[g >> 18];
        out += alphabet[(g >> 12) & 63];
        out += alphabet[(g >> 6) & 63];
        out += alphabet[g & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t g = bytes[i] << 16;
        out += alphabet[g >> 18];
        out += alphabet[(g >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        std::uint32_t g = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += alphabet[g >> 18];
        out += alphabet[(g >> 12) & 63];
        out += alphabet[(g >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string encode(std::string_view bytes) {
    return encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    if (!decodeInto(text, out)) return std::nullopt;
    return out;
}

std::optional<std::string> decodeText(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    if (!decodeInto(text, out)) return std::nullopt;
    return out;
}

}  // namespace vexa::base64
