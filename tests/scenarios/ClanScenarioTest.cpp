#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Scenario.h"
#include "server/accounts/Account.h"
#include "server/accounts/AccountStore.h"

namespace vexa::testing {
namespace {

const std::string kHome = "UI/MainMenu/Head/home";
const std::string kFriends = "UI/MainMenu/dialog_friends";
const std::string kClans = "UI/MainMenu/clans_menu";
const std::string kMy = kClans + "/My/Clan";
const std::string kForm = "UI/MainMenu/dialog_myclan";

/// Two guests on a real server who meet in the friends dialog and then in a clan, by clicks.
class ClanScenario : public Scenario {
protected:
    void SetUp() override {
        ::setenv("LANG", "en_US.UTF-8", 1);
        shopServer();
    }

    /// Raises the stored rank of the named players, who have signed out, to one that founds and
    /// joins clans.
    void promote(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            ASSERT_TRUE(editAccount(name, [](server::Account& account) { account.level = 20; }))
                << "the server keeps no account for " << name;
    }

    /// The money the server keeps for the named player.
    std::int64_t serverMoney(const std::string& name) {
        const auto account = storedAccount(name);
        return account ? account->money : -1;
    }

    static void quit(DrivenClient& c) {
        EXPECT_TRUE(c.errors().empty());
        c.must("quit");
        EXPECT_EQ(c.process().wait(std::chrono::seconds(30)), 0);
    }

    static void openMyClan(DrivenClient& c) {
        clickOn(c, kHome + "/Social/ClansBtn");
        clickOn(c, kClans + "/Tabs/MyT");
        c.must("step 1");
    }

    /// Types at the end of an input field.
    static void fill(DrivenClient& c, const std::string& field, const std::string& text) {
        clickOn(c, field);
        c.must("type " + text);
        c.must("step 0.2");
    }
};

TEST_F(ClanScenario, FriendsFoundAClanJoinItEditItEnterItsWarAndDeleteIt) {
    // Each player's code is on the friends dialog's third page.
    DrivenClient* a = &guest("alpha", "Founder");
    clickOn(*a, kHome + "/Social/FriendsBtn");
    clickOn(*a, kFriends + "/Tabs/T2");
    const std::string code = textOf(*a, kFriends + "/Code/Mine");
    ASSERT_FALSE(code.empty());
    clickOn(*a, kFriends + "/Close");
    quit(*a);

    // Bravo asks Founder for friendship by that code.
    DrivenClient* b = &guest("bravo", "Follower");
    clickOn(*b, kHome + "/Social/FriendsBtn");
    clickOn(*b, kFriends + "/Tabs/T2");
    const std::string followerCode = textOf(*b, kFriends + "/Code/Mine");
    ASSERT_FALSE(followerCode.empty());
    fill(*b, kFriends + "/Code/Other", code);
    clickOn(*b, kFriends + "/Code/Send");
    // The request has to reach the server before Follower leaves.
    ASSERT_TRUE(stepUntil({b}, 60, [&] {
        const auto follower = storedAccount("Follower");
        if (!follower) return false;
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        for (const auto& [other, type] : store.relations(follower->id))
            if (type == 3) return true;
        return false;
    })) << "the server holds no request from Follower";
    clickOn(*b, kFriends + "/Close");
    quit(*b);
    promote({"Founder", "Follower"});
    if (HasFatalFailure()) return;

    // Founder finds the request among the incoming ones and takes it: Follower is a friend.
    a = &guest("alpha", "Founder");
    clickOn(*a, kHome + "/Social/FriendsBtn");
    clickOn(*a, kFriends + "/Tabs/T1");
    const std::string request = kFriends + "/Requests/Rows/FriendRow(Clone)";
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return textOf(*a, request + "/Title") == "Follower"; }))
        << "no request from Follower";
    clickOn(*a, request + "/Apply");
    clickOn(*a, kFriends + "/Tabs/T0");
    EXPECT_TRUE(stepUntil({a}, 60, [&] {
        return textOf(*a, kFriends + "/Friends/Rows/FriendRow(Clone)/Title") == "Follower";
    })) << "Follower is not among the friends";
    clickOn(*a, kFriends + "/Close");

    // Founder founds the clan; its price leaves the purse.
    const int before = coins(*a);
    openMyClan(*a);
    clickOn(*a, kClans + "/My/Add/Create");
    fill(*a, kForm + "/Name", "Ravens");
    fill(*a, kForm + "/Tag", "RVN");
    clickOn(*a, kForm + "/Create");
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return textOf(*a, kMy + "/Name") == "Ravens [RVN]"; }))
        << "no clan was founded: " << a->command("tree " + kClans + "/My").dump();
    EXPECT_TRUE(stepUntil({a}, 60, [&] { return coins(*a) < before; })) << "the clan cost nothing";
    EXPECT_EQ(coins(*a), serverMoney("Founder")) << "the screen and the server disagree on the price";
    EXPECT_FALSE(isShown(*a, kClans + "/My/Add")) << "the founder's page still says he is in no clan";
    closeTab(*a);

    // Follower finds it in the clan list and applies.
    b = &guest("bravo", "Follower");
    clickOn(*b, kHome + "/Social/ClansBtn");
    const std::string row = kClans + "/List/Rows/000000";
    ASSERT_TRUE(stepUntil({b}, 60, [&] {
        return textOf(*b, row + "/Title").find("Ravens") != std::string::npos;
    })) << "the clan list does not show the clan";
    clickOn(*b, row);
    clickOn(*b, "UI/MainMenu/dialog_clan/Join");
    b->must("step 2");

    // Founder sees the application among the votes and accepts it.
    openMyClan(*a);
    clickOn(*a, kMy + "/Votes");
    // A member's row is named after his number, which his code writes in hexadecimal.
    char number[16];
    std::snprintf(number, sizeof number, "%06ld", std::strtol(followerCode.c_str(), nullptr, 16));
    const std::string applicant = kMy + "/Rows/" + number;
    ASSERT_TRUE(stepUntil({a, b}, 60, [&] { return textOf(*a, applicant + "/Title") == "Follower"; }))
        << "no application from Follower: " << a->command("tree " + kClans + "/My").dump();
    // The row stands in its list, under the clan's page, not at the screen's edge.
    auto across = [&](const std::string& path) {
        return a->must("where " + path).at("position").at(0).asNumber();
    };
    EXPECT_NEAR(across(applicant), across(kMy + "/Rows"), 1.0);
    clickOn(*a, applicant + "/Yes");
    a->must("step 2");
    clickOn(*a, kMy + "/Votes");

    // Founder renames the clan to the longest name the server takes, in one word; the page shows
    // it whole on its line.
    clickOn(*a, kMy + "/Edit");
    fill(*a, kForm + "/Name", "NestWWWWWWWWWWWWWWWWWWWWWW");
    clickOn(*a, kForm + "/Save");
    EXPECT_TRUE(stepUntil({a}, 60, [&] {
        return textOf(*a, kMy + "/Name") == "RavensNestWWWWWWWWWWWWWWWWWWWWWW [RVN]";
    })) << textOf(*a, kMy + "/Name");
    EXPECT_EQ(a->must("overflows").at("overflows").dump(), "[]");

    // Follower is a member now: his own-clan page shows the clan and its war button.
    closeTab(*b);
    openMyClan(*b);
    ASSERT_TRUE(stepUntil({a, b}, 60,
                          [&] { return textOf(*b, kMy + "/Name").find("RavensNest") != std::string::npos; }))
        << "Follower is not in the clan: " << textOf(*b, kMy + "/Name");
    // Only the leader edits and deletes the clan; every member may start its war.
    EXPECT_TRUE(isShown(*b, kMy + "/War"));
    EXPECT_FALSE(isShown(*b, kMy + "/Delete")) << "a member may delete the clan";
    EXPECT_FALSE(isShown(*b, kMy + "/Edit")) << "a member may edit the clan";
    EXPECT_FALSE(isShown(*b, kClans + "/My/Add"));

    // Founder opens the clan's war, and Follower enters it from his page.
    clickOn(*a, kMy + "/War");
    ASSERT_TRUE(stepUntil({a, b}, 120, [&] { return isShown(*a, "BattleController"); }))
        << "Founder did not reach the war's map";
    clickOn(*b, kMy + "/War");
    ASSERT_TRUE(stepUntil({a, b}, 120, [&] { return isShown(*b, "BattleController"); }))
        << "Follower did not reach the war's map";
    auto gameType = [](DrivenClient& c) {
        const Json answer = c.command("get BattleController BattleControllerScript.gameType");
        return answer.at("ok").asBool() ? static_cast<int>(answer.at("value").asNumber()) : -1;
    };
    EXPECT_EQ(gameType(*a), 9);  // clan war
    EXPECT_EQ(gameType(*b), 9);
    quit(*b);
    quit(*a);

    // Back in the menu Founder deletes the clan, once he has confirmed it.
    a = &guest("alpha", "Founder");
    openMyClan(*a);
    ASSERT_TRUE(stepUntil({a}, 60, [&] { return isShown(*a, kMy + "/Delete"); }));
    // Signed in again, the leader's page shows his clan alone, without the founding panel.
    EXPECT_TRUE(stepUntil({a}, 30, [&] {
        return textOf(*a, kMy + "/Name") == "RavensNestWWWWWWWWWWWWWWWWWWWWWW [RVN]";
    })) << textOf(*a, kMy + "/Name");
    EXPECT_FALSE(isShown(*a, kClans + "/My/Add")) << "the leader's page says he is in no clan";
    clickOn(*a, kMy + "/Delete");
    clickOn(*a, "UI/MainMenu/dialog_message/Ok");
    EXPECT_TRUE(stepUntil({a}, 60, [&] { return isShown(*a, kClans + "/My/Add/Create"); }))
        << "the clan is still there: " << a->command("tree " + kClans + "/My").dump();
    EXPECT_TRUE(stepUntil({a}, 60, [&] {
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        return store.clans().empty();
    })) << "the server keeps the clan";
    quit(*a);
    {
        server::AccountStore store((folder() / "server" / "accounts.sqlite").string());
        for (const server::Account& account : store.top(100))
            EXPECT_EQ(account.clanId, 0) << account.name << " is still in a clan on the server";
    }

    // After a restart the server agrees: no clan for either.
    b = &guest("bravo", "Follower");
    openMyClan(*b);
    EXPECT_TRUE(stepUntil({b}, 60, [&] { return isShown(*b, kClans + "/My/Add") && !isShown(*b, kMy); }))
        << "Follower is still in a clan: " << textOf(*b, kMy + "/Name");
}

}  // namespace
}  // namespace vexa::testing
