/*
 * Keeps the scene tree consistent while its objects are activated, moved, given components and
 * sent messages. Ownership runs down through children_ and components_, while parent_ and scene_
 * are plain pointers back, so a move has to update both sides. A change of effective activity is
 * found by comparing the state before and after, and the Runtime runs the callbacks that follow.
 * Callbacks and message receivers may change the tree, so messages go to Refs collected
 * beforehand, each tested again before use.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"

namespace vexa {

Object::Object(Runtime& runtime, std::string name)
    : runtime_(runtime), transform_(*this), name_(std::move(name)) {}

// Left to themselves the members would go in reverse order of declaration, components_ before
// children_; the explicit clears turn that round. No callbacks are sent from here:
// Runtime::destroyObjectNow sends them before it releases the object.
Object::~Object() {
    // Children first, then components, so that nothing outlives what it belongs to.
    children_.clear();
    components_.clear();
}

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer outside 0..31");
    layer_ = layer;
}

bool Object::activeInHierarchy() const {
    // A template reads as inactive whatever its flags say, which keeps Runtime::createAndEnable
    // from running callbacks on it.
    if (isTemplate_) return false;
    for (const Object* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    // Asked of the parent, because this object's own flag is about to change. Under an inactive
    // parent the flag flips without callbacks and takes effect once the parent is activated.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    // Set before the callbacks run, so that an onDisable already sees the object as inactive.
    active_ = active;
    if (!parentActive || isTemplate_) return;
    if (active) {
        activateTree();
    } else {
        deactivateTree();
    }
}

void Object::activateTree() {
    if (!active_) return;
    runtime_.createAndEnable(*this);
}

void Object::deactivateTree() {
    for (std::size_t i = 0; i < components_.size(); ++i) runtime_.disableComponent(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child switched off by its own flag was not active before this call, so its subtree has
        // nothing to disable.
        if (children_[i]->active_) children_[i]->deactivateTree();
    }
}

void Object::destroy(float delay) { runtime_.destroy(*this, delay); }

void Object::setParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so passing this very object is refused too.
    for (Object* p = parent; p; p = p->parent_) {
        if (p == this) throw std::logic_error("an object cannot become its own descendant");
    }
    bool wasActive = activeInHierarchy();
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    // detach finds the owning list through parent_ and scene_, so it must run before either
    // changes; self holds the object in between.
    std::unique_ptr<Object> self = runtime_.detach(*this);
    if (parent) {
        parent_ = parent;
        scene_ = parent->scene_;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        if (!scene_) scene_ = &runtime_.activeScene();
        scene_->roots_.push_back(std::move(self));
    }
    // The scene of every descendant follows.
    visit(true, [this](const Object& o) {
        const_cast<Object&>(o).scene_ = scene_;
        return true;
    });
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1);
        // A world scale of 2 under a parent of scale 4 gives a local scale of 0.5. The floor of
        // 1e-6 keeps a zero parent axis from causing a division by zero.
        transform_.setLocalScale(scale / glm::max(parentScale, glm::vec3(1e-6f)));
    } else {
        transform_.markDirty();
    }
    bool nowActive = activeInHierarchy();
    // Moving between two active parents, or two inactive ones, runs no callbacks.
    if (wasActive && !nowActive) {
        deactivateTree();
    } else if (!wasActive && nowActive) {
        activateTree();
    }
}

std::size_t Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void Object::setSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    std::size_t from = siblingIndex();
    // The index counts positions after the removal, and one past the end is cut to the last place.
    // Moving A to 1 in [A, B, C] leaves [B, C], then gives [B, A, C].
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

Object* Object::findChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts and "." are skipped, so "Arm//Hand/" finds the same object as "Arm/Hand",
        // and an empty path gives this object.
        if (part.empty() || part == ".") continue;
        const Object* next = nullptr;
        for (const auto& c : current->children_) {
            // The first child of that name is taken for good; a later sibling of the same name is
            // not tried if the rest of the path fails.
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_) {
        // An object counts as a child of itself.
        if (o == &ancestor) return true;
    }
    return false;
}

const TypeInfo& Object::typeOf(std::type_index type) const {
    const TypeInfo* info = runtime_.types().find(type);
    if (!info) throw std::logic_error(std::string("component class not registered: ") + type.name());
    return *info;
}

Component& Object::addComponent(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("cannot create component " + type.name);
    auto component = type.create();
    component->object_ = this;
    component->type_ = &type;
    Component& c = *component;
    components_.push_back(std::move(component));
    // Walks the whole object again; flags on components already created and enabled keep their
    // callbacks from repeating. On an inactive object the callbacks wait for activation.
    if (activeInHierarchy()) runtime_.createAndEnable(*this);
    return c;
}

void Object::removeComponentNow(Component& component) { runtime_.destroyComponentNow(component); }

bool Object::deliver(std::string_view name, const Arg& arg) {
    bool received = false;
    // Components added by a receiver do not receive this message.
    std::vector<Ref<Component>> targets;
    targets.reserve(components_.size());
    for (const auto& c : components_) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.tryGet();
        if (!c) continue;
        // These two are called directly on Component, past the message table, and count as
        // received. The created_ and started_ flags are not touched.
        if (name == "onCreate" || name == "onStart") {
            received = true;
            runtime_.safeCall(*c, name == "onCreate" ? "onCreate" : "onStart",
                              name == "onCreate" ? &Component::onCreate : &Component::onStart);
            continue;
        }
        auto [owner, entry] = c->type().findMessageWithOwner(name);
        if (!entry) continue;
        received = true;
        try {
            // The entry may belong to a base class, so the pointer is first converted to the type
            // of that owner.
            entry->call(owner->fromComponent(c), arg);
        } catch (const std::exception& e) {
            log::error("{}.{}: {}", c->type().name, name, e.what());
        }
    }
    return received;
}

void Object::sendMessage(std::string_view name, const Arg& arg, Receiver receiver) {
    // Leaves before the receiver check, so an inactive object logs nothing even when a receiver is
    // required.
    if (!activeInHierarchy()) return;
    if (!deliver(name, arg) && receiver == Receiver::required) {
        log::error("message {} has no receiver on {}", name, name_);
    }
}

void Object::sendMessageUpwards(std::string_view name, const Arg& arg, Receiver receiver) {
    bool received = false;
    std::vector<Ref<Object>> chain;
    for (Object* o = this; o; o = o->parent_) chain.emplace_back(o);
    for (auto& o : chain) {
        // Each link is judged by itself: an active ancestor gets the message even if this object
        // is inactive.
        if (o && o->activeInHierarchy()) received |= o->deliver(name, arg);
    }
    if (!received && receiver == Receiver::required)
        log::error("message {} has no receiver above {}", name, name_);
}

void Object::broadcastMessage(std::string_view name, const Arg& arg, Receiver receiver) {
    std::vector<Ref<Object>> all;
    visit(false, [&](const Object& o) {
        all.emplace_back(const_cast<Object*>(&o));
        return true;
    });
    bool received = false;
    for (auto& o : all) {
        if (o && o->activeInHierarchy()) received |= o->deliver(name, arg);
    }
    if (!received && receiver == Receiver::required)
        log::error("message {} has no receiver below {}", name, name_);
}

bool Object::sendDirected(std::string_view name, const Arg& arg) { return deliver(name, arg); }

}  // namespace vexa
