/*
 * Starts the built server program twice on the same data directory and checks that a guest login
 * gets the same account id both times. A helper class spawns the process, learns its port from the
 * first line it prints and stops it with SIGTERM. The login itself is a signed form post sent over
 * a plain HTTP exchange, with the id cut out of the reply text.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/server/GameServerFixture.h"

extern char** environ;

namespace vexa::server::testing {

std::string exchange(std::uint16_t port, const std::string& request);  // in GameServerHttpTest.cpp

namespace {

/// The real program on a free loopback port, stopped with SIGTERM.
class ServerProcess {
public:
    // Blocks until the program reports its address, exits or runs out of time. On failure port
    // stays 0, which callers must check before they connect.
    explicit ServerProcess(const std::string& dataDir) {
        std::string program = std::string(std::getenv("VEXA_BUILD_DIR")) + "/bin/vexa-server";
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, which is where the
        // address line is read from.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args = {program,      "--listen", "127.0.0.1:0",
                                         "--data-dir", dataDir,    "--sandbox"};
        // These pointers lead into the strings of args, so args must stay alive and unchanged
        // until the spawn call returns.
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // "listening on http://127.0.0.1:PORT/" once it is ready.
        std::string line;
        char c;
        // The parent has closed its own write end, so read returns 0 when the program exits early,
        // and the loop ends there.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && std::chrono::steady_clock::now() < deadline && ::read(out[0], &c, 1) == 1 &&
               c != '\n')
            line += c;
        ::close(out[0]);
        auto colon = line.rfind(':');
        if (line.rfind("listening on http://", 0) == 0 && colon != std::string::npos)
            port = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
    }
    /// Stops the program; its exit status.
    int stop() {
        // The guard makes a second stop harmless, as when the destructor follows an explicit call.
        // It also keeps -1 away from kill, which would take it as every process it may signal.
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        // A program ended by a signal has no exit status and yields -1, so a test expecting 0
        // fails.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~ServerProcess() { stop(); }

    std::uint16_t port = 0;

private:
    pid_t pid_ = -1;
};

// The environment variable outranks the settings file, and an empty variable counts as unset. The
// file is parsed only when its phrase is needed.
std::string shippedSecret() {
    std::ifstream in(sourceDir() + "/content/settings/server.json");
    std::stringstream text;
    text << in.rdbuf();
    const char* phrase = std::getenv("VEXA_PASS_PHRASE");
    return signing::secretFromPhrase(
        phrase && *phrase ? phrase : nlohmann::json::parse(text.str()).at("passPhrase").get<std::string>());
}

// The fields are constant, so both logins present the same guest identity. The map hands them over
// in key order.
std::string loginBody(const std::string& secret) {
    std::map<std::string, std::string> fields = {
        {"v", "0.63"},         {"uid", "mob@00112233445566778899aabbccddeeff"},
        {"pt", "LinuxPlayer"}, {"sn", "mobile"},
        {"sex", "0"},          {"age", "0"},
        {"session_key", ""},   {"secret", "0123456789abcdef0123456789abcdef"},
        {"requestCode", "1"}};
    return wire::signedPostBody({fields.begin(), fields.end()}, secret);
}

std::string loginId(std::uint16_t port, const std::string& secret) {
    std::string body = loginBody(secret);
    std::string answer = vexa::server::testing::exchange(
        port, fmt::format("POST /mainScript.php HTTP/1.1\r\nHost: localhost\r\n"
                          "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                          body.size(), body));
    // The searched text is six characters long, so a reply with {"id":42, gives "42". Without an
    // id the whole answer comes back, which makes a failed comparison readable.
    auto at = answer.find("{\"id\":");
    return at == std::string::npos ? answer : answer.substr(at + 6, answer.find(',', at) - at - 6);
}

TEST(ServerProgram, AGuestFindsTheSameAccountAfterARestart) {
    if (!std::getenv("VEXA_BUILD_DIR")) GTEST_SKIP() << "needs VEXA_BUILD_DIR, which ctest sets";
    auto dir =
        std::filesystem::temp_directory_path() / ("vexa-server-program-test-" + std::to_string(::getpid()));
    // A directory left by an earlier run with the same process id would bring old accounts into
    // the first login.
    std::filesystem::remove_all(dir);
    std::string secret = shippedSecret();
    std::string first;
    {
        ServerProcess server(dir.string());
        ASSERT_NE(server.port, 0) << "the program did not say where it listens";
        first = loginId(server.port, secret);
        EXPECT_GT(std::stoll(first), 0) << first;
        EXPECT_EQ(server.stop(), 0) << "a clean stop on SIGTERM";
    }
    // The first process has ended by now, so nothing held in its memory can supply the id.
    ServerProcess again(dir.string());
    ASSERT_NE(again.port, 0);
    EXPECT_EQ(loginId(again.port, secret), first);
    EXPECT_EQ(again.stop(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vexa::server::testing
