// The client's own files when the game is killed outright while it writes them: the preferences
// and the downloaded packages. A child process writes in a loop and is killed at a random moment,
// again and again; each time, what the next start reads must be either the old or the new
// whole file, never a torn one, and nothing may be set aside as damaged.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/assets/Package.h"
#include "engine/assets/PackageCache.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "tests/faults/FaultKit.h"

namespace vexa::faults {
namespace {

namespace fs = std::filesystem;

/// Runs `work` in a child process forever, kills it after a random delay and reaps it.
template <class Work>
void killWhileWriting(Work work, std::mt19937& random) {
    pid_t child = ::fork();
    if (child == 0) {
        for (int n = 1;; ++n) work(n);
    }
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";
}

/// Large enough that a write takes several system calls.
std::string filler(int n) { return std::string(200000, static_cast<char>('a' + n % 26)); }

TEST(ClientFiles, PreferencesKilledWhileSavingStayWhole) {
    TempDir temp("faults-prefs");
    std::mt19937 random(99);
    int damaged = 0;
    {
        Preferences first(temp.path(), "preferences.json");
        first.setInt("round", 0);
        first.setString("big", filler(0));
        ASSERT_TRUE(first.save());
    }
    const int handle = log::addReceiver([&](std::string_view m, std::string_view, LogKind) {
        if (m.find("damaged") != std::string_view::npos) ++damaged;
    });
    for (int round = 0; round < 30; ++round) {
        killWhileWriting(
            [&](int n) {
                Preferences p(temp.path(), "preferences.json");
                p.setInt("round", n);
                p.setString("big", filler(n));
                p.save();
            },
            random);
        Preferences next(temp.path(), "preferences.json");
        const int n = next.getInt("round", -1);
        ASSERT_GE(n, 0) << "round " << round << ": the preferences were lost";
        EXPECT_EQ(next.getString("big"), filler(n)) << "round " << round << ": a torn file";
    }
    log::removeReceiver(handle);
    EXPECT_EQ(damaged, 0);
    EXPECT_FALSE(fs::exists(temp.path() / "preferences.json.damaged"));
}

TEST(ClientFiles, PackagesKilledWhileCachedAreWholeOrAbsent) {
    TempDir temp("faults-cache");
    std::mt19937 random(7);
    auto packageBytes = [](int n) {
        PackageWriter writer;
        writer.add("Blob.txt", AssetKind::Text,
                   std::vector<std::uint8_t>(300000 + static_cast<std::size_t>(n), 7));
        return writer.finish();
    };
    int whole = 0;
    for (int round = 0; round < 30; ++round) {
        const std::string revision = fmt::format("r{}", round);
        killWhileWriting(
            [&](int n) {
                PackageCache cache(temp.path());
                cache.write(fmt::format("http://host/Pack{}.vxp", n % 3), revision, packageBytes(n));
            },
            random);
        PackageCache cache(temp.path());
        for (int k = 0; k < 3; ++k) {
            auto bytes = cache.read(fmt::format("http://host/Pack{}.vxp", k), revision);
            if (!bytes) continue;
            EXPECT_NO_THROW(Package::fromBytes("Pack", std::move(*bytes))) << "round " << round << ": torn";
            ++whole;
        }
    }
    EXPECT_GT(whole, 0);
}

}  // namespace
}  // namespace vexa::faults
