#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"

namespace vexa {

class TypeRegistry;
class FieldContext;

enum class LoadMode : std::uint8_t { single, additive };

/// The places in the frame where engine modules do their work.
enum class Stage : std::uint8_t {
    input,        ///< step 4: read input, then UI events
    physicsStep,  ///< step 6: once per fixed step, after the physics-step callbacks
    animate,      ///< step 8: navigation agents, animation, particles, tweens
    draw,         ///< step 11: cameras by depth, then the immediate GUI
    present,      ///< step 11: after end-of-frame routines, the picture is shown
    outside,      ///< step 12: HTTP and package results, device services, page calls, room events
    roomOutput,   ///< step 14: observed state and queued room events are sent
};

/// The scene runtime: the tree of scenes and objects, the frame order, routines, delayed calls
/// and destruction. Everything runs on one thread. Time is passed in through `frame`, so a test
/// or the driver decides the pace.
class Runtime {
public:
    struct Options {
        bool playing = true;  ///< false in the headless level bake
        bool editor = false;
        bool browser = false;
        bool development = false;  ///< confirms payments at once; off in releases
        float startTime = 0;       ///< game time at the first frame
        double unixStart = 0;      ///< the date at start, in Unix seconds; 0 is now
    };

    explicit Runtime(TypeRegistry& types);
    Runtime(TypeRegistry& types, Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    TypeRegistry& types() const { return types_; }
    const Options& options() const { return options_; }
    bool isPlaying() const { return options_.playing; }

    // ---- The frame --------------------------------------------------------------------------
    /// Runs one whole frame, `realDelta` real seconds after the last one.
    void frame(double realDelta);
    using Hook = std::function<void()>;
    /// Adds module work at a stage; lower `order` runs first. Returns a handle for removeHook.
    int addHook(Stage stage, Hook hook, int order = 0);
    void removeHook(int handle);

    // ---- Time -------------------------------------------------------------------------------
    /// The clocks of this runtime, dates included.
    const Clock& clock() const { return *clock_; }
    float time() const { return clock_->time(); }            ///< game seconds, scaled
    float deltaTime() const { return clock_->deltaTime(); }  ///< the fixed step inside a physics step
    float unscaledDeltaTime() const { return clock_->unscaledDeltaTime(); }
    float fixedDeltaTime() const { return clock_->fixedStep(); }
    float timeScale() const { return clock_->timeScale(); }
    void setTimeScale(float scale) { clock_->setTimeScale(scale); }
    double realtimeSinceStartup() const { return clock_->realTimeSinceStart(); }
    float timeSinceLevelLoad() const { return clock_->timeSinceLevelLoad(); }
    std::uint64_t frameCount() const { return static_cast<std::uint64_t>(clock_->frameCount()); }
    bool inPhysicsStep() const { return clock_->inFixedStep(); }

    static constexpr float fixedStep = 0.02f;
    static constexpr float maximumDelta = 1.0f / 3;

    // ---- Scenes -----------------------------------------------------------------------------
    void setContent(ContentSource* content) { content_ = content; }
    ContentSource* content() const { return content_; }
    /// Requested now, carried out at the start of the next frame, in request order.
    void loadScene(std::string name, LoadMode mode = LoadMode::single);
    /// Loads a scene from data at once (tests, the bake, built-in scenes).
    Scene& loadSceneNow(std::string name, const Json& data, LoadMode mode = LoadMode::single);
    Scene& activeScene();
    void setActiveScene(Scene& scene) { active_ = &scene; }
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> scenes() const;  ///< loaded scenes in load order, the persistent one last
    Scene* findScene(std::string_view name) const;
    /// Told after each scene load, before start callbacks.
    int onSceneLoaded(std::function<void(Scene&)> listener);

    // ---- Objects ----------------------------------------------------------------------------
    /// A new empty active object at the root of the active scene.
    Object& createObject(std::string name);
    /// A copy of a template (or of any object built from content, template children included),
    /// named after it plus "(Clone)". Creation and activation callbacks run before it returns.
    Object& instantiate(Object& original, Object* parent = nullptr);
    Object& instantiate(Object& original, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);
    Object& instantiate(Template& original, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);
    /// Builds objects from data under `parent` (or at the active scene's root).
    Object& build(const Json& data, Object* parent = nullptr, bool asTemplate = false);
    void destroy(Object& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    /// Moves a root object to the persistent pseudo-scene, which survives scene loads.
    void keepAcrossScenes(Object& object);
    /// Moves a root object back into the active scene.
    void moveToActiveScene(Object& object);

    // ---- Searches: active objects only, in scene order, identical on every client ------------
    Object* find(std::string_view nameOrPath) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T>
    std::vector<Ref<T>> findAll() const {
        std::vector<Ref<T>> out;
        forEachObject(false, [&](Object& o) {
            for (std::size_t i = 0; i < o.componentCount(); ++i) {
                auto& c = o.componentAt(i);
                if (c.enabled())
                    if (auto* t = dynamic_cast<T*>(&c)) out.emplace_back(t);
            }
        });
        return out;
    }
    template <class T>
    Ref<T> findFirst() const {
        auto all = findAll<T>();
        return all.empty() ? Ref<T>() : all.front();
    }
    /// Every object of every scene, depth first in sibling order.
    void forEachObject(bool includeInactive, const std::function<void(Object&)>& fn) const;

    // ---- Layers -----------------------------------------------------------------------------
    void setLayerName(int layer, std::string name);
    const std::string& layerName(int layer) const;
    int layerByName(std::string_view name) const;  ///< -1 when unknown

    // ---- Services passed in by the program ---------------------------------------------------
    template <class S>
    void provide(S& service) {
        services_[std::type_index(typeid(S))] = &service;
    }
    /// Takes a service back, as it is destroyed; a different service of that kind stays.
    template <class S>
    void withdraw(S& service) {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it != services_.end() && it->second == &service) services_.erase(it);
    }
    template <class S>
    S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }

    /// Destroys every object of every scene, the persistent ones included, with their callbacks;
    /// the program calls it before it takes down the modules that components use.
    void shutdown();

    /// Sends the application-pause callback to every component.
    void pauseApplication(bool paused);

private:
    friend class Object;
    friend class Component;
    friend class Template;
    friend struct detail::WaitAwaiter;
    friend struct ComponentCallbacks;

    struct Invocation;
    struct Pending;
    struct HookEntry {
        int handle;
        Stage stage;
        int order;
        Hook hook;
    };

    // Callbacks with the catch-and-log rule.
    void safeCall(Component& c, const char* what, void (Component::*callback)());
    void createAndEnable(Object& root);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStarts();
    void snapshotUpdates();
    void runUpdates(void (Component::*callback)());
    void runInvocations();
    void runRoutines(bool endOfFrame);
    void resumeRoutine(const std::shared_ptr<detail::RoutineState>& state);
    void killRoutinesOf(Component& host);
    void runHooks(Stage stage);
    void runDestruction(bool everything);
    void destroyObjectNow(Object& object);
    void destroyComponentNow(Component& component);
    void carryOutSceneLoads();
    void unloadScene(Scene& scene);
    std::unique_ptr<Object> detach(Object& object);
    std::unique_ptr<Object> buildObject(FieldContext& ctx, const Json& data, Object* parent, Scene* scene,
                                        bool asTemplate, const std::string& key);
    void addComponentFromData(FieldContext& ctx, Object& object, const Json& data);
    void resolveReferences(FieldContext& ctx);
    Object& place(std::unique_ptr<Object> object, Object* parent, Scene* scene);
    std::vector<Ref<Object>> buildScene(Scene& scene, const Json& data);
    std::unique_ptr<Object> buildTemplate(const Json& data);
    Object* findByFullPath(std::string_view path, bool includeInactive) const;
    RoutineHandle startRoutine(Component& host, Routine routine);

    TypeRegistry& types_;
    Options options_;
    ContentSource* content_ = nullptr;

    std::unique_ptr<ManualClock> clock_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<std::pair<std::string, LoadMode>> sceneRequests_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneListeners_;

    std::vector<HookEntry> hooks_;
    int nextHandle_ = 1;

    std::uint64_t nextStartOrder_ = 1;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> started_;  // in start order; pruned as components go
    std::vector<Ref<Component>> updateSnapshot_;
    std::vector<std::unique_ptr<Invocation>> invocations_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<Pending> pendingDestroy_;

    std::vector<std::string> layerNames_;
    std::unordered_map<std::type_index, void*> services_;
};

/// Destroys an object or component at the end of the frame (or after a delay).
void destroy(Object& object, float delay = 0);
void destroy(Component& component, float delay = 0);

/// What content could have set on a live object and its children, as the data a scene holds;
/// references are full paths from the top root and asset names. The level bake saves levels so.
Json serialiseObject(const Object& object);

}  // namespace vexa
