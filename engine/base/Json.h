#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vexa {

/// Thrown for malformed JSON text, a missing key, a bad index or a value of the wrong kind.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A JSON value that keeps key order, tells a missing key from null and an integer from a
/// number, and holds 64-bit integers exactly.
class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Int, Float, String, Array, Object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool v) : data_(v) {}
    Json(int v) : data_(static_cast<std::int64_t>(v)) {}
    Json(unsigned v) : data_(static_cast<std::int64_t>(v)) {}
    Json(std::int64_t v) : data_(v) {}
    Json(double v) : data_(v) {}
    Json(float v) : data_(static_cast<double>(v)) {}
    Json(std::string v) : data_(std::move(v)) {}
    Json(std::string_view v) : data_(std::string(v)) {}
    Json(const char* v) : data_(std::string(v)) {}
    Json(Array v) : data_(std::move(v)) {}
    Json(Object v) : data_(std::move(v)) {}

    static Json array() { return Json(Array{}); }
    static Json object() { return Json(Object{}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool asBool() const;
    std::int64_t asInt() const;  ///< an integer, or a float with no fraction
    double asNumber() const;
    const std::string& asString() const;
    /// Any scalar as text: a string as it is, numbers in their shortest form, true/false, null.
    std::string asText() const;

    const Array& items() const;
    Array& items();
    const Object& members() const;
    Object& members();
    std::size_t size() const;  ///< elements of an array or members of an object, else 0

    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    const Json& at(std::string_view key) const;  ///< throws JsonError when missing
    const Json& at(std::size_t index) const;     ///< throws JsonError when out of range
    /// The member of that key, added as null when missing; null itself becomes an object.
    Json& operator[](std::string_view key);
    /// Appends to an array; null itself becomes an array.
    void push(Json value);

    bool operator==(const Json& other) const { return data_ == other.data_; }
    bool operator!=(const Json& other) const { return !(*this == other); }

    struct ParseOptions {
        bool comments = false;         ///< allow // and /* */ comments, and trailing commas
        std::string_view source = {};  ///< named in error messages
    };
    /// Parses one value; trailing text other than blanks is an error. Errors give line and column.
    static Json parse(std::string_view text, const ParseOptions& options);
    static Json parse(std::string_view text) { return parse(text, ParseOptions{}); }

    /// Compact text when indent is negative, else pretty-printed with that many spaces.
    std::string dump(int indent = -1) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> data_;
};

}  // namespace vexa
