// The back key in the real main menu: it closes the top dialog first, then walks the tab history
// back to the home page and only then asks to quit; the name dialog takes odd names.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "Scenario.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

class MenuBack : public Scenario {
protected:
    /// A new guest in the main menu, with the name dialog open.
    DrivenClient& guest() {
        ::setenv("LANG", "en_US.UTF-8", 1);
        rememberGuestSignIn(folder() / "clients" / "guest");
        DrivenClient& c = client("guest");
        c.must("scene MainMenu 120");
        c.must("step 0.5");
        return c;
    }
    /// Input reaches the game in the next frame.
    static void click(DrivenClient& c, const std::string& path) {
        c.must("click " + path);
        c.must("step 0.1");
    }
    static void escape(DrivenClient& c) {
        c.must("key escape down");
        c.must("step 0.05");
        c.must("key escape up");
        c.must("step 0.05");
    }
    static bool shown(DrivenClient& c, const std::string& path) {
        return c.command("tree UI/MainMenu/" + path).at("ok").asBool();
    }
    /// The screen the top bar shows: one of the tabs, or "home".
    static std::string tab(DrivenClient& c) {
        for (const char* t : {"online_menu", "lobby_menu", "options_menu"})
            if (shown(c, t)) return t;
        return shown(c, "Head/home") ? "home" : "none";
    }
    static std::string field(DrivenClient& c, const std::string& path) {
        return c.must("get UI/MainMenu/" + path + " UIInput.value").at("value").asString();
    }
    /// Clears the name field and types `text` into it.
    static void retype(DrivenClient& c, const std::string& text) {
        c.must("set UI/MainMenu/dialog_name/Field UIInput.value \"\"");
        click(c, "UI/MainMenu/dialog_name/Field");
        c.must("type " + text);
        c.must("step 0.1");
    }
};

TEST_F(MenuBack, TheBackKeyClosesTheTopDialogThenWalksTheTabsThenAsksToQuit) {
    DrivenClient& c = guest();
    ASSERT_TRUE(shown(c, "dialog_name"));

    // The dialog's backdrop takes the touches meant for the top bar beneath it.
    EXPECT_FALSE(c.command("click UI/MainMenu/Head/Bar/Tools/OnlineBtn").at("ok").asBool());
    c.must("step 0.1");
    EXPECT_EQ(tab(c), "home");

    // The first-run name dialog may not be closed by the back key.
    escape(c);
    EXPECT_TRUE(shown(c, "dialog_name"));

    // Two Cyrillic letters are two characters, too few; the message box comes on top, and the
    // back key closes it alone.
    retype(c, "Ёж");
    click(c, "UI/MainMenu/dialog_name/Apply");
    ASSERT_TRUE(shown(c, "dialog_message"));
    EXPECT_EQ(c.must("tree UI/MainMenu/dialog_message/Text").at("tree").at(0).at("text").asString(),
              "The name must be at least 3 characters long");
    escape(c);
    EXPECT_FALSE(shown(c, "dialog_message"));
    EXPECT_TRUE(shown(c, "dialog_name"));

    // A very long name is cut at the field's limit as it is typed.
    retype(c, "Абвгдеёжзийклмнопрстуфхцчшщ");
    EXPECT_EQ(field(c, "dialog_name/Field"), "Абвгдеёжзийклмнопрст");

    retype(c, "Ёжик");
    click(c, "UI/MainMenu/dialog_name/Apply");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (shown(c, "dialog_name") && std::chrono::steady_clock::now() < deadline) {
        c.must("step 0.05");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(shown(c, "dialog_name")) << "the name was not taken";
    EXPECT_EQ(field(c, "Head/home/Nick"), "Ёжик");
    takeDailyBonus(c);

    // Online, then the friends' games from there, then the quit dialog over them.
    click(c, "UI/MainMenu/Head/Bar/Tools/OnlineBtn");
    EXPECT_EQ(tab(c), "online_menu");
    click(c, "UI/MainMenu/online_menu/Friends");
    EXPECT_EQ(tab(c), "lobby_menu");
    click(c, "UI/MainMenu/Head/Bar/Quit");
    ASSERT_TRUE(shown(c, "dialog_exit"));

    std::vector<std::string> walk;
    for (int i = 0; i < 3; ++i) {
        escape(c);
        walk.push_back(shown(c, "dialog_exit") ? "dialog_exit" : tab(c));
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"lobby_menu", "online_menu", "home"}));
    escape(c);
    EXPECT_TRUE(shown(c, "dialog_exit"));
    escape(c);
    EXPECT_FALSE(shown(c, "dialog_exit"));
    EXPECT_EQ(tab(c), "home");

    // The close button goes home and remembers the tab. On the home page the back key still
    // asks to quit; once that tab is open again, the first step back finds it in the history
    // and keeps it, the next one goes home.
    click(c, "UI/MainMenu/Head/Bar/Tools/OnlineBtn");
    click(c, "UI/MainMenu/Head/Bar/Close");
    EXPECT_EQ(tab(c), "home");
    escape(c);
    EXPECT_TRUE(shown(c, "dialog_exit"));
    escape(c);
    EXPECT_FALSE(shown(c, "dialog_exit"));
    click(c, "UI/MainMenu/Head/Bar/Tools/OnlineBtn");
    escape(c);
    EXPECT_EQ(tab(c), "online_menu");
    escape(c);
    EXPECT_EQ(tab(c), "home");
    EXPECT_FALSE(shown(c, "dialog_exit"));
}

TEST_F(MenuBack, TheBackKeyAtTheTeamChoiceAsksToLeaveTheMatch) {
    server();
    DrivenClient& c = Scenario::guest("rookie", "Rookie");
    clickOn(c, "UI/MainMenu/Head/home/Play", 30);
    c.must("until UI/start_teams/Team0/Join 120");
    c.must("step 0.5");
    escape(c);
    c.must("step 0.3");
    ASSERT_TRUE(isShown(c, "UI/EXIT_MENU/Box/Yes")) << "the back key did nothing at the team choice";
    clickOn(c, "UI/EXIT_MENU/Box/Yes", 30);
    c.must("scene MainMenu 60");
}

}  // namespace
}  // namespace vexa::testing
