#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "common/Value.h"
#include "engine/scene/Ref.h"

namespace vexa {

/// Thrown when a message's argument does not fit its receiver; dispatch drops that message.
class BadArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one dynamically typed argument of a named message: nothing, a number, text, bytes, a
/// vector, an array of arguments, a reference to an engine thing, or a record passed by reference
/// so that receivers can change it (a damage message, for one).
class Arg {  // NOLINT(bugprone-exception-escape): moving it moves one alternative, and none throws
public:
    using List = std::vector<Arg>;
    using Bytes = std::vector<std::uint8_t>;

    Arg() = default;
    Arg(bool v) : data_(v) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Arg(I v)
        : data_(static_cast<std::int64_t>(v)) {}
    Arg(float v) : data_(static_cast<double>(v)) {}
    Arg(double v) : data_(v) {}
    Arg(std::string v) : data_(std::move(v)) {}
    Arg(const char* v) : data_(std::string(v)) {}
    Arg(Bytes v) : data_(std::move(v)) {}
    Arg(glm::vec3 v) : data_(v) {}
    Arg(glm::quat v) : data_(v) {}
    Arg(List v) : data_(std::move(v)) {}
    template <class T>
    requires std::is_base_of_v<Entity, T> Arg(const Ref<T>& v) : data_(Ref<Entity>(v)) {}
    Arg(const Value& v);  ///< a room value, with its lists unwrapped

    /// A record passed by reference; the caller keeps it alive for the length of the send.
    template <class T>
    static Arg byReference(T& record) {
        Arg a;
        a.data_ = RecordRef{&record, std::type_index(typeid(T))};
        return a;
    }

    bool isNone() const { return data_.index() == 0; }
    bool isNumber() const {
        return std::holds_alternative<std::int64_t>(data_) || std::holds_alternative<double>(data_);
    }
    bool isText() const { return std::holds_alternative<std::string>(data_); }
    bool isList() const { return std::holds_alternative<List>(data_); }

    /// Conversions used by dispatch; each throws BadArgumentError when the argument does not fit.
    bool toBool() const;
    std::int64_t toInt() const;  ///< integers, and floats without a fraction
    double toNumber() const;
    const std::string& toText() const;
    const Bytes& toBytes() const;
    glm::vec3 toVector() const;
    glm::quat toQuaternion() const;
    const List& toList() const;
    Ref<Entity> toRef() const;
    template <class T>
    T& toRecord() const {
        auto* r = std::get_if<RecordRef>(&data_);
        if (!r || r->type != std::type_index(typeid(T)))
            throw BadArgumentError("argument is not that record");
        return *static_cast<T*>(r->ptr);
    }

    /// A short form for logs.
    std::string describe() const;

private:
    struct RecordRef {
        void* ptr;
        std::type_index type;
        bool operator==(const RecordRef& o) const { return ptr == o.ptr; }
    };
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, glm::vec3, glm::quat, List,
                 Ref<Entity>, RecordRef>
        data_;
};

/// How dispatch turns an argument into a receiver's parameter. Specialise for further types.
template <class T, class Enable = void>
struct ArgCast;

template <>
struct ArgCast<bool> {
    static bool from(const Arg& a) { return a.toBool(); }
};
template <class I>
struct ArgCast<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static I from(const Arg& a) { return static_cast<I>(a.toInt()); }
};
template <class F>
struct ArgCast<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static F from(const Arg& a) { return static_cast<F>(a.toNumber()); }
};
template <class E>
struct ArgCast<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E from(const Arg& a) { return static_cast<E>(a.toInt()); }
};
template <>
struct ArgCast<std::string> {
    static const std::string& from(const Arg& a) { return a.toText(); }
};
template <>
struct ArgCast<Arg::Bytes> {
    static const Arg::Bytes& from(const Arg& a) { return a.toBytes(); }
};
template <>
struct ArgCast<glm::vec3> {
    static glm::vec3 from(const Arg& a) { return a.toVector(); }
};
template <>
struct ArgCast<glm::quat> {
    static glm::quat from(const Arg& a) { return a.toQuaternion(); }
};
template <>
struct ArgCast<Arg::List> {
    static const Arg::List& from(const Arg& a) { return a.toList(); }
};
template <>
struct ArgCast<Arg> {
    static const Arg& from(const Arg& a) { return a; }
};
template <class T>
struct ArgCast<Ref<T>> {
    static Ref<T> from(const Arg& a) {
        if (a.isNone()) return {};
        Ref<Entity> e = a.toRef();
        if (!e) return {};
        Ref<T> r = e.as<T>();
        if (!r) throw BadArgumentError("argument is a reference of another type");
        return r;
    }
};

}  // namespace vexa
