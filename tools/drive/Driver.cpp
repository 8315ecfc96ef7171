#include "tools/drive/Driver.h"

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include <fmt/core.h>

#include "apps/shared/GameHost.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "engine/render/RenderWorld.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/core/GUIConsole.h"
#include "game/core/Vexa.h"
#include "game/player/PlayerScript.h"

namespace vexa {
namespace {

Json ok() {
    Json j = Json::object();
    j["ok"] = true;
    return j;
}

Json failure(std::string what) {
    Json j = Json::object();
    j["ok"] = false;
    j["error"] = std::move(what);
    return j;
}

Arg argFromJson(const Json& j) {
    switch (j.kind()) {
        case Json::Kind::Null:
            return {};
        case Json::Kind::Bool:
            return Arg(j.asBool());
        case Json::Kind::Int:
            return Arg(j.asInt());
        case Json::Kind::Float:
            return Arg(j.asNumber());
        case Json::Kind::String:
            return Arg(j.asString());
        case Json::Kind::Array: {
            Arg::List list;
            for (const auto& item : j.items()) list.push_back(argFromJson(item));
            return Arg(std::move(list));
        }
        case Json::Kind::Object:
            // {"x": X, "y": Y, "z": Z} is a vector, as places and directions are sent.
            if (j.find("x") && j.find("y") && j.find("z"))
                return Arg(glm::vec3(static_cast<float>(j.at("x").asNumber()),
                                     static_cast<float>(j.at("y").asNumber()),
                                     static_cast<float>(j.at("z").asNumber())));
            break;
    }
    throw std::invalid_argument("a message argument cannot be an object other than a vector");
}

double parseSeconds(std::string_view text, double fallback) {
    if (text.empty()) return fallback;
    std::string copy(text);
    char* end = nullptr;
    double v = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || *end != '\0' || !(v >= 0) || v > 86400)
        throw std::invalid_argument("bad seconds: " + copy);
    return v;
}

/// An object by path from a root, inactive ones included.
Object* findAny(Runtime& runtime, std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "Name#N" is the N-th root of that name (from 0), for objects that come in several copies.
    std::size_t wantedCopy = 0;
    if (std::size_t hash = rootName.rfind('#'); hash != std::string_view::npos) {
        wantedCopy = static_cast<std::size_t>(std::stoul(std::string(rootName.substr(hash + 1))));
        rootName = rootName.substr(0, hash);
    }
    std::size_t seen = 0;
    Object* found = nullptr;
    for (Scene* s : runtime.scenes()) {
        for (std::size_t i = 0; i < s->rootCount() && !found; ++i) {
            Object& r = s->root(i);
            if (r.name() != rootName) continue;
            if (seen++ != wantedCopy) continue;
            found = slash == std::string_view::npos ? &r : r.findChild(path.substr(slash + 1));
        }
    }
    return found;
}

Json describeTree(const Object& o) {
    Json j = Json::object();
    j["name"] = o.name();
    Json comps = Json::array();
    for (std::size_t i = 0; i < o.componentCount(); ++i) comps.push(o.componentAt(i).type().name);
    j["components"] = std::move(comps);
    if (auto label = o.getComponent<UILabel>()) j["text"] = label->text();
    if (Rect2 r = UISystem::screenRect(o); !r.empty) {
        Json rect = Json::array();
        for (float v : {r.min.x, r.min.y, r.size().x, r.size().y}) rect.push(static_cast<double>(v));
        j["rect"] = std::move(rect);
    }
    Json children = Json::array();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (o.child(i).activeInHierarchy()) children.push(describeTree(o.child(i)));
    }
    if (children.size()) j["children"] = std::move(children);
    return j;
}

/// Finds the component of a class (or a subclass) on an object, and the field by name.
std::pair<Component*, const FieldInfo*> locateField(Object& o, std::string_view classAndField) {
    std::size_t dot = classAndField.find('.');
    if (dot == std::string_view::npos) throw std::invalid_argument("want Class.field");
    std::string_view className = classAndField.substr(0, dot);
    std::string_view field = classAndField.substr(dot + 1);
    const TypeInfo* wanted = types().find(className);
    if (!wanted) throw std::invalid_argument(fmt::format("no class {}", className));
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.componentAt(i);
        if (!c.type().isA(*wanted)) continue;
        const FieldInfo* f = c.type().findField(field);
        if (!f) throw std::invalid_argument(fmt::format("{} has no field {}", className, field));
        return {&c, f};
    }
    throw std::invalid_argument(fmt::format("{} has no {}", o.name(), className));
}

/// Resolves references in values that the driver sets: object paths from the scenes' roots.
class DriveContext : public FieldContext {
public:
    explicit DriveContext(Runtime& runtime) : runtime_(runtime) {}
    Object* findObject(std::string_view path) override { return findAny(runtime_, path); }
    Ref<Entity> findAsset(std::type_index kind, std::string_view name) override {
        return runtime_.content() ? runtime_.content()->findAsset(kind, name) : Ref<Entity>();
    }

private:
    Runtime& runtime_;
};

}  // namespace

/// Processor time that the calling thread has used, in milliseconds.
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::pair<std::string, std::string_view> firstWord(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // A word in double quotes may hold spaces, as the names of map items do ("Cubes/Item 12").
    if (text.size() > 1 && text.front() == '"') {
        if (std::size_t close = text.find('"', 1); close != std::string_view::npos) {
            std::string word(text.substr(1, close - 1));
            std::string_view rest = text.substr(close + 1);
            while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
            return {word, rest};
        }
    }
    std::size_t space = text.find(' ');
    std::string word(text.substr(0, space));
    std::string_view rest = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return {word, rest};
}

struct Driver::SceneRoots {
    std::map<std::string, std::vector<Ref<Object>>, std::less<>> roots;
};

Driver::Driver(GameHost& host)
    : host_(host), runtime_(host.runtime()), sceneRoots_(std::make_shared<SceneRoots>()) {
    logHandle_ = log::addReceiver([this](std::string_view message, std::string_view, LogKind kind) {
        if (kind == LogKind::Error || kind == LogKind::Exception || kind == LogKind::Assert)
            errors_.emplace_back(message);
    });
    addWaitCommands();
    addStateCommands();
    addInputCommands();
    addMeasureCommands();
    addGameCommands();
}

Driver::~Driver() { log::removeReceiver(logHandle_); }

void Driver::addWaitCommands() {
    add("step", [this](std::string_view a) { return step(parseSeconds(a, frameSeconds)); });
    add("until", [this](std::string_view a) {
        auto [path, rest] = firstWord(a);
        if (path.empty()) throw std::invalid_argument("until PATH [SECONDS]");
        return runUntil([this, path = path] { return runtime_.find(path) != nullptr; },
                        parseSeconds(rest, 30), "object " + path + " did not appear");
    });
    // The opposite of until: waits for a shown object to be hidden or gone, as a button is once
    // what it asked for has been done.
    add("gone", [this](std::string_view a) {
        auto [path, rest] = firstWord(a);
        if (path.empty()) throw std::invalid_argument("gone PATH [SECONDS]");
        return runUntil([this, path = path] { return runtime_.find(path) == nullptr; },
                        parseSeconds(rest, 30), "object " + path + " was still shown");
    });
    add("scene", [this](std::string_view a) {
        auto [name, rest] = firstWord(a);
        if (name.empty()) throw std::invalid_argument("scene NAME [SECONDS]");
        return runUntil([this, name = name] { return runtime_.findScene(name) != nullptr; },
                        parseSeconds(rest, 30), "scene " + name + " did not appear");
    });
}

void Driver::addStateCommands() {
    add("tree", [this](std::string_view a) {
        Json j = ok();
        Json roots = Json::array();
        if (!a.empty()) {
            Object* o = runtime_.find(a);
            // A root that comes in several copies is named as "Name#N".
            if (!o)
                if (Object* copy = findAny(runtime_, a); copy && copy->activeInHierarchy()) o = copy;
            if (!o) return failure(fmt::format("no active object {}", a));
            roots.push(describeTree(*o));
        } else {
            for (Scene* s : runtime_.scenes()) {
                for (std::size_t i = 0; i < s->rootCount(); ++i) {
                    if (s->root(i).activeInHierarchy()) roots.push(describeTree(s->root(i)));
                }
            }
        }
        j["tree"] = std::move(roots);
        return j;
    });
    add("get", [this](std::string_view a) {
        auto [path, field] = firstWord(a);
        Object* o = findAny(runtime_, path);
        if (!o) return failure(fmt::format("no object {}", path));
        auto [component, info] = locateField(*o, field);
        Json j = ok();
        j["value"] = info->write(component->type().fromComponent(component));
        return j;
    });
    add("where", [this](std::string_view a) {
        Object* o = findAny(runtime_, a);
        if (!o) return failure(fmt::format("no object {}", a));
        const glm::vec3 p = o->transform().position();
        Json j = ok();
        j["position"] = Json::array();
        for (float v : {p.x, p.y, p.z}) j["position"].push(static_cast<double>(v));
        return j;
    });
    add("set", [this](std::string_view a) {
        auto [path, rest] = firstWord(a);
        auto [field, json] = firstWord(rest);
        Object* o = findAny(runtime_, path);
        if (!o) return failure(fmt::format("no object {}", path));
        auto [component, info] = locateField(*o, field);
        DriveContext ctx(runtime_);
        info->read(component->type().fromComponent(component), Json::parse(json), ctx);
        for (auto& resolve : ctx.deferred) resolve();
        return ok();
    });
    add("send", [this](std::string_view a) {
        auto [path, rest] = firstWord(a);
        auto [message, json] = firstWord(rest);
        Object* o = findAny(runtime_, path);
        if (!o) return failure(fmt::format("no object {}", path));
        Arg arg = json.empty() ? Arg() : argFromJson(Json::parse(json));
        if (!o->sendDirected(message, arg))
            return failure(fmt::format("{} has no receiver of {}", path, message));
        return ok();
    });
    add("open", [this](std::string_view a) {
        // Shows an object that the layout holds hidden, for pictures of dialogs that only rare
        // states of the game open.
        Object* o = findAny(runtime_, a);
        if (!o) return failure(fmt::format("no object {}", a));
        o->setActive(true);
        return ok();
    });
    add("weapon", [this](std::string_view a) {
        // Puts a weapon in an avatar's hands, as a quick slot holding it would, for pictures of
        // weapons the player does not own.
        auto [path, id] = firstWord(a);
        Object* o = findAny(runtime_, path);
        if (!o) return failure(fmt::format("no object {}", path));
        auto avatar = o->getComponent<PlayerScript>();
        if (!avatar) return failure(fmt::format("{} is no avatar", path));
        avatar->ChangeWeapon(std::stoi(std::string(id)), -2);
        return ok();
    });
}

void Driver::addGameCommands() {
    add("console", [](std::string_view a) {
        if (a.empty()) throw std::invalid_argument("console TEXT");
        if (!Vexa::console) return failure("no console in the game");
        GUIConsole& console = Vexa::console.get();
        std::size_t before = console.entries.size() + 1;  // past the echoed command
        console.Execute(std::string(a));
        Json j = ok();
        Json lines = Json::array();
        for (std::size_t i = before; i < console.entries.size(); ++i) lines.push(console.entries[i].message);
        j["lines"] = std::move(lines);
        return j;
    });
    add("lag", [this](std::string_view a) {
        if (a.empty()) throw std::invalid_argument("lag SECONDS");
        const double seconds = std::stod(std::string(a));
        if (!(seconds >= 0 && seconds <= 10)) throw std::invalid_argument("lag wants 0 to 10 seconds");
        RoomClient* rooms = runtime_.service<RoomClient>();
        if (!rooms) return failure("no room client in the game");
        rooms->setTransportDelay(seconds);
        return ok();
    });
    add("shot", [this](std::string_view a) {
        if (a.empty()) throw std::invalid_argument("shot FILE");
        return shot(std::string(a));
    });
    // Every shown label whose text does not fit its box, with the reason.
    add("overflows", [this](std::string_view) {
        Json j = ok();
        j["overflows"] = overflowingLabels();
        return j;
    });
    add("errors", [this](std::string_view) {
        Json j = ok();
        Json list = Json::array();
        for (const auto& e : errors_) list.push(e);
        j["errors"] = std::move(list);
        return j;
    });
    add("quit", [this](std::string_view) {
        quit_ = true;
        return ok();
    });
}

void Driver::addInputCommands() {
    Input& input = host_.input();
    add("click", [this](std::string_view a) {
        if (a.empty()) throw std::invalid_argument("click PATH");
        Object* o = findAny(runtime_, a);
        if (!o) return failure(fmt::format("no object {}", a));
        switch (host_.ui().reach(*o)) {
            case UISystem::Reach::Hidden:
                return failure(fmt::format("{} is hidden", a));
            case UISystem::Reach::Covered:
                return failure(fmt::format("{} is covered", a));
            case UISystem::Reach::Disabled:
                return failure(fmt::format("{} is disabled", a));
            case UISystem::Reach::Clickable:
                break;
        }
        host_.ui().click(*o);
        return ok();
    });
    add("clickable", [this](std::string_view a) {
        auto [path, rest] = firstWord(a);
        if (path.empty()) throw std::invalid_argument("clickable PATH [SECONDS]");
        return runUntil(
            [this, path = path] {
                Object* o = findAny(runtime_, path);
                return o && host_.ui().clickable(*o);
            },
            parseSeconds(rest, 30), path + " clickable did not appear");
    });
    // What the game reads of the pointer: whether it is held by the game, and the fire button.
    add("pointer", [&input](std::string_view) {
        Json j = ok();
        j["locked"] = input.cursorLocked();
        j["mouse0"] = input.key(KeyCode::Mouse0);
        return j;
    });
    add("key", [&input](std::string_view a) {
        auto [name, state] = firstWord(a);
        auto code = keyCodeFromName(name);
        if (!code) throw std::invalid_argument(fmt::format("no key {}", name));
        if (state != "down" && state != "up") throw std::invalid_argument("key NAME down|up");
        input.inject(InputEvent::keyEvent(*code, state == "down"));
        return ok();
    });
    add("mouse", [&input](std::string_view a) {
        auto [dx, dy] = firstWord(a);
        input.inject(InputEvent::mouseMotion({std::stof(dx), std::stof(std::string(dy))}));
        return ok();
    });
    add("touch", [&input](std::string_view a) {
        auto [id, r1] = firstWord(a);
        auto [x, r2] = firstWord(r1);
        auto [y, action] = firstWord(r2);
        InputEvent::TouchAction act;
        if (action == "down") {
            act = InputEvent::TouchAction::Down;
        } else if (action == "move") {
            act = InputEvent::TouchAction::Move;
        } else if (action == "up") {
            act = InputEvent::TouchAction::Up;
        } else {
            throw std::invalid_argument("touch ID X Y down|move|up");
        }
        input.inject(InputEvent::touchEvent(std::stoll(id), {std::stof(x), std::stof(y)}, act));
        return ok();
    });
    add("type", [this, &input](std::string_view a) {
        // A click acts at once, so typing into a focused field does too: the two then reach the
        // field in the order they were given. Text handed to the next frame could follow a
        // click given meanwhile, on another control, that already ended the field's typing; in
        // the browser, where frames run on their own time, that dropped what was typed. The
        // screen's keyboard collects its text from the input, so it still gets it there.
        UISystem& ui = host_.ui();
        if (ui.focusedInput() && !input.keyboard().active) {
            ui.typed(a);
            return ok();
        }
        input.inject(InputEvent::textEvent(std::string(a)));
        return ok();
    });
}

void Driver::addMeasureCommands() {
    // The runtime may outlive the driver, so its listener holds the record, not the driver.
    runtime_.onSceneLoaded([roots = std::weak_ptr<SceneRoots>(sceneRoots_)](Scene& scene) {
        auto record = roots.lock();
        if (!record) return;
        std::vector<Ref<Object>>& list = record->roots[scene.name()];
        list.clear();
        for (std::size_t i = 0; i < scene.rootCount(); ++i) list.emplace_back(scene.root(i));
    });
    // Opens a real window (on the display that DISPLAY names); every frame is drawn from then on.
    add("window", [this](std::string_view) {
        host_.openWindow(false);
        return ok();
    });
    // What the last frame cost: wall time of each frame of the last step, and, once a window is
    // open, what its drawing issued.
    add("stats", [this](std::string_view) {
        Json j = ok();
        Json frames = Json::array();
        for (double ms : frameMs_) frames.push(ms);
        j["frameMs"] = std::move(frames);
        if (Display* display = host_.display()) {
            const FrameStats& stats = display->lastStats();
            j["drawCalls"] = stats.drawCalls;
            j["batches"] = stats.batches;
            j["items"] = stats.items;
            j["triangles"] = static_cast<double>(stats.triangles);
        }
        return j;
    });
    // Counts the active objects of a tag, as the monsters of a match, and names them.
    add("tagged", [this](std::string_view a) {
        if (a.empty()) throw std::invalid_argument("tagged TAG");
        const std::vector<Object*> found = runtime_.findAllWithTag(a);
        std::map<std::string, std::int64_t> byName;
        for (const Object* o : found) ++byName[o->name()];
        Json j = ok();
        j["count"] = static_cast<std::int64_t>(found.size());
        Json names = Json::object();
        for (const auto& [name, n] : byName) names[name] = n;
        j["names"] = std::move(names);
        return j;
    });
    // `cull TAG N` removes from the room this client's own objects of the tag beyond the first N,
    // as when a benchmark lowers the number of monsters.
    add("cull", [this](std::string_view a) {
        auto [tag, rest] = firstWord(a);
        if (tag.empty() || rest.empty()) throw std::invalid_argument("cull TAG N");
        const int keep = std::stoi(std::string(rest));
        RoomNet* net = runtime_.service<RoomNet>();
        if (!net) return failure("no room in the game");
        int mine = 0, removed = 0;
        for (Object* o : runtime_.findAllWithTag(tag)) {
            Ref<NetView> view = o->getComponent<NetView>();
            if (!view || !view->isMine() || o->destroyRequested()) continue;
            if (++mine > keep) {
                net->destroy(*o);
                ++removed;
            }
        }
        Json j = ok();
        j["removed"] = removed;
        return j;
    });
    // `bare SCENE` draws only what that scene held when it was loaded (no players, monsters,
    // shots or interface) from the same cameras; `bare off` draws everything again.
    add("bare", [this](std::string_view a) {
        if (a.empty()) throw std::invalid_argument("bare SCENE|off");
        RenderWorld* world = runtime_.service<RenderWorld>();
        if (!world) return failure("nothing is drawn");
        if (a == "off") {
            world->drawOnly = nullptr;
            if (Display* display = host_.display()) host_.ui().setRenderer(&display->renderer());
            return ok();
        }
        auto it = sceneRoots_->roots.find(a);
        if (it == sceneRoots_->roots.end()) return failure(fmt::format("no scene {} was loaded", a));
        auto keep = std::make_shared<std::set<const Object*>>();
        for (const Ref<Object>& root : it->second)
            if (root) keep->insert(root.tryGet());
        world->drawOnly = [keep](const Object& o) {
            const Object* root = &o;
            while (root->parent()) root = root->parent();
            return keep->count(root) > 0;
        };
        host_.ui().setRenderer(nullptr);
        Json j = ok();
        j["roots"] = static_cast<std::int64_t>(keep->size());
        return j;
    });
}

Json Driver::overflowingLabels() {
    Json list = Json::array();
    const glm::vec2 screen = host_.input().screenSize();
    runtime_.forEachObject(false, [&](Object& o) {
        for (const Ref<UILabel>& label : o.getComponents<UILabel>()) {
            if (!label->enabled() || label->finalAlpha() < 0.01f || label->text().empty()) continue;
            const auto corners = label->worldCorners();
            const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
            if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
            if (const UIPanel* panel = label->panel(); panel && panel->isClipped(centre)) continue;
            std::string why;
            if (!label->overflows(&why)) continue;
            std::string path = o.name();
            for (const Object* p = o.parent(); p; p = p->parent()) path.insert(0, p->name() + '/');
            Json entry = Json::object();
            entry["path"] = path;
            entry["text"] = label->text();
            entry["why"] = why;
            list.push(std::move(entry));
        }
    });
    return list;
}

Json Driver::shot(const std::string& file) {
    host_.openWindow(true);
    Display* display = host_.display();
    // The picture is read once the frame is drawn and before it is shown.
    bool saved = false;
    std::string problem;
    int hook = runtime_.addHook(
        Stage::draw,
        [&] {
            try {
                display->capture().savePng(file);
                saved = true;
            } catch (const std::exception& e) {
                problem = e.what();
            }
        },
        Display::guiOrder + 1000);
    host_.frame(frameSeconds);
    runtime_.removeHook(hook);
    if (!saved) return failure(problem.empty() ? "nothing was drawn" : problem);
    Json j = ok();
    j["file"] = file;
    // What the picture shows is also checked for text that does not fit.
    j["overflows"] = overflowingLabels();
    return j;
}

void Driver::add(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

Json Driver::run(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    auto [name, arguments] = firstWord(line);
    if (name.empty()) return failure("empty command");
    auto it = commands_.find(name);
    if (it == commands_.end()) return failure(fmt::format("unknown command {}", name));
    try {
        return it->second(arguments);
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}

Json Driver::step(double seconds) {
    // A count of frames: a wait below zero rounds to none either way.
    int frames =
        std::max(1, static_cast<int>(seconds / frameSeconds + 0.5));  // NOLINT(bugprone-incorrect-roundings)
    frameMs_.clear();
    double total = 0;
    const double cpuStart = threadCpuMs();
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        host_.frame(frameSeconds);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frameMs_.push_back(ms);
        total += ms;
    }
    Json j = ok();
    j["time"] = runtime_.time();
    j["ms"] = total;
    // The game thread's own processor time in those frames: less than `ms` by what the thread
    // waited, for the processor among other than its own work, or for the disk.
    j["cpuMs"] = threadCpuMs() - cpuStart;
    return j;
}

Json Driver::runUntil(const std::function<bool()>& condition, double seconds, const std::string& what) {
    // The game runs unpaced, so on a busy machine its seconds pass far quicker than the network's.
    // A wait therefore ends in failure only once both the game and the wall clock have run out;
    // past the game's deadline the frames keep real time.
    const int frames =
        static_cast<int>(seconds / frameSeconds + 0.5);  // NOLINT(bugprone-incorrect-roundings)
    const auto start = std::chrono::steady_clock::now();
    const auto wallLimit = std::chrono::duration<double>(seconds);
    for (int i = 0;; ++i) {
        if (condition()) {
            Json j = ok();
            j["time"] = runtime_.time();
            return j;
        }
        if (i >= frames) {
            if (std::chrono::steady_clock::now() - start >= wallLimit) break;
            std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds));
        }
        host_.frame(frameSeconds);
    }
    return failure(fmt::format("{} within {} s", what, seconds));
}

}  // namespace vexa
