/*
 * Drives the on-screen controls with injected fingers and checks what VexaInput answers. The
 * fixture wires an Input, a TouchKit and a match with its touch controller into one Runtime; the
 * tests then send touch events, step frames and read axes, keys and buttons, or call the HUD
 * components' handlers directly. Each injected event is followed by a frame before anything is
 * read. VexaInput and Vexa keep static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "engine/input/TouchController.h"
#include "engine/input/TouchKit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/Inventar.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/HUDTouch.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {
namespace {

/// A match with the touch kit on a 1000 × 600 screen; every zone takes fingers everywhere but on
/// the stick, and the keyboard-and-mouse source is off, so only the touch source answers.
class TouchScreen : public ::testing::Test {
protected:
    // The types are registered before the first component is created, and the controller is handed
    // to tc because the touch source is read through it. The closing frame takes the new
    // components through their first step before a test begins.
    TouchScreen() {
        registerAllTypes(types());
        attachInput(runtime, input, kit);
        input.setScreenSize({1000, 600});
        kit.setHitTest([](std::string_view, glm::vec2) { return true; });
        Vexa::attach(runtime);
        VexaInput::reset();
        VexaInput::setKeyboardMouse(false);
        bcs = &runtime.createObject("BattleController").addComponent<BattleControllerScript>();
        bcs->tc = runtime.createObject("TouchController").addComponent<TouchController>();
        runtime.frame(1.0 / 60);
    }
    ~TouchScreen() override {
        VexaInput::reset();
        Vexa::reset();
    }
    // One event and one frame, so the caller can read VexaInput as soon as this returns. Positions
    // are pixels with y growing upwards.
    void finger(int id, glm::vec2 at, InputEvent::TouchAction action) {
        input.inject(InputEvent::touchEvent(id, at, action));
        runtime.frame(1.0 / 60);
    }

    BattleControllerScript* bcs = nullptr;
    TypeRegistry& registry = types();
    Runtime runtime{registry};
    Input input;
    TouchKit kit;
    // The stick's centre: (0.14, 0.66) of the screen from the top, radius 0.13 of its height.
    const glm::vec2 stick{140, 600 - 396};
};

TEST_F(TouchScreen, TheStickWalksAndTheZoneLooks) {
    finger(1, stick, InputEvent::TouchAction::Down);
    // The stick's radius is 0.13 × 600 = 78 pixels, so 39 pixels to the right is half a
    // deflection.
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
    // The look axes hold the movement of one frame, so a frame without an event brings them back
    // to 0 although finger 2 is still down.
    runtime.frame(1.0 / 60);
    EXPECT_EQ(VexaInput::GetAxis("Mouse X"), 0.0f) << "a finger at rest turns nothing";

    finger(1, stick, InputEvent::TouchAction::Up);
    EXPECT_EQ(VexaInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchScreen, AButtonPressesOnlyWithAFingerOnItsZoneAndAReleaseLetsAllGo) {
    Object& jumpButton = runtime.createObject("jump");
    auto& jump = jumpButton.addComponent<HUDTouch>();
    // One button names an axis and the other a key. A press of Jump is seen both as that button
    // and as KeyCode::Space.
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

    // Only the reload button is released, yet Space falls too, because the virtual keys are
    // cleared together. The jump button must be pressed again to hold its key.
    reload.OnPress(false);
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Space)) << "one release lets every virtual key go";

    jump.OnPress(true);
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::Space));
    // No OnPress(false) and no frame comes in between, so disabling has to drop the key by itself.
    jump.setEnabled(false);
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Space)) << "a disabled button acts as released";
}

TEST_F(TouchScreen, AButtonHoldsOnlyWhileItsZoneIsHeldAndTheTableAnswersItsAxes) {
    Object& jumpButton = runtime.createObject("jump");
    auto& jump = jumpButton.addComponent<HUDTouch>();
    jump.axis = "Jump";
    finger(1, {700, 300}, InputEvent::TouchAction::Down);
    jump.OnPress(true);
    VexaInput::Press("Fire1", true);
    EXPECT_TRUE(VexaInput::GetButton("Jump"));
    EXPECT_EQ(VexaInput::GetAxis("Fire1"), 1.0f) << "a name of the table reads its value";
    EXPECT_EQ(VexaInput::GetAxis("Fire3"), 0.0f);

    // The finger leaves without a matching OnPress(false). GetKey goes by the recorded press,
    // GetButton also by the finger, so the two answers part here.
    finger(1, {700, 300}, InputEvent::TouchAction::Up);
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::Space)) << "the key stays pressed";
    EXPECT_FALSE(VexaInput::GetButton("Jump")) << "but the button needs a finger on its zone";
    EXPECT_EQ(VexaInput::GetAxis("Horizontal"), 0.0f) << "the stick is not held";
}

struct PanelCase {
    const char* what;
    std::vector<glm::vec2> drags;  ///< none: a click
    int slotAfter;
};

TEST_F(TouchScreen, TheWeaponPanelStepsBySwipeOrClickAndAZeroSwipeChangesNothing) {
    Object& body = runtime.createObject("Avatar");
    auto& avatar = body.addComponent<PlayerScript>();
    avatar.playerConfig = Ref<PlayerConfig>(&body.addComponent<PlayerConfig>());
    runtime.frame(1.0 / 60);
    avatar.type = 0;
    // Weapons in slots 0, 1 and 2; the selection starts on slot 1.
    for (int slot = 0; slot < 3; ++slot)
        avatar._inventory[static_cast<std::size_t>(slot)] = FastInventar(InventarType::weapons, 200 + slot);
    auto& panel = runtime.createObject("Weapons").addComponent<HUDModeTouch>();

    // The horizontal movements are summed and the sum's sign gives one step from slot 1: 30 + 20 =
    // 50 leads to 2, -30 to 0, and 40 - 40 = 0 stays on 1 although 10 pixels of height remain.
    const PanelCase cases[] = {
        {"a swipe to the right", {{30, 5}, {20, -5}}, 2},
        {"a swipe to the left", {{-30, 0}}, 0},
        {"a swipe that comes back", {{40, 0}, {-40, 10}}, 1},
        {"a click", {}, 2},
    };
    for (const auto& c : cases) {
        avatar.chosenFastInventar = 1;
        bcs->ps = Ref<PlayerScript>(&avatar);
        panel.uiPress(true);
        for (glm::vec2 d : c.drags) panel.uiDrag(d);
        panel.uiPress(false);
        // A gesture ends in either a click or a drag end, not both, so a case steps the selection
        // once at most.
        if (c.drags.empty())
            panel.uiClick();
        else
            panel.uiDragEnd();
        EXPECT_EQ(avatar.chosenFastInventar, c.slotAfter) << c.what;
    }
    // Without a local avatar the panel steps nothing.
    bcs->ps = {};
    // With an avatar this click would lead from 1 to 2, as in the last case, so the panel must
    // reach the avatar through bcs->ps.
    avatar.chosenFastInventar = 1;
    panel.uiClick();
    EXPECT_EQ(avatar.chosenFastInventar, 1);
}

TEST_F(TouchScreen, TheKitIsReadOnlyThroughTheMatchsTouchController) {
    // The same gesture gives 0.5 in the first test. Without tc the events still arrive, but the
    // axis stays at 0.
    bcs->tc = nullptr;
    finger(1, stick, InputEvent::TouchAction::Down);
    finger(1, stick + glm::vec2(39, 0), InputEvent::TouchAction::Move);
    EXPECT_EQ(VexaInput::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(VexaInput::ScreenTouch());
}

}  // namespace
}  // namespace vexa
