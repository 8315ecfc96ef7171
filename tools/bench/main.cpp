// vexa-bench: the game's benchmarks that need no window. Each subcommand prints one
// "name value" line per figure. `scripts/bench` runs them all and adds the ones measured from
// the outside (start, memory, size).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "tools/bench/Bench.h"

namespace {

// Prints to stderr, so stdout carries figures only, and hands back exit code 2 for main to return.
int usage() {
    std::fputs(
        "usage: vexa-bench [--quick] mesh\n"
        "       vexa-bench [--quick] relay [RELAY_THREADS]\n"
        "       vexa-bench [--quick] purchases SERVER_URL   (pass phrase in VEXA_PASS_PHRASE)\n"
        "       vexa-bench [--quick] match WORK_DIR   (a window opens on DISPLAY)\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool quick = false;
    // The flag counts only as the first argument; erasing it lets the checks below find the
    // subcommand at args[0] either way.
    if (!args.empty() && args.front() == "--quick") {
        quick = true;
        args.erase(args.begin());
    }
    // Also catches a lone `--quick`, and must come before args[0] is read.
    if (args.empty()) return usage();
    try {
        std::vector<vexa::bench::Figure> figures;
        if (args[0] == "mesh") {
            figures = vexa::bench::meshBench(quick);
        } else if (args[0] == "relay" && args.size() <= 2) {
            // Stays 0 when RELAY_THREADS is left out; a given count is 1 to 99.
            int threads = 0;
            // The order matters: std::stoi runs only on one or two digits, so it cannot throw.
            // "07" gives 7, while "0", "-1" and "100" end in the usage text.
            if (args.size() == 2 &&
                (args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos ||
                 args[1].size() > 2 || (threads = std::stoi(args[1])) < 1))
                return usage();
            figures = vexa::bench::relayBench(quick, threads);
        } else if (args[0] == "purchases" && args.size() == 2) {
            const char* phrase = std::getenv("VEXA_PASS_PHRASE");
            // An unset variable gives null, and an empty one is refused too.
            if (!phrase || !*phrase) {
                std::fputs("vexa-bench: VEXA_PASS_PHRASE names the server's pass phrase\n", stderr);
                return 2;
            }
            figures = vexa::bench::purchaseBench(args[1], phrase, quick);
        } else if (args[0] == "match" && args.size() == 2) {
            // The driven games and the server are the programs beside this one.
            std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
            figures = vexa::bench::matchBench({self.parent_path().string(), args[1], quick});
        } else {
            return usage();
        }
        // Runs only after the benchmark has returned, so one that throws prints no figures here.
        // Six significant digits: 1234567.0 prints as 1.23457e+06.
        for (const auto& f : figures) fmt::print("{} {:.6g}\n", f.name, f.value);
    } catch (const std::exception& e) {
        fmt::print(stderr, "vexa-bench: {}\n", e.what());
        return 1;
    }
    return 0;
}
