#pragma once

#include <string>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Localize.h"
#include "game/core/Vexa.h"

namespace vexa {

/// A runtime with every type of the game and fresh shared services, for tests of screens and HUD
/// widgets built piece by piece.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes(types());
        Vexa::reset();
        Localize::reset();
        Vexa::attach(runtime);
    }
    void TearDown() override { Vexa::reset(); }

    template <class T>
    T& make(const std::string& name, Object* parent = nullptr, bool active = true) {
        Object& o = runtime.createObject(name);
        if (parent) o.setParent(parent, false);
        if (!active) o.setActive(false);
        return o.addComponent<T>();
    }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) runtime.frame(dt);
    }

    Runtime runtime{types()};
};

}  // namespace vexa
