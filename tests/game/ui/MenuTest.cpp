// The main menu: the top bar's tabs and history, the back key, the home page's texts and the
// name checks.
#include <filesystem>
#include <memory>
#include <optional>

#include <unistd.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationJson.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/ui/HomeMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuRoom.h"
#include "tests/game/ui/UiGameFixture.h"

namespace vexa::testing {
namespace {

/// A main menu with a home page, three tabs with switches, a fourth without one, and a quit
/// dialog.
class MainMenuTest : public UiGameTest {
protected:
    // The base fixture has already made the UI root, so the menu is built under it. The JSON ties
    // parts together by path: `btn` and `tab` are parallel lists, "extra" is a screen listed in
    // neither, and B alone carries a `HeadTab` that hides the close button. A frame runs before
    // `head` is read.
    MainMenuTest() {
        runtime.provide<Input>(input);
        build(R"({"name": "menu", "components": [{"type": "MainMenu", "head": "head"}], "children": [
          {"name": "head", "components": [{"type": "HeadPanel", "home": "head/screens/home",
             "btn": ["head/bA", "head/bB", "head/bC"],
             "tab": ["head/screens/A", "head/screens/B", "head/screens/C"],
             "close": "head/close"}],
           "children": [
             {"name": "bA", "components": [{"type": "UIToggle"}]}, {"name": "bB", "components": [{"type": "UIToggle"}]},
             {"name": "bC", "components": [{"type": "UIToggle"}]},
             {"name": "close", "components": [{"type": "UISprite"}, {"type": "UIButton"}]},
             {"name": "screens", "children": [{"name": "home"}, {"name": "A", "active": false},
                {"name": "B", "active": false, "components": [{"type": "HeadTab", "hideCloseButton": true}]},
                {"name": "C", "active": false}, {"name": "extra", "active": false}]}]},
          {"name": "dialog_exit", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"}, {"type": "ExitMenu"}]},
          {"name": "dialog_stuck", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild", "closeOnEsc": false}]}]})");
        frame();
        head = Mox2Menu::instance()->head.tryGet();
    }
    // `input` is a member of this class, so it dies before the base destructor shuts the runtime
    // down. Withdrawing it here keeps the runtime from holding a destroyed object in between.
    ~MainMenuTest() override { runtime.withdraw<Input>(input); }
    // A null `currentTab` means no tab is open, which is reported as the home page.
    std::string shown() const { return head->currentTab ? head->currentTab->name() : "home"; }
    // Presses the key for one frame, then applies the release without running another, so the key
    // is up again when the next call presses it.
    void escape() {
        input.beginFrame();
        input.apply(InputEvent::keyEvent(KeyCode::Escape, true));
        frame();
        input.beginFrame();
        input.apply(InputEvent::keyEvent(KeyCode::Escape, false));
    }
    bool exitOpen() { return Mox2Menu::Find<ExitMenu>("dialog_exit")->object().activeSelf(); }

    Input input;
    HeadPanel* head = nullptr;
};

// Three tabs opened from the home page take three presses to walk back: C to B, B to A, A to home.
// The fourth press finds nothing to go back to and opens the quit dialog instead.
TEST_F(MainMenuTest, BackWalksTheTabHistoryThenHomeThenTogglesTheQuitDialog) {
    EXPECT_EQ(shown(), "home");
    for (const char* t : {"A", "B", "C"}) Mox2Menu::OpenTab(t);
    EXPECT_EQ(shown(), "C");
    EXPECT_FALSE(head->btn[2]->value());  // switches act as push buttons
    std::vector<std::string> walk;
    for (int i = 0; i < 3; ++i) {
        escape();
        walk.push_back(shown());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"B", "A", "home"}));
    escape();
    EXPECT_TRUE(exitOpen());
    escape();  // the quit dialog is the top dialog now, and the back key closes it
    EXPECT_FALSE(exitOpen());
}

TEST_F(MainMenuTest, ATabIsNeverTwiceInTheHistoryAndUnlistedScreensBecomeTabs) {
    // Four openings of two tabs leave two entries, with the tab opened last at the end.
    for (const char* t : {"A", "B", "A", "B"}) Mox2Menu::OpenTab(t);
    // Stops the test on a wrong size, because the next lines index into the history.
    ASSERT_EQ(head->history().size(), 2u);
    EXPECT_EQ(head->history()[0]->name(), "A");
    EXPECT_EQ(head->history()[1]->name(), "B");
    EXPECT_TRUE(Mox2Menu::OpenTab("extra"));  // no switch: opened through select
    EXPECT_EQ(shown(), "extra");
    // An unknown name returns false and leaves the current tab as it was.
    EXPECT_FALSE(Mox2Menu::OpenTab("nothing"));
    EXPECT_EQ(shown(), "extra");
}

// A has no `HeadTab`, so its close button shows. B's marker hides it, and it stays hidden once the
// home page is back.
TEST_F(MainMenuTest, TheCloseButtonHidesForMarkedTabsAndOnTheHomePage) {
    Object& close = head->close->object();
    Mox2Menu::OpenTab("A");
    EXPECT_TRUE(close.activeSelf());
    Mox2Menu::OpenTab("B");
    EXPECT_FALSE(close.activeSelf());
    Mox2Menu::CloseTab();
    EXPECT_EQ(shown(), "home");
    EXPECT_FALSE(close.activeSelf());
    // Closing a tab goes home without removing it from the history: B is still the last entry.
    EXPECT_EQ(head->history().back()->name(), "B");
}

TEST_F(MainMenuTest, EscapeWithAnOpenDialogClosesOnlyThatDialog) {
    Mox2Menu::OpenTab("A");
    // The dialog is found although it is inactive; the same holds for `dialog_exit` further down.
    Ref<ModalChild> stuck = Mox2UI::FindDialog<ModalChild>("dialog_stuck");
    stuck->object().setActive(true);
    escape();  // may not close: nothing at all happens
    EXPECT_TRUE(stuck->object().activeSelf());
    EXPECT_EQ(shown(), "A");
    // Put away first, so that the quit dialog is the one the next press reaches.
    stuck->object().setActive(false);
    Mox2UI::FindAndOpenDialog("dialog_exit");
    escape();
    EXPECT_FALSE(exitOpen());
    EXPECT_EQ(shown(), "A");
}

/// Stands in for the daily-bonus dialog of the shop screens, which opens itself when told to show a day.
class ShowsItself : public Component {
public:
    // Registers the method under its name, so that the message "Show" with a day can reach the
    // component without knowing its class.
    static void describe(Type<ShowsItself>& type) { type.message("Show", &ShowsItself::Show); }
    int day = -1;
    void Show(int d) {
        day = d;
        object().setActive(true);
    }
};

/// The arrival in the main menu after a game: which prompt, if any, it opens.
class ArrivalTest : public UiGameTest {
protected:
    // The type registry outlives a single test, so the type is added once. The folder name holds
    // the process id, which keeps test processes running side by side apart, and leftovers are
    // deleted before the preferences open there. The player gets a name so that the name prompt
    // stays out of the tests that are not about it.
    ArrivalTest() {
        if (!types().find<ShowsItself>()) types().add<ShowsItself>("ShowsItself");
        folder = std::filesystem::temp_directory_path() / ("ui-arrival-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        prefs.emplace(folder, "preferences.json");
        runtime.provide(*prefs);
        runtime.createObject("Profile").addComponent<GameParamsScript>().setPlayerName("Ace");
    }
    ~ArrivalTest() override {
        // Withdrawn while `prefs` still exists: it is destroyed before the base destructor shuts
        // the runtime down.
        runtime.withdraw(*prefs);
        std::filesystem::remove_all(folder);
    }
    /// Loads a fresh main menu after a game on `map` and tells which dialogs it opened.
    std::vector<std::string> arrive(std::optional<std::string> map, std::int64_t id = 3) {
        // Null on the first call; later calls destroy the previous menu and run a frame before the
        // next one is built.
        if (menu) runtime.destroy(*menu);
        frame();
        // The record of the last game is what the menu judges by. With no map it is cleared, as on
        // a first start; otherwise it carries the map's name and id.
        if (map) {
            Vexa::OH->lastTempMap = std::make_shared<ObjectsHolderScript::TempMap>();
            Vexa::OH->lastTempMap->Id = id;
            Vexa::OH->lastTempMap->mapName = *map;
        } else {
            Vexa::OH->lastTempMap.reset();
        }
        menu = &build(R"({"name": "menu", "components": [{"type": "MainMenu"}], "children": [
            {"name": "dialog_rateapp", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"}]},
            {"name": "dialog_video", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"}]},
            {"name": "dialog_daily", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"}, {"type": "ShowsItself"}]},
            {"name": "dialog_name", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"}]}]})");
        frame();
        std::vector<std::string> open;
        // The four dialogs start inactive, so an active one was opened during the arrival. An
        // empty list means no prompt at all.
        for (std::size_t i = 0; i < menu->childCount(); ++i)
            if (menu->child(i).activeSelf()) open.push_back(menu->child(i).name());
        return open;
    }

    std::filesystem::path folder;
    std::optional<Preferences> prefs;
    Object* menu = nullptr;
};

TEST_F(ArrivalTest, RateAppFollowsAPlayedGameAtMostEverySixteenHoursAndNeverAfterTheTutorial) {
    using List = std::vector<std::string>;
    EXPECT_EQ(arrive(std::nullopt), List{});                // the first start
    EXPECT_EQ(arrive("tutorial"), List{});                  // the tutorial
    EXPECT_EQ(arrive("Quarry", MainMenu::kNoMap), List{});  // a private room made without a map
    EXPECT_EQ(arrive("Quarry"), List{"dialog_rateapp"});
    // Opening the dialog stores the time of asking, which the pause is counted from.
    const int askedAt = prefs->getInt("rateappt", 0);
    EXPECT_GT(askedAt, 0);
    // Within sixteen hours: a video offer or nothing, never the rate-app dialog again.
    for (int i = 0; i < 6; ++i) {
        const List open = arrive("Quarry");
        EXPECT_TRUE(open.empty() || open == List{"dialog_video"});
    }
    // Moves the stored time back by exactly the pause. The present is no earlier than `askedAt`,
    // so the full pause has passed and the dialog may open again.
    prefs->setInt("rateappt", askedAt - MainMenu::kRateAppPause);
    EXPECT_EQ(arrive("Quarry"), List{"dialog_rateapp"});
    // With the time back at 0 the pause can no longer hold the dialog back, so its absence comes
    // from `rateapp` alone.
    prefs->setInt("rateappt", 0);
    prefs->setInt("rateapp", 1);  // answered: never again
    for (int i = 0; i < 6; ++i) EXPECT_NE(arrive("Quarry"), List{"dialog_rateapp"});
}

TEST_F(ArrivalTest, ThePendingDailyBonusShowsOnceAndANamelessPlayerIsAskedForAName) {
    // A day other than 0 is a pending bonus. The arrival that shows it sets the day back to 0, so
    // the second arrival opens nothing.
    Vexa::GPS->bonusDay = 3;
    EXPECT_EQ(arrive(std::nullopt), std::vector<std::string>{"dialog_daily"});
    EXPECT_EQ(Vexa::GPS->bonusDay, 0);
    EXPECT_EQ(arrive(std::nullopt), std::vector<std::string>{});
    Vexa::GPS->setPlayerName("");
    EXPECT_EQ(arrive(std::nullopt), std::vector<std::string>{"dialog_name"});
}

TEST_F(ArrivalTest, NamesShorterThanThreeAreRefusedAndATakenNameIsPutBack) {
    // The texts are shared by the whole process, so they are cleared before loading and again at
    // the end, to keep this one key out of other tests.
    Localize::reset();
    LocalizeUtils::load("key;value\nnick_taken;That name is taken\n");
    // The order of the children matters: they are fetched by index below, 0 for the home page, 1
    // for the name field and 2 for the dialog.
    Object& page = build(R"({"name": "page", "children": [
        {"name": "home", "components": [{"type": "HomeMenu", "nickname": "nick"}]},
        {"name": "nick", "components": [{"type": "UIInput"}]},
        {"name": "dialog_name", "active": false, "components": [{"type": "UIPanel"}, {"type": "ModalChild"},
            {"type": "NameDialog", "nickname": "dialog_name/field"}], "children": [{"name": "field", "components": [{"type": "UIInput"}]}]}]})");
    // The message box starts inactive, so its active state tells whether a name was refused.
    Object& box = build(R"({"name": "dialog_message", "active": false, "components": [{"type": "UIPanel"},
        {"type": "ModalChild"}, {"type": "MessageBox", "label": "text"}], "children": [{"name": "text", "components": [{"type": "UILabel"}]}]})");
    frame();
    auto& home = *page.child(0).getComponent<HomeMenu>();
    auto& nick = *page.child(1).getComponent<UIInput>();
    EXPECT_EQ(nick.value(), "Ace");
    // Length is counted in characters after the markup is removed. "[ff0000]Al[-]" leaves two, and
    // "Ёж" is two letters although it takes four bytes in UTF-8, so both are refused; "Ёжи" has
    // three and passes.
    struct Case {
        const char* typed;
        bool refused;
    } cases[] = {{"Al", true}, {"[ff0000]Al[-]", true}, {"Ёж", true}, {"Ёжи", false}};
    for (const auto& c : cases) {
        // Closed before each case, or a box left open by the last refusal would count for the next
        // name.
        box.setActive(false);
        nick.setValue(c.typed);
        home.onNicknameSubmit();
        EXPECT_EQ(box.activeSelf(), c.refused) << c.typed;
        EXPECT_FALSE(home._autosaveNickname);
    }
    nick.setValue("");  // an empty name puts the stored one back
    home.onNicknameSubmit();
    EXPECT_EQ(nick.value(), "Ace");

    box.setActive(false);
    Object& dialog = page.child(2);
    dialog.setActive(true);
    nick.setValue("Taken");
    // The answer is a flag and a name parted by a semicolon. Here 0 refuses: the `nick_taken` text
    // appears and the field returns to the stored "Ace".
    Vexa::SendMonoMessage("UpdateName", {Arg(std::string("0;"))});
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(box.getComponent<MessageBox>()->label->text(), "That name is taken");
    EXPECT_EQ(nick.value(), "Ace");
    EXPECT_TRUE(dialog.activeSelf());  // refused: the dialog stays
    // The stored name is changed before the accepting answer arrives, so both say "Ace2" and the
    // test does not tell which of them fills the field.
    Vexa::GPS->setPlayerName("Ace2");
    Vexa::SendMonoMessage("UpdateName", {Arg(std::string("1;Ace2"))});
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_EQ(nick.value(), "Ace2");
    Localize::reset();
}

TEST_F(ArrivalTest, TheFigureTurnsBackToItsRestingAngleTheShortWayRound) {
    // The page starts inactive so that the figure can be turned before the page first runs.
    Object& page = build(R"({"name": "page", "children": [
        {"name": "home", "active": false, "components": [{"type": "HomeMenu", "roomCharacter": "figure"}]},
        {"name": "figure"}]})");
    Object& figure = page.child(1);
    // From 350 degrees the way to 0 is 10 degrees forwards or 350 backwards. After one frame the
    // figure must be under 2 degrees from its start and under 10 from rest, so it has moved, and
    // by the near side.
    const glm::quat start = glm::angleAxis(glm::radians(350.f), glm::vec3(0, 1, 0));
    figure.transform().setRotation(start);
    page.child(0).setActive(true);  // the page shows again: the wanted turn is 0 degrees
    frame();
    const glm::quat now = figure.transform().rotation();
    EXPECT_LT(math::angle(now, start), 2.f) << "a small step, not a spin back across the circle";
    EXPECT_LT(math::angle(now, glm::quat(1, 0, 0, 0)), 10.f) << "towards 360, the nearer side";
}

TEST(MenuRoom, TheOrbitCameraWrapsAndClampsItsPitch) {
    // Angles beyond a full turn are wrapped before the limits apply: -400 becomes -40 and 400
    // becomes 40, both within 80. 100 and -100 need no wrapping and stop at the limits.
    struct Case {
        float angle, expected;
    } cases[] = {{-400, -40}, {400, 40}, {100, 80}, {-100, -80}, {30, 30}};
    for (const auto& c : cases) EXPECT_EQ(MaxCam::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
}

TEST_F(UiGameTest, AMenuCharacterOfTheOldAnimationsStandsSlowly) {
    if (!types().find<Animation>()) registerAnimationTypes(types());
    Object& figure = build(R"({"name": "figure"})");
    auto clip = std::make_shared<const AnimationClip>(clipFromJson(
        Json::parse(R"({"name": "standEmpty", "length": 1, "tracks": {"": {"r": [0, 0, 0, 0]}}})")));
    AnimationClipAsset stand{"standEmpty", clip};
    // The animation has its clip before the character script is added, so the script finds
    // "standEmpty" when it sets the speed.
    auto& animation = figure.addComponent<Animation>();
    animation.clips.emplace_back(&stand);
    figure.addComponent<MenuCharScript>();
    frame();
    EXPECT_FLOAT_EQ(animation.speed("standEmpty"), 0.15f);
}

TEST_F(UiGameTest, AnOrbitCameraWithoutATargetCirclesAPointFiveAheadAndKeepsItsDistance) {
    // Built outside the UI root, which scales what lies under it.
    Object& camera = runtime.build(
        Json::parse(R"({"name": "RoomCamera", "position": [2, 1, -5], "components": [{"type": "MaxCam"}]})"),
        nullptr);
    // Several frames, so that a camera creeping away from its place would show.
    for (int i = 0; i < 10; ++i) frame();
    // The scene names no target, so the camera makes one itself: five units along z from (2, 1,
    // -5) is (2, 1, 0).
    Object* target = runtime.find("Cam Target");
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(glm::distance(target->transform().position(), glm::vec3(2, 1, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(camera.transform().position(), glm::vec3(2, 1, -5)), 0, 1e-3f);
    EXPECT_FLOAT_EQ(camera.getComponent<MaxCam>()->distance, 5);
}

TEST(HomePage, TheRankLineNumbersFromOneAndKeepsTheLastName) {
    Localize::reset();
    LocalizeUtils::load("key;value\nRankName[0];Recruit\nRankName[1];Private\n");
    // The number shown is the index plus one. Index 7 has no name in the table, so it keeps the
    // last one, "Private", while the number still counts on to 8.
    EXPECT_EQ(HomeMenu::rankLine(0), "1 - Recruit");
    EXPECT_EQ(HomeMenu::rankLine(7), "8 - Private");
    Localize::reset();
}

// A name made of markup alone comes out empty, and letters outside ASCII pass through unchanged.
TEST(HomePage, NamesFromTheHomePageLoseTheirMarkup) {
    struct Case {
        const char* typed;
        const char* sent;
    } cases[] = {{"[ff0000]Ace[-]", "Ace"}, {"Ёжик", "Ёжик"}, {"[00ff00][-]", ""}, {"plain", "plain"}};
    for (const auto& c : cases) EXPECT_EQ(HomeMenu::cleanName(c.typed), c.sent) << c.typed;
}

}  // namespace
}  // namespace vexa::testing
