/*
 * Checks that input attached to a runtime is up to date when components run their update, and that
 * a TouchController from scene data configures the attached kit. Events are injected into Input
 * between frames; runtime.frame then has to poll them and update the kit before the components
 * read both as runtime services.
 */
#include "engine/input/InputFrame.h"

#include "engine/input/TouchController.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"

namespace vexa {
namespace {

// Reads input in its update, as game code does.
class Reader : public Component {
public:
    bool sawJump = false;
    bool sawStick = false;

protected:
    void onUpdate() override {
        Input& input = *runtime().service<Input>();
        TouchKit& kit = *runtime().service<TouchKit>();
        // Button and stick edges last for one frame, so the flags are or-ed to keep an edge once
        // seen.
        sawJump = sawJump || input.buttonDown("Jump");
        sawStick = sawStick || kit.stick(TouchKit::kWalkStick).justPressed();
    }
};

TEST(InputFrame, GameCodeSeesThisFramesInputInItsUpdate) {
    TypeRegistry types;
    types.add<Reader>("Reader");
    Runtime runtime(types);
    Input input;
    TouchKit kit;
    input.setScreenSize({1000, 500});
    attachInput(runtime, input, kit);
    auto& reader = runtime.createObject("reader").addComponent<Reader>();
    // The stick's rectangle is read only after a first frame, which has given the kit the screen
    // size.
    runtime.frame(1.0 / 60);

    glm::vec4 r = kit.stick(TouchKit::kWalkStick).rect();
    input.inject(InputEvent::keyEvent(KeyCode::Space, true));
    // The rectangle has y down and touch events have y up, so the stick's centre is flipped
    // against the height of 500.
    input.inject(
        InputEvent::touchEvent(1, {r.x + r.z / 2, 500 - (r.y + r.w / 2)}, InputEvent::TouchAction::Down));
    runtime.frame(1.0 / 60);
    EXPECT_TRUE(reader.sawJump);
    EXPECT_TRUE(reader.sawStick);
}

TEST(InputFrame, TheScenesTouchControllerSetsUpTheKit) {
    TypeRegistry types;
    registerInputTypes(types);
    Runtime runtime(types);
    Object& hud = runtime.build(Json::parse(R"({"name": "tc", "components": [{"type": "TouchController",
        "lookZone": "LOOK", "stickRadius": 0.2, "stickColour": [1, 0, 0, 1]}]})"));
    auto controller = hud.getComponent<TouchController>();
    ASSERT_TRUE(controller);
    EXPECT_THROW(controller->kit(), std::runtime_error) << "no kit in this program yet";

    Input input;
    TouchKit kit;
    attachInput(runtime, input, kit);
    // The controller was built before a kit was attached, so the object is switched off and on to
    // let it apply its settings now.
    hud.setActive(false);
    hud.setActive(true);
    EXPECT_EQ(&controller->kit(), &kit);
    EXPECT_EQ(kit.findZone("LOOK"), &kit.zone(TouchKit::kLookZone));
    EXPECT_FLOAT_EQ(kit.stick(0).settings.radius, 0.2f);
    EXPECT_EQ(kit.stick(0).colour(), glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace vexa
