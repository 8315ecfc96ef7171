#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/TouchKit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/HUDTouch.h"
#include "game/player/VexaInput.h"

namespace vexa {
namespace {

/// A match with the touch kit on a 1000 × 600 screen; every zone takes fingers everywhere but on
/// the stick, and the keyboard-and-mouse source is off, so only the touch source answers.
class TouchScreen : public ::testing::Test {
protected:
    TouchScreen() {
        registerAllTypes(types());
        attachInput(runtime, input, kit);
        input.setScreenSize({1000, 600});
        kit.setHitTest([](std::string_view, glm::vec2) { return true; });
        Vexa::attach(runtime);
        VexaInput::reset();
        VexaInput::setKeyboardMouse(false);
        runtime.createObject("BattleController").addComponent<BattleControllerScript>();
        runtime.frame(1.0 / 60);
    }
    ~TouchScreen() override {
        VexaInput::reset();
        Vexa::reset();
    }
    void finger(int id, glm::vec2 at, InputEvent::TouchAction action) {
        input.inject(InputEvent::touchEvent(id, at, action));
        runtime.frame(1.0 / 60);
    }

    TypeRegistry& registry = types();
    Runtime runtime{registry};
    Input input;
    TouchKit kit;
    // The stick's centre: (0.14, 0.66) of the screen from the top, radius 0.13 of its height.
    const glm::vec2 stick{140, 600 - 396};
};

TEST_F(TouchScreen, TheStickWalksAndTheZoneLooks) {
    finger(1, stick, InputEvent::TouchAction::Down);
    finger(1, stick + glm::vec2(39, 0), InputEvent::TouchAction::Move);
    EXPECT_NEAR(VexaInput::GetAxis("Horizontal"), 0.5f, 0.02f);
    EXPECT_NEAR(VexaInput::GetAxis("Vertical"), 0, 0.02f);
    EXPECT_TRUE(VexaInput::ScreenTouch());

    finger(2, {700, 300}, InputEvent::TouchAction::Down);
    input.inject(InputEvent::touchEvent(2, {720, 310}, InputEvent::TouchAction::Move));
    runtime.frame(1.0 / 60);
    // 20 and 10 pixels of a 1000-pixel screen, times 40; dragging up looks up.
    EXPECT_NEAR(VexaInput::GetAxis("Mouse X"), 0.8f, 1e-4f);
    EXPECT_NEAR(VexaInput::GetAxis("Mouse Y"), 0.4f, 1e-4f);
    runtime.frame(1.0 / 60);
    EXPECT_EQ(VexaInput::GetAxis("Mouse X"), 0.0f) << "a finger at rest turns nothing";

    finger(1, stick, InputEvent::TouchAction::Up);
    EXPECT_EQ(VexaInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchScreen, AButtonPressesOnlyWithAFingerOnItsZoneAndAReleaseLetsAllGo) {
    Object& jumpButton = runtime.createObject("jump");
    auto& jump = jumpButton.addComponent<HUDTouch>();
    jump.axis = "Jump";
    Object& reloadButton = runtime.createObject("reload");
    auto& reload = reloadButton.addComponent<HUDTouch>();
    reload.key = KeyCode::R;

    jump.OnPress(true);
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Space)) << "no finger holds the zone";

    finger(1, {700, 300}, InputEvent::TouchAction::Down);
    jump.OnPress(true);
    reload.OnPress(true);
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::Space));
    EXPECT_TRUE(VexaInput::GetButton("Jump"));
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::R));

    reload.OnPress(false);
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Space)) << "one release lets every virtual key go";

    jump.OnPress(true);
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::Space));
    jump.setEnabled(false);
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Space)) << "a disabled button acts as released";
}

}  // namespace
}  // namespace vexa
