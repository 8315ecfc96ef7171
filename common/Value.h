#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vexa {

/// A value as a room carries it, in properties, message arguments and observed state.
/// It keeps its exact type across the wire: an int16 sent arrives as an int16.
class Value {
public:
    enum class Type : std::uint8_t {
        None,
        Bool,
        Byte,
        Int16,
        Int32,
        Int64,
        Float,
        Double,
        Text,
        Bytes,
        IntArray,
        Vector,
        Quaternion,
        List,
    };
    using List = std::vector<Value>;
    using Bytes = std::vector<std::uint8_t>;
    using IntArray = std::vector<std::int32_t>;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(std::uint8_t v) : data_(v) {}
    Value(std::int16_t v) : data_(v) {}
    Value(std::int32_t v) : data_(v) {}
    Value(std::int64_t v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(Bytes v) : data_(std::move(v)) {}
    Value(IntArray v) : data_(std::move(v)) {}
    Value(glm::vec3 v) : data_(v) {}
    Value(glm::quat v) : data_(v) {}
    Value(List v) : data_(std::move(v)) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNone() const { return type() == Type::None; }

    /// True when the value holds exactly a T.
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(data_);
    }
    /// The held T; throws std::bad_variant_access for any other type.
    template <class T>
    const T& get() const {
        return std::get<T>(data_);
    }
    template <class T>
    T& get() {
        return std::get<T>(data_);
    }
    /// The held T, or nullptr.
    template <class T>
    const T* tryGet() const {
        return std::get_if<T>(&data_);
    }

    /// Any integer type widened, or nullopt for other types.
    bool isInteger() const;
    std::int64_t toInt64() const;  ///< throws std::invalid_argument unless isInteger()

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    std::variant<std::monostate, bool, std::uint8_t, std::int16_t, std::int32_t, std::int64_t, float, double,
                 std::string, Bytes, IntArray, glm::vec3, glm::quat, List>
        data_;
};

/// A short readable form for logs and tests, e.g. `i16:3` or `["a", f:1.5]`.
std::string describeValue(const Value& value);

}  // namespace vexa
