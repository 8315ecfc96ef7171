#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"

namespace vexa {

/// What an entry of a package holds; loaders are registered per kind.
enum class AssetKind : std::uint8_t {
    Scene = 1,
    Template = 2,
    Texture = 3,
    Mesh = 4,
    Material = 5,
    Audio = 6,
    Text = 7,
    Font = 8,
    Sprites = 9,
    Clip = 10,
    Model = 11,
    Bytes = 12,
    Controller = 13,
    NavMesh = 14,
};

/// A malformed, truncated or corrupt package. Nothing of it is applied.
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Turns an entry's bytes into an asset. Modules register one per kind they own.
using AssetLoader =
    std::function<std::unique_ptr<Asset>(const std::string& name, std::span<const std::uint8_t> bytes)>;

/// The loaders of the process's modules, by kind; each also names the C++ type it makes.
class AssetLoaders {
public:
    void add(AssetKind kind, std::type_index type, AssetLoader loader);
    const AssetLoader* find(AssetKind kind) const;
    /// The kind whose loader makes this type, or nullopt.
    std::optional<AssetKind> kindOf(std::type_index type) const;

private:
    struct Entry {
        AssetKind kind;
        std::type_index type;
        AssetLoader loader;
    };
    std::vector<Entry> entries_;
};

/// One entry of a package: a path such as "Weapons/Rifle.tpl", its kind and its bytes.
struct PackageEntry {
    std::string path;
    AssetKind kind = AssetKind::Bytes;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

/// A content package: a named archive of scenes, templates and assets. Assets load lazily by
/// bare name and kind or by full path, and stay until the package is unloaded.
class Package {
public:
    /// Checks the whole file (form, sizes, digest) before anything is read from it.
    static std::unique_ptr<Package> fromBytes(std::string name, std::vector<std::uint8_t> bytes);
    ~Package();

    const std::string& name() const { return name_; }
    /// The digest of the package's contents, which also names its revision.
    const std::string& digest() const { return digest_; }
    const std::vector<PackageEntry>& entries() const { return entries_; }

    bool hasPath(std::string_view path) const { return findPath(path) != nullptr; }
    const PackageEntry* findPath(std::string_view path) const;
    /// By the file name without folders and extension.
    const PackageEntry* find(std::string_view bareName, AssetKind kind) const;
    std::span<const std::uint8_t> bytes(const PackageEntry& entry) const;

    /// Scene data by name, parsed on first use.
    const Json* scene(std::string_view name);
    std::vector<std::string> sceneNames() const;

    /// An asset by bare name and kind, made on first use with the kind's loader.
    Ref<Asset> load(std::string_view bareName, AssetKind kind, const AssetLoaders& loaders);
    Ref<Asset> loadPath(std::string_view path, const AssetLoaders& loaders);
    /// Destroys every asset made from this package; references to them read as none.
    void unloadAssets();

    /// The bare name of a path: "a/b/Rifle.tpl" gives "Rifle".
    static std::string bareName(std::string_view path);

private:
    Package() = default;
    Ref<Asset> make(const PackageEntry& entry, const AssetLoaders& loaders);

    std::string name_;
    std::string digest_;
    std::vector<std::uint8_t> data_;
    std::vector<PackageEntry> entries_;
    std::map<std::string, Json, std::less<>> scenes_;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;  // by path
};

/// Writes a package; the content compiler uses it.
class PackageWriter {
public:
    void add(std::string path, AssetKind kind, std::vector<std::uint8_t> bytes);
    void add(std::string path, AssetKind kind, std::string_view text);
    /// The whole file, its entries deflated; `deflate` false writes them as they are, the form
    /// that earlier builds wrote (and that is still read).
    std::vector<std::uint8_t> finish(bool deflate = true) const;

private:
    std::vector<std::pair<PackageEntry, std::vector<std::uint8_t>>> entries_;
};

}  // namespace vexa
