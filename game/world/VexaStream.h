#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexa {

/// The fixed-size byte buffer through which a map item writes and reads its own record. Reads and
/// writes share one position; an access past the end throws std::out_of_range, and the buffer
/// never grows. Header-only, so that map items can write and read records without linking the
/// world.
class VexaStream {
public:
    /// A stream over 32 zero bytes of its own.
    VexaStream() : own_(32, 0), data(own_) {}
    /// A stream over the caller's bytes themselves, not a copy: writes show in the caller's array,
    /// which must outlive the stream.
    explicit VexaStream(std::span<std::uint8_t> bytes) : data(bytes) {}
    VexaStream(const VexaStream&) = delete;
    VexaStream& operator=(const VexaStream&) = delete;

    void WriteByte(std::uint8_t b) {
        data[checked(pos)] = b;
        ++pos;
    }
    std::uint8_t ReadByte() {
        const std::uint8_t b = data[checked(pos)];
        ++pos;
        return b;
    }
    /// Little-endian: the low byte first. Both bytes are checked before either is written.
    void WriteShort(std::uint16_t s) {
        const std::size_t low = checked(pos);
        const std::size_t high = checked(pos + 1);
        data[low] = static_cast<std::uint8_t>(s & 0xFF);
        data[high] = static_cast<std::uint8_t>(s >> 8);
        pos += 2;
    }
    std::uint16_t ReadShort() {
        const std::size_t low = checked(pos);
        const std::size_t high = checked(pos + 1);
        pos += 2;
        return static_cast<std::uint16_t>(data[low] | data[high] << 8);
    }

    /// Bytes written or consumed so far (the position), not the buffer's size.
    std::int32_t Length() const { return pos; }
    /// A copy of the first Length() bytes.
    std::vector<std::uint8_t> ToArray() const { return {data.begin(), data.begin() + pos}; }
    /// The size of the buffer.
    std::size_t capacity() const { return data.size(); }

private:
    std::size_t checked(std::int32_t at) const {
        if (at < 0 || static_cast<std::size_t>(at) >= data.size())
            throw std::out_of_range("stream position " + std::to_string(at) + " past its " +
                                    std::to_string(data.size()) + " bytes");
        return static_cast<std::size_t>(at);
    }

    std::vector<std::uint8_t> own_;
    std::span<std::uint8_t> data;
    std::int32_t pos = 0;
};

}  // namespace vexa
