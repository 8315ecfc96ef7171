/*
 * Runs the scene world frame by frame and owns its scenes, routines, delayed calls and pending
 * destructions. A component passes from creation to enabling to the start queue, and from the next
 * snapshot on it gets updates; flags on the component keep these steps from repeating. Trees built
 * from data are made without callbacks, then placed, then have their references resolved, and live
 * ones are activated last. Callbacks may add, move or destroy almost anything, so the loops around
 * them work on Refs, copies or indices and test again after each call.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/scene/Type.h"

namespace vexa {

// One delayed call, queued by Component::invokeRepeating. Each is held by its own unique_ptr, so
// the plain pointers that runInvocations collects stay valid when a called method queues more and
// the vector grows.
struct Runtime::Invocation {
    Ref<Component> target;
    std::string method;
    float due = 0;
    // The call repeats only for a value above 0, so a rate of 0 also means a single call.
    float rate = -1;  // negative: once
    // Cancelling sets this mark instead of erasing, because the list may be in use by
    // runInvocations, which drops marked entries when it next starts.
    bool cancelled = false;
};

// One queued destruction. Either object or component is set and the other stays none; being Refs,
// they read as none if the target has gone by another way in the meantime.
struct Runtime::Pending {
    Ref<Object> object;
    Ref<Component> component;
    float due = 0;
};

namespace {

// Initial layer names, where the index is the layer number. The constructor copies them into
// layerNames_, so until a rename layerByName("Water") gives 4.
const char* const defaultLayers[32] = {"Default",
                                       "TransparentFX",
                                       "Ignore Raycast",
                                       "",
                                       "Water",
                                       "UI",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       ""};

/// Resolves reference paths while a tree is built from data.
class BuildContext : public FieldContext {
public:
    explicit BuildContext(ContentSource* content) : content_(content) {}

    // Prefers objects of the tree being built and asks the fallback for the rest. An object not
    // yet built is missed, which is why resolveReferences runs after the whole tree exists.
    Object* findObject(std::string_view path) override {
        std::string key = normalise(path);
        auto it = built_.find(key);
        if (it != built_.end()) return it->second;
        return fallback_ ? fallback_(key) : nullptr;
    }
    Ref<Entity> findAsset(std::type_index kind, std::string_view name) override {
        // Without a content source asset references read as none.
        if (!content_) return {};
        return content_->findAsset(kind, name);
    }

    // Brings a reference path to the form used as a key in built_: "./Arm/Hand" becomes
    // "Arm/Hand", and "." becomes the empty key.
    static std::string normalise(std::string_view path) {
        if (path == ".") return {};
        if (path.substr(0, 2) == "./") path.remove_prefix(2);
        return std::string(path);
    }

    std::unordered_map<std::string, Object*> built_;
    std::function<Object*(std::string_view)> fallback_;  // for paths outside what was built

private:
    ContentSource* content_;
};

// "Body" and "Arm" give "Body/Arm"; an empty parent key adds no slash and gives just "Arm".
std::string childKey(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

Runtime::Runtime(TypeRegistry& types) : Runtime(types, Options{}) {}

namespace {
double unixNow() {
    using namespace std::chrono;
    // Counts whole milliseconds and divides as a double, so 1500 ms gives 1.5 s.
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) /
           1000.0;
}
}  // namespace

Runtime::Runtime(TypeRegistry& types, Options options) : types_(types), options_(options) {
    // A unixStart above 0 replaces the system time as the clock's starting point, so a run can be
    // given a fixed date.
    clock_ = std::make_unique<ManualClock>(
        Clock::Settings{
            .startOffset = options.startTime, .fixedStep = fixedStep, .maximumFrame = maximumDelta},
        options.unixStart > 0 ? options.unixStart : unixNow());
    // Kept apart from scenes_, so that a single-mode load, which empties scenes_, leaves it and
    // its objects standing.
    persistent_ = std::make_unique<Scene>(*this, "Persistent", true);
    scenes_.push_back(std::make_unique<Scene>(*this, "Untitled", false));
    // active_ points into scenes_ and is used without a null test; whatever empties scenes_ has to
    // set it again.
    active_ = scenes_.back().get();
    for (const char* name : defaultLayers) layerNames_.emplace_back(name);
}

Runtime::~Runtime() {
    // Tear down without callbacks: nothing may run while the runtime goes away. A suspended
    // routine's frame holds its own state and goes only when destroyed.
    for (auto& s : routines_)
        if (s->handle) std::exchange(s->handle, {}).destroy();
    routines_.clear();
    invocations_.clear();
    // Objects hold a reference to this runtime, so they are released while its other members still
    // exist.
    for (auto& s : scenes_) s->roots_.clear();
    persistent_->roots_.clear();
}

// ---- Hooks --------------------------------------------------------------------------------------

int Runtime::addHook(Stage stage, Hook hook, int order) {
    // The counter is shared with onSceneLoaded, so a hook and a scene listener do not get the same
    // handle.
    int handle = nextHandle_++;
    hooks_.push_back({handle, stage, order, std::move(hook)});
    // Sorted by stage, then by order; the stable sort leaves hooks with equal values in the order
    // they were added.
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const HookEntry& a, const HookEntry& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    return handle;
}

void Runtime::removeHook(int handle) {
    std::erase_if(hooks_, [handle](const HookEntry& h) { return h.handle == handle; });
}

void Runtime::runHooks(Stage stage) {
    // The hooks are copied first, so a hook may add or remove hooks. Such a change shows when the
    // stage next runs: a hook removed in this round can still be called once.
    std::vector<Hook> due;
    for (const auto& h : hooks_) {
        if (h.stage == stage) due.push_back(h.hook);
    }
    for (auto& hook : due) {
        try {
            hook();
        } catch (const std::exception& e) {
            log::error("engine stage {}: {}", static_cast<int>(stage), e.what());
        }
    }
}

// ---- The frame ----------------------------------------------------------------------------------

void Runtime::frame(double realDelta) {
    // 1. Clocks.
    clock_->advance(realDelta > 0 ? realDelta : 0);
    // The clocks move before anything else, so the steps below compare their due times with this
    // frame's time.
    clock_->beginFrame();
    // 2. Scene loads.
    carryOutSceneLoads();
    // 3. Start callbacks, then the list of components that update this frame.
    runStarts();
    // The list is taken once and serves the fixed, normal and late updates alike. A component
    // started in step 10 is not on it and gets its first update in the next frame.
    snapshotUpdates();
    // 4. Input and UI events.
    runHooks(Stage::input);
    // 5. Delayed calls, then routines.
    runInvocations();
    runRoutines(false);
    // 6. Fixed physics steps.
    while (clock_->nextFixedStep()) {
        // This body runs as often as the clock grants a step, which may be not at all in one frame
        // and several times in another.
        runUpdates(&Component::onFixedUpdate);
        runHooks(Stage::physicsStep);
    }
    // 7. Updates.
    runUpdates(&Component::onUpdate);
    // 8. Agents, animation, particles, tweens.
    runHooks(Stage::animate);
    // 9. Late updates.
    runUpdates(&Component::onLateUpdate);
    // 10. Starts of components that arrived during the frame, so nothing is drawn unstarted.
    runStarts();
    // 11. Drawing, then routines waiting for the frame's end, then the picture is shown.
    runHooks(Stage::draw);
    // Resumes the EndOfFrame waits and leaves the others alone; it stands between draw and present
    // so that these routines find the picture drawn but not yet shown.
    runRoutines(true);
    runHooks(Stage::present);
    // 12. Outside events.
    runHooks(Stage::outside);
    // 13. Destruction.
    runDestruction(false);
    // 14. Room output.
    runHooks(Stage::roomOutput);
}

// Logs a std::exception and goes on, so one failing component does not stop the others. Callers
// set their flags before the call, so a callback that threw is not repeated.
void Runtime::safeCall(Component& c, const char* what, void (Component::*callback)()) {
    try {
        (c.*callback)();
    } catch (const std::exception& e) {
        log::error("{}.{}: {}", c.type_ ? c.type_->name : "?", what, e.what());
    }
}

// May be called again on a live tree, as Object::addComponent does: created_ and enableCalled_
// limit the work to components that have not had their callbacks yet.
void Runtime::createAndEnable(Object& root) {
    // Depth first; each object's components get their creation and then activation callbacks.
    // Callbacks may change the tree, so every step re-checks where it stands.
    Ref<Object> self(root);
    if (!root.activeInHierarchy()) return;
    // Counting by index picks up components that a callback adds, and self tells whether the
    // object survived the last callback.
    for (std::size_t i = 0; i < root.components_.size() && self; ++i) {
        Component& c = *root.components_[i];
        if (!c.created_) {
            // Set before the call, so that an activation started from within onCreate does not
            // create the component a second time.
            c.created_ = true;
            safeCall(c, "onCreate", &Component::onCreate);
        }
        // onCreate may have deactivated the object or disabled the component, in which case
        // onEnable is left for a later activation.
        if (self && root.activeInHierarchy() && c.enabled_) enableComponent(c);
    }
    for (std::size_t i = 0; self && i < root.children_.size(); ++i) {
        Object& child = *root.children_[i];
        if (child.active_) createAndEnable(child);
    }
}

// Creates the component first if that has not happened, then enables it if its own flag and the
// whole chain of objects above allow it. A call for an already enabled component changes nothing.
void Runtime::enableComponent(Component& c) {
    if (c.enableCalled_ || !c.created_) {
        if (!c.created_ && c.object_->activeInHierarchy()) {
            c.created_ = true;
            safeCall(c, "onCreate", &Component::onCreate);
        }
        // onCreate may have led to a nested call that has already enabled the component.
        if (c.enableCalled_) return;
    }
    if (!c.enabled_ || !c.object_->activeInHierarchy()) return;
    c.enableCalled_ = true;
    safeCall(c, "onEnable", &Component::onEnable);
    // A component disabled and enabled again before its start is still in the queue; startPending_
    // keeps it from being entered twice.
    if (!c.started_ && !c.startPending_) {
        c.startPending_ = true;
        startQueue_.emplace_back(&c);
    }
}

void Runtime::disableComponent(Component& c) {
    // Without an earlier onEnable there is no onDisable, so the two come in pairs.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    // Routines do not outlast deactivation, so they are stopped here, before onDisable runs.
    killRoutinesOf(c);
    safeCall(c, "onDisable", &Component::onDisable);
}

void Runtime::runStarts() {
    // Until none is pending, including components added by start callbacks.
    while (!startQueue_.empty()) {
        // The queue is moved out because start callbacks may enable further components, which
        // enter the emptied queue and are taken by the next round of the loop.
        auto queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& ref : queue) {
            Component* c = ref.tryGet();
            if (!c) continue;
            // Cleared before the tests below, so that a component skipped for being inactive can
            // be queued again when it is next enabled.
            c->startPending_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->startOrder_ = nextStartOrder_++;
            // The order of this list is the order of updates: components are updated in the order
            // in which they started.
            started_.emplace_back(c);
            safeCall(*c, "onStart", &Component::onStart);
        }
    }
}

void Runtime::snapshotUpdates() {
    // Dead entries go first, because the arrow on a dead Ref in the loop below would throw
    // NullRefError.
    std::erase_if(started_, [](const Ref<Component>& c) { return !c; });
    updateSnapshot_.clear();
    for (const auto& ref : started_) {
        if (ref->isActiveAndEnabled()) updateSnapshot_.push_back(ref);
    }
}

void Runtime::runUpdates(void (Component::*callback)()) {
    const char* what = callback == &Component::onUpdate        ? "onUpdate"
                       : callback == &Component::onFixedUpdate ? "onFixedUpdate"
                                                               : "onLateUpdate";
    for (std::size_t i = 0; i < updateSnapshot_.size(); ++i) {
        // Checked for each call and not just at the snapshot, since an earlier callback in the
        // same frame may have destroyed or deactivated this component.
        Component* c = updateSnapshot_[i].tryGet();
        if (!c || !c->isActiveAndEnabled()) continue;
        safeCall(*c, what, callback);
    }
}

// ---- Delayed calls ------------------------------------------------------------------------------

void Component::invoke(std::string_view method, float delay) { invokeRepeating(method, delay, -1); }

// Queues a call by method name. The name is not checked here; an unknown one shows as a warning
// when the call falls due.
void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    Runtime& rt = runtime();
    auto inv = std::make_unique<Runtime::Invocation>();
    inv->target = Ref<Component>(this);
    inv->method = std::string(method);
    // A negative delay counts as 0. Even then the method does not run inside this call but when
    // runInvocations next finds it due.
    inv->due = rt.time() + std::max(delay, 0.0f);
    inv->rate = rate;
    rt.invocations_.push_back(std::move(inv));
}

void Component::cancelInvoke(std::string_view method) {
    for (auto& inv : runtime().invocations_) {
        if (inv->target.tryGet() == this && inv->method == method) inv->cancelled = true;
    }
}

void Component::cancelInvoke() {
    for (auto& inv : runtime().invocations_) {
        if (inv->target.tryGet() == this) inv->cancelled = true;
    }
}

// A one-time call is marked as cancelled just before it runs, so the method itself sees false here
// unless it is queued again; a repeating call still reads true.
bool Component::isInvoking(std::string_view method) const {
    for (const auto& inv : runtime().invocations_) {
        if (!inv->cancelled && inv->target.tryGet() == this && inv->method == method) return true;
    }
    return false;
}

void Runtime::runInvocations() {
    // Entries leave the list at this point, before pointers to them are collected; cancelling
    // during the loop below merely marks them.
    std::erase_if(invocations_, [](const auto& inv) { return inv->cancelled || !inv->target; });
    // Calls made by these calls wait for the next frame.
    std::vector<Invocation*> due;
    for (auto& inv : invocations_) {
        if (inv->due <= time()) due.push_back(inv.get());
    }
    // Earliest due time first; calls due at the same time keep the order in which they were
    // queued.
    std::stable_sort(due.begin(), due.end(), [](Invocation* a, Invocation* b) { return a->due < b->due; });
    for (Invocation* inv : due) {
        Component* c = inv->target.tryGet();
        // A call made earlier in this loop may have cancelled this one or destroyed its target.
        if (inv->cancelled || !c) continue;
        if (inv->rate > 0) {
            inv->due += inv->rate;
            // Missed repeats are skipped, not made up. With rate 0.5 and due 2.0, a frame at 2.1
            // sets the next call to 2.5; a frame at 2.75 finds 2.5 already past and sets 3.25.
            if (inv->due <= time()) inv->due = time() + inv->rate;
        } else {
            // Marked before the call, so the method may queue itself again without the new entry
            // being touched.
            inv->cancelled = true;
        }
        try {
            if (!c->call(inv->method))
                log::warning("{} has no method {} to call", c->type().name, inv->method);
        } catch (const std::exception& e) {
            log::error("{}.{}: {}", c->type().name, inv->method, e.what());
        }
    }
}

// ---- Routines -----------------------------------------------------------------------------------

RoutineHandle Runtime::startRoutine(Component& host, Routine routine) {
    if (!routine.valid()) return {};
    // On this way out the Routine argument still owns the unstarted frame, and its destructor
    // frees it.
    if (!host.isActiveAndEnabled()) {
        log::warning("{}: a routine cannot start while its host is inactive", host.type().name);
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    auto handle = routine.release();
    // The frame now holds the state while the state owns the frame. This cycle does not end by
    // itself: the handle has to be destroyed explicitly wherever a routine ends.
    handle.promise().state = state;
    state->handle = handle;
    state->runtime = this;
    state->host = &host;
    state->hostLife = host.lifeBlock();
    // Listed before its first run, so that killRoutinesOf finds it if the routine deactivates its
    // own host straight away.
    routines_.push_back(state);
    resumeRoutine(state);
    return RoutineHandle(state);
}

// Runs the routine to its next wait or its end. The caller must hold its own shared_ptr to the
// state, as destroying the frame drops the one in the promise.
void Runtime::resumeRoutine(const std::shared_ptr<detail::RoutineState>& state) {
    if (state->finished || !state->handle) return;
    state->running = true;
    // Cleared so that no old wait remains; the next co_await fills it in again while resume runs.
    state->wait = detail::Wait::None;
    state->handle.resume();
    state->running = false;
    // A finished coroutine stays suspended at its end, so its frame must be destroyed by hand. A
    // routine killed during its own run is destroyed here too, once control has left it.
    if (state->handle.done() || state->killed) {
        state->finished = true;
        // The handle is emptied before the frame goes, so the destructor of RoutineState does not
        // destroy it a second time.
        auto h = std::exchange(state->handle, {});
        h.destroy();
    }
}

void Runtime::killRoutinesOf(Component& host) {
    for (auto& s : routines_) {
        if (s->host != &host || s->finished) continue;
        // The routine is stopping its own host and its frame is still executing, so it is only
        // marked; resumeRoutine destroys it after the next suspension.
        if (s->running) {
            s->killed = true;
        } else {
            s->finished = true;
            if (s->handle) {
                auto h = std::exchange(s->handle, {});
                h.destroy();
            }
        }
    }
}

void Runtime::runRoutines(bool endOfFrame) {
    // A copy, because a resumed routine may start others and make routines_ grow. Those have
    // already run to their first wait and are looked at in the next pass.
    auto current = routines_;
    for (auto& s : current) {
        // A routine resumed earlier in this pass may have stopped this one.
        if (s->finished) continue;
        if (!s->hostLife->alive) {
            // The frame holds its own state, so it has to be destroyed here or it never is.
            s->finished = true;
            if (s->handle) std::exchange(s->handle, {}).destroy();
            continue;
        }
        if (s->ready(time(), realtimeSinceStartup(), frameCount(), endOfFrame)) resumeRoutine(s);
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished; });
}

// ---- Destruction --------------------------------------------------------------------------------

void destroy(Object& object, float delay) { object.runtime().destroy(object, delay); }
void destroy(Component& component, float delay) { component.runtime().destroy(component, delay); }

// Queues the object; the callbacks and the release follow in runDestruction. Queuing it twice does
// no harm, as the second Ref reads as none by then.
void Runtime::destroy(Object& object, float delay) {
    if (object.isTemplate_) {
        log::warning("a template's own object cannot be destroyed: {}", object.name_);
        return;
    }
    // A delayed request does not set the flag; it is set when the destruction is carried out.
    if (delay <= 0) object.destroyRequested_ = true;
    // At time 10 a delay of 2 gives due 12, met by the first runDestruction at or after that time.
    // A delay of 0 or less is due at once and is taken at the end of this frame.
    pendingDestroy_.push_back({Ref<Object>(object), {}, time() + std::max(delay, 0.0f)});
}

void Runtime::destroy(Component& component, float delay) {
    if (delay <= 0) component.destroyRequested_ = true;
    pendingDestroy_.push_back({{}, Ref<Component>(component), time() + std::max(delay, 0.0f)});
}

void Runtime::runDestruction(bool everything) {
    // Destruction callbacks may ask for more destructions, and each pass takes those that the one
    // before produced. The limit ends a chain that keeps renewing itself; what is left waits for
    // the next call.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<Pending> due;
        std::vector<Pending> later;
        for (auto& p : pendingDestroy_) {
            (everything || p.due <= time() ? due : later).push_back(std::move(p));
        }
        // Put back before any callback runs, so that requests made during this pass are added to
        // the list and not overwritten.
        pendingDestroy_ = std::move(later);
        if (due.empty()) return;
        for (auto& p : due) {
            if (Object* o = p.object.tryGet()) destroyObjectNow(*o);
            if (Component* c = p.component.tryGet()) destroyComponentNow(*c);
        }
    }
}

// Takes the object out of its parent's or scene's list and hands ownership to the caller. parent_
// and scene_ are left as they were, so the caller has to set them and place the object again, or
// let it go.
std::unique_ptr<Object> Runtime::detach(Object& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    throw std::logic_error("object not found under its parent");
}

void Runtime::destroyObjectNow(Object& object) {
    Ref<Object> self(object);
    object.destroyRequested_ = true;
    // Its own components say goodbye while its children still exist; a child moved elsewhere
    // by those callbacks survives.
    if (object.activeInHierarchy()) {
        // Only an active object has enabled components to disable; the creation test below is
        // separate, so a created component on an inactive object still gets its onDestroy.
        for (std::size_t i = 0; i < object.components_.size(); ++i) disableComponent(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        killRoutinesOf(c);
        // A component that was never activated has had no onCreate and gets no onDestroy either.
        if (c.created_) safeCall(c, "onDestroy", &Component::onDestroy);
    }
    // A callback may itself have destroyed this object, and then nothing of it may be touched.
    if (!self) return;
    // Collected first, since destroying a child removes it from children_ and would upset a walk
    // over that list.
    std::vector<Ref<Object>> children;
    for (auto& c : object.children_) children.emplace_back(c.get());
    for (auto& child : children) {
        if (child && child->parent_ == &object) destroyObjectNow(*child);
    }
    if (!self) return;
    // Last of all the object leaves its list and is released; its destructor turns the remaining
    // Refs to it to none.
    std::unique_ptr<Object> owned = detach(object);
    owned.reset();
}

// Sends onDisable if the component was enabled, then onDestroy if it was created, and releases it
// at once instead of at the end of the frame.
void Runtime::destroyComponentNow(Component& component) {
    Object& object = *component.object_;
    Ref<Component> self(component);
    disableComponent(component);
    killRoutinesOf(component);
    if (self && component.created_) safeCall(component, "onDestroy", &Component::onDestroy);
    if (!self) return;
    auto& list = object.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Moved out before the erase, so the component is already off the list when its
            // destructor runs on return.
            auto owned = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

// ---- Scenes -------------------------------------------------------------------------------------

Scene& Runtime::activeScene() { return *active_; }

std::vector<Scene*> Runtime::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    // The persistent scene comes last, so the searches that walk this list prefer objects of the
    // loaded scenes.
    out.push_back(persistent_.get());
    return out;
}

// Looks through the loaded scenes, not the persistent one; of two scenes with the same name the
// earlier loaded is returned.
Scene* Runtime::findScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

int Runtime::onSceneLoaded(std::function<void(Scene&)> listener) {
    int handle = nextHandle_++;
    sceneListeners_.emplace_back(handle, std::move(listener));
    return handle;
}

void Runtime::loadScene(std::string name, LoadMode mode) {
    // The load is only noted. carryOutSceneLoads does the work at the start of a frame, so the
    // caller's scene is not torn down around it.
    sceneRequests_.emplace_back(std::move(name), mode);
}

// Destroys the scene's objects with their callbacks but leaves the Scene itself in place; removing
// it from scenes_ is up to the caller.
void Runtime::unloadScene(Scene& scene) {
    std::vector<Ref<Object>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots) {
        // A root that a callback moved to another scene, for one through keepAcrossScenes, is
        // spared.
        if (r && r->scene_ == &scene) destroyObjectNow(*r);
    }
    // Anything a destruction callback put into the dying scene goes with it, silently.
    scene.roots_.clear();
}

void Runtime::carryOutSceneLoads() {
    if (sceneRequests_.empty()) return;
    // Taken out first, so a load requested by a callback during this work waits for the next
    // frame.
    auto requests = std::move(sceneRequests_);
    sceneRequests_.clear();
    std::vector<std::pair<Scene*, std::vector<Ref<Object>>>> created;
    bool anySingle = false;
    for (auto& [name, mode] : requests) {
        const Json* data = content_ ? content_->findScene(name) : nullptr;
        // An unknown name is found out before anything is unloaded, so the current scenes stay as
        // they are.
        if (!data) {
            log::error("scene \"{}\" was not found", name);
            continue;
        }
        if (mode == LoadMode::single) {
            anySingle = true;
            // Scenes built earlier in the same batch are about to be unloaded too, so the pointers
            // to them must go.
            created.clear();
            auto old = std::move(scenes_);
            scenes_.clear();
            // A placeholder keeps `activeScene` valid while the old scenes' callbacks run.
            scenes_.push_back(std::make_unique<Scene>(*this, name, false));
            active_ = scenes_.back().get();
            for (auto& s : old) unloadScene(*s);
            old.clear();
            // Drops the placeholder along with whatever the callbacks created in it. active_
            // points at nothing valid from here until it is set a few lines below.
            scenes_.clear();
        }
        scenes_.push_back(std::make_unique<Scene>(*this, name, false));
        Scene& scene = *scenes_.back();
        // An additive load leaves the active scene as it was.
        if (mode == LoadMode::single) active_ = &scene;
        std::vector<Ref<Object>> roots;
        try {
            roots = buildScene(scene, *data);
        } catch (const std::exception& e) {
            log::error("scene \"{}\": {}", name, e.what());
        }
        created.emplace_back(&scene, std::move(roots));
    }
    if (anySingle) clock_->levelLoaded();
    // Activation waits until every scene of the batch is built, so an onCreate can already find
    // the objects of the others.
    for (auto& [scene, roots] : created) {
        for (auto& r : roots) {
            if (r) createAndEnable(*r);
        }
    }
    // Copied, because a listener may register another one, which would disturb a walk over the
    // original list.
    auto listeners = sceneListeners_;
    for (auto& [scene, roots] : created) {
        for (auto& [handle, listener] : listeners) {
            try {
                listener(*scene);
            } catch (const std::exception& e) {
                log::error("scene-loaded listener: {}", e.what());
            }
        }
    }
}

// Does the work of carryOutSceneLoads for one scene at once, inside the call. Exceptions from
// building or from a listener reach the caller here, and the objects keep pointers into data,
// which must outlive them.
Scene& Runtime::loadSceneNow(std::string name, const Json& data, LoadMode mode) {
    if (mode == LoadMode::single) {
        auto old = std::move(scenes_);
        scenes_.clear();
        // Copies the name; it may be moved only in the later step that makes the real scene.
        scenes_.push_back(std::make_unique<Scene>(*this, name, false));
        active_ = scenes_.back().get();
        for (auto& s : old) unloadScene(*s);
        scenes_.clear();
        clock_->levelLoaded();
    }
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), false));
    Scene& scene = *scenes_.back();
    if (mode == LoadMode::single) active_ = &scene;
    std::vector<Ref<Object>> roots = buildScene(scene, data);
    for (auto& r : roots) {
        if (r) createAndEnable(*r);
    }
    for (auto& [handle, listener] : sceneListeners_) listener(scene);
    return scene;
}

void Runtime::keepAcrossScenes(Object& object) {
    // The whole tree moves, not just the given object, since a child shares the scene of its
    // parent.
    Object& root = object.root();
    if (root.scene_ == persistent_.get()) return;
    // detach looks in the list of the old scene, so scene_ may change only after it. No activation
    // callbacks run, as the tree's activity is unaffected.
    auto owned = detach(root);
    root.scene_ = persistent_.get();
    root.visit(true, [this](const Object& o) {
        const_cast<Object&>(o).scene_ = persistent_.get();
        return true;
    });
    persistent_->roots_.push_back(std::move(owned));
}

void Runtime::moveToActiveScene(Object& object) {
    Object& root = object.root();
    if (root.scene_ == active_) return;
    auto owned = detach(root);
    root.visit(true, [this](const Object& o) {
        const_cast<Object&>(o).scene_ = active_;
        return true;
    });
    active_->roots_.push_back(std::move(owned));
}

// ---- Building from data -------------------------------------------------------------------------

namespace {

// Applies the pose keys that are present, all relative to the parent; a missing key leaves that
// part of the transform at its initial value.
void readPose(const Json& data, Object& o, FieldContext& ctx) {
    glm::vec3 v;
    if (auto* p = data.find("position")) {
        FieldCodec<glm::vec3>::read(*p, v, ctx);
        o.transform().setLocalPosition(v);
    }
    if (auto* r = data.find("rotation")) {
        glm::quat q;
        FieldCodec<glm::quat>::read(*r, q, ctx);
        o.transform().setLocalRotation(q);
    }
    if (auto* s = data.find("scale")) {
        FieldCodec<glm::vec3>::read(*s, v, ctx);
        o.transform().setLocalScale(v);
    }
}

}  // namespace

// Builds an object and, by recursion, its subtree without running a callback. The result belongs
// to the caller until place puts it into the tree, and its references are open until
// resolveReferences.
std::unique_ptr<Object> Runtime::buildObject(FieldContext& context, const Json& d, Object* p, Scene* scene,
                                             bool asTemplate, const std::string& key) {
    // The cast is unchecked, so callers must pass a BuildContext; that class is private to this
    // source, hence the wider type in the signature.
    auto& ctx = static_cast<BuildContext&>(context);
    auto owned = std::make_unique<Object>(*this, d.contains("name") ? d.at("name").asString() : "Object");
    Object& o = *owned;
    o.isTemplate_ = asTemplate;
    // A plain pointer into the data, not a copy: the Json must outlive the object, or the pointer
    // must be cleared as instantiate does.
    o.source_ = &d;
    o.parent_ = p;
    o.scene_ = p ? p->scene_ : scene;
    // Siblings with the same name share a key, and the one built last holds it.
    ctx.built_[key] = &o;
    if (auto* tag = d.find("tag")) o.tag_ = tag->asString();
    if (auto* layer = d.find("layer")) {
        int l = layer->isString() ? layerByName(layer->asString()) : static_cast<int>(layer->asInt());
        // layerByName gives -1 for an unknown name, so one test covers names and numbers. Unlike a
        // bad component field, which is logged and passed over, this exception ends the build of
        // the tree.
        if (l < 0 || l > 31) throw FieldError("unknown layer " + layer->asText());
        o.layer_ = l;
    }
    if (auto* active = d.find("active")) o.active_ = active->asBool();
    readPose(d, o, ctx);
    if (auto* comps = d.find("components")) {
        for (const auto& cd : comps->items()) addComponentFromData(ctx, o, cd);
    }
    if (auto* children = d.find("children")) {
        for (const auto& cd : children->items()) {
            std::string name = cd.contains("name") ? cd.at("name").asString() : "Object";
            // The scene argument is null because a child takes its scene from the parent.
            o.children_.push_back(buildObject(ctx, cd, &o, nullptr, asTemplate, childKey(key, name)));
        }
    }
    return owned;
}

void Runtime::addComponentFromData(FieldContext& ctx, Object& o, const Json& cd) {
    const std::string& typeName = cd.at("type").asString();
    const TypeInfo* type = types_.find(typeName);
    // An unknown class costs just this component; the rest of the object is still built.
    if (!type || !type->create) {
        log::error("{}: unknown component class {}", o.name_, typeName);
        return;
    }
    auto component = type->create();
    component->object_ = &o;
    component->type_ = type;
    if (auto* en = cd.find("enabled")) component->enabled_ = en->asBool();
    // Fields are read through a pointer to the component's own class, which need not equal the
    // Component pointer.
    void* self = type->fromComponent(component.get());
    for (const auto& [key, value] : cd.members()) {
        const std::string_view field = fieldOfKey(key);
        // A key that fieldOfKey maps to nothing is not a field of the component and is passed
        // over.
        if (field.empty()) continue;
        const FieldInfo* f = type->findField(field);
        if (!f) {
            log::error("{}: {} has no field {}", o.name_, typeName, field);
            continue;
        }
        // A value that cannot be read is logged, and the remaining fields are still filled in.
        try {
            f->read(self, value, ctx);
        } catch (const std::exception& e) {
            log::error("{}: {}.{}: {}", o.name_, typeName, field, e.what());
        }
    }
    o.components_.push_back(std::move(component));
}

// Runs the reference lookups that were put off while fields were read. It has to come after the
// whole tree is built, so that a reference can name an object that appears later in the data.
void Runtime::resolveReferences(FieldContext& ctx) {
    auto deferred = std::move(ctx.deferred);
    ctx.deferred.clear();
    for (auto& resolve : deferred) {
        try {
            resolve();
        } catch (const std::exception& e) {
            log::error("reference: {}", e.what());
        }
    }
}

// Gives a finished tree to its parent, or to the roots of scene when parent is null, in which case
// scene must be set. Activation is left to the caller.
Object& Runtime::place(std::unique_ptr<Object> owned, Object* parent, Scene* scene) {
    Object& o = *owned;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    o.scene_ = parent ? parent->scene_ : scene;
    // instantiate builds its tree without a scene, so every descendant has to receive it now.
    o.visit(true, [&o](const Object& child) {
        const_cast<Object&>(child).scene_ = o.scene_;
        return true;
    });
    // The local pose now counts from a new parent, so a world pose worked out earlier no longer
    // holds.
    o.transform().markDirty();
    return o;
}

std::vector<Ref<Object>> Runtime::buildScene(Scene& scene, const Json& data) {
    BuildContext ctx(content_);
    std::vector<Ref<Object>> roots;
    for (const auto& od : data.at("objects").items()) {
        std::string name = od.contains("name") ? od.at("name").asString() : "Object";
        roots.emplace_back(&place(buildObject(ctx, od, nullptr, &scene, false, name), nullptr, &scene));
    }
    // Comes after the last root, so that objects may refer to one another across roots. The caller
    // activates the returned roots.
    resolveReferences(ctx);
    return roots;
}

Object& Runtime::build(const Json& data, Object* parent, bool asTemplate) {
    BuildContext ctx(content_);
    Object& o = place(buildObject(ctx, data, parent, active_, asTemplate, ""), parent, active_);
    resolveReferences(ctx);
    if (!asTemplate) createAndEnable(o);
    return o;
}

// The tree belongs to the caller and sits in no scene; its objects are marked as templates, so
// they read as inactive and get no activation callbacks.
std::unique_ptr<Object> Runtime::buildTemplate(const Json& data) {
    BuildContext ctx(content_);
    auto root = buildObject(ctx, data, nullptr, nullptr, true, "");
    resolveReferences(ctx);
    return root;
}

// A bare object has no components and so no callbacks to run; those of components added later run
// as they are added.
Object& Runtime::createObject(std::string name) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& o = *owned;
    o.scene_ = active_;
    active_->roots_.push_back(std::move(owned));
    return o;
}

Object& Runtime::instantiate(Object& original, Object* parent) {
    glm::vec3 p = original.transform().localPosition();
    glm::quat r = original.transform().localRotation();
    Object& copy = instantiate(original, p, r, parent);
    // The overload called above takes the pose as a world pose. Under a parent the original's
    // local values are set again, so the copy sits relative to its new parent as the original did
    // to its own.
    if (parent) {
        copy.transform().setLocalPosition(p);
        copy.transform().setLocalRotation(r);
    }
    return copy;
}

Object& Runtime::instantiate(Template& original, glm::vec3 position, glm::quat rotation, Object* parent) {
    return instantiate(original.root(), position, rotation, parent);
}

/// What content could have set on a live object, written as data with references as full paths.
Json serialiseObject(const Object& o) {
    Json j = Json::object();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    j["position"] = FieldCodec<glm::vec3>::write(o.transform().localPosition());
    j["rotation"] = FieldCodec<glm::quat>::write(o.transform().localRotation());
    j["scale"] = FieldCodec<glm::vec3>::write(o.transform().localScale());
    Json comps = Json::array();
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        const Component& c = o.componentAt(i);
        Json cj = Json::object();
        cj["type"] = c.type().name;
        cj["enabled"] = c.enabled();
        const void* self = c.type().fromComponent(const_cast<Component*>(&c));
        for (const TypeInfo* t = &c.type(); t; t = t->base) {
            for (const auto& f : t->fields) {
                // The walk goes from the most derived class to its bases and keeps a key already
                // written, so a derived field hides a base field of the same name.
                if (const std::string key = fieldKey(f.name); !cj.contains(key)) cj[key] = f.write(self);
            }
        }
        comps.push(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) children.push(serialiseObject(o.child(i)));
    j["children"] = std::move(children);
    return j;
}

// Finds an object by root name and path, trying each root of that name in turn. With
// includeInactive it also finds objects that find would pass over.
Object* Runtime::findByFullPath(std::string_view path, bool includeInactive) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Scene* s : scenes()) {
        for (auto& r : s->roots_) {
            if (r->name_ != rootName) continue;
            Object* o = slash == std::string_view::npos ? r.get() : r->findChild(path.substr(slash + 1));
            if (o && (includeInactive || o->activeInHierarchy())) return o;
        }
    }
    return nullptr;
}

// Rebuilds the original from data as a new tree, places it, resolves its references, sets the
// world pose and then activates it. The build data comes from the template's source or from
// writing out the live object.
Object& Runtime::instantiate(Object& original, glm::vec3 position, glm::quat rotation, Object* parent) {
    BuildContext ctx(content_);
    std::unique_ptr<Object> owned;
    Json serialised;
    // Both tests matter: a live copy of a template also has a source_, but its state may have
    // changed since, so it is written out afresh.
    if (original.isTemplate_ && original.source_) {
        // A template, or one of its children: references inside the copied part name the copy,
        // those outside it keep naming the template's own objects.
        Object& top = original.root();
        std::string prefix = detail::pathOf(original);
        // The keys inside a template count from its root, so the root's name and the slash are cut
        // off: "Crate/Lid" under the root "Crate" leaves "Lid", and the root itself leaves an
        // empty prefix.
        prefix = prefix.size() > top.name_.size() ? prefix.substr(top.name_.size() + 1) : std::string();
        ctx.fallback_ = [&top](std::string_view path) { return path.empty() ? &top : top.findChild(path); };
        owned = buildObject(ctx, *original.source_, nullptr, nullptr, false, prefix);
    } else {
        serialised = serialiseObject(original);
        // Here the keys are full paths. A reference within the copied part is found among the new
        // objects, and one outside it is looked up in the live scenes, inactive objects included.
        ctx.fallback_ = [this](std::string_view path) { return findByFullPath(path, true); };
        owned = buildObject(ctx, serialised, nullptr, nullptr, false, detail::pathOf(original));
        owned->visit(true, [](const Object& o) {
            const_cast<Object&>(o).source_ = nullptr;  // the data was temporary
            return true;
        });
    }
    owned->active_ = original.active_;
    // Renaming does not disturb the open references, because built_ is keyed by the names in the
    // data.
    owned->name_ = original.name_ + "(Clone)";
    Object& copy = place(std::move(owned), parent, parent ? nullptr : active_);
    resolveReferences(ctx);
    if (!original.isTemplate_) {
        // A live original keeps its own components' run-time state; the copy starts afresh.
    }
    // Set before activation, so that onCreate and onEnable see the copy where it was asked for.
    copy.transform().setPositionAndRotation(position, rotation);
    createAndEnable(copy);
    return copy;
}

// ---- Searches -----------------------------------------------------------------------------------

void Runtime::forEachObject(bool includeInactive, const std::function<void(Object&)>& fn) const {
    for (Scene* s : scenes()) {
        // An index is used because fn may add roots to the scene during the walk.
        for (std::size_t i = 0; i < s->roots_.size(); ++i) {
            s->roots_[i]->visit(includeInactive, [&](const Object& o) {
                fn(const_cast<Object&>(o));
                return true;
            });
        }
    }
}

// With a slash the name is a path from a root, and both the root and the target must be active. A
// plain name matches any active object, the first in depth-first order winning.
Object* Runtime::find(std::string_view nameOrPath) const {
    Object* found = nullptr;
    std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (Scene* s : scenes()) {
            for (auto& r : s->roots_) {
                if (r->name_ == rootName && r->activeInHierarchy()) {
                    Object* o = r->findChild(nameOrPath.substr(slash + 1));
                    if (o && o->activeInHierarchy()) return o;
                }
            }
        }
        return nullptr;
    }
    for (Scene* s : scenes()) {
        for (auto& r : s->roots_) {
            r->visit(false, [&](const Object& o) {
                if (o.name_ == nameOrPath) found = const_cast<Object*>(&o);
                // Returning false on a match ends the visit early.
                return !found;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

Object* Runtime::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// Covers active objects only. The plain pointers are for immediate use, as they do not notice a
// later destruction.
std::vector<Object*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachObject(false, [&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
    });
    return out;
}

// ---- Layers -------------------------------------------------------------------------------------

void Runtime::setLayerName(int layer, std::string name) {
    // An index outside the list throws std::out_of_range; a negative layer becomes a huge unsigned
    // number and is caught the same way.
    layerNames_.at(static_cast<std::size_t>(layer)) = std::move(name);
}

const std::string& Runtime::layerName(int layer) const {
    return layerNames_.at(static_cast<std::size_t>(layer));
}

// Gives the lowest layer of that name, or -1 if there is none or the name is empty; buildObject
// relies on the -1 to reject unknown names.
int Runtime::layerByName(std::string_view name) const {
    for (std::size_t i = 0; i < layerNames_.size(); ++i) {
        if (!name.empty() && layerNames_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Ends the world with its callbacks, in contrast to the destructor, which sends none. Pending
// loads are dropped first, and the persistent scene goes after the others.
void Runtime::shutdown() {
    sceneRequests_.clear();
    for (auto& s : scenes_) unloadScene(*s);
    unloadScene(*persistent_);
    // Takes delayed destructions too, whatever time they were due.
    runDestruction(true);
    routines_.clear();
    invocations_.clear();
}

void Runtime::pauseApplication(bool paused) {
    // Inactive objects are told as well.
    forEachObject(true, [&](Object& o) {
        for (auto& c : o.components_) ComponentCallbacks::applicationPause(*c, paused);
    });
}

// ---- Callbacks delivered by modules -------------------------------------------------------------

namespace {
// The counterpart of safeCall for callbacks that take arguments: a std::exception is logged under
// the component's class and what, and goes no further.
template <class Fn>
void guarded(Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::error("{}.{}: {}", c.type().name, what, e.what());
    }
}
}  // namespace

// Through this and the functions below, modules reach the callbacks of a component, each wrapped
// in guarded so that a failing one does not break the module's own loop.
void ComponentCallbacks::triggerEnter(Component& c, Ref<Collider> o) {
    guarded(c, "onTriggerEnter", [&] { c.onTriggerEnter(o); });
}
void ComponentCallbacks::triggerStay(Component& c, Ref<Collider> o) {
    guarded(c, "onTriggerStay", [&] { c.onTriggerStay(o); });
}
void ComponentCallbacks::triggerExit(Component& c, Ref<Collider> o) {
    guarded(c, "onTriggerExit", [&] { c.onTriggerExit(o); });
}
void ComponentCallbacks::collisionEnter(Component& c, const Collision& k) {
    guarded(c, "onCollisionEnter", [&] { c.onCollisionEnter(k); });
}
void ComponentCallbacks::collisionStay(Component& c, const Collision& k) {
    guarded(c, "onCollisionStay", [&] { c.onCollisionStay(k); });
}
void ComponentCallbacks::collisionExit(Component& c, const Collision& k) {
    guarded(c, "onCollisionExit", [&] { c.onCollisionExit(k); });
}
void ComponentCallbacks::gui(Component& c) {
    // Tests activity itself, unlike its neighbours, which call the component whatever its state.
    if (c.isActiveAndEnabled()) guarded(c, "onGui", [&] { c.onGui(); });
}
void ComponentCallbacks::applicationPause(Component& c, bool paused) {
    guarded(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
}

}  // namespace vexa
