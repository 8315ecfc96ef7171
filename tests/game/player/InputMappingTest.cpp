/*
 * Checks how key queries combine three things: virtual presses made through VexaInput::Press,
 * physical keys held by Input, and the switch set by setKeyboardMouse. Most of the state sits in
 * static tables of VexaInput, so the fixture resets them around each test. Key edges last one
 * frame, which makes the place of each next() call part of what is tested. The last test passes an
 * Input straight to the axis function and needs no runtime frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/core/Vexa.h"
#include "game/player/VexaInput.h"

namespace vexa {
namespace {

/// A runtime with an input, attached to the registry, and a fresh key table.
class InputTable : public ::testing::Test {
protected:
    // The table is reset before the first frame starts, so no press from an earlier test can show
    // up in it. After a reset the keyboard source is on; tests about virtual presses switch it off
    // first.
    InputTable() {
        runtime.provide(input);
        Vexa::attach(runtime);
        VexaInput::reset();
        next();
    }
    ~InputTable() override {
        VexaInput::reset();
        Vexa::reset();
    }
    /// Starts the next frame with these physical events.
    void next(std::initializer_list<InputEvent> events = {}) {
        for (const auto& e : events) input.inject(e);
        // The new frame begins before the events are applied, so their down and up edges belong to
        // the frame the test then queries.
        input.beginFrame();
        for (const auto& e : events) input.apply(e);
        runtime.frame(1.0 / 60);
    }

    TypeRegistry registry;
    Runtime runtime{registry};
    Input input;
};

TEST_F(InputTable, PressingANameSetsEveryEntryOfThatName) {
    VexaInput::setKeyboardMouse(false);
    VexaInput::Press("Weapons", true);
    for (KeyCode key : {KeyCode::C, KeyCode::Alpha1, KeyCode::Alpha5, KeyCode::Alpha8})
        EXPECT_TRUE(VexaInput::GetKey(key)) << keyName(key);
    // 9 and 0 have no entry, whatever is pressed.
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Alpha9));
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Alpha0));
}

TEST_F(InputTable, OneReleaseReleasesEveryKeyButStampsOnlyItsOwn) {
    VexaInput::setKeyboardMouse(false);
    VexaInput::Press("Jump", true);
    VexaInput::Press(KeyCode::R, true);
    // This frame separates press from release; within a single frame the release would hide the
    // press, as a later test shows.
    next();
    VexaInput::Press("Jump", false);
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::Space));
    // Releasing one name clears the held state of the whole table, but the release frame is
    // recorded only for the entries of that name. R therefore stops being held without ever
    // reporting an up edge.
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::R)) << "the held reload button is released too";
    EXPECT_TRUE(VexaInput::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(VexaInput::GetKeyUp(KeyCode::R)) << "only the released button is stamped";
}

TEST_F(InputTable, AVirtualPressIsDownOnlyInItsFrame) {
    VexaInput::setKeyboardMouse(false);
    VexaInput::Press(KeyCode::R, true);
    EXPECT_TRUE(VexaInput::GetKeyDown(KeyCode::R));
    next();
    EXPECT_FALSE(VexaInput::GetKeyDown(KeyCode::R));
    // The held state needs no repeated press; it lasts until a release, while the down edge ends
    // with its frame.
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::R));
}

TEST_F(InputTable, PressAndReleaseInOneFrameReadsAsReleased) {
    VexaInput::setKeyboardMouse(false);
    VexaInput::Press(KeyCode::R, true);
    VexaInput::Press(KeyCode::R, false);
    // The release wins within the frame: the key reports up, and neither down nor held, so code
    // that polls only GetKeyDown does not see such a short tap.
    EXPECT_FALSE(VexaInput::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(VexaInput::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(VexaInput::GetKey(KeyCode::R));
}

TEST_F(InputTable, NativeKeysAnswerThePhysicalKeyAndOthersOnlyThePress) {
    VexaInput::setKeyboardMouse(false);
    next({InputEvent::keyEvent(KeyCode::Escape, true), InputEvent::keyEvent(KeyCode::R, true),
          InputEvent::keyEvent(KeyCode::Return, true)});
    // With the keyboard source off, a physical key counts only if its table entry is native.
    // Escape is; R has an entry that answers virtual presses only.
    EXPECT_TRUE(VexaInput::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::Escape));
    EXPECT_FALSE(VexaInput::GetKeyDown(KeyCode::R)) << "reload is not native";
    EXPECT_FALSE(VexaInput::GetKeyDown(KeyCode::Return)) << "Return has no entry";
}

TEST_F(InputTable, TheKeyboardSourceReportsEveryPhysicalKey) {
    next({InputEvent::keyEvent(KeyCode::R, true), InputEvent::keyEvent(KeyCode::Return, true),
          InputEvent::keyEvent(KeyCode::G, true)});
    EXPECT_TRUE(VexaInput::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(VexaInput::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(VexaInput::GetKeyDown(KeyCode::G));
    next();
    EXPECT_FALSE(VexaInput::GetKeyDown(KeyCode::R));
    // No release event was sent, so R is still physically down although its edge is over.
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::R));
    // A touch release does not let go of a key that is physically held.
    VexaInput::Press("Jump", false);
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::R));
}

TEST_F(InputTable, TextFocusHidesKeyEdgesButNotHeldKeys) {
    VexaInput::setKeyboardMouse(false);
    next({InputEvent::keyEvent(KeyCode::Tab, true)});
    input.setTextFocus(true);
    // Even a virtual press gives no down edge while a text field has the focus. Tab went down
    // before the focus was set and still reads as held.
    VexaInput::Press(KeyCode::Escape, true);
    EXPECT_FALSE(VexaInput::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(VexaInput::GetKey(KeyCode::Tab));
}

TEST_F(InputTable, AxesAndButtonsNeedAMatch) {
    // A virtual press sets keys, not axes, so the axis with the same name stays at 0.
    VexaInput::Press("Fire1", true);
    for (const char* name : {"Fire1", "Horizontal", "Mouse X"})
        EXPECT_EQ(VexaInput::GetAxis(name), 0.0f) << name;
    EXPECT_FALSE(VexaInput::GetButton("Jump"));
    EXPECT_FALSE(VexaInput::ScreenTouch());
}

// One row of the axis table: the keys held, whether the cursor is locked, the mouse motion of the
// frame, and the axis value these must give.
struct AxisCase {
    const char* name;
    std::vector<KeyCode> keys;
    bool locked;
    glm::vec2 mouse;
    float expected;
};

TEST_F(InputTable, KeyboardAndMouseAxes) {
    // Two perpendicular keys are scaled to length 1, so each axis reads about 0.707. Opposite keys
    // cancel to 0. Mouse motion is multiplied by 0.015, 100 giving 1.5 and 20 giving 0.3, and
    // counts only while the cursor is locked, as does Mouse0 for Fire1.
    const float diagonal = 1 / std::sqrt(2.0f);
    const AxisCase cases[] = {
        {"Vertical", {KeyCode::W}, false, {}, 1},
        {"Vertical", {KeyCode::DownArrow}, false, {}, -1},
        {"Horizontal", {KeyCode::A}, false, {}, -1},
        {"Horizontal", {KeyCode::W, KeyCode::D}, false, {}, diagonal},
        {"Vertical", {KeyCode::W, KeyCode::D}, false, {}, diagonal},
        {"Horizontal", {KeyCode::A, KeyCode::D}, false, {}, 0},
        {"Mouse X", {}, true, {100, 0}, 1.5f},
        {"Mouse Y", {}, true, {0, 20}, 0.3f},
        {"Mouse X", {}, false, {100, 0}, 0},
        {"Fire1", {KeyCode::Mouse0}, true, {}, 1},
        {"Fire1", {KeyCode::Mouse0}, false, {}, 0},
        {"Fire3", {KeyCode::LeftShift}, false, {}, 1},
    };
    for (const auto& c : cases) {
        // Keys stay held from row to row otherwise: W from the first row would cancel DownArrow in
        // the second and give 0 instead of -1.
        input.releaseEverything();
        input.setCursorLocked(c.locked);
        std::vector<InputEvent> events;
        for (KeyCode k : c.keys) events.push_back(InputEvent::keyEvent(k, true));
        if (c.mouse != glm::vec2(0)) events.push_back(InputEvent::mouseMotion(c.mouse));
        input.beginFrame();
        for (const auto& e : events) input.apply(e);
        const auto value = VexaInput::keyboardMouseAxis(input, c.name);
        // The result is optional, and 0 is a real value: A with D must still return one. Only an
        // unknown name, such as "Mouse" below, returns nothing.
        ASSERT_TRUE(value) << c.name;
        EXPECT_NEAR(*value, c.expected, 1e-5f) << c.name << " with " << c.keys.size() << " keys";
    }
    EXPECT_FALSE(VexaInput::keyboardMouseAxis(input, "Mouse"));
}

}  // namespace
}  // namespace vexa
