#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Arg.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace vexa {

class Object;
class Runtime;
class Transform;
class TypeInfo;
class Collider;
struct Collision;

template <class T>
class Type;

/// Behaviour attached to a scene object. The engine calls the `on...` callbacks in the frame order;
/// a subclass's callback replaces its base's. Components are made by the engine (`addComponent`,
/// content, templates), never by `new`.
class Component : public Entity {
public:
    Component() = default;
    ~Component() override;

    static void describe(Type<Component>& type);

    Object& object() const;
    Transform& transform() const;
    Runtime& runtime() const;
    /// The class the engine knows this component as.
    const TypeInfo& type() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Routines, owned by this component as their host.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& routine);
    void stopAllRoutines();

    // Delayed calls by name, on game time; calls of one name stack. They go on while the object
    // is inactive and die with it.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    /// Calls a method by name on this component only; false when it has none of that name.
    bool call(std::string_view method, const Arg& arg = {});

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onGui() {}
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onTriggerEnter(Ref<Collider> other) { (void)other; }
    virtual void onTriggerStay(Ref<Collider> other) { (void)other; }
    virtual void onTriggerExit(Ref<Collider> other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onCollisionStay(const Collision& collision) { (void)collision; }
    virtual void onCollisionExit(const Collision& collision) { (void)collision; }

private:
    friend class Object;
    friend class Runtime;
    friend struct ComponentCallbacks;

    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startPending_ = false;
    bool destroyRequested_ = false;
    std::uint64_t startOrder_ = 0;
};

/// The engine's entry points into a component's callbacks, for the modules that deliver them
/// (physics delivers triggers and contacts, drawing the GUI). Each call catches and logs.
struct ComponentCallbacks {
    static void triggerEnter(Component& c, Ref<Collider> other);
    static void triggerStay(Component& c, Ref<Collider> other);
    static void triggerExit(Component& c, Ref<Collider> other);
    static void collisionEnter(Component& c, const Collision& collision);
    static void collisionStay(Component& c, const Collision& collision);
    static void collisionExit(Component& c, const Collision& collision);
    static void gui(Component& c);
    static void applicationPause(Component& c, bool paused);
};

}  // namespace vexa
