#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Type.h"

namespace vexa {

/// One thing to run when a widget reports: a method reached by name on an object (as layouts
/// bind them), a member function of a live component, or a plain callback.
struct EventHandler {
    Ref<Object> target;          ///< by name: every component of it that has `method`
    std::string method;          ///< the method's name, for targets bound by name
    std::function<void()> call;  ///< member functions and plain callbacks
    Ref<Entity> owner;           ///< the component a member function belongs to
    std::string key;             ///< identity of a member function, to refuse duplicates

    /// Whether running it can reach anything: a dead target or owner makes it inert.
    bool isValid() const;
    bool sameAs(const EventHandler& other) const;

    static void describe(Type<EventHandler>& type);
};

/// The handlers of one widget event. They take no arguments; they read the kit's current
/// sender instead. Running them works on a copy, so a handler may add, remove or destroy.
class EventHandlers {
public:
    /// Adds unless an equal handler is already there.
    void add(EventHandler handler);
    void add(Ref<Object> target, std::string method);
    template <class T>
    void add(T* self, void (T::*method)()) {
        add(bind(self, method));
    }
    /// A plain callback; each one added is distinct.
    void add(std::function<void()> callback);
    /// Leaves only this handler.
    void set(EventHandler handler);
    template <class T>
    void set(T* self, void (T::*method)()) {
        set(bind(self, method));
    }
    void set(std::function<void()> callback);
    bool remove(const EventHandler& handler);
    void clear() { list_.clear(); }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    const std::vector<EventHandler>& list() const { return list_; }
    std::vector<EventHandler>& list() { return list_; }

    /// Runs every valid handler in order; an exception ends that handler only and is logged.
    void fire() const;

    template <class T>
    static EventHandler bind(T* self, void (T::*method)()) {
        EventHandler h;
        h.owner = Ref<Entity>(static_cast<Entity*>(self));
        char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        h.key = std::string(bytes, sizeof(bytes));
        h.call = [self, method] { (self->*method)(); };
        return h;
    }

private:
    std::vector<EventHandler> list_;
};

/// Makes `current` name a sender for the length of a dispatch and puts back the one before,
/// so nested dispatch restores it and nothing is current outside one.
template <class T>
class CurrentSender {
public:
    CurrentSender(Ref<T>& slot, Ref<T> sender) : slot_(slot), previous_(slot) { slot_ = std::move(sender); }
    ~CurrentSender() { slot_ = previous_; }
    CurrentSender(const CurrentSender&) = delete;
    CurrentSender& operator=(const CurrentSender&) = delete;

private:
    Ref<T>& slot_;
    Ref<T> previous_;
};

/// Layouts write a handler list as an array of {"target": path, "method": name}.
template <>
struct FieldCodec<EventHandlers> {
    static void read(const Json& j, EventHandlers& v, FieldContext& ctx) {
        v.clear();
        auto& list = v.list();
        list.resize(j.items().size());
        for (std::size_t i = 0; i < j.items().size(); ++i)
            FieldCodec<EventHandler>::read(j.items()[i], list[i], ctx);
    }
    static Json write(const EventHandlers& v) {
        Json out = Json::array();
        for (const auto& h : v.list()) {
            if (!h.method.empty()) out.push(FieldCodec<EventHandler>::write(h));
        }
        return out;
    }
};

}  // namespace vexa
