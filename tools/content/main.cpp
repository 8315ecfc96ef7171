/*
 * Command line entry point that sets up the type registry, a runtime and the asset loaders, then
 * runs the content compiler over a source folder. Problems go to stderr and written packages to
 * stdout, and the exit status is 1 on any problem or exception.
 */
#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>

#include "apps/shared/Registration.h"
#include "common/CommandLine.h"
#include "engine/assets/Package.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "tools/content/ContentCompiler.h"

namespace {

int compileContent(int argc, char** argv) {
    CLI::App app{"Compiles Vexa's content sources into packages."};
    app.set_version_flag("--version", VEXA_VERSION);
    std::string source = "content";
    std::string output = "build/packages";
    bool force = false;
    app.add_option("--source", source, "The content folder")->check(CLI::ExistingDirectory);
    app.add_option("--out", output, "Where packages are written");
    app.add_flag("--force", force, "Remake every package");
    // A status means the command line has already settled the outcome, so the program ends with it
    // before any setup.
    if (const auto status = vexa::parseCommandLine(app, argc, argv, "vexa-content")) return *status;

    // Types are registered first, because the runtime, the loaders and the compiler are all set up
    // after this from the filled registry.
    vexa::registerAllTypes(vexa::types());
    vexa::Runtime runtime(vexa::types(), {.playing = false});
    vexa::AssetLoaders loaders;
    vexa::addAllLoaders(loaders, runtime);
    vexa::ContentCompiler compiler(vexa::types(), loaders);
    auto result = compiler.run({.source = source, .output = output, .force = force, .runtime = &runtime});
    for (const auto& e : result.errors) std::fprintf(stderr, "%s\n", e.c_str());
    // With any problem, the list of written packages is not printed.
    if (!result.ok()) {
        std::fprintf(stderr, "vexa-content: %zu problem(s)\n", result.errors.size());
        return 1;
    }
    for (const auto& w : result.written) std::printf("vexa-content: wrote %s\n", w.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A failure the compiler does not report as a problem (a folder it cannot write, say) ends
    // with its message rather than an abort.
    try {
        return compileContent(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa-content: %s\n", e.what());
        return 1;
    }
}
