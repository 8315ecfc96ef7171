#pragma once
// The game's built packages, loaded as the game loads them, for tests that read the content we
// ship rather than a fixture of their own.

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "tests/TestPaths.h"

namespace vexa::testing {

class ShippedContent : public ::testing::Test {
protected:
    /// The built-in package and then each named one, in `packages` in the same order.
    explicit ShippedContent(std::initializer_list<const char*> names) {
        registerAllTypes(types());
        addAllLoaders(loaders, runtime);
        Vexa::reset();
        Vexa::attach(runtime);
        library.setBuiltIn(load("builtin"));
        for (const char* name : names) packages.push_back(&library.add(load(name)));
        runtime.setContent(&library);
    }
    ~ShippedContent() override { Vexa::reset(); }

    static std::unique_ptr<Package> load(const std::string& name) {
        const auto bytes = files::read(buildDir() + "/packages/" + name + ".vxp");
        if (!bytes) throw std::runtime_error("no package " + name);
        return Package::fromBytes(name, std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }

    /// Builds one object of a first scene alone, from the data the scene holds for it.
    Object* sceneObject(const std::string& sceneName, const std::string& objectName) {
        const Json* scene = library.builtIn()->scene(sceneName);
        if (!scene) return nullptr;
        Json objects = Json::array();
        for (const Json& o : scene->at("objects").items())
            if (o.at("name").asString() == objectName) objects.push(o);
        Json data = Json::object();
        data["objects"] = objects;
        runtime.loadSceneNow(sceneName, data);
        return runtime.find(objectName);
    }

    Runtime runtime{types()};
    AssetLoaders loaders;
    AssetLibrary library{runtime, loaders};
    std::vector<Package*> packages;
};

}  // namespace vexa::testing
