/*
 * Drives the UI system with simulated touches, mouse moves, wheel turns and raw input, and checks
 * which objects hear of them and in what order. Boxes are placed in units about the middle of the
 * screen, and px turns such a point into the pixel handed to the pointer calls. Those calls find
 * the object under the pixel and pass events to its components, where probes note them by name and
 * buttons and listeners run handlers. The screen is 1000 by 600 with one pixel to the unit and y
 * up, so the middle is pixel (500, 300).
 */
#include "engine/input/Input.h"
#include "engine/input/TouchKit.h"
#include "tests/engine/ui/UiFixture.h"

namespace vexa::testing {
namespace {

TEST_F(UiTest, TheTopmostColliderReceivesSoABackdropBlocks) {
    Object& button = box("button", {0, 0}, {100, 40}, 1);
    auto& probe = button.addComponent<UiProbe>();
    click(px({0, 0}), InputScheme::Touch);
    // The whole sequence is compared, so order counts: selection comes before the press, and the
    // click after the release. A touch adds no hover event.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"select", "press", "release", "click"}));

    Object& dialog = make("dialog");
    // The panel's depth outranks the widget's: the backdrop has depth 0 against the button's 1,
    // yet wins because its panel stands at 10.
    dialog.addComponent<UIPanel>().setDepth(10);
    box("black", {0, 0}, {1000, 600}, 0, &dialog);
    probe.seen.clear();
    click(px({0, 0}), InputScheme::Touch);
    EXPECT_EQ(probe.seen, std::vector<std::string>{"deselect"}) << "the backdrop above takes the press";
    // The press moved the selection to the backdrop, which is why the button's probe heard a lone
    // deselect.
    EXPECT_EQ(ui.selectedObject()->name(), "black");
    EXPECT_EQ(ui.lastHitPoint(), glm::vec3(500, 300, 0));
}

TEST_F(UiTest, EveryComponentGetsTheEventsAndListenersCanBeAddedAtRunTime) {
    Object& o = box("o", {0, 0}, {100, 40});
    auto& first = o.addComponent<UiProbe>();
    auto& second = o.addComponent<UiProbe>();
    Object& bare = make("bare", {200, 0});
    bare.addComponent<UISprite>().setSize({50, 50});
    bare.addComponent<UICollider>();  // added at run time
    std::vector<std::string> heard;
    // The first get adds the listener and later ones return the same component, as the address
    // check below shows. Callbacks set on it therefore stay in place however often it is asked
    // for.
    auto& listener = UIEventListener::get(bare);
    listener.parameter = 7;
    listener.onClick = [&](Ref<Object> who) {
        heard.push_back(who->name() + std::to_string(listener.parameter.toInt()));
    };
    listener.onScroll = [&](Ref<Object>, float n) { heard.push_back(n > 0 ? "up" : "down"); };
    EXPECT_EQ(&UIEventListener::get(bare), &listener);

    click(px({0, 0}));
    // Both probes sit on one object and must hear the same events in the same order, so an event
    // doesn't stop at the first component that takes it.
    EXPECT_EQ(first.seen, second.seen);
    EXPECT_EQ(first.seen.back(), "click");
    click(px({200, 0}));
    // The wheel call carries no position, so the mouse has to be put over the object first. A
    // positive amount is heard as up.
    ui.mouseAt(px({200, 0}));
    ui.wheel(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"bare7", "up"}));
}

TEST_F(UiTest, DragsReportPixelsAfterAThresholdAndATouchSwipeIsNoTap) {
    Object& o = box("o", {0, 0}, {200, 200});
    auto& probe = o.addComponent<UiProbe>();
    struct Case {
        InputScheme scheme;
        bool clicks;
    } cases[] = {{InputScheme::Mouse, true}, {InputScheme::Touch, false}};
    // The same motion is played with both schemes. The pointer stays inside the 200 by 200 box and
    // is released over it, so only the scheme decides whether a click follows.
    for (const auto& c : cases) {
        probe.seen.clear();
        // The probe adds up the drag deltas, so the sum has to start from zero for each case.
        probe.dragged = glm::vec2(0);
        ui.pointerDown(3, px({0, 0}), c.scheme);
        ui.pointerMove(3, px({2, 0}), c.scheme);  // under both thresholds
        EXPECT_EQ(probe.dragged, glm::vec2(0));
        ui.pointerMove(3, px({30, -10}), c.scheme);
        // The first drag brings (30, -10), counted from the press and so including the 2 pixels
        // held back. This move adds (10, 0), which makes (40, -10).
        ui.pointerMove(3, px({40, -10}), c.scheme);
        EXPECT_EQ(probe.dragged, glm::vec2(40, -10)) << "the first drag carries all the motion so far";
        // The total is asked for while the pointer is still down.
        EXPECT_EQ(ui.totalDrag(3), glm::vec2(40, -10));
        ui.pointerUp(3, px({40, -10}), c.scheme);
        bool clicked = std::find(probe.seen.begin(), probe.seen.end(), "click") != probe.seen.end();
        EXPECT_EQ(clicked, c.clicks);
        // The end of the drag is the last event in both cases, so for the mouse it comes after the
        // click.
        EXPECT_EQ(probe.seen.back(), "dragend");
    }
}

TEST_F(UiTest, HoverSelectionAndHighlightCanBeAsked) {
    Object& a = box("a", {-100, 0}, {50, 50});
    Object& b = box("b", {100, 0}, {50, 50});
    auto& pa = a.addComponent<UiProbe>();
    ui.mouseAt(px({-100, 0}));
    EXPECT_EQ(ui.hoveredObject(), &a);
    EXPECT_EQ(ui.highlightedObject(), &a);
    ui.mouseAt(px({100, 0}));
    // Moving straight from one box to the other takes the hover away from the first; no move over
    // empty ground is needed between them.
    EXPECT_EQ(pa.seen, (std::vector<std::string>{"hover", "unhover"}));
    ui.pointerDown(5, px({100, 0}), InputScheme::Touch);
    EXPECT_EQ(ui.highlightedObject(), &b);
    EXPECT_EQ(ui.scheme(), InputScheme::Touch);
    ui.pointerUp(5, px({100, 0}), InputScheme::Touch);
    EXPECT_EQ(ui.selectedObject(), &b);
    ui.setSelectedObject(Ref<Object>(a));
    // Selecting from code sends the same event as selecting by pointer.
    EXPECT_EQ(pa.seen.back(), "select");
    // The ray runs straight along z even for a pixel far from the middle, so there is no
    // perspective in the picking.
    EXPECT_EQ(ui.rayThroughPixel({10, 20}).direction, glm::vec3(0, 0, 1));
}

TEST_F(UiTest, HandlerListsAddWithoutDuplicatesReplaceAndClear) {
    Object& target = make("target");
    auto& probe = target.addComponent<UiProbe>();
    EventHandlers list;
    list.add(Ref<Object>(target), "OnPlay");
    // The same target and method name again is dropped, so one fire calls OnPlay once.
    list.add(Ref<Object>(target), "OnPlay");
    EXPECT_EQ(list.size(), 1u);
    int calls = 0;
    list.add([&] { ++calls; });
    list.fire();
    EXPECT_EQ(probe.played, 1);
    EXPECT_EQ(calls, 1);
    // Setting replaces the whole list, the named method included: the next fire adds 10 to the 1
    // already counted, giving 11, and played stays at 1.
    list.set([&] { calls += 10; });
    list.fire();
    EXPECT_EQ(probe.played, 1);
    EXPECT_EQ(calls, 11);
    list.clear();
    list.fire();
    EXPECT_EQ(calls, 11);
    // A target gone is skipped; a name nobody has is an error, not a crash.
    list.add(Ref<Object>(target), "NoSuchMethod");
    list.fire();
    EXPECT_EQ(errors.size(), 1u);
}

// The target path names a sibling of the button, so it is not looked up among the button's own
// children. The method name is matched to UiProbe when the handler is bound or fired, and a miss
// would show up in errors.
TEST_F(UiTest, LayoutsBindHandlersByPathAndMethodName) {
    Object& screen = fromJson(R"({"name": "screen", "children": [
        {"name": "logic", "components": [{"type": "UiProbe"}]},
        {"name": "play", "components": [
            {"type": "UISprite", "width": 120, "height": 48},
            {"type": "UICollider"},
            {"type": "UIButton", "onClick": [{"target": "logic", "method": "OnPlay"}]}]}]})");
    frame();
    // The click below lands on the middle of the screen, so the button is put there.
    screen.findChild("play")->transform().setLocalPosition({0, 0, 0});
    click(px({0, 0}));
    EXPECT_EQ(screen.findChild("logic")->getComponent<UiProbe>()->played, 1);
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiTest, HandlersMayDestroyTheirSenderAndReadTheCurrentButtonRestoredAfterNesting) {
    Object& outer = box("outer", {-100, 0}, {50, 50});
    Object& inner = box("inner", {100, 0}, {50, 50});
    auto& ob = outer.addComponent<UIButton>();
    auto& ib = inner.addComponent<UIButton>();
    // A frame runs after the buttons are added and before the first click, so they have had their
    // start.
    frame();
    std::vector<std::string> seen;
    ib.onClick.add([&] { seen.push_back("inner:" + UIButton::current()->object().name()); });
    ob.onClick.add([&] {
        seen.push_back("outer:" + UIButton::current()->object().name());
        // The inner click is sent from within the outer one. The current button becomes inner for
        // that call and must be outer again when it returns, which the line after it records.
        sendUIEvent(
            inner, [](UIEventHandler& h) { h.uiClick(); }, "OnClick");
        seen.push_back("after:" + UIButton::current()->object().name());
        // Destroying the sender doesn't cut the dispatch short: the second handler still runs and
        // can still read the object's name. Handlers may rely on their sender until the list has
        // been run through.
        outer.destroy();
    });
    ob.onClick.add([&] { seen.push_back("second:" + UIButton::current()->object().name()); });
    click(px({-100, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"outer:outer", "inner:inner", "after:outer", "second:outer"}));
    EXPECT_FALSE(UIButton::current()) << "none outside a dispatch";
    // One more frame gives the destroyed object time to go, and that must raise no error either.
    frame();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiTest, DisabledButtonsShowButTakeNoClicksAndLooksFollowThePointer) {
    Object& o = box("o", {0, 0}, {100, 40});
    auto& sprite = *o.getComponent<UISprite>();
    // The sprite gets its name before the button is added; that name is the normal look the button
    // returns to on release.
    sprite.setSpriteName("button");
    auto& button = o.addComponent<UIButton>();
    button.pressedSprite = "button_down";
    frame();
    int clicks = 0;
    std::string played;
    // Sounds go out through this hook, so the test can read the name without playing anything.
    ui.playSound = [&](const std::string& s) { played = s; };
    button.clickSound = "click";
    button.onClick.add([&] { ++clicks; });
    ui.pointerDown(1, px({0, 0}));
    EXPECT_EQ(sprite.spriteName(), "button_down");
    ui.pointerUp(1, px({0, 0}));
    EXPECT_EQ(sprite.spriteName(), "button");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(played, "click");
    button.setIsEnabled(false);
    click(px({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(sprite.color().r, 1.0f) << "disabled looks dimmed";
    // A normal sprite set while the button is disabled isn't lost: it shows once the button is
    // enabled.
    button.setNormalSprite("other");
    button.setIsEnabled(true);
    EXPECT_EQ(sprite.spriteName(), "other");
}

TEST_F(UiTest, ClickingAnObjectFailsWhenItIsHiddenOrCovered) {
    Object& button = box("button", {0, 0}, {100, 40});
    auto& probe = button.addComponent<UiProbe>();
    // The box is centred on its position, so 100 by 40 at the origin reaches 50 units left and 20
    // down.
    EXPECT_EQ(UISystem::screenRect(button).min, px({-50, -20}));
    EXPECT_TRUE(ui.click(button));
    EXPECT_EQ(probe.seen.back(), "click");
    Object& cover = box("cover", {0, 0}, {200, 200}, 5);
    EXPECT_FALSE(ui.click(button));
    // The cover goes away first, so the next refusal can only come from the button being hidden.
    cover.setActive(false);
    button.setActive(false);
    EXPECT_FALSE(ui.click(button));
    button.setActive(true);
    EXPECT_TRUE(ui.click(button));
}

TEST_F(UiTest, DraggableObjectsFollowThePointer) {
    Object& window = make("window", {0, 0});
    Object& handle = box("handle", {0, 100}, {200, 30}, 0, &window);
    auto& drag = handle.addComponent<UIDragObject>();
    drag.target = Ref<Object>(window);
    // Each axis of the pointer's motion is multiplied by this. The pointer travels (80, 40) in
    // all, and the window moves by (80, 0).
    drag.dragMovement = {1, 0, 0};  // sideways only
    ui.pointerDown(1, px({0, 100}));
    // The pointer leaves the handle here, since the handle spans y 85 to 115 and doesn't follow
    // upward. The drag goes on because it belongs to the object that was pressed.
    ui.pointerMove(1, px({50, 120}));
    ui.pointerMove(1, px({80, 140}));
    ui.pointerUp(1, px({80, 140}));
    EXPECT_EQ(window.transform().localPosition(), glm::vec3(80, 0, 0));
}

TEST_F(UiTest, HoveringLongEnoughAsksForATooltipOfSeveralLines) {
    if (!hasFont()) GTEST_SKIP() << "the Play typeface is not installed";
    Object& button = box("button", {0, 0}, {100, 40});
    std::vector<bool> asked;
    UIEventListener::get(button).onTooltip = [&](Ref<Object>, bool show) { asked.push_back(show); };
    Object& tip = make("tip", {300, 200});
    tip.addComponent<UISprite>().setDepth(9);  // a tooltip takes no pointer, so it has no collider
    Object& text = make("text", {}, &tip);
    auto& label = text.addComponent<UILabel>();
    auto& tooltip = tip.addComponent<UITooltip>();
    tooltip.background = tip.getComponent<UIWidget>();
    tooltip.text = Ref<UILabel>(label);

    ui.mouseAt(px({0, 0}));
    ui.advance(UISystem::kTooltipDelay * 0.5f);
    EXPECT_TRUE(asked.empty());
    // Together with the half delay before it, the mouse has now rested for one and a half delays.
    // The tooltip is asked for once, not again on later updates.
    ui.advance(UISystem::kTooltipDelay);
    EXPECT_EQ(asked, std::vector<bool>{true});
    UITooltip::show(runtime, "Rifle\nDamage 40", px({0, 0}));
    EXPECT_EQ(label.lineCount(), 2);
    // The background is sized to the text, so two lines make it taller.
    EXPECT_GT(tip.getComponent<UIWidget>()->height(), 2 * 20);
    // This point is outside the button, which reaches only 50 units from the middle, so the
    // listener is told to take the tooltip away.
    ui.mouseAt(px({300, 0}));
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    UITooltip::hide(runtime);
    EXPECT_FALSE(tip.activeSelf());
}

TEST_F(UiTest, InputAndTheTouchKitReachTheKit) {
    Input input;
    input.setScreenSize({1000, 600});
    TouchKit kit;
    ui.setInput(&input);
    ui.setTouchKit(&kit);
    Object& fire = box("FireButton", {300, -200}, {100, 100});
    auto& probe = fire.addComponent<UiProbe>();
    // The kit asks with y down.
    EXPECT_TRUE(ui.hitTestZone("FireButton", {800, 500}));
    EXPECT_FALSE(ui.hitTestZone("FireButton", {800, 100}));
    // The input's position counts y upward, so the same (800, 100) that missed as a zone query is
    // on the button here.
    input.inject(InputEvent::mouseMotion({0, 0}, glm::vec2(800, 100)));
    input.inject(InputEvent::keyEvent(KeyCode::Mouse0, true));
    input.pollEvents({});
    ui.readInput();
    // Press and release are polled and read in separate rounds, so the UI sees the button held
    // once before it is let go.
    input.inject(InputEvent::keyEvent(KeyCode::Mouse0, false));
    input.pollEvents({});
    ui.readInput();
    EXPECT_EQ(probe.seen.back(), "click");
    ui.setTouchKit(nullptr);
}

}  // namespace
}  // namespace vexa::testing
