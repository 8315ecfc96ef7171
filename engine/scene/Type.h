#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Value.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Object;
class TypeInfo;
class TypeRegistry;

/// Who may send a room message; the engine checks it before the receiver runs.
enum class From : std::uint8_t {
    anyone,  ///< any member of the room
    owner,   ///< the owner of the view the message names
    master,  ///< whoever was the master client when it was sent
};

/// What a room message's receiver may ask about its delivery. Empty (sender -1) in a direct call.
struct MessageInfo {
    std::int32_t sender = -1;  ///< the sending player's number in the room
    double time = 0;           ///< room clock at sending
    std::int32_t viewId = 0;   ///< the view the message went to
    bool senderWasMaster = false;
    bool isDirect() const { return sender < 0; }
};

/// Thrown while reading content that does not fit a field.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What reading a field needs besides its JSON: how to find objects and assets that references
/// name. References are resolved after every object of the tree exists.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// An object by path from the root of the tree being read ("." is the root itself).
    virtual Object* findObject(std::string_view path) = 0;
    /// An asset of that kind by name, or none.
    virtual Ref<Entity> findAsset(std::type_index kind, std::string_view name) = 0;
    /// When true nothing is resolved; only the form is checked (the content compiler), and each
    /// reference is reported here instead.
    bool checkOnly = false;
    virtual void checkReference(std::string_view name, std::type_index kind, bool isObjectPath) {
        (void)name;
        (void)kind;
        (void)isObjectPath;
    }
    std::vector<std::function<void()>> deferred;
};

/// Reads and writes one field's value from and to JSON. Specialise for further types.
template <class F, class Enable = void>
struct FieldCodec;

template <class F>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

/// Names of an enumeration's members, for content and for turning members into text.
template <class E>
struct EnumNames {
    static std::span<const std::pair<std::string_view, E>> list() { return {}; }
};

/// The key a field takes in a component's data. "type" names the class and "enabled" the switch,
/// so a field of either name is written with a leading '@' ("@type": 110).
std::string fieldKey(std::string_view field);
/// The field a key of a component's data sets, or empty for the class and the switch.
std::string_view fieldOfKey(std::string_view key);

/// One field that content may set.
struct FieldInfo {
    std::string name;
    bool optional = false;
    bool isReference = false;  ///< a `Ref`, which content must set unless it is optional
    std::function<void(void* self, const Json& value, FieldContext& context)> read;
    std::function<Json(const void* self)> write;
};

/// One method that may be called by name, with at most one argument.
struct MessageEntry {
    std::string name;
    std::function<void(void* self, const Arg& arg)> call;
    bool takesArgument = false;
};

/// One method that room messages reach, chosen by name and argument count.
struct RoomMessageEntry {
    std::string name;
    std::size_t argumentCount = 0;
    From from = From::anyone;
    std::function<void(void* self, std::span<const Value> args, const MessageInfo& info)> call;
};

/// Everything the engine knows about one class: its name, base, fields and messages.
class TypeInfo {
public:
    std::string name;
    std::type_index cppType = std::type_index(typeid(void));
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> create;  ///< components only
    std::function<void*(Component*)> fromComponent;      ///< the component seen as this class
    std::vector<FieldInfo> fields;
    std::vector<MessageEntry> messages;
    std::vector<RoomMessageEntry> roomMessages;

    /// Searches this class, then its bases: the most derived entry wins.
    const FieldInfo* findField(std::string_view field) const;
    const MessageEntry* findMessage(std::string_view message) const;
    /// The most derived class in the chain that has the message, with the entry.
    std::pair<const TypeInfo*, const MessageEntry*> findMessageWithOwner(std::string_view message) const;
    std::pair<const TypeInfo*, const RoomMessageEntry*> findRoomMessage(std::string_view message,
                                                                        std::size_t argumentCount) const;
    bool isA(const TypeInfo& other) const;
    /// A digest of every field and message name of this class and its bases.
    std::string signature() const;
};

template <class P>
struct RoomArgCast;

/// The builder that a class's `describe` fills.
template <class T>
class Type {
public:
    explicit Type(TypeInfo& info) : info_(info) {}

    /// A field that content may set; `optional` marks a reference that may stay unset.
    template <class F>
    Type& field(std::string_view name, F T::*member, bool optional = false) {
        FieldInfo f;
        f.name = std::string(name);
        f.optional = optional;
        f.isReference = IsRef<F>::value;
        f.read = [member](void* self, const Json& value, FieldContext& ctx) {
            FieldCodec<F>::read(value, static_cast<T*>(self)->*member, ctx);
        };
        f.write = [member](const void* self) {
            return FieldCodec<F>::write(static_cast<const T*>(self)->*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A method that named messages, delayed calls and the console reach by name.
    template <class R, class... A>
    Type& message(std::string_view name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "a named message carries at most one argument");
        static_assert(std::is_base_of_v<Component, T>, "only components receive messages");
        MessageEntry m;
        m.name = std::string(name);
        m.takesArgument = sizeof...(A) == 1;
        m.call = [method](void* self, const Arg& arg) {
            T& target = *static_cast<T*>(self);
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                (target.*method)();
            } else {
                (target.*method)(castArg<A...>(arg));
            }
        };
        info_.messages.push_back(std::move(m));
        return *this;
    }

    /// A method that room messages reach; `from` says who may send it. A trailing
    /// `const MessageInfo&` parameter receives the delivery details and is not counted.
    template <class R, class... A>
    Type& roomMessage(std::string_view name, R (T::*method)(A...), From from = From::anyone) {
        static_assert(std::is_base_of_v<Component, T>, "only components receive room messages");
        RoomMessageEntry m;
        m.name = std::string(name);
        m.from = from;
        constexpr bool wantsInfo = lastIsInfo<A...>();
        m.argumentCount = sizeof...(A) - (wantsInfo ? 1 : 0);
        m.call = [method](void* self, std::span<const Value> args, const MessageInfo& info) {
            T& target = *static_cast<T*>(self);
            callRoom<wantsInfo>(target, method, args, info, std::index_sequence_for<A...>{});
        };
        info_.roomMessages.push_back(std::move(m));
        return *this;
    }

private:
    template <class A>
    static decltype(auto) castArg(const Arg& arg) {
        using D = std::decay_t<A>;
        if constexpr (requires { ArgCast<D>::from(arg); }) {
            return ArgCast<D>::from(arg);
        } else {
            return arg.toRecord<D>();
        }
    }

    template <class... A>
    static constexpr bool lastIsInfo() {
        if constexpr (sizeof...(A) == 0) {
            return false;
        } else {
            using Last = std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>;
            return std::is_same_v<std::decay_t<Last>, MessageInfo>;
        }
    }

    template <bool wantsInfo, class R, class... A, std::size_t... I>
    static void callRoom(T& target, R (T::*method)(A...), std::span<const Value> args,
                         const MessageInfo& info, std::index_sequence<I...>) {
        (void)args;  // a receiver without parameters reads neither
        (void)info;
        (target.*method)(roomArg<wantsInfo, I, sizeof...(A), std::decay_t<A>>(args, info)...);
    }

    template <bool wantsInfo, std::size_t I, std::size_t N, class P>
    static decltype(auto) roomArg(std::span<const Value> args, const MessageInfo& info) {
        if constexpr (wantsInfo && I == N - 1) {
            return (info);
        } else {
            return RoomArgCast<P>::from(args[I]);
        }
    }

    TypeInfo& info_;
};

/// Turns a room value into a receiver's parameter: the types must match exactly, or the message
/// is dropped.
template <class P>
struct RoomArgCast {
    static const P& from(const Value& v) {
        if (!v.is<P>())
            throw BadArgumentError("room message argument of the wrong type: " + describeValue(v));
        return v.get<P>();
    }
};
template <>
struct RoomArgCast<Value> {
    static const Value& from(const Value& v) { return v; }
};
template <class E>
requires std::is_enum_v<E>
struct RoomArgCast<E> {
    static E from(const Value& v) { return static_cast<E>(RoomArgCast<std::underlying_type_t<E>>::from(v)); }
};
template <class P>
struct RoomArgCast<std::vector<P>> {
    static std::vector<P> from(const Value& v) {
        if (!v.is<Value::List>())
            throw BadArgumentError("room message argument is not a list: " + describeValue(v));
        std::vector<P> out;
        for (const auto& item : v.get<Value::List>()) out.push_back(RoomArgCast<P>::from(item));
        return out;
    }
};
template <>
struct RoomArgCast<Value::Bytes> {
    static const Value::Bytes& from(const Value& v) {
        if (!v.is<Value::Bytes>())
            throw BadArgumentError("room message argument is not bytes: " + describeValue(v));
        return v.get<Value::Bytes>();
    }
};
template <>
struct RoomArgCast<Value::IntArray> {
    static const Value::IntArray& from(const Value& v) {
        if (!v.is<Value::IntArray>())
            throw BadArgumentError("room message argument is not an integer array: " + describeValue(v));
        return v.get<Value::IntArray>();
    }
};

/// Every class the engine can create or describe. Each folder adds its classes in one plain
/// function; nothing registers itself.
class TypeRegistry {
public:
    TypeRegistry();

    /// Adds a component class with its base, which must already be known, and runs its `describe`.
    template <class T, class Base = Component>
    TypeInfo& add(std::string name) {
        static_assert(std::is_base_of_v<Base, T>);
        TypeInfo& info = make(std::move(name), std::type_index(typeid(T)), std::type_index(typeid(Base)));
        info.isComponent = std::is_base_of_v<Component, T>;
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            }
            info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        }
        if constexpr (requires(Type<T> & t) { T::describe(t); }) {
            Type<T> builder(info);
            T::describe(builder);
        }
        return info;
    }
    /// Adds a plain record (a struct in a field) with its `describe`.
    template <class T>
    TypeInfo& addRecord(std::string name) {
        TypeInfo& info = make(std::move(name), std::type_index(typeid(T)), std::type_index(typeid(void)));
        Type<T> builder(info);
        T::describe(builder);
        return info;
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    /// The class of a live component; throws when it was never added.
    const TypeInfo& of(const Component& component) const;

    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

private:
    TypeInfo& make(std::string name, std::type_index type, std::type_index base);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

/// The registry of the process. Folders fill it at start through their registration functions.
TypeRegistry& types();

// ---- Field codecs -------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static void read(const Json& j, bool& v, FieldContext&) { v = j.asBool(); }
    static Json write(bool v) { return Json(v); }
};
template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void read(const Json& j, I& v, FieldContext&) { v = static_cast<I>(j.asInt()); }
    static Json write(I v) { return Json(static_cast<std::int64_t>(v)); }
};
template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void read(const Json& j, F& v, FieldContext&) { v = static_cast<F>(j.asNumber()); }
    static Json write(F v) { return Json(static_cast<double>(v)); }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const Json& j, E& v, FieldContext&) {
        if (j.isString()) {
            for (const auto& [name, member] : EnumNames<E>::list()) {
                if (name == j.asString()) {
                    v = member;
                    return;
                }
            }
            throw FieldError("unknown member \"" + j.asString() + "\"");
        }
        v = static_cast<E>(j.asInt());
    }
    static Json write(E v) {
        for (const auto& [name, member] : EnumNames<E>::list()) {
            if (member == v) return Json(std::string(name));
        }
        return Json(static_cast<std::int64_t>(v));
    }
};
template <>
struct FieldCodec<std::string> {
    static void read(const Json& j, std::string& v, FieldContext&) { v = j.asString(); }
    static Json write(const std::string& v) { return Json(v); }
};
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(const Json& j, V& v, FieldContext&) {
        if (j.size() != static_cast<std::size_t>(N) || !j.isArray()) throw FieldError("expected a vector");
        for (int i = 0; i < N; ++i) v[i] = static_cast<float>(j.at(static_cast<std::size_t>(i)).asNumber());
    }
    static Json write(const V& v) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push(Json(static_cast<double>(v[i])));
        return out;
    }
};
/// Colours are written as [r, g, b] or [r, g, b, a], each nominally 0..1.
template <>
struct FieldCodec<Color> {
    static void read(const Json& j, Color& v, FieldContext&) {
        if (!j.isArray() || (j.size() != 3 && j.size() != 4))
            throw FieldError("expected a colour [r, g, b, a]");
        auto at = [&](std::size_t i) { return static_cast<float>(j.at(i).asNumber()); };
        v = Color(at(0), at(1), at(2), j.size() == 4 ? at(3) : 1.0f);
    }
    static Json write(const Color& v) {
        Json out = Json::array();
        for (float c : {v.r, v.g, v.b, v.a}) out.push(Json(static_cast<double>(c)));
        return out;
    }
};
template <>
struct FieldCodec<glm::quat> {
    /// Rotations are written as Euler angles in degrees.
    static void read(const Json& j, glm::quat& v, FieldContext& ctx);
    static Json write(const glm::quat& v);
};
template <class F>
struct FieldCodec<std::vector<F>> {
    static void read(const Json& j, std::vector<F>& v, FieldContext& ctx) {
        const auto& items = j.items();
        v.clear();
        v.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) FieldCodec<F>::read(items[i], v[i], ctx);
    }
    static Json write(const std::vector<F>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push(FieldCodec<F>::write(item));
        return out;
    }
};
template <class F, std::size_t N>
struct FieldCodec<std::array<F, N>> {
    static void read(const Json& j, std::array<F, N>& v, FieldContext& ctx) {
        if (j.size() > N) throw FieldError("too many entries");
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<F>::read(j.at(i), v[i], ctx);
    }
    static Json write(const std::array<F, N>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push(FieldCodec<F>::write(item));
        return out;
    }
};

namespace detail {
/// An object's path of names from its top root, the root's own name first.
std::string pathOf(const Object& object);
void readObjectRef(const Json& j, Ref<Object>& v, FieldContext& ctx);
Json writeEntityRef(const Entity* target);
void readComponentRef(const Json& j, std::function<void(Object*)> assign, FieldContext& ctx);
}  // namespace detail

/// References: a scene object or component is named by its path from the tree's root; an asset
/// by its name.
template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const Json& j, Ref<T>& v, FieldContext& ctx) {
        v.reset();
        if (j.isNull()) return;
        if constexpr (std::is_same_v<T, Object>) {
            detail::readObjectRef(j, v, ctx);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            detail::readComponentRef(
                j, [&v](Object* o) { v = o ? o->template getComponent<T>() : Ref<T>(); }, ctx);
        } else {
            const std::string& name = j.asString();
            if (ctx.checkOnly) {
                ctx.checkReference(name, std::type_index(typeid(T)), false);
                return;
            }
            v = ctx.findAsset(std::type_index(typeid(T)), name).template as<T>();
        }
    }
    static Json write(const Ref<T>& v) { return detail::writeEntityRef(v.tryGet()); }
};

/// A struct with its own `describe`, written as a JSON object.
template <class R>
requires requires(Type<R>& t) { R::describe(t); }
struct FieldCodec<R, std::enable_if_t<std::is_class_v<R>>> {
    static void read(const Json& j, R& v, FieldContext& ctx) {
        const TypeInfo* info = types().template find<R>();
        if (!info) throw FieldError("record type not registered");
        for (const auto& [key, value] : j.members()) {
            const FieldInfo* f = info->findField(key);
            if (!f) throw FieldError("unknown field \"" + key + "\"");
            f->read(&v, value, ctx);
        }
    }
    static Json write(const R& v) {
        Json out = Json::object();
        const TypeInfo* info = types().template find<R>();
        if (!info) return out;
        for (const auto& f : info->fields) out[f.name] = f.write(&v);
        return out;
    }
};

}  // namespace vexa
