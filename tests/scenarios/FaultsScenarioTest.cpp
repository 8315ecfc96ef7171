// The client under hard faults: killed while it fetches its packages, and beside a hostile member
// of its match.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include <fmt/core.h>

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

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

/// Resident memory of a process in KiB, 0 once it has gone.
long residentKiB(int pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
    return 0;
}

/// A number of the environment, or the default.
double setting(const char* name, double fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atof(value) : fallback;
}

class ClientFaults : public Scenario {
protected:
    ClientFaults() { keepPace = true; }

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
    quickPlay(victim, "Victim", 0);
    quickPlay(hostile, "Hostile", 1);
    if (HasFatalFailure()) return;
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
    // VEXA_HOSTILE_SECONDS and VEXA_HOSTILE_SEED make a longer or another attack by hand.
    const int seconds = static_cast<int>(setting("VEXA_HOSTILE_SECONDS", 20));
    const int seed = static_cast<int>(setting("VEXA_HOSTILE_SEED", 7));
    Json attack =
        hostile.command(fmt::format("hostile {} {}", seconds, seed), std::chrono::seconds(seconds + 100));
    attacking = false;
    victimGame.join();
    std::cout << "[ faults ] hostile: " << attack.dump() << "; victim stepped " << victimSteps << " times\n";
    ASSERT_TRUE(attack.at("ok").asBool()) << attack.dump();
    EXPECT_GT(attack.at("messages").asInt(), 1000);
    EXPECT_GT(attack.at("creations").asInt(), 10);
    EXPECT_GT(attack.at("streams").asInt(), 100);
    EXPECT_TRUE(attack.at("inRoom").asBool()) << "the service dropped the hostile member early";
    EXPECT_GT(victimSteps.load(), seconds * 5) << "the victim's game stalled";

    // The victim is alive, answers at once and still plays the match.
    EXPECT_LT(victim.process().wait(std::chrono::milliseconds(0)), 0) << "the victim's game ended";
    victim.must("step 1", std::chrono::seconds(30));
    // It may have been shot dead or seen the round end, which a hostile peer can bring about;
    // the match itself goes on.
    EXPECT_TRUE(victim.command("get BattleController BattleControllerScript._gameProcess").at("ok").asBool());
    // The hostile one's own game is no concern here; what it logged about itself is expected.
    expectError(".");  // TearDown checks every client alike; the victim is checked here instead
    // The victim's plausibility checks refuse damage claimed from too far or with no shooter; as
    // the master it refuses the match's parameters while no round runs, and the spawn of a thing
    // of a name it does not know. Each says so; nothing else may be logged.
    EXPECT_EQ(unexpectedErrors(victim.errors(), {"^Other damage with .*\\?!$", "^bad time$",
                                                 "^no network template named \".*\"$", "^Cant spawn: "}),
              std::vector<std::string>{});
}

/// Players come and go for a stretch of game time: in turn one leaves its match for the main menu
/// and joins again while the others walk about, and now and then all of them move to the other
/// team map together. Every client and the
/// server keep their resident memory flat once each client has played both maps, and nothing
/// unexpected is logged. VEXA_ENDURANCE_MINUTES sets the game time (a short stretch by default)
/// and VEXA_ENDURANCE_PACE the game seconds run in each second of the clock.
class Endurance : public ClientFaults {
protected:
    struct Player {
        DrivenClient* client;
        std::string name;
        int team;
        int joins = 0;
    };

    /// Quick play offers only the one team map.
    static std::string onlyMap(bool harbour) {
        const int quarry = harbour ? 7108 : 7124, other = harbour ? 7124 : 7108;
        return fmt::format(
            R"(set ObjectsHolder ObjectsHolderScript.builtInMaps [)"
            R"({{"Id": 0, "name": "Quarry", "sceneName": "Quarry", "mapPicture": "QuarryPreview", )"
            R"("playersMax": 12, "playersTotalMax": 12, "gameTypesFlags": {}}}, )"
            R"({{"Id": 1, "name": "Harbour", "sceneName": "Harbour", "mapPicture": "HarbourPreview", )"
            R"("playersMax": 12, "playersTotalMax": 12, "gameTypesFlags": {}}}, )"
            R"({{"Id": 2, "name": "Crypt", "sceneName": "Crypt", "mapPicture": "CryptPreview", )"
            R"("playersMax": 6, "playersTotalMax": 6, "gameTypesFlags": 8224}}, )"
            R"({{"Id": 3, "name": "Wasteland", "sceneName": "Wasteland", "mapPicture": "WastelandPreview", )"
            R"("playersMax": 12, "playersTotalMax": 12, "gameTypesFlags": 9216}}])",
            quarry, other);
    }

    std::vector<Player> players;
    bool harbour = false;  ///< the map of this stretch: quick play joins the open room, on any map
    double gameSeconds = 0;
    double pace = 1;

    /// Steps every client by `seconds` of game time at the set pace.
    void stepAll(double seconds) {
        const int rounds = std::max(1, static_cast<int>(seconds / 0.05 + 0.5));
        for (int i = 0; i < rounds; ++i) {
            const auto next = Clock::now() + std::chrono::microseconds(static_cast<int>(50000 / pace));
            for (Player& p : players) p.client->must("step 0.05");
            gameSeconds += 0.05;
            std::this_thread::sleep_until(next);
        }
    }
    bool stepAllUntil(double realSeconds, const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(realSeconds * 1000));
        while (Clock::now() < deadline) {
            stepAll(0.05);
            if (done()) return true;
        }
        return false;
    }

    /// The names of the main menu's dialogs that are shown, for a report.
    static std::string shownDialogs(DrivenClient& c) {
        const std::string tree = c.command("tree UI/MainMenu").dump();
        std::string names;
        for (std::size_t at = tree.find("\"dialog_"); at != std::string::npos;
             at = tree.find("\"dialog_", at + 1))
            names += tree.substr(at, tree.find('"', at + 1) - at + 1) + " ";
        return names;
    }

    /// Sets the player off into a match on its next map and waits for its avatar.
    void join(Player& p) {
        p.client->must(onlyMap(harbour));
        Json pressed;
        ASSERT_TRUE(stepAllUntil(
            60,
            [&] {
                // Back from a match the menu may ask for a rating or offer
                // a video first; the player says no to both.
                for (const char* button : {"UI/MainMenu/dialog_rateapp/No", "UI/MainMenu/dialog_video/Close"})
                    if (p.client->command(fmt::format("tree {}", button)).at("ok").asBool())
                        p.client->command(fmt::format("click {}", button));
                pressed = p.client->command("click UI/MainMenu/Head/home/Play");
                return pressed.at("ok").asBool();
            }))
            << p.name << " cannot press play: " << pressed.dump() << "; shown: " << shownDialogs(*p.client);
        ASSERT_TRUE(stepAllUntil(120,
                                 [&] {
                                     return p.client
                                         ->command(fmt::format("click UI/start_teams/Team{}/Join", p.team))
                                         .at("ok")
                                         .asBool();
                                 }))
            << p.name << " never reached the team choice";
        const std::string scene = harbour ? "Harbour" : "Quarry";
        ASSERT_TRUE(
            stepAllUntil(60,
                         [&] {
                             return p.client->command(fmt::format("scene {} 0", scene)).at("ok").asBool() &&
                                    hasAvatar(*p.client);
                         }))
            << p.name << " has no avatar on " << scene;
        p.client->must("key w down");
        ++p.joins;
    }
    /// Leaves the match for the main menu, as the end-of-round dialog's button does.
    void leave(Player& p) {
        p.client->must("key w up");
        p.client->must("send BattleController ExitGame");
        ASSERT_TRUE(stepAllUntil(60, [&] { return p.client->command("scene MainMenu 0").at("ok").asBool(); }))
            << p.name << " did not reach the main menu";
        stepAll(1);
    }
};

TEST_F(Endurance, PlayersJoiningLeavingAndChangingMapsKeepMemoryFlat) {
    ::setenv("LANG", "en_US.UTF-8", 1);
    const double minutes = setting("VEXA_ENDURANCE_MINUTES", 3);
    pace = std::clamp(setting("VEXA_ENDURANCE_PACE", 1), 0.25, 4.0);
    server();
    const char* names[] = {"Alpha", "Bravo", "Charlie"};
    for (int i = 0; i < 3; ++i) {
        DrivenClient& c = guest(fmt::format("player{}", i), names[i]);
        players.push_back({&c, names[i], i % 2});
    }
    for (Player& p : players) {
        join(p);
        if (::testing::Test::HasFatalFailure()) return;
    }

    // Each turn one player leaves for the main menu and joins again while the others walk on;
    // every fourth turn they all leave and meet again on the other map. Memory is sampled at every
    // turn; by the end of the first four every client has loaded both maps.
    const int cycle = static_cast<int>(players.size()) + 1;
    std::vector<std::vector<long>> samples;  // per turn: the server, then each client
    const auto started = Clock::now();
    int turn = 0;
    while (gameSeconds < minutes * 60 || turn < 3 * cycle) {
        for (int i = 0; i < 20; ++i) {
            stepAll(0.5);
            for (Player& p : players)
                if (i % 4 == static_cast<int>(&p - players.data()) % 4) p.client->must("mouse 120 0");
        }
        std::vector<Player*> moving;
        if (turn % cycle == cycle - 1) {
            for (Player& p : players) moving.push_back(&p);
        } else {
            moving.push_back(&players[static_cast<std::size_t>(turn % cycle)]);
        }
        for (Player* p : moving) {
            leave(*p);
            if (::testing::Test::HasFatalFailure()) return;
        }
        if (moving.size() > 1) harbour = !harbour;
        for (Player* p : moving) {
            join(*p);
            if (::testing::Test::HasFatalFailure()) return;
        }
        std::vector<long> sample{residentKiB(server().process().pid())};
        for (Player& q : players) sample.push_back(residentKiB(q.client->process().pid()));
        samples.push_back(sample);
        std::cout << "[ endurance ] turn " << turn << " at " << static_cast<int>(gameSeconds) << " s game, "
                  << std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count()
                  << " s clock; resident KiB server " << sample[0];
        for (std::size_t i = 0; i < players.size(); ++i)
            std::cout << ", " << players[i].name << " " << sample[i + 1];
        std::cout << std::endl;
        ++turn;
    }

    // Flat: the highest figure of the last stretch of turns is within a margin of the highest
    // after the warm-up; a leak of a map or of the players who came and went grows with the
    // turns and shows past it.
    const std::size_t stretch = static_cast<std::size_t>(cycle);
    for (std::size_t k = 0; k < samples.front().size(); ++k) {
        long warm = 0, last = 0;
        for (std::size_t t = stretch; t < 2 * stretch; ++t) warm = std::max(warm, samples[t][k]);
        for (std::size_t t = samples.size() - stretch; t < samples.size(); ++t)
            last = std::max(last, samples[t][k]);
        const std::string who = k == 0 ? "the server" : players[k - 1].name;
        std::cout << "[ endurance ] " << who << ": " << warm << " KiB after the warm-up, " << last
                  << " KiB at the end" << std::endl;
        // Under AddressSanitizer freed memory is held back on purpose, so the figures grow there.
        if (!kAddressSanitizer) {
            EXPECT_LE(last, warm + std::max(16L * 1024, warm / 10))
                << who << " grew from " << warm << " to " << last << " KiB";
        }
    }
    for (Player& p : players) EXPECT_GE(p.joins, 2) << p.name;
}

}  // namespace
}  // namespace vexa::testing
