#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace vexa {

class Runtime;

/// A loaded scene: a named list of root objects in creation order.
class Scene {
public:
    Scene(Runtime& runtime, std::string name, bool persistent)
        : runtime_(runtime), name_(std::move(name)), persistent_(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isPersistent() const { return persistent_; }
    std::size_t rootCount() const { return roots_.size(); }
    Object& root(std::size_t index) const { return *roots_.at(index); }

private:
    friend class Runtime;
    friend class Object;
    Runtime& runtime_;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// An object template: a tree of objects that is never activated, read from content. Copies are
/// made from its data; its own objects can be read and called without copying.
class Template : public Asset {
public:
    Template(Runtime& runtime, std::string name, Json data);
    ~Template() override;

    const Json& data() const { return *data_; }
    /// The template's own objects, built on first use.
    Object& root();

private:
    Runtime& runtime_;
    std::unique_ptr<Json> data_;  // stable address: objects point into it
    std::unique_ptr<Object> root_;
};

/// Where scenes and assets come from: content packages and built-in resources.
class ContentSource {
public:
    virtual ~ContentSource() = default;
    /// The data of a scene by name, or nullptr.
    virtual const Json* findScene(std::string_view name) = 0;
    /// An asset of the given kind by name, or none. Templates are asked for as `Template`.
    virtual Ref<Entity> findAsset(std::type_index kind, std::string_view name) = 0;
};

}  // namespace vexa
