/*
 * Moves bytes and low-byte-first shorts through one shared position in a fixed buffer; checked()
 * vets each index read or written before the data or position changes, so a call that throws
 * leaves both as they were.
 */
#include "game/world/VexaStream.h"

#include <stdexcept>
#include <string>

namespace vexa {

namespace {
constexpr std::size_t defaultSize = 32;
}

// The span is taken over own_, so own_ has to stay declared before data in the class.
VexaStream::VexaStream() : own_(defaultSize, 0), data(own_) {}

VexaStream::VexaStream(std::span<std::uint8_t> bytes) : data(bytes) {}

std::size_t VexaStream::checked(std::int32_t at) const {
    if (at < 0 || static_cast<std::size_t>(at) >= data.size())
        throw std::out_of_range("stream position " + std::to_string(at) + " past its " +
                                std::to_string(data.size()) + " bytes");
    return static_cast<std::size_t>(at);
}

void VexaStream::WriteByte(std::uint8_t b) {
    data[checked(pos)] = b;
    ++pos;
}

std::uint8_t VexaStream::ReadByte() {
    const std::uint8_t b = data[checked(pos)];
    ++pos;
    return b;
}

void VexaStream::WriteShort(std::uint16_t s) {
    // Both bytes are checked before either is written.
    const std::size_t low = checked(pos);
    const std::size_t high = checked(pos + 1);
    data[low] = static_cast<std::uint8_t>(s & 0xFF);
    data[high] = static_cast<std::uint8_t>(s >> 8);
    pos += 2;
}

std::uint16_t VexaStream::ReadShort() {
    const std::size_t low = checked(pos);
    const std::size_t high = checked(pos + 1);
    pos += 2;
    // Bytes 0x34, 0x12 read back as 0x1234.
    return static_cast<std::uint16_t>(data[low] | data[high] << 8);
}

// The position moves only past checked bytes, so this range stays inside the buffer.
std::vector<std::uint8_t> VexaStream::ToArray() const { return {data.begin(), data.begin() + pos}; }

}  // namespace vexa
