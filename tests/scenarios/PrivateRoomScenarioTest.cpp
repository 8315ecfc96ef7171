#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "Scenario.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

class PrivateRoom : public Scenario {
protected:
    /// A guest who has chosen a name and opened the friends' games tab.
    DrivenClient& player(const std::string& profile, const std::string& name) {
        rememberGuestSignIn(folder() / "clients" / profile);
        DrivenClient& c = client(profile);
        c.waitForScene("MainMenu");
        click(c, "UI/MainMenu/dialog_name/Field");
        type(c, name);
        click(c, "UI/MainMenu/dialog_name/Apply");
        // The name travels to the room service when it connects, so the server's answer comes first.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (c.command("tree UI/MainMenu/dialog_name").at("ok").asBool() &&
               std::chrono::steady_clock::now() < deadline) {
            c.must("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(c.command("tree UI/MainMenu/dialog_name").at("ok").asBool()) << "the name was not taken";
        takeDailyBonus(c);
        click(c, "UI/MainMenu/Head/Bar/Tools/OnlineBtn");
        click(c, "UI/MainMenu/online_menu/Friends");
        return c;
    }
    /// Input reaches the game in the next frame.
    static void click(DrivenClient& c, const std::string& path) {
        c.must("click " + path);
        c.must("step 0.1");
    }
    static void type(DrivenClient& c, const std::string& text) {
        c.must("type " + text);
        c.must("step 0.1");
    }
    /// Steps the game until the object shows, for at most 20 s of real time: the room's news
    /// arrives in its own time, not in frames.
    static bool waitFor(DrivenClient& c, const std::string& path) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (c.command("until " + path + " 0.1").at("ok").asBool()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// Steps the game until the object is hidden, for at most 20 s of real time.
    static bool waitGone(DrivenClient& c, const std::string& path) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!c.command("tree " + path).at("ok").asBool()) return true;
            c.must("step 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    /// The texts of the rows under a column of the room screen.
    static std::vector<std::string> rows(DrivenClient& c, const std::string& column) {
        Json answer = c.must("tree UI/PrivateRoomMenu/TwoLists/" + column + "/Rows");
        std::vector<std::string> names;
        const Json& tree = answer.at("tree");
        if (tree.size() == 0 || !tree.at(0).find("children")) return names;
        for (const Json& row : tree.at(0).at("children").items())
            for (const Json& part : row.at("children").items())
                if (part.at("name").asString() == "Name") names.push_back(part.at("text").asString());
        return names;
    }
    /// Steps both games until they show exactly these names in the column, for at most 20 s of
    /// real time: the room's news arrives in its own time, not in frames.
    static bool waitForRows(DrivenClient& a, DrivenClient& b, const std::string& column,
                            const std::vector<std::string>& names) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            a.must("step 0.05");
            b.must("step 0.05");
            if (rows(a, column) == names && rows(b, column) == names) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

TEST_F(PrivateRoom, APasswordRoomIsFoundRefusedWithAWrongPasswordJoinedWithTheRightOneAndTeamsChange) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& host = player("host", "Hostess");
    DrivenClient& guest = player("guest", "Visitor");

    // The host makes a private team room with a password.
    const std::string dialog = "UI/MainMenu/dialog_create_friends";
    click(host, "UI/MainMenu/lobby_menu/Private");
    click(host, dialog + "/Type");
    click(host, dialog + "/PopupList(Clone)/Items/1");
    click(host, dialog + "/Private");
    click(host, dialog + "/PasswordBox/Password");
    type(host, "s3cret");
    click(host, dialog + "/Create");
    ASSERT_TRUE(host.waitForScene("Lobby"));

    // The guest finds it by the host's name and is refused with a wrong password.
    click(guest, "UI/MainMenu/lobby_menu/Find");
    type(guest, "Hostess");
    click(guest, "UI/MainMenu/lobby_menu/FindBtn");
    ASSERT_TRUE(waitFor(guest, "UI/MainMenu/lobby_menu/List/000000")) << "the room is listed";
    click(guest, "UI/MainMenu/lobby_menu/List/000000");
    ASSERT_TRUE(waitFor(guest, "UI/MainMenu/password_dialog"));
    click(guest, "UI/MainMenu/password_dialog/Input");
    type(guest, "secret");
    click(guest, "UI/MainMenu/password_dialog/Join");
    // The refusal comes from the room server in its own time; the waiting overlay covers the
    // list until then.
    ASSERT_TRUE(waitGone(guest, "UI/MainMenu/Waiting")) << "the refusal never came";
    EXPECT_FALSE(guest.command("scene Lobby 1").at("ok").asBool()) << "a wrong password joins nothing";

    // With the right one the guest joins, in the host's team first.
    click(guest, "UI/MainMenu/lobby_menu/List/000000");
    click(guest, "UI/MainMenu/password_dialog/Input");
    type(guest, "s3cret");
    click(guest, "UI/MainMenu/password_dialog/Join");
    ASSERT_TRUE(guest.waitForScene("Lobby"));
    EXPECT_TRUE(waitForRows(host, guest, "Red", {"Hostess", "Visitor"}));

    // The guest changes sides and both screens follow.
    click(guest, "UI/PrivateRoomMenu/TwoLists/Blue/Join");
    EXPECT_TRUE(waitForRows(host, guest, "Blue", {"Visitor"}));
    EXPECT_EQ(rows(host, "Red"), std::vector<std::string>{"Hostess"});
    EXPECT_EQ(rows(guest, "Red"), std::vector<std::string>{"Hostess"});
}

}  // namespace
}  // namespace vexa::testing
