/*
 * Keeps the handlers of a widget event and runs them in the order they were added. A handler holds
 * either a callable or a target with a method name, and fire() takes the first route whenever a
 * callable is set. sameAs() decides both what add() refuses as a duplicate and what remove()
 * finds.
 */
#include "engine/ui/Handlers.h"

#include "engine/base/Log.h"

namespace vexa {

bool EventHandler::isValid() const {
    // identity() tells an owner that was never set, as with a plain callback, from one that was
    // set and has since died; only the latter blocks the call.
    if (call) return owner.identity() == nullptr || static_cast<bool>(owner);
    return static_cast<bool>(target) && !method.empty();
}

bool EventHandler::sameAs(const EventHandler& other) const {
    if (!method.empty() || !other.method.empty())
        return method == other.method && target == other.target && !call && !other.call;
    // Plain callbacks have no identity and are never equal; member functions compare by owner
    // and function.
    return !key.empty() && key == other.key && owner.identity() == other.owner.identity();
}

void EventHandler::describe(Type<EventHandler>& type) {
    type.field("target", &EventHandler::target).field("method", &EventHandler::method);
}

void EventHandlers::add(EventHandler handler) {
    for (const auto& h : list_) {
        if (h.sameAs(handler)) return;
    }
    list_.push_back(std::move(handler));
}

void EventHandlers::add(Ref<Object> target, std::string method) {
    EventHandler h;
    h.target = std::move(target);
    h.method = std::move(method);
    add(std::move(h));
}

void EventHandlers::add(std::function<void()> callback) {
    EventHandler h;
    h.call = std::move(callback);
    list_.push_back(std::move(h));
}

void EventHandlers::set(EventHandler handler) {
    list_.clear();
    list_.push_back(std::move(handler));
}

void EventHandlers::set(std::function<void()> callback) {
    list_.clear();
    add(std::move(callback));
}

// Plain callbacks equal nothing, so they are never found here; clear() or set() takes them out.
bool EventHandlers::remove(const EventHandler& handler) {
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        if (it->sameAs(handler)) {
            list_.erase(it);
            return true;
        }
    }
    return false;
}

void EventHandlers::fire() const {
    std::vector<EventHandler> copy = list_;
    // Validity is checked just before each handler runs, so one whose target or owner died earlier
    // in this dispatch is skipped. One removed meanwhile still runs, since the copy holds it.
    for (const auto& h : copy) {
        if (!h.isValid()) continue;
        try {
            if (h.call) {
                h.call();
                continue;
            }
            Object& target = *h.target;
            bool reached = false;
            for (std::size_t i = 0; i < target.componentCount(); ++i) {
                Ref<Component> c(&target.componentAt(i));
                // The loop goes on after a hit, so several components may answer; only a name that
                // none answers is logged.
                if (c && c->call(h.method)) reached = true;
            }
            if (!reached) log::error(fmt::format("no method \"{}\" on \"{}\"", h.method, target.name()));
        } catch (const std::exception& e) {
            log::error(fmt::format("a widget event handler failed: {}", e.what()));
        }
    }
}

}  // namespace vexa
