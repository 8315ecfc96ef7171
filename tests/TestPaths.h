#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace vexa::testing {

/// The build folder, which ctest names in the environment.
inline std::string buildDir() {
    const char* dir = std::getenv("VEXA_BUILD_DIR");
    return dir ? dir : "build";
}

/// The source folder, which the build folder records.
inline std::string sourceDir() {
    std::ifstream in(buildDir() + "/source-dir.txt");
    std::string dir;
    std::getline(in, dir);
    return dir.empty() ? "." : dir;
}

}  // namespace vexa::testing
