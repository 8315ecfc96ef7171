// The main menu: the top bar's tabs and history, the back key, the home page's texts and the
// name checks.
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "game/core/Localize.h"
#include "game/ui/HomeMenu.h"
#include "game/ui/MainMenu.h"
#include "tests/game/ui/UiGameFixture.h"

namespace vexa::testing {
namespace {

/// A main menu with a home page, three tabs with switches, a fourth without one, and a quit
/// dialog.
class MainMenuTest : public UiGameTest {
protected:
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
    ~MainMenuTest() override { runtime.withdraw<Input>(input); }
    std::string shown() const { return head->currentTab ? head->currentTab->name() : "home"; }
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
    for (const char* t : {"A", "B", "A", "B"}) Mox2Menu::OpenTab(t);
    ASSERT_EQ(head->history().size(), 2u);
    EXPECT_EQ(head->history()[0]->name(), "A");
    EXPECT_EQ(head->history()[1]->name(), "B");
    EXPECT_TRUE(Mox2Menu::OpenTab("extra"));  // no switch: opened through select
    EXPECT_EQ(shown(), "extra");
    EXPECT_FALSE(Mox2Menu::OpenTab("nothing"));
    EXPECT_EQ(shown(), "extra");
}

TEST_F(MainMenuTest, TheCloseButtonHidesForMarkedTabsAndOnTheHomePage) {
    Object& close = head->close->object();
    Mox2Menu::OpenTab("A");
    EXPECT_TRUE(close.activeSelf());
    Mox2Menu::OpenTab("B");
    EXPECT_FALSE(close.activeSelf());
    Mox2Menu::CloseTab();
    EXPECT_EQ(shown(), "home");
    EXPECT_FALSE(close.activeSelf());
    EXPECT_EQ(head->history().back()->name(), "B");
}

TEST_F(MainMenuTest, EscapeWithAnOpenDialogClosesOnlyThatDialog) {
    Mox2Menu::OpenTab("A");
    Ref<ModalChild> stuck = Mox2UI::FindDialog<ModalChild>("dialog_stuck");
    stuck->object().setActive(true);
    escape();  // may not close: nothing at all happens
    EXPECT_TRUE(stuck->object().activeSelf());
    EXPECT_EQ(shown(), "A");
    stuck->object().setActive(false);
    Mox2UI::FindAndOpenDialog("dialog_exit");
    escape();
    EXPECT_FALSE(exitOpen());
    EXPECT_EQ(shown(), "A");
}

TEST(HomePage, TheRankLineNumbersFromOneAndKeepsTheLastName) {
    Localize::reset();
    LocalizeUtils::load("key;value\nRankName[0];Recruit\nRankName[1];Private\n");
    EXPECT_EQ(HomeMenu::rankLine(0), "1 - Recruit");
    EXPECT_EQ(HomeMenu::rankLine(7), "8 - Private");
    Localize::reset();
}

TEST(HomePage, NamesFromTheHomePageLoseTheirMarkup) {
    struct Case {
        const char* typed;
        const char* sent;
    } cases[] = {{"[ff0000]Ace[-]", "Ace"}, {"Ёжик", "Ёжик"}, {"[00ff00][-]", ""}, {"plain", "plain"}};
    for (const auto& c : cases) EXPECT_EQ(HomeMenu::cleanName(c.typed), c.sent) << c.typed;
}

}  // namespace
}  // namespace vexa::testing
