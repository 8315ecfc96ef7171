/*
 * Turns Value trees into bytes and back. The writer puts down a type byte and then the payload,
 * and the reader takes the same steps in the same order, so a change to one side needs its twin on
 * the other. Fixed-width fields go through the private fixed templates, while lists recurse
 * through value. The reader keeps one position, moves it only after checking the bytes left, and
 * throws WireError at the first fault.
 */
#include "common/rooms/Wire.h"

#include <cstring>
#include <type_traits>

namespace vexa::rooms {

namespace {

// The unsigned integer as wide as T, because a float cannot be shifted and a negative number would
// drag its sign along.
template <class T>
using UnsignedOf =
    std::conditional_t<sizeof(T) == 1, std::uint8_t,
                       std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                          std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

}  // namespace

template <class T>
void WireWriter::fixed(T v) {
    // Copying the bits instead of converting keeps floats exact, and shifting puts the low byte
    // first on any host. An int32 of 258 becomes 2, 1, 0, 0; an int16 of -2 becomes 254, 255.
    UnsignedOf<T> bits;
    std::memcpy(&bits, &v, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void WireWriter::u32(std::uint32_t v) { fixed(v); }

void WireWriter::value(const Value& v) {
    // The enum's own number is the wire tag, so reordering Value::Type changes the format for both
    // ends.
    u8(static_cast<std::uint8_t>(v.type()));
    switch (v.type()) {
        case Value::Type::None:
            return;
        case Value::Type::Bool:
            return u8(v.get<bool>() ? 1 : 0);
        case Value::Type::Byte:
            return u8(v.get<std::uint8_t>());
        case Value::Type::Int16:
            return fixed(v.get<std::int16_t>());
        case Value::Type::Int32:
            return fixed(v.get<std::int32_t>());
        case Value::Type::Int64:
            return fixed(v.get<std::int64_t>());
        case Value::Type::Float:
            return fixed(v.get<float>());
        case Value::Type::Double:
            return fixed(v.get<double>());
        case Value::Type::Text: {
            const auto& s = v.get<std::string>();
            u32(static_cast<std::uint32_t>(s.size()));
            out_.insert(out_.end(), s.begin(), s.end());
            return;
        }
        case Value::Type::Bytes: {
            const auto& b = v.get<Value::Bytes>();
            u32(static_cast<std::uint32_t>(b.size()));
            out_.insert(out_.end(), b.begin(), b.end());
            return;
        }
        case Value::Type::IntArray: {
            const auto& a = v.get<Value::IntArray>();
            u32(static_cast<std::uint32_t>(a.size()));
            for (auto i : a) fixed(i);
            return;
        }
        case Value::Type::Vector: {
            auto p = v.get<glm::vec3>();
            fixed(p.x), fixed(p.y), fixed(p.z);
            return;
        }
        case Value::Type::Quaternion: {
            auto q = v.get<glm::quat>();
            fixed(q.x), fixed(q.y), fixed(q.z), fixed(q.w);
            return;
        }
        case Value::Type::List: {
            const auto& l = v.get<Value::List>();
            u32(static_cast<std::uint32_t>(l.size()));
            for (const auto& item : l) value(item);
            return;
        }
    }
}

template <class T>
T WireReader::fixed() {
    // pos_ never passes the end, so this subtraction cannot wrap.
    if (data_.size() - pos_ < sizeof(T)) throw WireError("truncated value");
    UnsignedOf<T> bits = 0;
    // Each byte is widened before the shift, or the upper half of an 8-byte value would be lost.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<UnsignedOf<T>>(data_[pos_ + i]) << (8 * i);
    pos_ += sizeof(T);
    T v;
    std::memcpy(&v, &bits, sizeof(T));
    return v;
}

std::uint8_t WireReader::u8() { return fixed<std::uint8_t>(); }
std::uint32_t WireReader::u32() { return fixed<std::uint32_t>(); }

// Dividing the bytes left avoids a product that could overflow a 32-bit size: with 10 bytes left
// and 4-byte items, a count of 2 passes and 3 throws. Callers may then reserve or slice by the
// result without another check.
std::uint32_t WireReader::count(std::size_t itemBytes) {
    std::uint32_t n = u32();
    // Every item takes at least itemBytes, so a count the rest cannot hold is a lie.
    if (n > (data_.size() - pos_) / itemBytes) throw WireError("count larger than the frame");
    return n;
}

Value WireReader::value(int depth) {
    std::uint8_t tag = u8();
    // Relies on List being the last enumerator; a type added after it would be refused here.
    if (tag > static_cast<std::uint8_t>(Value::Type::List)) throw WireError("unknown value type");
    switch (static_cast<Value::Type>(tag)) {
        case Value::Type::None:
            return {};
        case Value::Type::Bool: {
            std::uint8_t b = u8();
            if (b > 1) throw WireError("bad bool");
            return Value(b == 1);
        }
        case Value::Type::Byte:
            return Value(u8());
        case Value::Type::Int16:
            return Value(fixed<std::int16_t>());
        case Value::Type::Int32:
            return Value(fixed<std::int32_t>());
        case Value::Type::Int64:
            return Value(fixed<std::int64_t>());
        case Value::Type::Float:
            return Value(fixed<float>());
        case Value::Type::Double:
            return Value(fixed<double>());
        case Value::Type::Text: {
            std::uint32_t n = count(1);
            std::string s(reinterpret_cast<const char*>(data_.data() + pos_), n);
            pos_ += n;
            return Value(std::move(s));
        }
        case Value::Type::Bytes: {
            std::uint32_t n = count(1);
            Value::Bytes b(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                           data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
            pos_ += n;
            return Value(std::move(b));
        }
        case Value::Type::IntArray: {
            std::uint32_t n = count(4);
            Value::IntArray a;
            a.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i) a.push_back(fixed<std::int32_t>());
            return Value(std::move(a));
        }
        case Value::Type::Vector: {
            glm::vec3 p;
            // The comma operator fixes the read order; as constructor arguments the reads could
            // run in any order.
            p.x = fixed<float>(), p.y = fixed<float>(), p.z = fixed<float>();
            return Value(p);
        }
        case Value::Type::Quaternion: {
            glm::quat q;
            q.x = fixed<float>(), q.y = fixed<float>(), q.z = fixed<float>(), q.w = fixed<float>();
            return Value(q);
        }
        case Value::Type::List: {
            // The outermost list is read at depth 0, so with a maxDepth of 16 sixteen nested lists
            // pass and a seventeenth throws before its count is read. This bounds the recursion.
            if (depth >= limits_.maxDepth) throw WireError("lists nested too deeply");
            // An item takes at least its type byte, which is all that None needs, so 1 is the only
            // size that holds for every type.
            std::uint32_t n = count(1);
            Value::List l;
            l.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i) l.push_back(value(depth + 1));
            return Value(std::move(l));
        }
    }
    throw WireError("unknown value type");
}

}  // namespace vexa::rooms
