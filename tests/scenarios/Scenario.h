#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Json.h"

namespace vexa::testing {

/// A child process with its standard input and output on pipes; standard error goes to a file.
class Process {
public:
    Process(std::vector<std::string> argv, std::filesystem::path errorLog);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void writeLine(const std::string& line);
    /// The next line of output, or nullopt when none came before the deadline or the process ended.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    void kill(int signal);
    /// Waits for the exit and returns its status (-1 when still running after the timeout).
    int wait(std::chrono::milliseconds timeout);
    int pid() const { return pid_; }
    const std::filesystem::path& errorLog() const { return errorLog_; }

private:
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::filesystem::path errorLog_;
    bool exited_ = false;
    int status_ = 0;
};

/// A real `vexa-server` on a free loopback port with its own data folder.
class ServerProcess {
public:
    /// `listen` names the address, so that a restarted server can keep its predecessor's port.
    explicit ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extra = {},
                           std::string listen = "127.0.0.1:0");
    const std::string& url() const { return url_; }
    Process& process() { return *process_; }

private:
    std::unique_ptr<Process> process_;
    std::string url_;
};

/// A `vexa-drive` client with its own data folder, answering one JSON line per command.
class DrivenClient {
public:
    /// `extra` goes on the command line, such as "--touch".
    DrivenClient(const std::string& name, const std::string& serverUrl, const std::filesystem::path& dataDir,
                 const std::vector<std::string>& extra = {});
    /// Sends a command and returns its answer; fails the test when no answer comes in time.
    Json command(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    /// Like command, and fails the test unless the answer is ok.
    Json must(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    /// Steps the game until the scene is loaded, for at most `realTime` of the clock.
    bool waitForScene(const std::string& scene, std::chrono::seconds realTime = std::chrono::seconds(60));
    std::vector<std::string> errors();
    const std::string& name() const { return name_; }
    Process& process() { return *process_; }

private:
    std::string name_;
    std::unique_ptr<Process> process_;
};

/// Takes the daily bonus when its dialog is open, as a player does on the first visit of a day.
void takeDailyBonus(DrivenClient& client);

/// Removes from `errors` those that match one of the expected patterns; returns the rest.
std::vector<std::string> unexpectedErrors(const std::vector<std::string>& errors,
                                          const std::vector<std::string>& expectedPatterns);

/// A server and driven clients on loopback with temporary data folders. The scenario fails on
/// any logged error of a client that it has not named as expected.
class Scenario : public ::testing::Test {
public:
    /// A program of the build, found through the build folder that ctest names.
    static std::filesystem::path binary(const std::string& name);

protected:
    Scenario();
    ~Scenario() override;
    void TearDown() override;

    ServerProcess& server();
    DrivenClient& client(const std::string& name, const std::vector<std::string>& extra = {});
    /// Names an error that this scenario expects; a regular expression.
    void expectError(std::string pattern) { expected_.push_back(std::move(pattern)); }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<ServerProcess> server_;
    std::vector<std::unique_ptr<DrivenClient>> clients_;
    std::vector<std::string> expected_;
};

}  // namespace vexa::testing
