/*
 * Runs the real client twice on one profile folder and checks that menu options and a dragged
 * touch control survive the restart. The first run changes them through the menu and quits; the
 * test then reads preferences.json. The second run must show the same texts, place the control at
 * the same spot in the menu and in a match, and leave the stored options as they were. What the
 * first run showed is carried over in variables declared outside the two client blocks, so the
 * order of first run, file and second run is fixed.
 */
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Scenario.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

// The test builds its clients itself instead of through Scenario::client, so that one process can
// end before the next opens the same folder. Scenario::TearDown does not know these clients: the
// test has to check their errors and quit them.
class OptionsRestart : public Scenario {
protected:
    // The step lets the game take in the press, so that the next command sees its effect.
    static void click(DrivenClient& c, const std::string& path) {
        c.must("click " + path);
        c.must("step 0.1");
    }
    /// The back key, pressed and released as a player would.
    static void escape(DrivenClient& c) {
        c.must("key escape down");
        c.must("step 0.05");
        c.must("key escape up");
        // The longer step gives the screen time to close before the caller looks for it.
        c.must("step 0.3");
    }
    // A hidden object is a normal answer here, so this goes through command; must would record a
    // test failure.
    static bool shown(DrivenClient& c, const std::string& path) {
        return c.command("tree " + path).at("ok").asBool();
    }
    /// Steps the game until the object is hidden, for at most 20 s of real time.
    static bool waitGone(DrivenClient& c, const std::string& path) {
        // The deadline counts real time, because what hides the object may be a server's answer,
        // which does not hurry when frames are stepped faster than the clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!shown(c, path)) return true;
            c.must("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    static Json node(DrivenClient& c, const std::string& path) {
        return c.must("tree " + path).at("tree").at(0);
    }
    // Gives an empty string for an object without text, but a missing object fails the test
    // through must.
    static std::string textOf(DrivenClient& c, const std::string& path) {
        const Json n = node(c, path);
        return n.find("text") ? n.at("text").asString() : std::string();
    }
    // The rectangle is a list: x, y, width, height.
    static Json rectOf(DrivenClient& c, const std::string& path) { return node(c, path).at("rect"); }

    fs::path clients() const { return folder() / "guests"; }
    // Call it once the client has ended, so that the file holds what was stored up to the quit.
    Json preferences() const {
        std::ifstream in(clients() / "guest" / "preferences.json");
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    /// The stored options and touch layouts, without the account's own entries.
    static Json options(const Json& prefs) {
        // Flattens the three sections into one object: {"ints": {"hideChat": 1, "tutorial": 99}}
        // becomes {"hideChat": 1}. A key that is not stored is left out rather than given a
        // default, so find tells later whether it was written.
        Json kept = Json::object();
        for (const char* key : {"hideChat", "autoaim", "lefthanded", "screen", "engine.quality"})
            if (const Json* ints = prefs.find("ints"); ints && ints->find(key)) kept[key] = ints->at(key);
        for (const char* key : {"soundVol", "musicVol", "mouseSens"})
            if (const Json* floats = prefs.find("floats"); floats && floats->find(key))
                kept[key] = floats->at(key);
        if (const Json* texts = prefs.find("texts"))
            for (const auto& [key, value] : texts->members())
                if (key.rfind("controls_", 0) == 0) kept[key] = value;
        return kept;
    }
};

const std::string kOptions = "UI/MainMenu/options_menu";
const std::string kControls = "UI/MainMenu/controls_menu";

TEST_F(OptionsRestart, EveryOptionAndTheTouchLayoutAreKeptAfterARestart) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    // This overwrites preferences.json, so it comes before the first start and is not repeated
    // before the second run, where it would wipe the options under test.
    rememberGuestSignIn(clients() / "guest");
    const std::string url = server().url();

    std::string soundShown, musicShown, mouseShown, qualityShown;
    Json moved;
    {
        DrivenClient first("guest", url, clients());
        ASSERT_TRUE(first.waitForScene("MainMenu"));
        click(first, "UI/MainMenu/dialog_name/Field");
        first.must("type Keeper");
        first.must("step 0.1");
        click(first, "UI/MainMenu/dialog_name/Apply");
        ASSERT_TRUE(waitGone(first, "UI/MainMenu/dialog_name")) << "the name was not taken";
        takeDailyBonus(first);

        click(first, "UI/MainMenu/Head/Bar/Tools/OptionsBtn");
        // The values before the clicks prove that something changed; without them the restart
        // check could pass on defaults alone.
        const std::string soundBefore = textOf(first, kOptions + "/Sound/Value");
        for (const char* toggle : {"HideChat", "AutoAim", "LeftHanded"})
            click(first, kOptions + "/" + toggle);
        // The clean screen is a switch of this session only: it is pressed but not kept.
        click(first, kOptions + "/Clean");
        const std::string mouseBefore = textOf(first, kOptions + "/Mouse/Value");
        const std::string qualityBefore = textOf(first, kOptions + "/Quality/Value");
        click(first, kOptions + "/Sound");
        click(first, kOptions + "/Music");
        click(first, kOptions + "/Mouse");
        click(first, kOptions + "/Quality/Right");
        soundShown = textOf(first, kOptions + "/Sound/Value");
        musicShown = textOf(first, kOptions + "/Music/Value");
        mouseShown = textOf(first, kOptions + "/Mouse/Value");
        qualityShown = textOf(first, kOptions + "/Quality/Value");
        EXPECT_NE(soundShown, soundBefore) << "pressing the track moves the slider";
        EXPECT_NE(mouseShown, mouseBefore) << "pressing the track moves the sensitivity";
        EXPECT_NE(qualityShown, qualityBefore) << "the right arrow chooses the next quality";
        escape(first);
        EXPECT_FALSE(shown(first, kOptions)) << "the back key closes the options";

        // The touch layout: one control dragged to a new place.
        click(first, "UI/MainMenu/Head/Bar/Tools/OptionsBtn");
        click(first, kOptions + "/Controls");
        const Json before = rectOf(first, kControls + "/RightSide/touchChange");
        // The finger goes down at the centre of the control: a rectangle of 100, 40, 80, 60 gives
        // 140, 70.
        const double x = before.at(0).asNumber() + before.at(2).asNumber() / 2;
        const double y = before.at(1).asNumber() + before.at(3).asNumber() / 2;
        first.must("touch 1 " + std::to_string(x) + " " + std::to_string(y) + " down");
        first.must("step 0.05");
        // Five moves of 12 by 8 units add up to 60 by 40, the point where the finger is lifted
        // below. The steps between give the game frames in which to follow.
        for (int i = 1; i <= 5; ++i) {
            first.must("touch 1 " + std::to_string(x + 12 * i) + " " + std::to_string(y + 8 * i) + " move");
            first.must("step 0.05");
        }
        first.must("touch 1 " + std::to_string(x + 60) + " " + std::to_string(y + 40) + " up");
        first.must("step 0.1");
        // Measured after the release instead of computed as 60 and 40 further, so the second run
        // is compared with what the screen really showed.
        moved = rectOf(first, kControls + "/RightSide/touchChange");
        EXPECT_NE(moved, before) << "the control did not follow the finger";
        // The first escape leaves the touch layout for the options, the second closes the options.
        escape(first);
        EXPECT_FALSE(shown(first, kControls));
        escape(first);
        EXPECT_FALSE(shown(first, kOptions));
        // The errors have to be read before the quit, as an ended process answers no command.
        EXPECT_TRUE(first.errors().empty());
        first.must("quit");
        EXPECT_EQ(first.process().wait(std::chrono::seconds(30)), 0);
    }
    const Json stored = options(preferences());
    ASSERT_TRUE(stored.find("hideChat")) << stored.dump();
    EXPECT_EQ(stored.at("hideChat").asInt(), 1);
    // Presence is enough here; the values are compared through the texts of the second run.
    for (const char* key : {"autoaim", "lefthanded", "engine.quality", "mouseSens", "soundVol", "musicVol"})
        EXPECT_TRUE(stored.find(key)) << key << " not stored: " << stored.dump();
    bool layout = false;
    for (const auto& [key, value] : stored.members()) layout = layout || key.rfind("controls_", 0) == 0;
    EXPECT_TRUE(layout) << "no touch layout stored: " << stored.dump();

    {
        // Same name and folder as before, so the sign-in and the chosen name are still there and
        // no name dialog is handled.
        DrivenClient second("guest", url, clients(), {"--touch"});
        ASSERT_TRUE(second.waitForScene("MainMenu"));
        click(second, "UI/MainMenu/Head/Bar/Tools/OptionsBtn");
        EXPECT_EQ(textOf(second, kOptions + "/Sound/Value"), soundShown);
        EXPECT_EQ(textOf(second, kOptions + "/Music/Value"), musicShown);
        EXPECT_EQ(textOf(second, kOptions + "/Mouse/Value"), mouseShown);
        EXPECT_EQ(textOf(second, kOptions + "/Quality/Value"), qualityShown);
        click(second, kOptions + "/Controls");
        // The record keeps whole units, so the control may come back up to one unit off.
        const Json back = rectOf(second, kControls + "/RightSide/touchChange");
        // Position alone is compared, x and y, not the size.
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(back.at(i).asNumber(), moved.at(i).asNumber(), 2.0)
                << back.dump() << " " << moved.dump();
        // Closing stores what the screens show: an option lost in the restart would be stored
        // back at its default here.
        escape(second);
        escape(second);
        EXPECT_FALSE(shown(second, kOptions));

        // The match HUD places its own touch controls from the same layout.
        second.must(
            R"(set GameParams GameParamsScript.gameTypeConfig [{"gametype":13,"damegeDelay":3,"gameMaxTime":600,"maxPlayers":12,"minPlayers":1}])");
        click(second, "UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        second.must("clickable UI/MainMenu/online_menu/Mode13/Play 60");
        click(second, "UI/MainMenu/online_menu/Mode13/Play");
        ASSERT_TRUE(second.waitForScene("HUDMob", std::chrono::seconds(180)));
        second.must("until BattleController 120");
        second.must("step 2");
        // Compared with the first run's rectangle, not with the one read back above, so that two
        // small roundings cannot add up unnoticed.
        const Json inMatch = rectOf(second, "UI/HUD/Touch/RightSide/touchChange");
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(inMatch.at(i).asNumber(), moved.at(i).asNumber(), 2.0)
                << "the HUD's control is not where the layout put it: " << inMatch.dump() << " "
                << moved.dump();
        EXPECT_TRUE(second.errors().empty()) << "e.g. a layout whose names the HUD does not know";
        second.must("quit");
        EXPECT_EQ(second.process().wait(std::chrono::seconds(30)), 0);
    }
    // Compares whole objects, so a key that appeared or vanished in the second run fails as well
    // as a changed value.
    EXPECT_EQ(options(preferences()), stored) << options(preferences()).dump() << "\nwas\n" << stored.dump();
}

}  // namespace
}  // namespace vexa::testing
