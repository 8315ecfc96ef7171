/*
 * Finds classes, fields and messages by name, and converts references between JSON and live
 * objects. The registry owns the TypeInfo records, each linked to its base, and member lookups
 * climb that chain from the derived end, so a base must be registered before its subclasses.
 * Object references are read in two steps: a reader queues a closure in the FieldContext, and
 * running it later resolves the path.
 */
#include "engine/scene/Type.h"

#include <fmt/core.h>

#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace vexa {

const FieldInfo* TypeInfo::findField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == field) return &f;
        }
    }
    return nullptr;
}

const MessageEntry* TypeInfo::findMessage(std::string_view message) const {
    return findMessageWithOwner(message).second;
}

std::pair<const TypeInfo*, const MessageEntry*> TypeInfo::findMessageWithOwner(
    std::string_view message) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& m : t->messages) {
            if (m.name == message) return {t, &m};
        }
    }
    return {nullptr, nullptr};
}

std::pair<const TypeInfo*, const RoomMessageEntry*> TypeInfo::findRoomMessage(
    std::string_view message, std::size_t argumentCount) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& m : t->roomMessages) {
            // Both must match, so a derived "hit" with two arguments does not hide a base "hit"
            // with one.
            if (m.name == message && m.argumentCount == argumentCount) return {t, &m};
        }
    }
    return {nullptr, nullptr};
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

// Blocks run from this class up to its last base, with entries in declaration order. A class Door
// with field hp, optional field key, message open() and a master-only room message hit of two
// arguments starts with "Door{hp,key?,|open(0),|hit(2)2,}".
std::string TypeInfo::signature() const {
    std::string out;
    for (const TypeInfo* t = this; t; t = t->base) {
        out += t->name + "{";
        for (const auto& f : t->fields) out += f.name + (f.optional ? "?," : ",");
        out += "|";
        for (const auto& m : t->messages) out += m.name + (m.takesArgument ? "(1)," : "(0),");
        out += "|";
        for (const auto& m : t->roomMessages)
            out += fmt::format("{}({}){},", m.name, m.argumentCount, static_cast<int>(m.from));
        out += "}";
    }
    return out;
}

// Component is passed as its own base, which make() treats as having none. It goes in first
// because other component classes look up their base.
TypeRegistry::TypeRegistry() { add<Component, Component>("Component"); }

TypeInfo& TypeRegistry::make(std::string name, std::type_index type, std::type_index base) {
    if (byName_.count(name)) throw std::logic_error("type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = type;
    if (base != type && base != std::type_index(typeid(void))) {
        auto it = byType_.find(base);
        if (it == byType_.end()) throw std::logic_error("base of " + info->name + " is not registered");
        info->base = it->second;
    }
    // The maps hold raw pointers, which stay valid as types_ grows because each TypeInfo has its
    // own allocation.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->name] = raw;
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::of(const Component& component) const {
    // typeid gives the dynamic class, so an unregistered subclass throws even when its base is
    // registered.
    const TypeInfo* info = find(std::type_index(typeid(component)));
    if (!info)
        throw std::logic_error(std::string("component class not registered: ") + typeid(component).name());
    return *info;
}

TypeRegistry& types() {
    static TypeRegistry registry;
    return registry;
}

void FieldCodec<glm::quat>::read(const Json& j, glm::quat& v, FieldContext& ctx) {
    glm::vec3 euler;
    FieldCodec<glm::vec3>::read(j, euler, ctx);
    v = math::euler(euler);
}

Json FieldCodec<glm::quat>::write(const glm::quat& v) {
    return FieldCodec<glm::vec3>::write(math::eulerAngles(v));
}

std::string fieldKey(std::string_view field) {
    if (field == "type" || field == "enabled") return "@" + std::string(field);
    return std::string(field);
}

// Undoes fieldKey(): "@type" gives "type", while a bare "type" gives an empty view. The result
// points into the caller's key and must not outlive it.
std::string_view fieldOfKey(std::string_view key) {
    if (key == "type" || key == "enabled") return {};
    if (key.substr(0, 1) == "@") key.remove_prefix(1);
    return key;
}

namespace detail {

void readObjectRef(const Json& j, Ref<Object>& v, FieldContext& ctx) {
    const std::string& path = j.asString();
    if (ctx.checkOnly) {
        ctx.checkReference(path, std::type_index(typeid(Object)), true);
        return;
    }
    // The path is copied, but v and ctx are held by reference, so both must stay at the same
    // address until the closure runs.
    ctx.deferred.push_back([&v, path, &ctx] { v = Ref<Object>(ctx.findObject(path)); });
}

void readComponentRef(const Json& j, std::function<void(Object*)> assign, FieldContext& ctx) {
    const std::string& path = j.asString();
    if (ctx.checkOnly) {
        // The component class is hidden inside assign, so the path is reported as a plain Object.
        ctx.checkReference(path, std::type_index(typeid(Object)), true);
        return;
    }
    ctx.deferred.push_back([assign = std::move(assign), path, &ctx] { assign(ctx.findObject(path)); });
}

std::string pathOf(const Object& object) {
    std::string path = object.name();
    // Climbs while prepending: lamp under arm under crane gives "crane/arm/lamp".
    for (const Object* p = object.parent(); p; p = p->parent()) path.insert(0, p->name() + '/');
    return path;
}

Json writeEntityRef(const Entity* target) {
    if (!target) return Json();
    if (auto* o = dynamic_cast<const Object*>(target)) return Json(pathOf(*o));
    // A component is written as its object's path; on reading, the field's own type selects the
    // component.
    if (auto* c = dynamic_cast<const Component*>(target)) return Json(pathOf(c->object()));
    if (auto* a = dynamic_cast<const Asset*>(target)) return Json(a->name());
    return Json();
}

}  // namespace detail
}  // namespace vexa
