/*
 * Checks how Input turns a frame's events into state that a game can read: held keys, edges, named
 * buttons, typed text, mouse motion and touches. Most tests inject events by hand and then call
 * pollEvents, so they need no window. The last two run SDL's own event queue and clipboard under
 * its dummy video driver. Edges, deltas and the wheel belong to one poll and are gone after the
 * next, while held keys, the pointer position and the result of the screen keyboard stay.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace vexa {
namespace {

using Action = InputEvent::TouchAction;

// One frame of input: the events arrive, then the game looks.
void frame(Input& input, std::initializer_list<InputEvent> events = {}) {
    // Injecting comes before the poll, so what the tests read afterwards is the state of the frame
    // that contains these events.
    for (const InputEvent& e : events) input.inject(e);
    input.pollEvents({});
}

InputEvent down(KeyCode k) { return InputEvent::keyEvent(k, true); }
InputEvent up(KeyCode k) { return InputEvent::keyEvent(k, false); }

TEST(InputKeyCodes, NamesGiveTheGamesCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Letter case in a name does not matter: "T" gives 116, the code of a lower-case t, and "f11"
    // and "F12" give the neighbours 292 and 293.
    for (Case c : {Case{"a", 97}, Case{"T", 116}, Case{"tab", 9}, Case{"return", 13}, Case{"escape", 27},
                   Case{"space", 32}, Case{"leftctrl", 306}, Case{"mouse1", 324}, Case{"f11", 292},
                   Case{"F12", 293}, Case{"1", 49}, Case{"up", 273}}) {
        auto code = keyCodeFromName(c.name);
        ASSERT_TRUE(code) << c.name;
        EXPECT_EQ(static_cast<int>(*code), c.code) << c.name;
        // The round trip compares codes and not spellings, so keyName may write a name differently
        // from the table as long as it leads back to the same key.
        EXPECT_EQ(keyCodeFromName(keyName(*code)), code) << c.name;
    }
    EXPECT_FALSE(keyCodeFromName("f13"));
    EXPECT_FALSE(keyCodeFromName("nosuchkey"));
    EXPECT_FALSE(keyCodeFromName(""));
}

TEST(InputKeys, DownAndUpHoldForTheirFrameOnly) {
    Input input;
    frame(input, {down(KeyCode::W)});
    EXPECT_TRUE(input.key(KeyCode::W));
    EXPECT_TRUE(input.keyDown(KeyCode::W));
    EXPECT_FALSE(input.keyUp(KeyCode::W));

    // keyEvent makes a fresh press, so the lambda marks the event as a repeat before it is
    // injected.
    frame(input, {InputEvent{[] {
              InputEvent repeat = down(KeyCode::W);
              repeat.repeat = true;
              return repeat;
          }()}});
    EXPECT_TRUE(input.key(KeyCode::W));
    EXPECT_FALSE(input.keyDown(KeyCode::W)) << "a repeat is no new press";

    frame(input, {up(KeyCode::W)});
    EXPECT_FALSE(input.key(KeyCode::W));
    EXPECT_TRUE(input.keyUp(KeyCode::W));
    // A frame without events is enough to clear the edge left by the release.
    frame(input);
    EXPECT_FALSE(input.keyUp(KeyCode::W));
}

TEST(InputKeys, ATapWithinOneFrameIsSeenAsBothEdges) {
    Input input;
    // The held state follows the last event, so it ends false, but both edges are kept. A game
    // that looks once a frame would otherwise miss a quick tap.
    frame(input, {down(KeyCode::Escape), up(KeyCode::Escape)});
    EXPECT_TRUE(input.keyDown(KeyCode::Escape));
    EXPECT_TRUE(input.keyUp(KeyCode::Escape));
    EXPECT_FALSE(input.key(KeyCode::Escape));
}

TEST(InputKeys, OutOfRangeCodesReadFalse) {
    Input input;
    // One code is too high and one is negative, and they come in as events as well as queries, so
    // recording and looking up both have to cope with them.
    frame(input, {down(static_cast<KeyCode>(100000)), down(static_cast<KeyCode>(-5))});
    EXPECT_FALSE(input.key(static_cast<KeyCode>(100000)));
    EXPECT_FALSE(input.keyDown(static_cast<KeyCode>(-5)));
}

TEST(InputButtons, JumpAndDownAreNamedButtonsAndFire1AnAxis) {
    Input input;
    // The same kind of key event feeds two lookups: Space and LeftControl answer by button name,
    // while Mouse0 shows up as the value 1 on an axis.
    frame(input, {down(KeyCode::Space), down(KeyCode::LeftControl), down(KeyCode::Mouse0)});
    EXPECT_TRUE(input.button("Jump"));
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.button("Down"));
    EXPECT_FLOAT_EQ(input.axis("Fire1"), 1);
    EXPECT_FALSE(input.button("Escape")) << "only named buttons answer";
    frame(input, {up(KeyCode::Space), up(KeyCode::Mouse0)});
    EXPECT_TRUE(input.buttonUp("Jump"));
    EXPECT_FLOAT_EQ(input.axis("Fire1"), 0);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);

    // Mouse0 was released in the frame before, so the finger alone brings the axis back to 1.
    frame(input, {InputEvent::touchEvent(7, {10, 10}, Action::Down)});
    EXPECT_FLOAT_EQ(input.axis("Fire1"), 1) << "a finger fires too";
}

TEST(InputText, FocusStopsKeyEdgesButNotHeldKeys) {
    Input input;
    input.setTextFocus(true);
    // With text focus on, a press is still recorded as held, but its edge is hidden, so typing
    // does not set off actions bound to a key press.
    frame(input, {down(KeyCode::Escape), down(KeyCode::Tab), InputEvent::textEvent("hi")});
    EXPECT_FALSE(input.keyDown(KeyCode::Escape));
    EXPECT_TRUE(input.key(KeyCode::Tab));
    EXPECT_EQ(input.typedText(), "hi");
    // The release edge is hidden under text focus too.
    frame(input, {up(KeyCode::Tab)});
    EXPECT_FALSE(input.keyUp(KeyCode::Tab));
    input.setTextFocus(false);
    // Escape went down in the first frame and was not released since. An edge needs a change from
    // up to down, so this second press gives none, even though the focus is off again.
    frame(input, {down(KeyCode::Escape)});
    EXPECT_FALSE(input.keyDown(KeyCode::Escape)) << "still held from before: no new edge";
    frame(input, {up(KeyCode::Escape), down(KeyCode::Return)});
    EXPECT_TRUE(input.keyUp(KeyCode::Escape));
    EXPECT_TRUE(input.keyDown(KeyCode::Return));
    // No text event was sent here: the Return key itself adds the line break to the typed text.
    EXPECT_EQ(input.typedText(), "\n");
    // A quick click beside the text, down and up in one frame, is still a click.
    input.setTextFocus(true);
    frame(input, {down(KeyCode::Mouse0), up(KeyCode::Mouse0)});
    // Unlike Escape and Tab above, a mouse button keeps its edges while text has the focus.
    EXPECT_TRUE(input.keyDown(KeyCode::Mouse0));
    EXPECT_TRUE(input.keyUp(KeyCode::Mouse0));
}

TEST(InputText, ScreenKeyboardTakesTypingUntilReturn) {
    Input input;
    // The keyboard starts with the given text and takes the text focus itself. These letters take
    // two bytes each in UTF-8, so removing a single byte would leave a broken character.
    input.openKeyboard("при");
    EXPECT_TRUE(input.textFocus());
    // The events are applied in order within the frame: "при" plus "вет" gives "привет", Backspace
    // cuts it to "приве", and Escape then closes the keyboard but leaves the edited text readable.
    frame(input, {InputEvent::textEvent("вет"), down(KeyCode::Backspace), up(KeyCode::Backspace),
                  down(KeyCode::Escape)});
    EXPECT_FALSE(input.keyDown(KeyCode::Escape));
    EXPECT_FALSE(input.keyboard().active) << "Escape cancels";
    EXPECT_TRUE(input.keyboard().canceled);
    EXPECT_EQ(input.keyboard().text, "приве") << "Backspace removes one whole character";

    input.openKeyboard("");
    frame(input, {InputEvent::textEvent("gg"), down(KeyCode::Return)});
    // An empty frame passes after Return, so code that looks a frame late still finds the result.
    frame(input);
    EXPECT_TRUE(input.keyboard().done) << "done stays readable";
    EXPECT_EQ(input.keyboard().text, "gg");
    EXPECT_FALSE(input.textFocus());
}

TEST(InputMouse, RelativeMotionIsSummedOverTheFrame) {
    Input input;
    input.setScreenSize({800, 600});
    // The sums are 3 + 4 - 1 = 6 across and -1 + 2 + 5 = 6 up, and two wheel steps give 2.
    frame(input, {InputEvent::mouseMotion({3, -1}), InputEvent::mouseMotion({4, 2}),
                  InputEvent::mouseMotion({-1, 5}), InputEvent::wheelEvent(1), InputEvent::wheelEvent(1)});
    EXPECT_EQ(input.mouseDelta(), glm::vec2(6, 6));
    EXPECT_FLOAT_EQ(input.wheel(), 2);
    frame(input);
    EXPECT_EQ(input.mouseDelta(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(input.wheel(), 0);
}

TEST(InputMouse, PointerIsInPixelsFromTheBottomLeftAndStaysWhileLocked) {
    Input input;
    input.setScreenSize({800, 600});
    // The second argument places the pointer outright. Without it, the motion is added to the last
    // position, so the next frame gives 100 + 10 = 110 and 500 - 20 = 480.
    frame(input, {InputEvent::mouseMotion({0, 0}, glm::vec2(100, 500))});
    EXPECT_EQ(input.mousePosition(), glm::vec2(100, 500));
    frame(input, {InputEvent::mouseMotion({10, -20})});
    EXPECT_EQ(input.mousePosition(), glm::vec2(110, 480));
    // 110 + 5000 would be far off the screen, so x stops at the width of 800.
    frame(input, {InputEvent::mouseMotion({5000, 0})});
    EXPECT_EQ(input.mousePosition(), glm::vec2(800, 480)) << "kept on the screen";

    input.setCursorLocked(true);
    EXPECT_TRUE(input.cursorLocked());
    // While locked, motion is reported only as a delta, which is what looking around needs, and
    // the pointer keeps its place for when the lock ends.
    frame(input, {InputEvent::mouseMotion({-30, 7})});
    EXPECT_EQ(input.mousePosition(), glm::vec2(800, 480));
    EXPECT_EQ(input.mouseDelta(), glm::vec2(-30, 7));
}

TEST(InputTouch, FingersGetTheLowestFreeIdAndEndOnce) {
    Input input;
    input.setScreenSize({800, 600});
    // The device's finger ids can be large numbers; the touches get small ids from 0 up, in the
    // order of landing.
    frame(input, {InputEvent::touchEvent(1001, {10, 20}, Action::Down),
                  InputEvent::touchEvent(1002, {50, 60}, Action::Down)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].fingerId, 0);
    EXPECT_EQ(input.touches()[1].fingerId, 1);
    EXPECT_TRUE(input.touches()[0].began);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    // Two moves in one frame merge into one delta, taken from the position at the end of the last
    // frame: (20, 22) - (10, 20) = (10, 2), and not the (5, -3) of the second move alone.
    frame(input, {InputEvent::touchEvent(1001, {15, 25}, Action::Move),
                  InputEvent::touchEvent(1001, {20, 22}, Action::Move)});
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].delta, glm::vec2(10, 2));
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Stationary);

    // A lifted finger stays in the list for this frame, so its end can be read, and is dropped in
    // the next.
    frame(input, {InputEvent::touchEvent(1001, {20, 22}, Action::Up)});
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame(input, {InputEvent::touchEvent(1003, {1, 1}, Action::Down)});
    ASSERT_EQ(input.touchCount(), 2);
    // Finger 1002 keeps id 1 and has moved to the front of the list, so the order of the list is
    // not the order of the ids.
    EXPECT_EQ(input.touches()[1].fingerId, 0) << "the lifted finger's id is free again";

    frame(input, {InputEvent::touchEvent(5555, {1, 1}, Action::Move)});
    EXPECT_EQ(input.touchCount(), 2) << "a move of an unknown finger starts nothing";
}

TEST(InputTouch, LosingTheFocusLetsGoOfEverything) {
    Input input;
    frame(input, {down(KeyCode::W), down(KeyCode::Mouse0), InputEvent::touchEvent(3, {5, 5}, Action::Down)});
    // This takes effect at once, without another poll. The release edge is set, so code waiting
    // for keyUp still gets it, and the touch ends as Canceled, which tells it apart from a finger
    // that was lifted.
    input.releaseEverything();
    EXPECT_FALSE(input.key(KeyCode::W));
    EXPECT_TRUE(input.keyUp(KeyCode::W));
    EXPECT_FLOAT_EQ(input.axis("Fire1"), 0);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
}

TEST(InputTouch, TheMouseActsAsAFingerUntilItIsLocked) {
    Input input({.mouseIsFinger = true});
    input.setScreenSize({800, 600});
    EXPECT_TRUE(input.hasTouchScreen());
    // The first event only places the pointer, with no motion, because the finger lands where the
    // pointer is when the button goes down.
    frame(input, {InputEvent::mouseMotion({0, 0}, glm::vec2(200, 300)), down(KeyCode::Mouse0)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(200, 300));
    frame(input, {InputEvent::mouseMotion({5, 5})});
    EXPECT_EQ(input.touches()[0].delta, glm::vec2(5, 5));
    frame(input, {up(KeyCode::Mouse0)});
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame(input);
    EXPECT_EQ(input.touchCount(), 0);

    frame(input, {down(KeyCode::Mouse0)});
    ASSERT_EQ(input.touchCount(), 1);
    // The finger is canceled inside this call, before the next poll.
    input.setCursorLocked(true);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled) << "locking lifts the mouse finger";
    // While the cursor is locked, a new press starts no finger, and the canceled one has left the
    // list.
    frame(input, {up(KeyCode::Mouse0), down(KeyCode::Mouse0), InputEvent::mouseMotion({9, 9})});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.key(KeyCode::Mouse0)) << "the button still works as a button";
}

// The real event queue under the window system's dummy driver, which needs no display.
class InputWindowSystem : public testing::Test {
protected:
    void SetUp() override {
        // SDL chooses its video driver during initialisation, so the hint has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(InputWindowSystem, PumpTranslatesEventsAndPassesWindowEventsOn) {
    Input input;
    input.setScreenSize({640, 480});
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    e.key.keysym.sym = SDLK_w;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared before each reuse; bytes left from one kind of event
    // would otherwise be read as fields of the next.
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 40;
    e.motion.y = 30;
    e.motion.xrel = 3;
    e.motion.yrel = 4;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 42;
    e.motion.y = 31;
    e.motion.xrel = 2;
    e.motion.yrel = 1;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 42;
    e.button.y = 31;
    SDL_PushEvent(&e);
    e = {};
    // SDL gives finger positions as fractions of the window with y down: 0.25 * 640 = 160 across,
    // and 480 - 0.25 * 480 = 360 from the bottom.
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);

    std::vector<WindowEvent::Kind> window;
    // Window events go to the callback instead of the input state. The list is searched for Quit
    // below, so other window events in the queue do no harm.
    input.pollEvents([&](const WindowEvent& w) { window.push_back(w.kind); });
    EXPECT_TRUE(input.keyDown(KeyCode::W));
    EXPECT_TRUE(input.keyDown(KeyCode::F11));
    EXPECT_TRUE(input.key(KeyCode::Mouse1));
    // SDL's motion has y down: 3 + 2 = 5 to the right, and 4 + 1 = 5 down becomes -5.
    EXPECT_EQ(input.mouseDelta(), glm::vec2(5, -5)) << "y is up";
    EXPECT_EQ(input.mousePosition(), glm::vec2(42, 480 - 31));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].position, glm::vec2(160, 360));
    EXPECT_NE(std::find(window.begin(), window.end(), WindowEvent::Kind::Quit), window.end());
}

TEST_F(InputWindowSystem, ClipboardKeepsText) {
    Input input;
    // The carriage returns and the last line break have to come back unchanged.
    input.setClipboardText("=======================\r\nabc 1\r\n");
    EXPECT_EQ(input.clipboardText(), "=======================\r\nabc 1\r\n");
}

}  // namespace
}  // namespace vexa
