#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace vexa {

/// Reads a program's command line into `app`. Help and the version are printed and end the
/// program with the status that CLI11 gives them; a bad option is told in one line on standard
/// error after the program's name (not CLI11's two) and ends it with status 2. Nothing: go on.
inline std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv, const std::string& program) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
        return 2;
    }
    return std::nullopt;
}

}  // namespace vexa
