/*
 * Drives a real client and server through guest sign-in and checks the outcome from logs,
 * preference files and the UI tree. The first test plays one guest profile twice against one
 * server folder, with a server restart in between, and compares the account id, the stored secret
 * and the downloads of both runs. Log texts are read only after a client has exited, and are kept
 * for the credential search at the end. The second test covers the name dialog by keyboard alone.
 */
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Scenario.h"
#include "common/Signing.h"
#include "tests/TestPaths.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, so callers that need content must check for
// it. Nothing is trimmed: a trailing newline stays in the result.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The account id that the client logged for the login answer, or -1.
int loggedAccountId(const std::string& log) {
    const auto at = log.find("id = ");
    // The marker is five characters long, so "id = 42" found at 0 is parsed from offset 5 and
    // gives 42. Text that is not a number gives 0, which the caller's check for a positive id also
    // rejects.
    return at == std::string::npos ? -1 : std::atoi(log.c_str() + at + 5);
}

// Counts direct entries without descending into subfolders. A folder that is missing or cannot be
// opened sets the error code and counts as 0.
std::size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it) ++n;
    return n;
}

class GuestSignIn : public Scenario {};

TEST_F(GuestSignIn, ANewGuestReachesTheMenuAndKeepsItsAccountAcrossRestarts) {
    const fs::path cache = folder() / "cache";
    ::setenv("LANG", "en_US.UTF-8", 1);
    // The guest road, as the login menu's guest button remembers it.
    const fs::path clients = folder() / "guests";
    rememberGuestSignIn(clients / "guest");

    // Held by pointer so that the restart below can put a second process in its place.
    auto server = std::make_unique<ServerProcess>(folder() / "server");
    const std::string url = server->url();
    std::string firstLog;
    {
        DrivenClient first("guest", url, clients);
        first.must("scene MainMenu 120");
        EXPECT_TRUE(first.errors().empty());
        first.must("quit");
        EXPECT_EQ(first.process().wait(std::chrono::seconds(30)), 0);
        firstLog = readAll(first.process().errorLog());
    }
    const int id = loggedAccountId(firstLog);
    EXPECT_GT(id, 0) << firstLog;
    // The packages are fetched under the revision of the set they belong to.
    const std::string revision = readAll(fs::path(buildDir()) / "packages" / "revision");
    // An empty revision would turn the search below into one for "/assets/v/Assets6.vxp", so the
    // test stops here.
    ASSERT_FALSE(revision.empty());
    EXPECT_NE(firstLog.find("/assets/v" + revision + "/Assets6.vxp"), std::string::npos)
        << "the precache fetched nothing";
    EXPECT_EQ(filesIn(cache / "vexa" / "packages"), 7u);  // Assets2 to Assets7 and the missions' previews

    const std::string prefs = readAll(clients / "guest" / "preferences.json");
    const auto uid = prefs.find("\"mob@");
    ASSERT_NE(uid, std::string::npos) << prefs;
    const auto secretAt = prefs.find("\"mob.secret\": \"");
    ASSERT_NE(secretAt, std::string::npos) << prefs;
    // The searched text, from the key's opening quote to the value's, is 15 characters long; the
    // 32 after it are the secret.
    const std::string secret = prefs.substr(secretAt + 15, 32);
    EXPECT_EQ(secret.find_first_not_of("0123456789abcdef"), std::string::npos) << secret;

    // The server goes down and comes back on the same address with the same data.
    server->process().kill(SIGTERM);
    // The old process must be gone before its port can be bound again. The assignment below starts
    // the new server before it destroys the old object, so the destructor would come too late.
    server->process().wait(std::chrono::seconds(30));
    const std::string port = url.substr(url.rfind(':') + 1, url.size() - url.rfind(':') - 2);
    server =
        std::make_unique<ServerProcess>(folder() / "server", std::vector<std::string>{}, "127.0.0.1:" + port);
    ASSERT_EQ(server->url(), url);
    std::string secondLog;
    {
        DrivenClient second("guest", url, clients);
        second.must("scene MainMenu 120");
        // Logout starts over in "Entry" without a remembered road.
        second.must("send Platform Logout");
        second.must("scene Entry 30");
        second.must("until LoadParams 5");
        second.must("step 1");
        // Here failure is the expected answer: the menu must not come back by itself within the
        // second.
        EXPECT_FALSE(second.command("until MainMenu 1").at("ok").asBool());
        EXPECT_TRUE(second.errors().empty());
        second.must("quit");
        EXPECT_EQ(second.process().wait(std::chrono::seconds(30)), 0);
        secondLog = readAll(second.process().errorLog());
    }
    EXPECT_EQ(loggedAccountId(secondLog), id);
    EXPECT_EQ(secondLog.find("[1.2] "), std::string::npos) << "the second start downloaded again";
    const std::string afterLogout = readAll(clients / "guest" / "preferences.json");
    EXPECT_NE(afterLogout.find("\"socialmenu.sn2\": \"\""), std::string::npos) << afterLogout;
    EXPECT_NE(afterLogout.find(secret), std::string::npos) << "logout forgot the guest";

    // No credential of the session reaches either log.
    const std::string serverLog = readAll(folder() / "server" / "server.log");
    const std::string phrase = "zQ2Syv3ynGztI876meXdmeYJMzMMy3VmZfXpTljXjY3GypZrk4K3FDE7v2xjLN";
    for (const std::string* log : std::vector<const std::string*>{&firstLog, &secondLog, &serverLog}) {
        EXPECT_EQ(log->find(secret), std::string::npos);
        EXPECT_EQ(log->find(phrase), std::string::npos);
        EXPECT_EQ(log->find(signing::secretFromPhrase(phrase)), std::string::npos);
        EXPECT_EQ(log->find("token="), std::string::npos);
    }
}

TEST_F(GuestSignIn, TheFirstNameIsTakenWithReturnAsWithTheButton) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    rememberGuestSignIn(folder() / "clients" / "rookie");
    DrivenClient& c = client("rookie");
    c.must("scene MainMenu 120");
    c.must("until UI/MainMenu/dialog_name/Field 60");
    c.must("step 0.5");
    // The field has the focus as the dialog opens: the newcomer types and presses Return.
    c.must("type Rookie");
    // Stepping between the key events gives the game frames in which to see the press and the
    // release separately.
    c.must("step 0.1");
    c.must("key return down");
    c.must("step 0.1");
    c.must("key return up");
    EXPECT_TRUE(stepUntil({&c}, 30, [&] { return !isShown(c, "UI/MainMenu/dialog_name"); }))
        << "Return left the dialog open";
    const Json nick = c.must("tree UI/MainMenu/Head/home/Nick/Text");
    EXPECT_EQ(nick.at("tree").at(0).at("text").asString(), "Rookie");
}

}  // namespace
}  // namespace vexa::testing
