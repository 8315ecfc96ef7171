#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Package.h"
#include "engine/scene/Scene.h"

namespace vexa {

class Runtime;

/// The loaded packages, in load order, and the built-in resources, which are asked last.
/// It is the runtime's source of scenes and assets.
class AssetLibrary : public ContentSource {
public:
    AssetLibrary(Runtime& runtime, AssetLoaders& loaders);
    ~AssetLibrary() override;

    AssetLoaders& loaders() { return loaders_; }

    Package& add(std::unique_ptr<Package> package);
    /// Unloads a package with its assets; scenes built from it keep running.
    void remove(std::string_view name);
    Package* find(std::string_view name) const;
    const std::vector<std::unique_ptr<Package>>& packages() const { return packages_; }

    void setBuiltIn(std::unique_ptr<Package> package) { builtIn_ = std::move(package); }
    Package* builtIn() const { return builtIn_.get(); }
    /// A built-in resource by path ("Loading", "fonts/Play.ttf") or bare name, of that kind.
    Ref<Asset> loadBuiltIn(std::string_view path, AssetKind kind);

    const Json* findScene(std::string_view name) override;
    Ref<Entity> findAsset(std::type_index kind, std::string_view name) override;
    Ref<Asset> findAsset(std::string_view name, AssetKind kind);

private:
    Runtime& runtime_;
    AssetLoaders& loaders_;
    std::vector<std::unique_ptr<Package>> packages_;
    std::unique_ptr<Package> builtIn_;
};

/// Registers the loaders of the kinds the scene layer owns (templates).
void addSceneLoaders(AssetLoaders& loaders, Runtime& runtime);

}  // namespace vexa
