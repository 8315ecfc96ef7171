#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::compress {

/// zlib streams (RFC 1950) or GZip files (RFC 1952).
enum class Format : std::uint8_t { Zlib, Gzip };

/// The result of decompressing: the bytes, or why there are none.
struct Inflated {
    std::vector<std::uint8_t> bytes;
    std::string error;  ///< empty on success
    explicit operator bool() const { return error.empty(); }
};

/// Compresses at the given level (0..9, -1 for the library's default).
std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> bytes, Format format, int level = -1);
std::vector<std::uint8_t> deflate(std::string_view bytes, Format format, int level = -1);

/// Decompresses one whole stream. A stream that is cut short, damaged, fails its check value or
/// would grow beyond maxSize bytes gives an error and no bytes. Bytes after the stream's end are
/// ignored.
Inflated inflate(std::span<const std::uint8_t> bytes, Format format, std::size_t maxSize);
Inflated inflate(std::string_view bytes, Format format, std::size_t maxSize);

}  // namespace vexa::compress
