/*
 * Gives the menu tests a fresh runtime with a UI root, on which they build scenes from JSON and
 * step them frame by frame. The constructor attaches the global `Vexa` state before it creates
 * objects, and the destructor shuts the runtime down before resetting that state. The type
 * registry is shared by the tests and filled once.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/base/Json.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"
#include "game/account/AccountTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/player/Registration.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/Registration.h"

namespace vexa::testing {

inline TypeRegistry& gameUiTypes() {
    // The static's initialiser runs on the first call only, so later fixtures do not register the
    // types again.
    static bool done = [] {
        registerUiTypes(types());
        registerCoreTypes(types());
        registerAccountTypes(types());
        registerUiGameTypes(types());
        registerPlayerTypes(types());
        return true;
    }();
    (void)done;
    return types();
}

/// A runtime with the kit on a 1000 x 600 screen, a session holder and a UI root.
class UiGameTest : public ::testing::Test {
protected:
    UiGameTest() : runtime(gameUiTypes()), ui(runtime) {
        Vexa::reset();
        Vexa::attach(runtime);
        ui.setScreenSize({1000, 600});
        runtime.createObject("Holder").addComponent<ObjectsHolderScript>();
        root = &runtime.createObject("UI");
        root->addComponent<UIRoot>();
        root->addComponent<Mox2UI>();
        frame();
    }
    ~UiGameTest() override {
        runtime.shutdown();
        Vexa::reset();
    }
    // Without a parent the object goes under the UI root.
    Object& build(const std::string& json, Object* parent = nullptr) {
        return runtime.build(Json::parse(json, {.comments = true}), parent ? parent : root);
    }
    void frame() { runtime.frame(1.0 / 60); }

    Runtime runtime;
    UISystem ui;
    Object* root = nullptr;
};

}  // namespace vexa::testing
