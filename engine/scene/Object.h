#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Arg.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace vexa {

class Json;
class Runtime;
class Scene;
class TypeInfo;

/// Whether a message must find a receiver; a required one that finds none is logged.
enum class Receiver : std::uint8_t { optional, required };

/// A scene object: a named node of the scene tree with a pose, a tag, a layer, an active flag and
/// components. Objects are made by the runtime (`Runtime::createObject`, `instantiate`, scenes).
class Object : public Entity {
public:
    Object(Runtime& runtime, std::string name);
    ~Object() override;

    Runtime& runtime() const { return runtime_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Runs activation or deactivation callbacks of the subtree before returning.
    void setActive(bool active);

    /// Destroyed at the end of this frame (or after `delay` game seconds); until then it works.
    void destroy(float delay = 0);
    bool destroyRequested() const { return destroyRequested_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    /// Reparents; keeping the world pose by default. nullptr moves it to its scene's roots.
    void setParent(Object* parent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    Object& child(std::size_t index) const { return *children_.at(index); }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    /// A descendant by path of names separated by '/', inactive ones included.
    Object* findChild(std::string_view path) const;
    Object& root();
    bool isChildOf(const Object& ancestor) const;
    Scene* scene() const { return scene_; }

    // Components.
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(typeOf(std::type_index(typeid(T)))));
    }
    Component& addComponent(const TypeInfo& type);
    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t index) const { return *components_.at(index); }
    /// Removes a component at once, after its deactivation and destruction callbacks.
    void removeComponentNow(Component& component);

    /// The first component of type T (or a subclass) on this object.
    template <class T>
    Ref<T> getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
        }
        return out;
    }
    /// Depth first in sibling order, this object first.
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        visit(includeInactive, [&](const Object& o) {
            found = o.getComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        visit(includeInactive, [&](const Object& o) {
            for (const auto& c : o.components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
            }
            return true;
        });
        return out;
    }
    /// This object first, then each ancestor.
    template <class T>
    Ref<T> getComponentInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (auto r = o->getComponent<T>()) return r;
        }
        return {};
    }

    // Named messages: on each component the most derived receiver runs once. Inactive objects
    // are skipped; `sendDirected` reaches them too.
    void sendMessage(std::string_view name, const Arg& arg = {}, Receiver receiver = Receiver::optional);
    void sendMessageUpwards(std::string_view name, const Arg& arg = {},
                            Receiver receiver = Receiver::optional);
    void broadcastMessage(std::string_view name, const Arg& arg = {}, Receiver receiver = Receiver::optional);
    /// Reaches this object even when inactive; true when some component received it.
    bool sendDirected(std::string_view name, const Arg& arg = {});

    /// The template data this object was built from, if any (templates and their copies).
    const Json* source() const { return source_; }
    /// True for the objects of a template asset, which are never activated.
    bool isTemplate() const { return isTemplate_; }

    /// Visits this object and its descendants depth first; stops when `fn` returns false.
    template <class Fn>
    bool visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(*this)) return false;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            if (!children_[i]->visit(includeInactive, fn)) return false;
        }
        return true;
    }

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    friend class Component;
    const TypeInfo& typeOf(std::type_index type) const;
    bool deliver(std::string_view name, const Arg& arg);
    void activateTree();
    void deactivateTree();

    Runtime& runtime_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool isTemplate_ = false;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    const Json* source_ = nullptr;
};

}  // namespace vexa
