// The client under hard faults: killed while it fetches its packages, and beside a hostile member
// of its match.

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "Scenario.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::size_t filesIn(const fs::path& folder, const std::string& ending = "") {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file() && (ending.empty() || name.ends_with(ending))) ++n;
    }
    return n;
}

class ClientFaults : public Scenario {
protected:
    /// A guest who has chosen a name and is on the home page.
    DrivenClient& guest(const std::string& profile, const std::string& name) {
        const fs::path prefs = folder() / "clients" / profile;
        fs::create_directories(prefs);
        std::ofstream(prefs / "preferences.json") << R"({"texts": {"socialmenu.sn2": "mob"}})";
        DrivenClient& c = client(profile);
        c.must("scene MainMenu 120");
        c.must("click UI/MainMenu/dialog_name/Field");
        c.must("step 0.1");
        c.must("type " + name);
        c.must("step 0.1");
        c.must("click UI/MainMenu/dialog_name/Apply");
        EXPECT_TRUE(
            stepUntil({&c}, 30, [&] { return !c.command("tree UI/MainMenu/dialog_name").at("ok").asBool(); }))
            << name << ": the name was not taken";
        takeDailyBonus(c);
        return c;
    }

    /// Steps the clients at the pace of the clock until the condition holds or time runs out.
    static bool stepUntil(const std::vector<DrivenClient*>& clients, double seconds,
                          const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (Clock::now() < deadline) {
            const auto next = Clock::now() + std::chrono::milliseconds(50);
            for (DrivenClient* c : clients) c->must("step 0.05");
            if (done()) return true;
            std::this_thread::sleep_until(next);
        }
        return false;
    }

    static bool hasAvatar(DrivenClient& c) {
        return c.command("get Player(Clone)#0 PlayerScript.playerName").at("ok").asBool();
    }
};

// A first start is killed outright four times while its packages come in; the fifth start reaches
// the main menu with nothing logged, and no partial download is left behind.
TEST_F(ClientFaults, KilledWhileDownloadingStartsAgain) {
    server();
    const fs::path cache = folder() / "cache";
    const fs::path clients = folder() / "clients";
    // The first start is killed at once; the next ones as soon as a package is being written or
    // one more is in, so that each kill lands in the middle of the downloads.
    std::size_t cached = 0;
    for (int round = 0; round < 4; ++round) {
        DrivenClient c("restarted", server().url(), clients);
        bool menu = false;
        for (int i = 0; round > 0 && i < 2000; ++i) {
            c.command("step 0.016");
            if (filesIn(cache, ".part") > 0 || filesIn(cache) > cached) break;
            menu = c.command("scene MainMenu 0").at("ok").asBool();
            if (menu) break;
        }
        c.process().kill(SIGKILL);
        ASSERT_GE(c.process().wait(std::chrono::seconds(30)), 0);
        cached = filesIn(cache);
        std::cout << "[ faults ] killed start " << round << " with " << cached << " files cached, "
                  << filesIn(cache, ".part") << " partly written" << (menu ? ", at the menu" : "") << "\n";
    }
    DrivenClient last("restarted", server().url(), clients);
    last.must("scene MainMenu 120");
    last.must("step 0.5");
    EXPECT_EQ(unexpectedErrors(last.errors(), {}), std::vector<std::string>{});
    EXPECT_EQ(filesIn(cache, ".part"), 0u) << "a partial download is still there";
    last.must("quit");
    EXPECT_EQ(last.process().wait(std::chrono::seconds(30)), 0);
}

// Two players in one match; one of them turns hostile for 20 s, sending every registered room
// message, objects and observed states with random and extreme values. The other keeps running,
// answers, and logs no error but its refusals of implausible damage; the hostile one is still in the room
// afterwards, so all of it came through.
TEST_F(ClientFaults, AHostileMemberCrashesNoOne) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    server();
    DrivenClient& victim = guest("victim", "Victim");
    DrivenClient& hostile = guest("hostile", "Hostile");
    for (DrivenClient* c : {&victim, &hostile}) {
        c->must("click UI/MainMenu/Head/home/Play");
        ASSERT_TRUE(stepUntil({&victim, &hostile}, 120,
                              [&] {
                                  return c
                                      ->command("click UI/start_teams/Team" +
                                                std::string(c == &victim ? "0" : "1") + "/Join")
                                      .at("ok")
                                      .asBool();
                              }))
            << c->name() << " never reached the team choice";
        ASSERT_TRUE(stepUntil({&victim, &hostile}, 60, [&] { return hasAvatar(*c); })) << c->name();
    }
    ASSERT_TRUE(stepUntil({&victim, &hostile}, 60, [&] {
        return victim.command("get Player(Clone)#1 PlayerScript.playerName").at("ok").asBool();
    })) << "the victim never saw the other player";

    // The victim plays on in a thread of its own while the other attacks.
    std::atomic<bool> attacking{true};
    std::atomic<int> victimSteps{0};
    std::thread victimGame([&] {
        while (attacking) {
            const auto next = Clock::now() + std::chrono::milliseconds(50);
            if (!victim.command("step 0.05", std::chrono::seconds(30)).at("ok").asBool()) break;
            ++victimSteps;
            std::this_thread::sleep_until(next);
        }
    });
    Json attack = hostile.command("hostile 20 7", std::chrono::seconds(120));
    attacking = false;
    victimGame.join();
    std::cout << "[ faults ] hostile: " << attack.dump() << "; victim stepped " << victimSteps << " times\n";
    ASSERT_TRUE(attack.at("ok").asBool()) << attack.dump();
    EXPECT_GT(attack.at("messages").asInt(), 1000);
    EXPECT_GT(attack.at("creations").asInt(), 10);
    EXPECT_GT(attack.at("streams").asInt(), 100);
    EXPECT_TRUE(attack.at("inRoom").asBool()) << "the service dropped the hostile member early";
    EXPECT_GT(victimSteps.load(), 100) << "the victim's game stalled";

    // The victim is alive, answers at once and still plays the match.
    EXPECT_LT(victim.process().wait(std::chrono::milliseconds(0)), 0) << "the victim's game ended";
    victim.must("step 1", std::chrono::seconds(30));
    EXPECT_TRUE(hasAvatar(victim));
    // The hostile one's own game is no concern here; what it logged about itself is expected.
    expectError(".");  // TearDown checks every client alike; the victim is checked here instead
    // The victim's plausibility checks refuse damage claimed from too far or with no shooter, and
    // say so; nothing else may be logged.
    EXPECT_EQ(unexpectedErrors(victim.errors(), {"^Other damage with .*\\?!$"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace vexa::testing
