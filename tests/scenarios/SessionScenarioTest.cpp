#include "Scenario.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Image.h"

namespace vexa::testing {
namespace {

class FirstScene : public Scenario {};

TEST_F(FirstScene, HoldsTheProfileTheConsoleAndMusicThatChangesTracks) {
    server();
    auto& a = client("alice");
    a.must("scene Entry 10");
    // The guest signs in and the session goes on to the menus, where the menu track plays. The
    // driver runs unpaced, so the downloads' real time can be many game seconds.
    a.must("scene MainMenu 240");
    a.must("step 0.5");
    EXPECT_EQ(a.must("get Music AudioSource.clip").at("value").asText(), "Menu");
    a.must("send Music ChangeMusic 2");
    a.must("step 5");
    EXPECT_EQ(a.must("get Music AudioSource.clip").at("value").asText(), "Battle2");
    EXPECT_EQ(a.must("get GameParams GameParamsScript.playerLevelToCreateClan").at("value").asInt(), 15);
    a.must("send Console Execute \"clr\"");
}

// A player who signed in with VK before goes straight back in through the network, which tells
// the game his name and his friends who play; the social quest's invite mission opens the list of
// friends to invite.
TEST_F(FirstScene, ARememberedVkPlayerSignsInAndTheInviteMissionOpensTheInviteDialog) {
    server();
    const auto profile = folder() / "clients" / "vasya";
    std::filesystem::create_directories(profile);
    std::ofstream(profile / "preferences.json") << R"({"texts": {"socialmenu.sn2": "vk"}})";
    auto& a = guest("vasya", "Vasya");
    clickOn(a, "UI/MainMenu/Head/home/Offers/Grid/Viral");
    clickOn(a, "UI/MainMenu/dialog_viral/M2/Go");
    a.must("step 0.5");
    EXPECT_TRUE(isShown(a, "UI/MainMenu/dialog_invite"));
    for (const auto& error : unexpectedErrors(a.errors(), {})) ADD_FAILURE() << error;
    a.must("quit");
    a.process().wait(std::chrono::seconds(30));
    // The choice stays with the network, and no guest was made on the way.
    std::ifstream in(profile / "preferences.json");
    const Json prefs = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(prefs.at("texts").at("socialmenu.sn2").asString(), "vk");
    EXPECT_FALSE(prefs.at("texts").contains("mob.uid"));
}

// The console as a player on a phone reaches it, over the main menu: a long swipe down from the
// top edge shows it, a tap on its ">>" button opens the keyboard, and what is typed runs once
// Return closes it.
TEST_F(FirstScene, TheConsoleOpensOnASwipeAndRunsWhatIsTypedAfterItsButton) {
    server();
    auto& a = client("alice");
    a.must("scene MainMenu 240");
    a.must("step 1");
    // The name dialog's field would take the typing; the player is named first.
    if (a.command("tree UI/MainMenu/dialog_name").at("ok").asBool()) {
        a.must("clickable UI/MainMenu/dialog_name/Field 60");
        a.must("click UI/MainMenu/dialog_name/Field");
        a.must("step 0.1");
        a.must("type Alice");
        a.must("step 0.1");
        a.must("click UI/MainMenu/dialog_name/Apply");
        for (int i = 0; i < 120 && a.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); ++i)
            a.must("step 0.5");
    }
    takeDailyBonus(a);
    a.must("shot " + (folder() / "menu.png").string());  // the window, whose frames draw the console
    // Pixels from the bottom left of the 1280x720 window; the button sits in the bottom-left corner.
    for (const char* line :
         {"touch 1 640 710 down", "step 0.05", "touch 1 640 400 move", "step 0.05", "touch 1 640 120 move",
          "step 0.05", "touch 1 640 120 up", "step 0.1", "touch 2 20 20 down", "step 0.1", "touch 2 20 20 up",
          "step 0.1", "type set colour green", "step 0.05", "key return down", "step 0.05", "key return up",
          "step 0.1"})
        a.must(line);
    a.must("shot " + (folder() / "console.png").string());
    Json printed = a.must("console get colour");
    ASSERT_EQ(printed.at("lines").size(), 1u) << printed.dump();
    EXPECT_EQ(printed.at("lines").at(0).asString(), "colour = green");
}

}  // namespace
}  // namespace vexa::testing

namespace vexa::testing {
namespace {

class ErrorScreen : public Scenario {};

TEST_F(ErrorScreen, AnUnreachableGameServerEndsOnOneErrorScreen) {
    const std::vector<std::string> expected = {"Server Error: .*"};
    expectError(expected.front());
    // Nothing listens on port 1 of loopback.
    DrivenClient c("lost", "http://127.0.0.1:1/", folder() / "clients");
    c.must("scene Empty 60");
    c.must("step 0.5");
    const Json tree = c.must("tree UI/Error");
    const std::string text = tree.dump();
    EXPECT_NE(text.find("Connection error: "), std::string::npos) << text;
    for (const auto& error : unexpectedErrors(c.errors(), expected)) ADD_FAILURE() << error;
    c.must("quit");
}

TEST_F(ErrorScreen, AFailedSignInLeavesTheSpinnerTurningAboveIt) {
    const std::vector<std::string> expected = {"Server Error: .*"};
    expectError(expected.front());
    DrivenClient c("stranded", "http://127.0.0.1:1/", folder() / "clients");
    c.must("until UI/LogIn/Guest 5");
    c.must("click UI/LogIn/Guest");
    c.must("scene Empty 5");
    c.must("step 0.5");
    // The login request failed and stays outstanding: the spinner turns in the top right corner,
    // above the dark error screen, and nowhere else.
    const auto file = folder() / "stranded.png";
    c.must("shot " + file.string());
    const Image shot = Image::load(file.string());
    auto brightIn = [&](int left, int top) {
        int bright = 0;
        for (int y = shot.height() - top - 64; y < shot.height() - top; ++y)
            for (int x = left; x < left + 64; ++x)
                if (shot.pixel(x, y).r > 200 && shot.pixel(x, y).g > 200) ++bright;
        return bright;
    };
    EXPECT_GT(brightIn(shot.width() - 64, 0), 20) << "no spinner in the top right corner";
    EXPECT_EQ(brightIn(0, 0), 0);
    for (const auto& error : unexpectedErrors(c.errors(), expected)) ADD_FAILURE() << error;
    c.must("quit");
}

}  // namespace
}  // namespace vexa::testing
