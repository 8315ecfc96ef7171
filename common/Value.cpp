/*
 * Holds the parts of Value that depend on the held type: integer widening, equality and the text
 * for logs. The switches rely on type(), which is the index of the held variant alternative, so
 * the enum and the variant must list their types in the same order.
 */
#include "common/Value.h"

#include <stdexcept>

#include <fmt/core.h>

namespace vexa {

// Bool does not count as an integer here, so toInt64 throws for it.
bool Value::isInteger() const {
    switch (type()) {
        case Type::Byte:
        case Type::Int16:
        case Type::Int32:
        case Type::Int64:
            return true;
        default:
            return false;
    }
}

std::int64_t Value::toInt64() const {
    switch (type()) {
        case Type::Byte:
            return get<std::uint8_t>();
        case Type::Int16:
            return get<std::int16_t>();
        case Type::Int32:
            return get<std::int32_t>();
        case Type::Int64:
            return get<std::int64_t>();
        default:
            throw std::invalid_argument("value is not an integer");
    }
}

// Variants are equal only when they hold the same alternative: an Int16 of 3 differs from an Int32
// of 3.
bool Value::operator==(const Value& other) const { return data_ == other.data_; }

// Int32 prints bare while the other number types carry a prefix, so 3 and i16:3 stay distinct.
// Text is quoted but not escaped, and lists recurse.
std::string describeValue(const Value& value) {
    switch (value.type()) {
        case Value::Type::None:
            return "none";
        case Value::Type::Bool:
            return value.get<bool>() ? "true" : "false";
        case Value::Type::Byte:
            return fmt::format("u8:{}", value.get<std::uint8_t>());
        case Value::Type::Int16:
            return fmt::format("i16:{}", value.get<std::int16_t>());
        case Value::Type::Int32:
            return fmt::format("{}", value.get<std::int32_t>());
        case Value::Type::Int64:
            return fmt::format("i64:{}", value.get<std::int64_t>());
        case Value::Type::Float:
            return fmt::format("f:{}", value.get<float>());
        case Value::Type::Double:
            return fmt::format("d:{}", value.get<double>());
        case Value::Type::Text:
            return fmt::format("\"{}\"", value.get<std::string>());
        case Value::Type::Bytes:
            return fmt::format("bytes[{}]", value.get<Value::Bytes>().size());
        case Value::Type::IntArray:
            return fmt::format("ints[{}]", value.get<Value::IntArray>().size());
        case Value::Type::Vector: {
            auto v = value.get<glm::vec3>();
            return fmt::format("({}, {}, {})", v.x, v.y, v.z);
        }
        case Value::Type::Quaternion: {
            auto q = value.get<glm::quat>();
            return fmt::format("q({}, {}, {}, {})", q.x, q.y, q.z, q.w);
        }
        case Value::Type::List: {
            std::string out = "[";
            for (const auto& item : value.get<Value::List>()) {
                // More than the opening bracket means that an item has already been written.
                if (out.size() > 1) out += ", ";
                out += describeValue(item);
            }
            return out + "]";
        }
    }
    // Reached when no case matches, as with a variant left valueless by an exception.
    return "?";
}

}  // namespace vexa
