#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Value.h"

namespace vexa::rooms {

/// Thrown for input that is not a well-formed frame: truncated, oversized, too deeply nested,
/// of an unknown kind or with fields of the wrong types. The receiver drops the sender.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bounds that decoding enforces before it allocates anything.
struct WireLimits {
    std::size_t maxMessageBytes = 64 * 1024;  ///< a whole message; larger is refused
    int maxDepth = 16;                        ///< nested lists; deeper is refused
};

/// Appends values in the wire form: a type byte, then fixed-width little-endian fields. Texts,
/// byte and integer arrays and lists carry a 32-bit count before their items.
class WireWriter {
public:
    explicit WireWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u32(std::uint32_t v);
    void value(const Value& v);

private:
    template <class T>
    void fixed(T v);

    std::vector<std::uint8_t>& out_;
};

/// Reads the wire form back; every read checks the bytes left and throws WireError on any fault.
class WireReader {
public:
    WireReader(std::span<const std::uint8_t> data, const WireLimits& limits) : data_(data), limits_(limits) {}

    bool atEnd() const { return pos_ == data_.size(); }
    std::uint8_t u8();
    std::uint32_t u32();
    Value value() { return value(0); }

private:
    Value value(int depth);
    template <class T>
    T fixed();
    /// A count of items of `itemBytes` each, refused when the bytes left cannot hold them.
    std::uint32_t count(std::size_t itemBytes);

    std::span<const std::uint8_t> data_;
    const WireLimits& limits_;
    std::size_t pos_ = 0;
};

}  // namespace vexa::rooms
