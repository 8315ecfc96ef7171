#pragma once

#include <cstdint>
#include <span>

namespace vexa::map {

/// Reads a byte buffer front to back, as the map file's sections are read. Past the end a byte reads
/// as -1 and a block read stops short; the caller decides what that means.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    /// The next byte, or -1 at the end.
    int readByte() { return pos_ < bytes_.size() ? bytes_[pos_++] : -1; }
    /// Fills `into` from the stream as far as it goes; returns the number of bytes copied.
    std::size_t read(std::span<std::uint8_t> into);

    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

inline std::size_t ByteReader::read(std::span<std::uint8_t> into) {
    std::size_t n = 0;
    while (n < into.size() && pos_ < bytes_.size()) into[n++] = bytes_[pos_++];
    return n;
}

}  // namespace vexa::map
