/*
 * Joins the parts of a request or record into one text, puts the secret last and takes the MD5 of
 * the whole, so both sides must join the same parts in the same order. mox2Crc stands apart: it is
 * plain arithmetic, with neither digest nor secret.
 */
#include "common/Signing.h"

#include <algorithm>

#include <fmt/core.h>

#include "common/Digest.h"

namespace vexa::signing {

std::string secretFromPhrase(std::string_view passPhrase) { return md5Hex(passPhrase); }

std::string signPost(std::vector<Field> fields, std::string_view secret) {
    // The list is the function's own copy, so sorting leaves the caller's order alone.
    std::sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.first < b.first; });
    std::string text;
    for (const auto& field : fields) {
        text += field.first;
        text += '=';
        text += field.second;
    }
    text += secret;
    return md5Hex(text);
}

std::string signGet(const std::vector<Field>& items, std::string_view signedOnly, std::string_view secret) {
    std::string text;
    for (const auto& item : items) {
        text += item.first;
        text += '=';
        text += item.second;
    }
    text += signedOnly;
    text += secret;
    return md5Hex(text);
}

std::string recordCheck(std::int64_t playerId, const std::vector<std::string>& fields, std::string_view time,
                        std::string_view secret) {
    std::string text = std::to_string(playerId);
    for (const auto& field : fields) text += field;
    text += time;
    text += secret;
    return md5Hex(text);
}

std::string loginCheck(std::string_view json, std::string_view secret) {
    std::string text(json);
    text += secret;
    return md5Hex(text);
}

std::string mox2Crc(std::int32_t value, std::int32_t addend) {
    // Wrapping 32-bit addition; a negative sum prints as its two's complement.
    auto sum = static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(addend);
    std::string hex = fmt::format("{:X}", sum);
    // Adds up the character codes of the hex digits, not their values: 5 + 7 gives "C", whose code
    // is 67, so the result is "43".
    std::uint32_t codes = 0;
    for (char c : hex) codes += static_cast<unsigned char>(c);
    return fmt::format("{:X}", codes);
}

bool sameDigest(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over the full length, without an early exit.
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace vexa::signing
