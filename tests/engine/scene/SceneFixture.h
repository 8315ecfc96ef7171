/*
 * Gives scene tests a runtime that needs no files: scenes and templates are parsed from strings
 * and handed to the runtime through the ContentSource interface. SceneTest ties the parts
 * together, advances time by whole frames, and gathers logged errors for the test to inspect.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa::testing {

/// Scenes and templates held in memory, by name.
class MemoryContent : public ContentSource {
public:
    explicit MemoryContent(Runtime& runtime) : runtime_(runtime) {}
    void addScene(const std::string& name, const std::string& json) {
        scenes_[name] = Json::parse(json, {.comments = true});
    }
    Template& addTemplate(const std::string& name, const std::string& json) {
        auto t = std::make_unique<Template>(runtime_, name, Json::parse(json, {.comments = true}));
        // The reference is taken before the move. It stays valid afterwards because the map owns
        // the template through a pointer, until the same name is added again.
        Template& ref = *t;
        templates_[name] = std::move(t);
        return ref;
    }
    const Json* findScene(std::string_view name) override {
        auto it = scenes_.find(std::string(name));
        return it == scenes_.end() ? nullptr : &it->second;
    }
    Ref<Entity> findAsset(std::type_index kind, std::string_view name) override {
        // Only templates are held here, so a request for another kind of asset gets an empty Ref.
        if (kind != std::type_index(typeid(Template))) return {};
        auto it = templates_.find(std::string(name));
        return it == templates_.end() ? Ref<Entity>() : Ref<Entity>(it->second.get());
    }

private:
    Runtime& runtime_;
    std::map<std::string, Json> scenes_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
};

/// Collects the errors logged during a test, so that a test can insist on none.
class ErrorLog {
public:
    ErrorLog() {
        handle_ = log::addReceiver([this](std::string_view m, std::string_view, LogKind k) {
            if (k == LogKind::Error || k == LogKind::Exception) errors.emplace_back(m);
        });
    }
    // The receiver captures this, so it must be gone before the object is.
    ~ErrorLog() { log::removeReceiver(handle_); }
    std::vector<std::string> errors;

private:
    int handle_;
};

/// A runtime with in-memory content, stepped at 60 frames a second.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() : content(runtime) { runtime.setContent(&content); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.frame(1.0 / 60);
    }
    // Must stay ahead of content, whose constructor takes the runtime: members are built in the
    // order of declaration.
    Runtime runtime{types()};
    MemoryContent content;
    ErrorLog errors;
};

}  // namespace vexa::testing
