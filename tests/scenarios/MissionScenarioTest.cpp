#include <algorithm>
#include <fstream>
#include <functional>

#include "Scenario.h"

namespace vexa::testing {
namespace {

/// A new player starts the first mission from the missions panel of the online tab: an offline
/// room of the mission game type on the mission's baked map, with its mechanisms in place.
class MissionPlay : public Scenario {
protected:
    DrivenClient& player(const std::string& profile) {
        rememberGuestSignIn(folder() / "clients" / profile);
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        c.must("click UI/MainMenu/dialog_name/Field");
        c.must("step 0.1");
        c.must("type Annie");
        c.must("step 0.1");
        c.must("click UI/MainMenu/dialog_name/Apply");
        for (int i = 0; i < 300 && c.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); ++i)
            c.must("step 0.1");
        takeDailyBonus(c);
        return c;
    }
    static std::int64_t number(const Json& answer) { return answer.at("value").asInt(); }
    static void teleport(DrivenClient& c, double x, double y, double z) {
        c.must("send Player(Clone) Teleport {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
               ", \"z\": " + std::to_string(z) + "}");
    }
    static double height(DrivenClient& c) {
        return c.must("where Player(Clone)").at("position").at(1).asNumber();
    }
};

TEST_F(MissionPlay, TheFirstMissionsGateFieldDoorAndLiftWorkOnItsBakedMap) {
    server();
    DrivenClient& c = player("ann");
    c.must("click UI/MainMenu/Head/Bar/Tools/OnlineBtn");
    c.must("until UI/MainMenu/online_menu/Missions/Play 10");
    const std::string panel = c.must("tree UI/MainMenu/online_menu/Missions").dump();
    EXPECT_NE(panel.find("The way out"), std::string::npos) << "the first mission is shown";
    // Its preview is the picture of the mission's own map, from the missions' package; the next
    // mission shows its own.
    const std::string preview = "get UI/MainMenu/online_menu/Missions/Preview UITexture.texture";
    for (int i = 0; i < 200 && c.must(preview).at("value").isNull(); ++i) c.must("step 0.1");
    EXPECT_EQ(c.must(preview).at("value").asString(), "mission1Preview");
    c.must("click UI/MainMenu/online_menu/Missions/Right");
    c.must("step 0.2");
    EXPECT_EQ(c.must(preview).at("value").asString(), "mission2Preview");
    c.must("click UI/MainMenu/online_menu/Missions/Left");
    c.must("step 0.2");
    c.must("click UI/MainMenu/online_menu/Missions/Play");
    c.must("scene HUDMob 120");
    c.must("step 3");
    EXPECT_EQ(number(c.must("get BattleController BattleControllerScript.gameType")), 5) << "a mission";
    EXPECT_EQ(number(c.must("get BattleController BattleControllerScript._gameProcess")), 1) << "playing";
    EXPECT_EQ(number(c.must("get BattleController MissionReachTheExit.frags")), 20) << "its monster budget";
    // Its menu offers no team change, and the leave button closes up under the resume button with
    // no gap where the team button would be.
    c.must("key escape down");
    c.must("step 0.1");
    c.must("key escape up");
    c.must("step 0.5");
    EXPECT_FALSE(isShown(c, "UI/GameMenu/Box/Team"));
    const Json resume = c.must("tree UI/GameMenu/Box/Resume").at("tree").at(0).at("rect");
    const Json leave = c.must("tree UI/GameMenu/Box/Exit").at("tree").at(0).at("rect");
    const double gap = resume.at(1).asNumber() - (leave.at(1).asNumber() + leave.at(3).asNumber());
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, leave.at(3).asNumber() / 2) << "a gap as high as a button";
    c.must("click UI/GameMenu/Box/Resume");
    c.must("step 0.5");
    // The gate's switch fires its wire on this client: the sliding gate opens. The player stands
    // by it and looks at it; with keys and mouse the HUD names the key, and the key works it.
    EXPECT_EQ(number(c.must("get \"Cubes/Item 200726\" ActionAreaScript.status")), 0);
    teleport(c, 26, 2.6, 10.6);
    c.must("step 0.5");
    c.must("set Player(Clone) PlayerScript.rotationX 0");
    c.must("set Player(Clone) PlayerScript.rotationY -35");
    const std::string hint = "tree UI/HUD/Centre/Activity/Message";
    auto says = [&] {
        const Json answer = c.command(hint);
        if (!answer.at("ok").asBool()) return std::string();
        const Json& node = answer.at("tree").at(0);
        return node.find("text") ? node.at("text").asString() : std::string();
    };
    for (int i = 0; i < 20 && says() != "Press E to use"; ++i) c.must("step 0.05");
    EXPECT_EQ(says(), "Press E to use");
    c.must("key e down");
    c.must("step 0.1");
    c.must("key e up");
    c.must("step 2");
    EXPECT_EQ(number(c.must("get \"Cubes/Item 200726\" ActionAreaScript.status")), 1);
    EXPECT_EQ(number(c.must("get \"Cubes/Item 199706\" TriggerScript.state")), 1);
    // The hall's field switch, wired with a delay of one second, turns the field off.
    EXPECT_EQ(number(c.must("get \"Cubes/Item 203038\" ActionAreaScript.status")), 1);
    c.must("send \"Cubes/Item 203803\" Command_Off");
    c.must("step 0.5");
    EXPECT_EQ(number(c.must("get \"Cubes/Item 203038\" ActionAreaScript.status")), 1) << "still waiting";
    c.must("step 1");
    EXPECT_EQ(number(c.must("get \"Cubes/Item 203038\" ActionAreaScript.status")), 0);
    // The door, opened from the start side, turns its wing away.
    c.must("send \"Cubes/Item 202263\" ChangeItemState 1");
    EXPECT_EQ(number(c.must("get \"Cubes/Item 202263\" ItemPropsScript.state")), 1);
    // The lift in the hall's far corner carries the player up toward the gallery.
    teleport(c, 36.5, 2.6, 26.5);
    double top = 0;
    for (int i = 0; i < 30; ++i) {
        c.must("step 0.1");
        top = std::max(top, height(c));
    }
    EXPECT_GT(top, 6) << "the lift lifts";
    // On the gallery the player walks onto the pad, which carries him over the wall to the yard.
    auto walkTo = [&](Point from, Point to, const std::function<bool()>& arrived) {
        teleport(c, from.x, from.y, from.z);
        c.must("step 0.5");
        face(c, "Annie", to, 1);
        c.must("key w down");
        for (int i = 0; i < 60 && !arrived(); ++i) c.must("step 0.1");
        c.must("key w up");
        c.must("step 0.2");
    };
    walkTo({35, 8.7, 23}, {35, 8.7, 26}, [&] { return height(c) < 5; });
    const Json landed = c.must("where Player(Clone)").at("position");
    EXPECT_LT(height(c), 5);
    EXPECT_NEAR(landed.at(0).asNumber(), 23, 1.5) << "the pad carried the player down to the yard";
    EXPECT_NEAR(landed.at(2).asNumber(), 38, 1.5);
    // In the yard he walks straight through the exit, which wins the mission.
    const std::string phase = "get BattleController BattleControllerScript._gameProcess";
    walkTo({23, 2.6, 39.5}, {23, 2.6, 46}, [&] { return number(c.must(phase)) == 3; });
    EXPECT_EQ(number(c.must(phase)), 3) << "won";
}

}  // namespace
}  // namespace vexa::testing
