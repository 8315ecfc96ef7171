#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vexa {

/// The fixed-size byte buffer through which a map item writes and reads its own record. Reads and
/// writes share one position; an access past the end throws std::out_of_range, and the buffer
/// never grows.
class VexaStream {
public:
    /// A stream over 32 zero bytes of its own.
    VexaStream();
    /// A stream over the caller's bytes themselves, not a copy: writes show in the caller's array,
    /// which must outlive the stream.
    explicit VexaStream(std::span<std::uint8_t> data);
    VexaStream(const VexaStream&) = delete;
    VexaStream& operator=(const VexaStream&) = delete;

    void WriteByte(std::uint8_t b);
    std::uint8_t ReadByte();
    /// Little-endian: the low byte first.
    void WriteShort(std::uint16_t s);
    std::uint16_t ReadShort();

    /// Bytes written or consumed so far (the position), not the buffer's size.
    std::int32_t Length() const { return pos; }
    /// A copy of the first Length() bytes.
    std::vector<std::uint8_t> ToArray() const;

private:
    std::size_t checked(std::int32_t at) const;

    std::vector<std::uint8_t> own_;
    std::span<std::uint8_t> data;
    std::int32_t pos = 0;
};

}  // namespace vexa
