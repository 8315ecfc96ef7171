#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Package.h"

namespace vexa {

/// A text source that the compiler turns into another form before packing it: pixel tiles into
/// PNG, sound recipes and music into Ogg Vorbis, and font references into the font file.
struct SourceFormat {
    const char* extension;  ///< of the source, ".tex"
    AssetKind kind;
    const char* packedExtension;  ///< of the entry in the package, ".png"
};

/// The format of a source file, or none for files that are packed as they are.
const SourceFormat* sourceFormat(const std::filesystem::path& file);

/// Compiles one source; throws SourceError (file and line) or std::runtime_error.
std::vector<std::uint8_t> compileSource(const SourceFormat& format, const std::filesystem::path& file,
                                        const std::string& text);

/// What else a source reads besides its own text (a font reference's font file), as text to be
/// digested with it, so that a changed font rebuilds its package.
std::string sourceDependencies(const SourceFormat& format, const std::filesystem::path& file,
                               const std::string& text);

/// Where fonts installed by the system's packages live.
inline const std::filesystem::path systemFontFolder = "/usr/share/fonts";

}  // namespace vexa
