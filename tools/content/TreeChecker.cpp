/*
 * Checks a JSON object tree against the type registry and the known asset names, adding each
 * problem to a shared list and carrying on, so one run can report many. collectPaths has to run
 * before checkObject, because references to objects are looked up in the paths it gathers.
 * checkObject walks the tree, merges styles into each component and passes the result to
 * checkComponent, which lets the registry's field readers parse every value. Those readers are
 * given the checker as their context, and checkReference reports under the place that
 * checkComponent last set.
 */
#include "tools/content/TreeChecker.h"

#include <fmt/core.h>

#include "engine/scene/Scene.h"

namespace vexa {

// An empty place is left out, giving "file: what" instead of "file: place: what".
void Problems::add(const std::string& file, const std::string& place, const std::string& what) {
    out.push_back(place.empty() ? fmt::format("{}: {}", file, what)
                                : fmt::format("{}: {}: {}", file, place, what));
}

TreeChecker::TreeChecker(const TypeRegistry& types, const AssetLoaders& loaders, const AssetNames& assets,
                         const Json& styles, Problems& problems, std::string file)
    : types_(types),
      loaders_(loaders),
      assets_(assets),
      styles_(styles),
      problems_(problems),
      file_(std::move(file)) {
    // An inherited flag, set before the checker is handed to a field reader as its context.
    checkOnly = true;
}

namespace {

/// The key an object path has among the tree's paths: "." is the root, "./" is dropped.
std::string pathKey(const std::string& path) {
    // "./Menu/Play" becomes "Menu/Play", and both "." and "./" become the empty key of the root.
    std::string key = (path == ".") ? "" : path;
    if (key.rfind("./", 0) == 0) key = key.substr(2);
    return key;
}

}  // namespace

void TreeChecker::checkReference(std::string_view name, std::type_index kind, bool isObjectPath) {
    std::string n(name);
    if (isObjectPath) {
        std::string key = pathKey(n);
        if (!paths_.count(key)) problems_.add(file_, place_, fmt::format("no object \"{}\" in this tree", n));
        return;
    }
    auto k = loaders_.kindOf(kind);
    // Templates are matched by type here, whatever the loaders answer for them.
    if (kind == std::type_index(typeid(Template))) k = AssetKind::Template;
    if (k) {
        auto it = assets_.find(*k);
        // With a known kind, only names of that kind count; the same name under another kind is
        // still a problem.
        if (it == assets_.end() || !it->second.count(n))
            problems_.add(file_, place_, fmt::format("no asset \"{}\"", n));
        return;
    }
    // No kind is known for this type, so a name found under any kind is accepted.
    for (const auto& [kindKey, names] : assets_) {
        if (names.count(n)) return;
    }
    problems_.add(file_, place_, fmt::format("no asset \"{}\"", n));
}

// Called with an empty key for the root, so that keys take the form pathKey produces: a child Menu
// gives "Menu", and its child Play gives "Menu/Play". Siblings with the same name share one entry.
void TreeChecker::collectPaths(const Json& o, const std::string& key) {
    paths_.insert(key);
    if (auto* children = o.find("children")) {
        for (const auto& c : children->items()) {
            std::string name = c.find("name") ? c.at("name").asString() : "Object";
            collectPaths(c, key.empty() ? name : fmt::format("{}/{}", key, name));
        }
    }
}

Json TreeChecker::applyStyle(const Json& component, const std::string& place, int depth) {
    const Json* style = component.find("style");
    if (!style) return component;
    // Stops styles that refer to each other in a circle: the recursion ends with a problem once
    // depth reaches 9.
    if (depth > 8) {
        problems_.add(file_, place, "styles nest too deeply");
        return component;
    }
    const Json* base = styles_.isObject() ? styles_.find(style->asString()) : nullptr;
    if (!base) {
        problems_.add(file_, place, fmt::format("no style \"{}\"", style->asString()));
        return component;
    }
    // The base is resolved first and the component's own keys are laid over it, so the component
    // wins. The merge is shallow: a base with a = 1, b = 2 under a component with b = 3 gives a =
    // 1, b = 3, and an object or array is replaced whole.
    Json merged = applyStyle(*base, place, depth + 1);
    for (const auto& [k, v] : component.members()) {
        if (k != "style") merged[k] = v;
    }
    // A "style" key can come up from a base that could not be resolved; it is removed so that the
    // merged component does not carry it on.
    if (merged.find("style") && component.find("style")) {
        auto& m = merged.members();
        std::erase_if(m, [](const auto& kv) { return kv.first == "style"; });
    }
    return merged;
}

void TreeChecker::checkObject(Json& o, const std::string& place, const std::string& path) {
    if (!o.isObject()) {
        problems_.add(file_, place, "an object must be a JSON object");
        return;
    }
    static const std::set<std::string> objectKeys = {"name",     "tag",   "layer",      "active",  "position",
                                                     "rotation", "scale", "components", "children"};
    for (const auto& [k, v] : o.members()) {
        if (!objectKeys.count(k)) problems_.add(file_, place, fmt::format("unknown object key \"{}\"", k));
    }
    for (const char* vec : {"position", "rotation", "scale"}) {
        if (const Json* v = o.find(vec); v && !(v->isArray() && v->size() == 3))
            problems_.add(file_, place + "." + vec, "expected three numbers");
    }
    if (Json* comps = o.find("components")) {
        for (std::size_t i = 0; i < comps->size(); ++i) {
            std::string cplace = fmt::format("{}.components[{}]", place, i);
            Json& c = comps->items()[i];
            // Merging comes before both checks, so fields and click handlers that come from a
            // style are checked like the component's own.
            c = applyStyle(c, cplace);
            checkComponent(c, cplace);
            // checkComponent has already reported a missing or unknown type, so such a component
            // is passed over without a second problem.
            if (const Json* t = c.find("type"); t && t->isString()) {
                if (const TypeInfo* type = types_.find(t->asString()))
                    checkClickHandlers(c, *type, cplace, path);
            }
        }
    }
    if (Json* children = o.find("children")) {
        for (std::size_t i = 0; i < children->size(); ++i) {
            Json& c = children->items()[i];
            // Two names are kept: the place for messages uses the index, to tell nameless siblings
            // apart, while the path uses "Object". A second nameless child of Menu has a place
            // ending in "/1" and the path "Menu/Object".
            std::string name = c.find("name") ? c.at("name").asString() : std::to_string(i);
            // Paths name a child without a name "Object", as collectPaths learns them.
            std::string key = c.find("name") ? name : "Object";
            checkObject(c, fmt::format("{}/{}", place, name),
                        path.empty() ? key : fmt::format("{}/{}", path, key));
        }
    }
}

void TreeChecker::checkComponent(const Json& c, const std::string& place) {
    const Json* typeName = c.find("type");
    if (!typeName || !typeName->isString()) {
        problems_.add(file_, place, "a component needs a \"type\"");
        return;
    }
    const TypeInfo* type = types_.find(typeName->asString());
    if (!type || !type->isComponent) {
        problems_.add(file_, place, fmt::format("unknown class \"{}\"", typeName->asString()));
        return;
    }
    if (!type->create) {
        problems_.add(file_, place, fmt::format("class \"{}\" cannot be placed", type->name));
        return;
    }
    // A throwaway instance gives the field readers somewhere to write; it must stay alive through
    // the loop, since self points into it.
    auto sample = type->create();
    void* self = type->fromComponent(sample.get());
    std::set<std::string> given;
    for (const auto& [key, value] : c.members()) {
        const std::string field(fieldOfKey(key));
        if (field.empty()) continue;
        // Recorded before the field is looked up or read, so a reference whose value is wrong is
        // not also reported as not set.
        given.insert(field);
        const FieldInfo* f = type->findField(field);
        if (!f) {
            problems_.add(file_, place, fmt::format("{} has no field \"{}\"", type->name, field));
            continue;
        }
        // checkReference has no place argument and takes it from here, so this must be set before
        // read is called.
        place_ = fmt::format("{}.{}", place, field);
        try {
            // A reader that throws costs only its own field; the message is recorded and the next
            // field is read.
            f->read(self, value, *this);
        } catch (const std::exception& e) {
            problems_.add(file_, place_, e.what());
        }
    }
    // Walks up the base types too, so that a required reference declared in a base class is not
    // missed.
    for (const TypeInfo* t = type; t; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.isReference && !f.optional && !given.count(f.name))
                problems_.add(file_, place, fmt::format("{}.{} is not set", type->name, f.name));
        }
    }
}

/// The UI system itself sends "OnClick" to the object that was clicked, so a button whose click
/// handler calls "OnClick" on its own object makes every click run twice.
void TreeChecker::checkClickHandlers(const Json& c, const TypeInfo& type, const std::string& place,
                                     const std::string& path) {
    bool isButton = false;
    // Types derived from UIButton count as buttons as well.
    for (const TypeInfo* t = &type; t; t = t->base) isButton = isButton || t->name == "UIButton";
    const Json* handlers = c.find("onClick");
    if (!isButton || !handlers || !handlers->isArray()) return;
    for (std::size_t i = 0; i < handlers->size(); ++i) {
        const Json& h = handlers->items()[i];
        const Json* target = h.isObject() ? h.find("target") : nullptr;
        const Json* method = h.isObject() ? h.find("method") : nullptr;
        if (!target || !target->isString() || !method || !method->isString()) continue;
        // Targets are paths from the root of the tree, so the object's own full path is the one to
        // compare: "./Menu/Play" matches the path "Menu/Play", and "." matches the root's empty
        // path.
        if (method->asString() == "OnClick" && pathKey(target->asString()) == path)
            problems_.add(file_, fmt::format("{}.onClick[{}]", place, i),
                          "a button's click handler that calls \"OnClick\" on its own object runs twice");
    }
}

}  // namespace vexa
