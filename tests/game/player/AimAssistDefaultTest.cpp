/*
 * Starts a profile on a device with or without touch, runs one frame and reads the autofire option
 * that results. A temporary directory holds the preferences, so no stored choice leaks in from
 * outside.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "apps/shared/Registration.h"
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"

namespace vexa {
namespace {

/// The profile's start reads the aim-assistance option; its default depends on the device.
class AimAssistDefault : public ::testing::Test {
protected:
    AimAssistDefault() {
        registerAllTypes(types());
        std::filesystem::create_directories(dir);
        runtime.provide(prefs);
        Vexa::attach(runtime);
    }
    ~AimAssistDefault() override {
        Vexa::reset();
        std::filesystem::remove_all(dir);
    }
    // The input and the holder have to exist before the frame in which the profile starts, since
    // it asks the one for touch and writes its choice to the other.
    bool start(Input& input) {
        runtime.provide(input);
        Object& holder = runtime.createObject("ObjectsHolder");
        auto& oh = holder.addComponent<ObjectsHolderScript>();
        runtime.createObject("GameParams").addComponent<GameParamsScript>();
        runtime.frame(1.0 / 60);
        return oh.autofire;
    }

    // The process id keeps test runs at the same time apart.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aimassist-" + std::to_string(getpid()));
    TypeRegistry& registry = types();
    Runtime runtime{registry};
    Preferences prefs{dir, "prefs.json"};
};

TEST_F(AimAssistDefault, IsOffWithoutATouchScreen) {
    Input mouseAndKeys;
    EXPECT_FALSE(start(mouseAndKeys));
}

TEST_F(AimAssistDefault, IsOnWithATouchScreen) {
    Input touch(Input::Settings{.mouseIsFinger = true});
    EXPECT_TRUE(start(touch));
}

TEST_F(AimAssistDefault, AStoredChoiceHoldsOnEveryDevice) {
    // Stored before the start, on the device whose default is off, so only the stored value can
    // turn it on.
    prefs.setInt("autoaim", 1);
    Input mouseAndKeys;
    EXPECT_TRUE(start(mouseAndKeys));
}

}  // namespace
}  // namespace vexa
