#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::base64 {

/// Standard Base64 with padding.
std::string encode(std::span<const std::uint8_t> bytes);
std::string encode(std::string_view bytes);

/// Reads standard Base64; blanks and line breaks are skipped, padding may be left out. Any other
/// character, a misplaced "=" or a length that no encoding has gives nothing.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
std::optional<std::string> decodeText(std::string_view text);

}  // namespace vexa::base64
