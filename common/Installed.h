#pragma once

#include <filesystem>
#include <string_view>

namespace vexa {

/// Where the programs find the files that ship with them. An installed game keeps them in
/// PREFIX/share/vexa beside PREFIX/bin, wherever PREFIX is; a build tree names its own places.
namespace installed {

/// The folder of the running program; the current folder when the system does not say.
std::filesystem::path programFolder();

/// `programFolder()/../share/vexa/NAME` when that exists, else `fallback` (the build tree's).
std::filesystem::path shippedPath(std::string_view name, const std::filesystem::path& fallback);

}  // namespace installed
}  // namespace vexa
