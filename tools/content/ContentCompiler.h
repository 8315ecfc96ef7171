#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/Package.h"

namespace vexa {

class Runtime;
class TypeRegistry;

/// Compiles the text sources under `content/` into packages: one folder of `packages/` (and the
/// folder `builtin/`) makes one package. Scenes and templates are checked against the classes'
/// `describe` tables; templates may extend templates and components may take named styles.
class ContentCompiler {
public:
    struct Options {
        std::filesystem::path source;  ///< the content folder
        std::filesystem::path output;  ///< where packages are written
        bool force = false;            ///< rebuild even when nothing changed
        /// The runtime the loaders were made for. While the compiler checks assets, its content is
        /// the textures compiled so far, so that a sprite sheet finds the pictures it packs.
        Runtime* runtime = nullptr;
    };
    struct Result {
        std::vector<std::string> errors;  ///< "file: place: what"
        std::vector<std::string> written;
        std::vector<std::string> unchanged;
        int revision = 0;  ///< of the whole set of packages, written to `revisionFile`
        bool ok() const { return errors.empty(); }
    };

    ContentCompiler(TypeRegistry& types, const AssetLoaders& loaders);
    Result run(const Options& options);

    /// Bumped when the compiled form of anything changes, so that every package is remade.
    static constexpr int bakeVersion = 6;
    /// The file beside the packages that holds their revision, a number above 1.
    static constexpr const char* revisionFile = "revision";

    /// The kind of a source file by its extension, or nullopt for files that are not content.
    static std::optional<AssetKind> kindOf(const std::filesystem::path& file);

private:
    TypeRegistry& types_;
    const AssetLoaders& loaders_;
};

}  // namespace vexa
