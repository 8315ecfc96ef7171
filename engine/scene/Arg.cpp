/*
 * Converts room values into message arguments and reads them back as the types receivers ask for.
 * The constructor folds the many value types into fewer alternatives, so the readers need to look
 * for only one or two each. A reader either returns the held value or throws BadArgumentError with
 * the text from describe, so a mismatch shows what was actually passed. Only integers and
 * floating-point numbers convert into each other.
 */
#include "engine/scene/Arg.h"

#include <cmath>

#include <fmt/core.h>

namespace vexa {

Arg::Arg(const Value& v) {
    switch (v.type()) {
        // Leaves data_ at its first alternative, which is what isNone tests.
        case Value::Type::None:
            break;
        case Value::Type::Bool:
            data_ = v.get<bool>();
            break;
        // All integer widths are stored as 64 bits, and float below as double, so a receiver's
        // parameter need not match the width that was sent.
        case Value::Type::Byte:
        case Value::Type::Int16:
        case Value::Type::Int32:
        case Value::Type::Int64:
            data_ = v.toInt64();
            break;
        case Value::Type::Float:
            data_ = static_cast<double>(v.get<float>());
            break;
        case Value::Type::Double:
            data_ = v.get<double>();
            break;
        case Value::Type::Text:
            data_ = v.get<std::string>();
            break;
        case Value::Type::Bytes:
            data_ = v.get<Value::Bytes>();
            break;
        // Becomes an ordinary List, so a receiver that takes a list accepts both kinds of array.
        case Value::Type::IntArray: {
            List list;
            for (auto i : v.get<Value::IntArray>()) list.emplace_back(i);
            data_ = std::move(list);
            break;
        }
        case Value::Type::Vector:
            data_ = v.get<glm::vec3>();
            break;
        case Value::Type::Quaternion:
            data_ = v.get<glm::quat>();
            break;
        case Value::Type::List: {
            List list;
            // Each item is converted by an Arg constructor in turn, so a list within a list
            // becomes a nested List.
            for (const auto& item : v.get<Value::List>()) list.emplace_back(item);
            data_ = std::move(list);
            break;
        }
    }
}

// Strict: the numbers 0 and 1 are not taken as bools, and toInt likewise refuses a bool.
bool Arg::toBool() const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    throw BadArgumentError("argument is not a bool: " + describe());
}

std::int64_t Arg::toInt() const {
    if (auto* i = std::get_if<std::int64_t>(&data_)) return *i;
    if (auto* d = std::get_if<double>(&data_)) {
        // 3.0 gives 3, while 3.5 differs from its truncation and throws. The bound lies just under
        // 2^63, about 9.223e18, so the cast cannot overflow. NaN fails the first comparison and
        // infinity the second.
        if (std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
    }
    throw BadArgumentError("argument is not an integer: " + describe());
}

double Arg::toNumber() const {
    if (auto* d = std::get_if<double>(&data_)) return *d;
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (auto* i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
    throw BadArgumentError("argument is not a number: " + describe());
}

// Returns a reference into this argument, as toBytes and toList do, so it must not outlive the
// argument.
const std::string& Arg::toText() const {
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    throw BadArgumentError("argument is not text: " + describe());
}

const Arg::Bytes& Arg::toBytes() const {
    if (auto* b = std::get_if<Bytes>(&data_)) return *b;
    throw BadArgumentError("argument is not bytes: " + describe());
}

glm::vec3 Arg::toVector() const {
    if (auto* v = std::get_if<glm::vec3>(&data_)) return *v;
    throw BadArgumentError("argument is not a vector: " + describe());
}

glm::quat Arg::toQuaternion() const {
    if (auto* q = std::get_if<glm::quat>(&data_)) return *q;
    throw BadArgumentError("argument is not a rotation: " + describe());
}

const Arg::List& Arg::toList() const {
    if (auto* l = std::get_if<List>(&data_)) return *l;
    throw BadArgumentError("argument is not an array: " + describe());
}

Ref<Entity> Arg::toRef() const {
    // An empty reference is still a reference and is returned as such; an argument that is none
    // throws.
    if (auto* r = std::get_if<Ref<Entity>>(&data_)) return *r;
    throw BadArgumentError("argument is not a reference: " + describe());
}

std::string Arg::describe() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return "none";
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::int64_t> || std::is_same_v<V, double>) {
                return fmt::format("{}", v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return fmt::format("\"{}\"", v);
            } else if constexpr (std::is_same_v<V, Bytes>) {
                // Only the length is given, which keeps long data out of logs and error messages.
                return fmt::format("bytes[{}]", v.size());
            } else if constexpr (std::is_same_v<V, glm::vec3>) {
                return fmt::format("({}, {}, {})", v.x, v.y, v.z);
            } else if constexpr (std::is_same_v<V, glm::quat>) {
                return fmt::format("q({}, {}, {}, {})", v.x, v.y, v.z, v.w);
            } else if constexpr (std::is_same_v<V, List>) {
                std::string out = "[";
                for (const auto& item : v) {
                    // The size is 1 while only the bracket is there, so the first item gets no
                    // comma. A list of 1 and "a" gives [1, "a"].
                    if (out.size() > 1) out += ", ";
                    out += item.describe();
                }
                return out + "]";
            } else if constexpr (std::is_same_v<V, Ref<Entity>>) {
                return v ? "ref" : "none-ref";
            } else {
                return "record";
            }
        },
        data_);
}

}  // namespace vexa
