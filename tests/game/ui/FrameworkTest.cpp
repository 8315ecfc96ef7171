// The screen framework: the virtual screen, lookup by name, the modal stack and the message
// box, anchors and height fits, the paged grid, the drop-down list and the toggle widgets.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/core/Localize.h"
#include "game/player/HUDTouch.h"
#include "game/ui/Anchors.h"
#include "game/ui/LoginMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PagePanel.h"
#include "game/ui/ToggleWidgets.h"
#include "game/ui/Turntable.h"
#include "game/ui/UIPopupListEx.h"
#include "tests/TestPaths.h"
#include "tests/game/ui/UiGameFixture.h"

namespace vexa::testing {
namespace {

// The virtual height stays 600 until the matching width would fall under 1000; then the width is
// held at 1000 and the height grows. 1024x768 at 600 high would be 800 wide, so it becomes 1000 by
// 768 * 1000 / 1024 = 750. 1920x1080 gives 1066.67 wide, rounded to 1067.
TEST(VirtualScreen, IsAThousandWideAndAtLeastSixHundredHigh) {
    struct Case {
        glm::ivec2 pixels, expected;
    } cases[] = {{{800, 480}, {1000, 600}},
                 {{1920, 1080}, {1067, 600}},
                 {{2340, 1080}, {1300, 600}},
                 {{1024, 768}, {1000, 750}},
                 {{1280, 720}, {1067, 600}}};
    for (const auto& c : cases) EXPECT_EQ(Mox2UI::virtualScreen(c.pixels), c.expected) << c.pixels.x;
}

TEST_F(UiGameTest, AModelOnShowFollowsItsWantedTurnTheShortWayRound) {
    // The angle drops by 15, which is ten times the 3 across multiplied by 0.5.
    EXPECT_FLOAT_EQ(Turntable::dragged(30, {3, 7}, 0.5f), 15) << "a drag to the right lowers the angle";
    // 400 degrees is 40 degrees on; half a step of the way goes to 20, not back round through 200.
    const glm::quat halfway = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    // Both ways of turning must meet the same two limits. A new model is made for each, so the
    // second does not start from where the first ended.
    for (auto turn : {&Turntable::blendToward, &Turntable::slerpToward}) {
        Object& model = runtime.createObject("Model");
        // A step of 0.1 covers half of the remaining way, so the share grows by 5 per unit of
        // time. A step of 1 would then be five times the way and has to be cut to the whole, or
        // the model would swing past its target.
        turn(model, 400, 0.1f);
        EXPECT_LT(math::angle(model.transform().rotation(), halfway), 0.5f);
        turn(model, 400, 1);
        // Two turns of 20 degrees about the same axis make the 40 degrees that 400 comes down to.
        EXPECT_LT(math::angle(model.transform().rotation(), halfway * halfway), 0.5f)
            << "a long frame ends the turn";
    }
}

// Pixels map to units by their share of the virtual screen, so the exact middle pixel gives
// exactly zero: 960 / 1920 of 1067 is 533.5, less half the width. Using the height's factor of 600
// / 1080 for x would give 533.33 and miss zero because of the rounded width. The third coordinate
// passes through unchanged.
TEST_F(UiGameTest, ScreenPointCentresOnTheScreen) {
    ui.setScreenSize({1920, 1080});
    frame();
    EXPECT_EQ(Mox2UI::activeWidth, 1067);
    EXPECT_EQ(Mox2UI::ScreenPoint({960, 540, 3}), glm::vec3(0, 0, 3));
    EXPECT_EQ(Mox2UI::ScreenPoint({0, 0, 0}), glm::vec3(-533.5f, -300, 0));
    // The same zero input gives y = 300 here and -300 from ScreenPoint, so the two calls cannot
    // stand in for each other.
    EXPECT_EQ(Mox2UI::FromScreenPoint({0, 0, 0}).y, 300);
    // On a narrower screen the kit's root draws the taller virtual screen too.
    ui.setScreenSize({1024, 768});
    frame();
    // 1024x768 needs 750 units of height, and 1024 * 750 / 768 brings the width back to 1000. If
    // the root kept 600, its drawing would disagree with the size the menus compute with.
    EXPECT_EQ(root->getComponent<UIRoot>()->manualHeight, 750);
    EXPECT_FLOAT_EQ(root->getComponent<UIRoot>()->virtualSize().x, 1000);
}

// The typed finders return inactive objects too, which matters because dialogs and menus rest
// inactive until they are opened. A miss gives an empty reference, whether the name is unknown or
// the object lacks the component asked for.
TEST_F(UiGameTest, FindersLookOnlyAtDirectChildrenWithTheComponentAsked) {
    build(R"({"name": "menu", "components": [{"type": "MainMenu"}], "children": [
        {"name": "dialog_exit", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"}, {"type": "ExitMenu"}]},
        {"name": "deep", "children": [{"name": "dialog_name", "components": [{"type": "ModalChild"}]}]}]})");
    build(R"({"name": "LogIn", "active": false, "components": [{"type": "LoginMenu"}]})");
    frame();
    EXPECT_TRUE(Mox2UI::Find<LoginMenu>("LogIn"));
    EXPECT_FALSE(Mox2UI::Find<LoginMenu>("login"));  // names are case-sensitive
    // The name matches here but the object carries a LoginMenu, so the component type decides.
    EXPECT_FALSE(Mox2UI::Find<ExitMenu>("LogIn"));
    Ref<ExitMenu> exit = Mox2UI::FindDialog<ExitMenu>("dialog_exit");  // under the main-menu root
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->object().activeSelf());
    EXPECT_FALSE(Mox2UI::FindDialog<ModalChild>("dialog_name"));  // not a direct child
    Mox2UI::FindAndOpenDialog("dialog_exit");
    EXPECT_TRUE(exit->object().activeSelf());
    // The untyped form never looks under the UI root.
    build(R"({"name": "dialog_root", "active": false, "components": [{"type": "ModalChild"}]})");
    // This dialog hangs directly under the UI root, so the call finds nothing to open and simply
    // leaves it inactive. Dialogs meant to be opened by name alone belong under the main menu, as
    // "dialog_exit" does above.
    Mox2UI::FindAndOpenDialog("dialog_root");
    EXPECT_FALSE(Mox2UI::childNamed(*root, "dialog_root")->activeSelf());
}

// Activating the object is the whole of opening a menu: that alone replaces the current menu,
// deactivates the previous one and raises the session's flag. Code that opens a menu therefore
// needs no separate call to close the last one.
TEST_F(UiGameTest, OpeningAMenuClosesTheOneBeforeAndTheFlagFollows) {
    Object& a = build(R"({"name": "a", "active": false, "components": [{"type": "Mox2MenuBase"}]})");
    Object& b = build(R"({"name": "b", "active": false, "components": [{"type": "Mox2MenuBase"}]})");
    frame();
    a.setActive(true);
    EXPECT_EQ(Mox2UI::currentMenu(), &a);
    b.setActive(true);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(Mox2UI::currentMenu(), &b);
    EXPECT_TRUE(Vexa::OH->isMenu());
    // Closing the current menu does not bring back the one it replaced: there is no current menu
    // afterwards, and the flag drops with it.
    b.setActive(false);
    EXPECT_FALSE(Mox2UI::currentMenu());
    EXPECT_FALSE(Vexa::OH->isMenu());
}

/// Three dialogs with a backdrop each; the second has two panels.
class ModalTest : public UiGameTest {
protected:
    // The dialogs start inactive, so each test decides the order in which they join the stack.
    // Indices 0, 1 and 2 stand for A, B and C in the helpers below.
    ModalTest() {
        for (const char* name : {"A", "B", "C"}) {
            Object& d = build(std::string(R"({"name": ")") + name + R"(", "active": false,
                "components": [{"type": "UIPanel"}, {"type": "ModalChild"}],
                "children": [{"name": "black", "components": [{"type": "UISprite"}]},
                             {"name": "inner", "components": [{"type": "UIPanel"}]}]})");
            dialogs.push_back(d.getComponent<ModalChild>().tryGet());
        }
        frame();
    }
    // Reads the panel on the dialog itself; the nested panel has a depth of its own, one higher
    // for a freshly opened dialog.
    int depth(int i) const { return dialogs[i]->object().getComponent<UIPanel>()->depth(); }
    bool backdrop(int i) const { return Mox2UI::childNamed(dialogs[i]->object(), "black")->activeSelf(); }
    // Activation is what puts a dialog on the modal stack, so the tests open one by nothing more
    // than this.
    void open(int i) { dialogs[i]->object().setActive(true); }
    std::vector<ModalChild*> dialogs;
};

// Depth follows the place in the stack: the lowest dialog gets 1000 and the next 1010. The gap of
// ten leaves room for nested panels, such as "inner" at 1011, to draw above their own dialog and
// still below a dialog opened later.
TEST_F(ModalTest, TheNewestDialogDrawsOnTopAndAloneShowsItsBackdrop) {
    open(0);
    open(1);
    frame();
    EXPECT_EQ(depth(0), 1000);
    EXPECT_EQ(depth(1), 1010);
    EXPECT_EQ(Mox2UI::childNamed(dialogs[1]->object(), "inner")->getComponent<UIPanel>()->depth(), 1011);
    EXPECT_FALSE(backdrop(0));
    EXPECT_TRUE(backdrop(1));
    // The shown backdrop is stretched to the full 1000 units of the virtual screen, whatever width
    // the scene gave it.
    EXPECT_EQ(Mox2UI::childNamed(dialogs[1]->object(), "black")->getComponent<UISprite>()->width(), 1000);
    // Activating an active object changes nothing, so dialog 1 stays on top. To raise a dialog
    // that is already open, it has to be closed first.
    open(0);  // already open: keeps its place
    EXPECT_EQ(ModalPanel::currentDialog().tryGet(), dialogs[1]);
    open(2);
    // A dialog is taken out of the middle of the stack here. The one above it moves down from the
    // third place to the second, so depths are worked out again from the places left, and dialog 2
    // ends at 1010 with no gap where dialog 1 was.
    dialogs[1]->object().setActive(false);
    EXPECT_EQ(depth(0), 1000);
    EXPECT_EQ(depth(2), 1010);
    EXPECT_TRUE(backdrop(2));
    // Closing with a result stores the number, hides the dialog and hands the backdrop to the next
    // one down. The closed dialog is still the one current() names, so code that runs after the
    // close can read its modalResult.
    dialogs[2]->Close(7);
    EXPECT_TRUE(backdrop(0));
    EXPECT_EQ(ModalChild::current().tryGet(), dialogs[2]);
    EXPECT_EQ(dialogs[2]->modalResult, 7);
}

TEST_F(ModalTest, CloseAllTakesThemTopFirstAndEscapeRespectsTheDialog) {
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        open(i);
        // The index is captured by value, because the loop variable is gone by the time a handler
        // runs; the list is captured by reference so that all three handlers write to the same
        // one.
        dialogs[i]->onClose.add([&order, i] { order.push_back(std::to_string(i)); });
    }
    // With closeOnEsc off, the escape key leaves the dialog as it is. The flag guards against
    // escape alone: CloseAllDialogs below still empties the stack.
    dialogs[1]->closeOnEsc = false;
    dialogs[1]->OnEscape();
    EXPECT_TRUE(dialogs[1]->object().activeSelf());
    // Escape counts as an ordinary close with result 0. It runs the onClose handler, which is
    // where the single "2" in the list comes from.
    dialogs[2]->OnEscape();
    EXPECT_FALSE(dialogs[2]->object().activeSelf());
    EXPECT_EQ(dialogs[2]->modalResult, 0);
    Mox2UI::CloseAllDialogs();
    EXPECT_FALSE(ModalPanel::currentDialog());
    EXPECT_FALSE(dialogs[0]->object().activeSelf());
    EXPECT_EQ(order, std::vector<std::string>{"2"});  // close-all does not run the handlers
    Mox2UI::CloseAllDialogs();                        // an empty stack: nothing happens
}

// The box keeps one callback for all its buttons, so the callback itself does not learn which was
// pressed. Callers tell the answers apart by modalResult, the button's index in the "buttons"
// list: 0 for "ok" and 1 for "no".
TEST_F(UiGameTest, TheMessageBoxRunsItsOneHandlerForAnyButtonAndRecordsWhich) {
    build(
        R"({"name": "dialog_message", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"},
        {"type": "MessageBox", "buttons": ["ok", "no"], "label": "text"}],
        "children": [{"name": "text", "components": [{"type": "UILabel"}]},
                     {"name": "ok", "components": [{"type": "UISprite"}, {"type": "UICollider"}, {"type": "UIButton"}]},
                     {"name": "no", "position": [0, -100, 0], "components": [{"type": "UISprite"}, {"type": "UICollider"}, {"type": "UIButton"}]}]})");
    frame();
    int calls = 0;
    Mox2UI::MessageBox("Имя [ff0000]занято[-]", [&calls] { ++calls; });
    Ref<MessageBox> box = Mox2UI::FindDialog<MessageBox>("dialog_message");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->object().activeSelf());
    // The label keeps the colour markup in its text, so comparing or copying the text includes the
    // tags.
    EXPECT_EQ(box->label->text(), "Имя [ff0000]занято[-]");
    frame();
    // A message starts out with one button. Asking for a choice comes after the message call,
    // since it changes the box that is already open.
    Mox2UI::ShowMessageChoice();  // a question: both buttons show
    frame();
    ASSERT_TRUE(ui.click(*Mox2UI::childNamed(box->object(), "no")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box->modalResult, 1);
    EXPECT_FALSE(box->object().activeSelf());
    // The earlier callback must not survive into this message. If it did, the click on "ok" below
    // would raise the count to 2.
    Mox2UI::MessageBox("again");  // no callback: any button only closes it
    frame();
    EXPECT_FALSE(Mox2UI::childNamed(box->object(), "no")->activeSelf()) << "a plain message shows one button";
    ASSERT_TRUE(ui.click(*Mox2UI::childNamed(box->object(), "ok")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(box->modalResult, 0);
}

TEST_F(UiGameTest, TouchZonesAreHitOnlyThroughActiveHudControlsOfTheirName) {
    Object& hud = build(R"({"name": "hud", "children": [
        {"name": "fire", "position": [300, 0, 0], "components": [{"type": "UISprite", "width": 100, "height": 100},
            {"type": "UICollider"}, {"type": "HUDTouchBase", "zone": "ZONE"}]},
        {"name": "any", "position": [-300, 0, 0], "components": [{"type": "UISprite", "width": 100, "height": 100},
            {"type": "UICollider"}, {"type": "HUDTouchBase"}]},
        {"name": "off", "active": false, "position": [0, 200, 0], "components": [{"type": "UISprite", "width": 100, "height": 100},
            {"type": "UICollider"}, {"type": "HUDTouchBase", "zone": "ZONE"}]}]})");
    // An unset zone is different from a zone with another name: "STICK" misses the control marked
    // "ZONE" but hits this one.
    hud.child(1).getComponent<HUDTouchBase>()->zone.reset();  // no zone: part of every zone
    frame();
    // The HUD's controls as the root collects them from its HUD, inactive ones included.
    Mox2UI& ui = Mox2UI::instance().get();
    // The controls are added after the update, so the update cannot drop them from the list.
    ui.UpdateTouchZones();
    for (const auto& control : hud.getComponentsInChildren<HUDTouchBase>(true))
        ui.hudTouchZones.push_back(control);
    // Without a camera of the kit nothing is hit.
    EXPECT_FALSE(Mox2UI::HitTest("ZONE", {800, 300}));
    root->addComponent<UICamera>();
    // Touch positions count from the top: (800, 300) is the middle of "fire".
    struct Case {
        // The screen is 1000 by 600 with its centre at (500, 300), and y runs downwards for
        // touches but upwards for positions. So (800, 300) is position (300, 0), "fire"; (200,
        // 300) is (-300, 0), "any"; (500, 100) is (0, 200), the inactive "off"; and (500, 300) is
        // the empty middle.
        const char* zone;
        glm::vec2 touch;
        bool hit;
    } cases[] = {{"ZONE", {800, 300}, true},
                 {"STICK", {800, 300}, false},
                 {"STICK", {200, 300}, true},
                 {"ZONE", {500, 100}, false},
                 {"ZONE", {500, 300}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Mox2UI::HitTest(c.zone, c.touch), c.hit) << c.zone << " " << c.touch.x;
    // The list holds controls whether active or not, and the hit test looks at their state at the
    // time of the touch. Showing a control therefore needs no new collection.
    hud.child(2).setActive(true);  // listed while inactive, it takes touches once shown
    frame();
    EXPECT_TRUE(Mox2UI::HitTest("ZONE", {500, 100}));
}

// "!" asks for the last state again, and an empty text goes back to the translated generic one.
// The cases build on each other: the second shows "Signing in" because the first set it, and the
// fourth shows "Loading..." because the third cleared it.
TEST_F(UiGameTest, TheLoadingOverlayShowsTheStateTheLastOneOrTheGenericText) {
    // The translation table is shared by the whole program, so it is emptied before and after.
    // Otherwise texts from another test could turn up here, or these in the next one.
    Localize::reset();
    LocalizeUtils::load("key;value\nui_loading;Loading...\n");
    Object& overlay = build(R"({"name": "Loading", "active": false, "components": [{"type": "LoadingMenu",
        "loadingLabel": "State", "warning": "Warning"}],
        "children": [{"name": "State", "components": [{"type": "UILabel"}, {"type": "MoxLocalize", "key": "ui_loading"}]},
                     {"name": "Warning"}]})");
    // BeginLoading and EndLoading act on the overlay held in this link; giving the object the name
    // "Loading" is not what the test relies on.
    Mox2UI::instance()->loading = overlay.getComponent<LoadingMenu>();
    auto& label = *overlay.child(0).getComponent<UILabel>();
    struct Case {
        const char* state;
        const char* shown;
    } cases[] = {{"Signing in", "Signing in"}, {"!", "Signing in"}, {"", "Loading..."}, {"!", "Loading..."}};
    for (const auto& c : cases) {
        Mox2UI::BeginLoading(c.state);
        EXPECT_TRUE(overlay.activeSelf());
        EXPECT_EQ(label.text(), c.shown) << c.state;
    }
    // A language change does not overwrite the state text.
    EXPECT_FALSE(overlay.child(0).getComponent<MoxLocalize>()->enabled());
    frame();
    EXPECT_FALSE(overlay.child(1).activeSelf());  // the warning waits for the download watchdog
    Vexa::OH->BeginLoading("Loading profile");    // the session reaches the overlay through its link
    EXPECT_EQ(label.text(), "Loading profile");
    // The warning goes through the same service that joins the session to the UI, so the code that
    // raises it needs no reference to the overlay.
    runtime.service<UIRootLink>()->showLoadingWarning();
    EXPECT_TRUE(overlay.child(1).activeSelf());
    Vexa::OH->EndLoading();
    EXPECT_FALSE(overlay.activeSelf());
    Localize::reset();
}

// A text field writes its own label, showing either the value or the hint. A translation put
// straight into that label would be lost or be taken for typed text, so it goes into defaultText
// and the field shows it while it is empty.
TEST_F(UiGameTest, ATranslatedLabelOfATextFieldBecomesTheFieldsHint) {
    Localize::reset();
    LocalizeUtils::load("key;value\nname_hint;Your name\nplain;Plain text\n");
    Object& field = build(R"({"name": "field", "components": [{"type": "UIInput", "label": "Text"}],
        "children": [{"name": "Text", "components": [{"type": "UILabel"}, {"type": "MoxLocalize", "key": "name_hint"}]},
                     {"name": "Other", "components": [{"type": "UILabel"}, {"type": "MoxLocalize", "key": "plain"}]}]})");
    frame();
    auto& input = *field.getComponent<UIInput>();
    EXPECT_EQ(input.defaultText, "Your name");
    EXPECT_EQ(field.child(0).getComponent<UILabel>()->text(), "Your name")
        << "the empty field shows its hint";
    input.setValue("Ace");
    frame();
    EXPECT_EQ(field.child(0).getComponent<UILabel>()->text(), "Ace");
    EXPECT_EQ(field.child(1).getComponent<UILabel>()->text(), "Plain text")
        << "a label of no field takes the text";
    Localize::reset();
}

TEST_F(UiGameTest, AnchorsLandOnTheirSideAndFollowANewScreenSize) {
    Object& o = build(
        R"({"name": "mark", "components": [{"type": "VexaAnchor", "side": "TopLeft", "pixelOffset": [10, -10]}]})");
    frame();
    // The top left corner of the 1000 by 600 screen is (-500, 300), and the offset of (10, -10) is
    // added to it.
    EXPECT_EQ(o.transform().localPosition(), glm::vec3(-490, 290, 0));
    // The anchor switches itself off once it has placed the object, so it costs nothing per frame
    // and does not fight later moves.
    EXPECT_FALSE(o.getComponent<VexaAnchor>()->enabled());
    o.getComponent<VexaAnchor>()->side = VexaAnchor::Side::TopRight;
    ui.setScreenSize({1920, 1080});  // a disabled anchor places itself again at once
    // The offset is added as written and is not mirrored for the right side, so a positive 10 goes
    // beyond the edge. Moving inwards from the right takes a negative offset.
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 533.5f + 10);  // no flat camera: no rounding
    EXPECT_EQ(DownScale::borderFor({1000, 600}), glm::vec4(-1, -1, -1, -1));
    // The border grows outwards, hence the minus signs. Each side gets the full 67 units that the
    // width has over 1000, and a side with nothing over still gets 1.
    EXPECT_EQ(DownScale::borderFor({1067, 600}), glm::vec4(-67, -1, -67, -1));

    // The picture measured by its root's height: 1920 pixels at 600 / 1080 units each leave 120
    // pixels beside the 1000 units, and no pixel above the 600.
    Object& picture = build(R"({"name": "picture", "components": [{"type": "UITextureBorder"}]})");
    frame();
    auto& border = *picture.getComponent<UITextureBorder>();
    // Units per screen pixel, about 0.556. The sides come to 120 * u = 66.67 units, and the top
    // and bottom, with nothing to cover, keep a border of one pixel, which is u.
    const float u = 600.0f / 1080;
    EXPECT_NEAR(border.border.x, -120 * u, 1e-3f);
    EXPECT_NEAR(border.border.y, -u, 1e-4f);
    EXPECT_NEAR(border.border.z, -120 * u, 1e-3f);
    // The picture's own size stays at the 1000 by 600 design; the extra area is held in the border
    // alone.
    EXPECT_EQ(border.size(), glm::ivec2(1000, 600));
}

TEST_F(UiGameTest, AHeightFitUsesWhatANarrowScreenAddsAndGivesItBack) {
    Object& panel = build(R"({"name": "panel", "position": [0, -50, 0], "components": [
        {"type": "HeightFit", "move": 0.25, "grow": 0.8}, {"type": "UISprite", "width": 390, "height": 360}]})");
    Object& button = build(R"({"name": "button", "position": [0, -206, 0], "components": [
        {"type": "HeightFit", "move": -0.55}]})");
    Object& grid = build(R"({"name": "grid", "position": [-480, 120, 0], "components": [
        {"type": "HeightFit", "move": 0.25, "grow": 0.8},
        {"type": "UIPanel", "clipping": "Clip", "clipRegion": [180, -150, 360, 300]},
        {"type": "PagePanel", "w": 170, "h": 90, "cols": 2, "rows": 3, "padding": [5, 5]}]})");
    // 1280x720 is 600 units high, so there is nothing extra to share out and the scene's values
    // must come through untouched.
    ui.setScreenSize({1280, 720});
    frame();
    frame();
    auto& sprite = *panel.getComponent<UISprite>();
    auto& pages = *grid.getComponent<PagePanel>();
    EXPECT_EQ(panel.transform().localPosition(), glm::vec3(0, -50, 0));
    EXPECT_EQ(sprite.height(), 360);
    EXPECT_EQ(pages.rows, 3);

    // At 4:3 the screen is 150 units higher: the panel's top goes up 38 and its bottom down 82,
    // the button goes down with the bottom, and the grid takes a fourth row of 100.
    ui.setScreenSize({1024, 768});
    frame();
    frame();
    // The extra height is 750 - 600 = 150, and "grow" takes 0.8 of it: 360 + 120 = 480.
    EXPECT_EQ(sprite.height(), 480);
    // Adding half the new height gives the top edge. It was -50 + 180 = 130 and rises by 0.25 *
    // 150 = 37.5, rounded to 38, which puts the centre at 168 - 240 = -72.
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y + 240, 130 + 38);
    // -0.55 * 150 is -82.5 and rounds to -83, away from zero.
    EXPECT_FLOAT_EQ(button.transform().localPosition().y, -206 - 83);
    EXPECT_FLOAT_EQ(grid.transform().localPosition().y, 120 + 38);
    // The clip region is stored as a centre and a size. Its top was -150 + 150 = 0 and has to stay
    // there, so growing by 120 to 420 moves the centre down by 60 to -210.
    EXPECT_EQ(grid.getComponent<UIPanel>()->clipRegion, glm::vec4(180, -210, 360, 420));
    // A row takes 100 units, so 300 held three and 420 holds four with 20 to spare.
    EXPECT_EQ(pages.rows, 4);

    // Back on a wide screen, everything is as the scene has it again.
    ui.setScreenSize({2340, 1080});
    frame();
    frame();
    // The comparison is exact on purpose. The fit has to start from the scene's values at each
    // size; undoing the last change step by step would let the roundings to 38 and 83 pile up as
    // the screen changes.
    EXPECT_EQ(panel.transform().localPosition(), glm::vec3(0, -50, 0));
    EXPECT_EQ(sprite.height(), 360);
    EXPECT_EQ(grid.getComponent<UIPanel>()->clipRegion, glm::vec4(180, -150, 360, 300));
    EXPECT_EQ(pages.rows, 3);
}

// With the panel's default settings a page has three columns and two rows of 200 by 220. Tiles
// fill a row, then the next row downwards, then the next page to the right, which starts at 3 *
// 200 = 600.
TEST_F(UiGameTest, PagedGridLaysTilesInPagesAndPagesWithItsButtons) {
    Object& pager = build(R"({"name": "pager", "children": [
        {"name": "grid", "components": [{"type": "UIPanel", "clipping": "Clip"}, {"type": "PagePanel", "left": "left", "right": "right"}]},
        {"name": "left", "components": [{"type": "UISprite"}, {"type": "UIButton"}]},
        {"name": "right", "components": [{"type": "UISprite"}, {"type": "UIButton"}]}]})");
    Object& grid = pager.child(0);
    for (int i = 0; i < 8; ++i) {
        Object& t = build(
            R"({"name": "t", "components": [{"type": "UISprite", "pivot": "TopLeft", "width": 200, "height": 220}]})",
            &grid);
        // The names give the tiles a known text order for the sorting step at the end.
        t.setName(std::to_string(i));
        if (i == 7) t.setActive(false);  // inactive tiles take no cell
    }
    frame();
    auto& pages = *grid.getComponent<PagePanel>();
    auto at = [&](int i) { return grid.child(static_cast<std::size_t>(i)).transform().localPosition(); };
    // Seven active tiles at six to a page make two pages, the second holding a single tile.
    EXPECT_EQ(pages.mpages, 2);
    EXPECT_EQ(at(2), glm::vec3(400, 0, 0));
    EXPECT_EQ(at(3), glm::vec3(0, -220, 0));
    // The seventh tile opens the second page: back to the top row, one page width across.
    EXPECT_EQ(at(6), glm::vec3(600, 0, 0));
    auto* left = pager.child(1).getComponent<UIButton>().tryGet();
    auto* right = pager.child(2).getComponent<UIButton>().tryGet();
    EXPECT_FALSE(left->isEnabled());
    EXPECT_TRUE(right->isEnabled());
    pages.onRight();
    pages.onRight();  // no third page
    EXPECT_EQ(pages.page, 1);
    // This is the offset the view is heading for, one page width of 600. The second call must not
    // push it to 1200.
    EXPECT_EQ(pages.newOffsetX, 600);
    EXPECT_FALSE(right->isEnabled());
    pages.sorting = true;
    grid.child(0).setName("9");
    grid.child(1).setName("10");  // text order: "10" before "9"
    // Laying out again returns to the first page, because the tiles there may now be different
    // ones.
    pages.Reposition();
    EXPECT_EQ(pages.page, 0);
    EXPECT_EQ(pages.newOffsetX, 0);
    // Sorting changes which cell a tile gets but not its place among the children: "10" is still
    // child 1 and now has the first cell.
    EXPECT_EQ(grid.child(1).transform().localPosition(), glm::vec3(0, 0, 0));
}

TEST_F(UiGameTest, APageScrollListStepsPageByPageAndItsButtonsFollowTheEnds) {
    Object& pager = build(R"({"name": "pager", "children": [
        {"name": "view", "components": [{"type": "UIPanel", "clipping": "Clip", "clipRegion": [0, 0, 200, 100]},
            {"type": "UIScrollView", "movement": "Horizontal"},
            {"type": "PageScrollList", "left": "left", "right": "right"}],
         "children": [{"name": "strip", "components": [{"type": "UISprite", "width": 600, "height": 100}]}]},
        {"name": "left", "components": [{"type": "UISprite"}, {"type": "UIButton"}]},
        {"name": "right", "components": [{"type": "UISprite"}, {"type": "UIButton"}]}]})");
    frame();
    auto& list = *pager.child(0).getComponent<PageScrollList>();
    auto* left = pager.child(1).getComponent<UIButton>().tryGet();
    auto* right = pager.child(2).getComponent<UIButton>().tryGet();
    int pages = 0;
    list.onPage.add([&] { ++pages; });
    // The page count comes from the content's width over the view's: 600 / 200 = 3.
    EXPECT_EQ(list.mpages, 3);
    EXPECT_FALSE(left->isEnabled());
    EXPECT_TRUE(right->isEnabled());
    // A step that cannot be made changes no page and raises no event, so listeners may take an
    // event to mean that the page really changed.
    list.onLeft();  // the first page has none before it
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(list.page, 0);
    list.onRight();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(list.page, 1);
    EXPECT_TRUE(left->isEnabled());
}

// Changing the value inside onChange is allowed: the new value is stored, but the event is not
// raised again. Without that guard this handler would call itself without end.
TEST_F(UiGameTest, APopupListSelectsFiresOnceAndWritingInsideItsHandlerDoesNotRecurse) {
    Object& o = build(
        R"({"name": "list", "components": [{"type": "UISprite", "width": 200, "height": 40}, {"type": "UICollider"},
        {"type": "UIPopupListEx", "items": ["Team", "Free for all", "Flag"]}]})");
    auto& list = *o.getComponent<UIPopupListEx>();
    int fired = 0;
    list.onChange.add([&] {
        ++fired;
        EXPECT_EQ(UIPopupListEx::current().tryGet(), &list);
        list.setValue("Flag");  // stored, not fired again
    });
    frame();
    // The first frame picks "Team" and fires once; the handler then swaps it for "Flag", so that
    // is the value left behind.
    EXPECT_EQ(fired, 1);  // start selects the first item
    EXPECT_EQ(list.value(), "Flag");
    list.setValue("");
    // Setting an empty value raises no event, so a list can be blanked without its listeners
    // hearing a choice.
    EXPECT_EQ(fired, 1);
    list.items.clear();
    list.open();
    EXPECT_FALSE(list.isOpen());  // nothing to show
}

TEST_F(UiGameTest, AnOpenPopupListsHighlightComesToRestAndAListOpenedAboveGrowsUpwards) {
    const auto font = Font::load("/usr/share/fonts/truetype/play/Play-Regular.ttf");
    ui.setDefaultFont(font.get());
    // The border's uneven values are there to be recognised below, where the highlight sits 2 to
    // the left of its label and 3 above it.
    SpriteAtlas atlas("List", std::make_unique<Texture>(16, 16),
                      {SpriteData{"hl", {0, 0, 8, 8}, {2, 2, 2, 3}}});
    Template popup(
        runtime, "Popup",
        Json::parse(
            R"({"name": "Popup", "components": [{"type": "UISprite", "width": 200, "height": 90, "color": [1, 1, 1, 0.8]}],
        "children": [{"name": "Items", "components": [{"type": "UIPanel", "clipping": "Clip"}]}]})"));
    Object& o = build(
        R"({"name": "list", "components": [{"type": "UIPanel"}, {"type": "UISprite", "width": 200, "height": 40},
        {"type": "UICollider"}, {"type": "UIPopupListEx", "items": ["Team", "Free for all", "Flag"], "highlightSprite": "hl"}]})");
    auto& list = *o.getComponent<UIPopupListEx>();
    // The atlas and the template are locals that the list refers to, and both are set before the
    // first frame and so before the list can open.
    list.atlas = Ref<SpriteAtlas>(&atlas);
    list.popupPrefab = Ref<Template>(&popup);
    list.highlightColor = {1, 1, 1, 0.5};
    frame();
    list.setValue("Free for all");
    list.open();
    ASSERT_TRUE(list.isOpen());
    // The highlight is created inside the clipped "Items" panel of the popup, next to the labels,
    // so its position can be compared directly with a label's.
    Object* highlight = list.popup->findChild("Items/Highlight");
    ASSERT_NE(highlight, nullptr);
    auto glide = highlight->getComponent<TweenPosition>();
    ASSERT_TRUE(glide && glide->isRunning());  // it slides in with the labels
    for (int i = 0; i < 30; ++i) frame();      // half a second: the labels have long arrived
    EXPECT_FALSE(glide->isRunning());
    // Index 1 is "Free for all", the value chosen before opening, so the highlight starts on the
    // current choice.
    const glm::vec3 label = list.itemLabels()[1]->transform().localPosition();
    EXPECT_EQ(highlight->transform().localPosition(), label + glm::vec3(-2, 3, 1));
    // They faded in to their own colours.
    EXPECT_FLOAT_EQ(highlight->getComponent<UISprite>()->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(list.popup->getComponent<UISprite>()->alpha(), 0.8f);

    // Opened above, the list grows upwards from one label's height: its bottom edge stays on
    // the control's top (y 20) while its top rises to the full height of 90.
    list.close();
    list.position = UIPopupListEx::Position::Above;
    list.open();
    ASSERT_TRUE(list.isOpen());
    Object& opened = *list.popup;
    // The popup hangs from its top edge, so its position is the top, and the bottom is found by
    // taking off the height of 90 times the current scale.
    auto top = [&] { return opened.transform().localPosition().y; };
    auto bottom = [&] { return top() - 90 * opened.transform().localScale().y; };
    // At the start the scale makes the popup as high as one line of text, so its top is that far
    // above the control. The control is 40 high and centred on 0, which puts its own top at 20.
    EXPECT_EQ(top(), 20 + list.activeFontSize());
    EXPECT_NEAR(bottom(), 20, 1e-3);
    frame();
    EXPECT_GT(top(), 20 + list.activeFontSize());
    // The position and the scale have to move in step. If one ran ahead, the bottom edge would
    // leave the control halfway through, even though both ended in the right place.
    EXPECT_NEAR(bottom(), 20, 1e-3);
    for (int i = 0; i < 30; ++i) frame();
    // The control's top at 20 plus the full height of 90.
    EXPECT_EQ(top(), 110);
}

// The hover scale holds as long as the pointer is over something in the button's group. With a
// group collider, the group is that collider's object and what lies below it; without one, the
// button's siblings belong to it too.
TEST_F(UiGameTest, AGroupScaleHoldsItsHoverInsideItsGroupAndEndsPressesByWhereThePointerIs) {
    // Two buttons with a label each, two apart from them; the first button has a group collider.
    Object& panel = build(R"({"name": "p", "children": [
        {"name": "a", "position": [-300, 0, 0], "components": [{"type": "UISprite", "width": 100, "height": 60},
            {"type": "UICollider"}, {"type": "UIGroupScale"}],
         "children": [{"name": "al", "position": [0, 100, 0], "components": [{"type": "UISprite", "width": 80,
            "height": 30}, {"type": "UICollider"}]}]},
        {"name": "b", "position": [-100, 0, 0], "components": [{"type": "UISprite", "width": 100, "height": 60},
            {"type": "UICollider"}]},
        {"name": "c", "position": [100, 0, 0], "components": [{"type": "UISprite", "width": 100, "height": 60},
            {"type": "UICollider"}, {"type": "UIGroupScale"}]},
        {"name": "d", "position": [300, 0, 0], "components": [{"type": "UISprite", "width": 100, "height": 60},
            {"type": "UICollider"}]}]})");
    Object& a = panel.child(0);
    Object& c = panel.child(2);
    // The button's own collider is its group, so the label below it counts and its siblings "b",
    // "c" and "d" do not. The button "c" is left without one for comparison.
    a.getComponent<UIGroupScale>()->groupCollider = a.getComponent<UICollider>();
    frame();
    auto at = [](const Object& o) { return UISystem::screenRect(o).centre(); };
    // Scaling is animated, so the steps are measured after twenty frames and not in the middle of
    // a change.
    auto settle = [&] {
        for (int i = 0; i < 20; ++i) frame();
    };
    // The steps run in order and share one pointer: each begins where the one before left it.
    // "Onto its own label" tests something only because the pointer was on the button just before.
    struct Step {
        const char* what;
        Object* scaled;
        std::function<void()> act;
        float scale;
    };
    const Step steps[] = {
        {"hovering the grouped button", &a, [&] { ui.mouseAt(at(a)); }, 1.1f},
        {"onto its own label", &a, [&] { ui.mouseAt(at(a.child(0))); }, 1.1f},
        {"onto a sibling outside its group", &a, [&] { ui.mouseAt(at(panel.child(1))); }, 1},
        {"hovering the ungrouped button", &c, [&] { ui.mouseAt(at(c)); }, 1.1f},
        {"onto its sibling, inside its group", &c, [&] { ui.mouseAt(at(panel.child(3))); }, 1.1f},
        {"onto empty space", &c,
         [&] {
             // A point near the screen's edge, midway between "b" and "c" and away from all of the
             // colliders.
             ui.mouseAt({500, 590});
         },
         1},
        {"pressed and released over it", &a,
         [&] {
             // After a release over the button the pointer is still hovering, so the scale goes
             // back to 1.1 and not to 1.
             ui.pointerDown(-1, at(a));
             ui.pointerUp(-1, at(a));
         },
         1.1f},
        {"pressed and released outside", &a,
         [&] {
             ui.pointerDown(-1, at(a));
             // The pointer leaves while pressed, so the release happens outside. The scale must
             // end at 1; going back to the hover scale after a release would leave the button
             // enlarged with nothing over it.
             ui.pointerMove(-1, {500, 590});
             ui.pointerUp(-1, {500, 590});
         },
         1},
    };
    for (const Step& step : steps) {
        step.act();
        settle();
        EXPECT_NEAR(step.scaled->transform().localScale().x, step.scale, 1e-4f) << step.what;
    }
}

// The button's own sprite stands for "off" and the toggle's for "on". The "off" sprite has to be
// remembered when switching on, since from then on the button holds the other one.
TEST_F(UiGameTest, AToggleButtonKeepsItsNormalSpriteWhateverTheOrder) {
    Object& o = build(
        R"({"name": "b", "components": [{"type": "UISprite"}, {"type": "UIButton", "normalSprite": "button"},
        {"type": "ToggleButton", "mNormalSprite": "check"}]})");
    frame();
    auto& t = *o.getComponent<ToggleButton>();
    auto& b = *o.getComponent<UIButton>();
    t.setValue(false);  // "off" first keeps the sprite
    EXPECT_EQ(b.normalSprite(), "button");
    t.setValue(true);
    // Remembering the sprite on a repeated "on" would store "check" as the "off" sprite, and the
    // button could never show "button" again.
    t.setValue(true);  // "on" twice must not lose the "off" sprite
    EXPECT_EQ(b.normalSprite(), "check");
    t.setValue(false);
    EXPECT_EQ(b.normalSprite(), "button");

    // A button that takes its sprite from its picture at start, switched on before it started.
    Object& early = build(
        R"({"name": "e", "components": [{"type": "UISprite", "spriteName": "plain"}, {"type": "UIButton"},
        {"type": "ToggleButton", "mNormalSprite": "check"}]})");
    auto& te = *early.getComponent<ToggleButton>();
    // At this point the button has not yet taken "plain" from its picture. The toggle must neither
    // remember an empty sprite nor be overwritten when the button starts.
    te.setValue(true);
    frame();
    EXPECT_EQ(early.getComponent<UISprite>()->spriteName(), "check");
    te.setValue(false);
    EXPECT_EQ(early.getComponent<UISprite>()->spriteName(), "plain");
}

TEST_F(UiGameTest, AToggleTextButtonFlipsBeforeItsHandlersAndStateShowsOneObject) {
    Object& o = build(
        R"({"name": "b", "components": [{"type": "UISprite"}, {"type": "UICollider"}, {"type": "UIButton"},
        {"type": "ToggleTextButton", "label": "l", "states": ["off", "on"]}], "children": [{"name": "l", "components": [{"type": "UILabel"}]}]})");
    frame();
    auto& t = *o.getComponent<ToggleTextButton>();
    bool seen = false;
    // Reads both values inside the handler: the new state is already in place, and current() names
    // the button that changed, so one handler can serve several buttons.
    t.onChange.add([&] { seen = t.value() && ToggleTextButton::current() == &t; });
    ASSERT_TRUE(ui.click(o));
    EXPECT_TRUE(seen);
    EXPECT_EQ(t.label->text(), "on");

    Object& s = build(R"({"name": "s", "components": [{"type": "ToggleState", "objects": ["a", "b"]}],
        "children": [{"name": "a"}, {"name": "b"}]})");
    frame();
    auto& state = *s.getComponent<ToggleState>();
    state.setState(1);
    // With two objects the valid states are 0 and 1. A number outside that range is ignored and
    // the last valid state stays, rather than everything being hidden.
    for (int bad : {-1, 2}) state.setState(bad);
    EXPECT_EQ(state.state(), 1);
    EXPECT_FALSE(s.child(0).activeSelf());
    EXPECT_TRUE(s.child(1).activeSelf());
}

TEST_F(UiGameTest, ASwitchsLabelColourAndScaleFollowItAndAnIconShowsWhetherItsButtonWorks) {
    Object& o = build(
        R"({"name": "s", "components": [{"type": "UISprite"}, {"type": "UICollider"}, {"type": "UIToggle"},
        {"type": "UIToggleTextColor", "target": "l", "idle": [0.5, 0.5, 0.5, 1], "pressed": [1, 0.8, 0.2, 1]},
        {"type": "UIToggleScale", "duration": 0.1}],
        "children": [{"name": "l", "components": [{"type": "UILabel"}]}]})");
    frame();
    auto& label = *o.child(0).getComponent<UILabel>();
    auto& toggle = *o.getComponent<UIToggle>();
    EXPECT_EQ(label.color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    toggle.set(true);
    // The colour changes at once, with no frame in between, while the scale below needs time to
    // get there.
    EXPECT_EQ(label.color(), glm::vec4(1, 0.8f, 0.2f, 1));
    // Twelve frames are about twice the 0.1 seconds of the scale change.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_NEAR(o.transform().localScale().x, 1.1f, 1e-4f);  // "on" keeps the hover scale
    toggle.set(false);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(label.color(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_NEAR(o.transform().localScale().x, 1, 1e-4f);

    Object& b = build(
        R"({"name": "b", "components": [{"type": "UISprite"}, {"type": "UIButton"},
        {"type": "UIToggleIcon", "enabledSprite": "on", "disabledSprite": "off"}],
        "children": [{"name": "on"}, {"name": "off"}]})");
    // The button is disabled before the first frame, so the icon has to read its state at the
    // start and cannot wait for a change.
    b.getComponent<UIButton>()->setIsEnabled(false);
    frame();
    EXPECT_FALSE(b.child(0).activeSelf());
    EXPECT_TRUE(b.child(1).activeSelf());
}

/// Every object of a scene file under its path, parents first.
void collect(const Json& object, const std::string& parent, std::map<std::string, const Json*>& out) {
    const Json* name = object.find("name");
    const std::string path = parent.empty() ? name->asString() : parent + "/" + name->asString();
    out[path] = &object;
    if (const Json* children = object.find("children"))
        for (const Json& child : children->items()) collect(child, path, out);
}

TEST(ShippedMenus, AMessageBoxButtonIsBoundOnceSoItsHandlerRunsOnce) {
    // The box binds its own buttons when it is made; a layout binding as well would run a
    // question's handler twice for one click.
    std::ifstream in(sourceDir() + "/content/builtin/MainMenu.scene");
    std::stringstream text;
    text << in.rdbuf();
    Json::ParseOptions options;
    // The scene file may contain comments, which the parser takes only when told to.
    options.comments = true;
    const Json scene = Json::parse(text.str(), options);
    std::map<std::string, const Json*> objects;
    for (const Json& root : scene.at("objects").items()) collect(root, "", objects);
    int boxes = 0;
    for (const auto& [path, object] : objects) {
        const Json* components = object->find("components");
        if (!components) continue;
        for (const Json& component : components->items()) {
            const Json* type = component.find("type");
            if (!type || type->asString() != "MessageBox") continue;
            ++boxes;
            for (const Json& button : component.at("buttons").items()) {
                // The entries of "buttons" are looked up as full paths from a root object, the
                // same form collect uses for its keys.
                auto it = objects.find(button.asString());
                // This has to stop the test at an unknown button, because the next line reads
                // through the iterator.
                ASSERT_NE(it, objects.end()) << button.asString();
                for (const Json& c : it->second->at("components").items()) {
                    // The click binding may sit on any component of the button, so all of them are
                    // searched.
                    const Json* click = c.find("onClick");
                    if (!click) continue;
                    for (const Json& call : click->items())
                        EXPECT_NE(call.at("target").asString(), path)
                            << button.asString() << " calls its box from the layout too";
                }
            }
        }
    }
    // Without this check the test would pass without having compared anything if no MessageBox
    // were found in the scene.
    EXPECT_GT(boxes, 0);
}

}  // namespace
}  // namespace vexa::testing
