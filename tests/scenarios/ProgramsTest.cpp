/*
 * Runs four programs with --help, --version and an unknown option, and checks the exit status and
 * what reaches standard output and the error log.
 */
#include <unistd.h>

#include <fstream>

#include "Scenario.h"

namespace vexa::testing {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the program does not end in time, since Process::wait returns that too.
    int status = -1;
    std::string out;
    std::vector<std::string> errorLines;
};

Outcome runProgram(const std::string& program, const std::string& option) {
    // The process id keeps test runs side by side from sharing a log.
    fs::path log = fs::temp_directory_path() / (program + "-" + std::to_string(::getpid()) + ".err");
    Outcome o;
    {
        Process p({Scenario::binary(program).string(), option}, log);
        while (auto line = p.readLine(std::chrono::seconds(30))) o.out += *line + "\n";
        o.status = p.wait(std::chrono::seconds(30));
    }
    // Read after the block has ended the process, when nothing more is written to the log.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) o.errorLines.push_back(line);
    fs::remove(log);
    return o;
}

TEST(Programs, EachAnswersHelpVersionAndABadOptionWithOneLine) {
    for (const std::string program : {"vexa", "vexa-server", "vexa-content", "vexa-drive"}) {
        SCOPED_TRACE(program);
        Outcome help = runProgram(program, "--help");
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
        Outcome version = runProgram(program, "--version");
        EXPECT_EQ(version.status, 0);
        EXPECT_FALSE(version.out.empty());
        Outcome bad = runProgram(program, "--no-such-option");
        EXPECT_NE(bad.status, 0);
        std::string all;
        for (const auto& line : bad.errorLines) all += line + "\n";
        ASSERT_EQ(bad.errorLines.size(), 1u) << all;
        EXPECT_NE(bad.errorLines[0].find("--no-such-option"), std::string::npos) << bad.errorLines[0];
        // rfind from position 0 tests for a prefix, such as "vexa-server: ".
        EXPECT_EQ(bad.errorLines[0].rfind(program + ": ", 0), 0u) << bad.errorLines[0];
    }
}

}  // namespace
}  // namespace vexa::testing
