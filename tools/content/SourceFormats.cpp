/*
 * Picks a compiler for a source file by its extension and returns the bytes to pack. Callers first
 * look up a SourceFormat and then pass it to compileSource, which hands textures and sounds to
 * their own compilers and resolves font references itself. sourceDependencies follows the same
 * font reference, so both see the same file.
 */
#include "tools/content/SourceFormats.h"

#include <array>
#include <fstream>
#include <sstream>

#include "engine/render/Texture.h"
#include "tools/content/SoundSource.h"
#include "tools/content/SourceText.h"
#include "tools/content/TextureSource.h"

namespace vexa {

namespace fs = std::filesystem;

namespace {

// A new row also needs a branch in compileSource, which otherwise throws std::logic_error for it.
constexpr std::array<SourceFormat, 4> formats{{
    {".tex", AssetKind::Texture, ".png"},
    {".sfx", AssetKind::Audio, ".ogg"},
    {".music", AssetKind::Audio, ".ogg"},
    {".font", AssetKind::Font, ".ttf"},
}};

/// A font source names one file of the system's fonts: `system truetype/play/Play-Regular.ttf`.
/// The font itself is never copied into the sources, only into the built package.
fs::path referencedFont(const fs::path& file, const std::string& text) {
    SourceText src(file.string(), text);
    std::optional<fs::path> found;
    // Every line is checked, and with several the last one wins.
    for (const SourceLine& line : src.lines()) {
        if (line.words[0] != "system" || line.words.size() != 2)
            src.fail(line, "expected \"system FOLDER/FILE.ttf\", a file under the system's font folder");
        fs::path relative = line.words[1];
        // An absolute path has to be refused because joining it with the font folder would discard
        // the folder. Any ".." part is refused too, even one that stays inside, as in
        // `a/../b.ttf`.
        bool inside = relative.is_relative();
        for (const auto& part : relative) inside = inside && part != "..";
        if (!inside) src.fail(line, "the font must lie inside the system's font folder");
        found = systemFontFolder / relative;
        if (!fs::is_regular_file(*found))
            src.fail(line, fmt::format("no font {} (is its package installed?)", found->string()));
    }
    if (!found) throw SourceError(file.string(), 1, "a font source names one font with \"system\"");
    return *found;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

const SourceFormat* sourceFormat(const fs::path& file) {
    std::string ext = file.extension().string();
    // The match is exact, so ".TEX" is not a source. The result points into the static table and
    // stays valid for the whole run.
    for (const auto& f : formats) {
        if (ext == f.extension) return &f;
    }
    return nullptr;
}

std::vector<std::uint8_t> compileSource(const SourceFormat& format, const fs::path& file,
                                        const std::string& text) {
    // Made a std::string so that == compares the characters; on two `const char*` it would compare
    // addresses.
    std::string ext = format.extension;
    if (ext == ".tex") {
        CompiledTexture texture = compileTexture(text, file.string());
        return Texture::encode(texture.image, texture.atlasTile);
    }
    if (ext == ".sfx") return encodeVorbis(synthesiseEffect(text, file.string()));
    if (ext == ".music") return encodeVorbis(composeMusic(text, file.string()));
    if (ext == ".font") {
        std::string font = readFile(referencedFont(file, text));
        return {font.begin(), font.end()};
    }
    throw std::logic_error("no compiler for " + ext);
}

std::string sourceDependencies(const SourceFormat& format, const fs::path& file, const std::string& text) {
    if (std::string(format.extension) != ".font") return {};
    try {
        return readFile(referencedFont(file, text));
    } catch (const std::exception&) {
        return {};  // the compile that follows reports it
    }
}

}  // namespace vexa
