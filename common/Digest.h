#pragma once

#include <string>
#include <string_view>

namespace vexa {

/// MD5 of the bytes, as 32 lower-case hexadecimal digits. It proves nothing by itself; the
/// game's signatures use it because both sides must agree on it.
std::string md5Hex(std::string_view bytes);

/// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace vexa
