/*
 * Gives a component access to its object and, through it, to the runtime that does the enabling
 * and runs the routines. Object and type pointers start out null, so the accessors throw until
 * both are set.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {

Component::~Component() = default;

void Component::describe(Type<Component>& type) { (void)type; }

Object& Component::object() const {
    if (!object_) throw NullRefError("component has no object");
    return *object_;
}

Transform& Component::transform() const { return object().transform(); }

Runtime& Component::runtime() const { return object().runtime(); }

const TypeInfo& Component::type() const {
    if (!type_) throw std::logic_error("component without type");
    return *type_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored at this point, but the runtime is told only for a live component;
    // one that is inactive, detached or in a template just remembers it.
    if (!object_ || !object_->activeInHierarchy() || object_->isTemplate()) return;
    if (enabled) {
        runtime().enableComponent(*this);
    } else {
        runtime().disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
    return runtime().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& routine) {
    auto& s = routine.state();
    // Ignores an empty handle, another component's routine and one already finished.
    if (!s || s->host != this || s->finished) return;
    if (s->running) {
        // A running coroutine cannot have its frame destroyed beneath it, so it is only marked.
        s->killed = true;
    } else {
        s->finished = true;
        if (s->handle) {
            // The handle is emptied before destroy, so destructors run by it that come back here
            // find nothing to destroy twice.
            auto h = std::exchange(s->handle, {});
            h.destroy();
        }
    }
}

void Component::stopAllRoutines() { runtime().killRoutinesOf(*this); }

bool Component::call(std::string_view method, const Arg& arg) {
    auto [owner, entry] = type().findMessageWithOwner(method);
    if (!entry) return false;
    // The method may belong to a base class, so the pointer is converted for the owning type.
    // Exceptions pass through to the caller.
    entry->call(owner->fromComponent(this), arg);
    return true;
}

}  // namespace vexa
