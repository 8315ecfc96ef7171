#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vexa::files {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(const std::filesystem::path& path);

/// Replaces the file in one step: writes a temporary file in the same folder, flushes it to disk and
/// renames it over the old one, so that a crash leaves either the old file or the new one. The folder
/// is created when missing. `mode` gives the permission bits (owner-only by default). Throws
/// std::runtime_error on failure, leaving the old file as it was.
void writeAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0600);

/// The name a writer uses for its temporary file beside `path`.
std::filesystem::path temporaryPathFor(const std::filesystem::path& path);

}  // namespace vexa::files
