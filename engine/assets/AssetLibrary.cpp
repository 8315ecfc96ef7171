/*
 * Answers lookups for scenes and assets by asking the packages in load order and then the built-in
 * one, taking the first that can deliver. The packages own what they hand out, while the runtime
 * and loaders are held by reference and must outlive the library.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"

namespace vexa {

AssetLibrary::AssetLibrary(Runtime& runtime, AssetLoaders& loaders) : runtime_(runtime), loaders_(loaders) {}

AssetLibrary::~AssetLibrary() = default;

Package& AssetLibrary::add(std::unique_ptr<Package> package) {
    // A package of the same name is replaced, and the new one goes to the back of the search
    // order.
    remove(package->name());
    packages_.push_back(std::move(package));
    return *packages_.back();
}

void AssetLibrary::remove(std::string_view name) {
    std::erase_if(packages_, [name](const auto& p) { return p->name() == name; });
}

Package* AssetLibrary::find(std::string_view name) const {
    for (const auto& p : packages_) {
        if (p->name() == name) return p.get();
    }
    return nullptr;
}

Ref<Asset> AssetLibrary::loadBuiltIn(std::string_view path, AssetKind kind) {
    if (!builtIn_) return {};
    // The full path is tried first. When it is absent or of another kind, "fonts/Play.ttf" is
    // looked up as "Play" with the wanted kind.
    if (const PackageEntry* e = builtIn_->findPath(path); e && e->kind == kind)
        return builtIn_->loadPath(path, loaders_);
    return builtIn_->load(Package::bareName(path), kind, loaders_);
}

const Json* AssetLibrary::findScene(std::string_view name) {
    for (const auto& p : packages_) {
        // A scene that fails to parse comes back null, so the search goes on to the next package.
        if (const Json* s = p->scene(name)) return s;
    }
    return builtIn_ ? builtIn_->scene(name) : nullptr;
}

Ref<Asset> AssetLibrary::findAsset(std::string_view name, AssetKind kind) {
    for (const auto& p : packages_) {
        if (auto a = p->load(name, kind, loaders_)) return a;
    }
    return builtIn_ ? builtIn_->load(name, kind, loaders_) : Ref<Asset>();
}

Ref<Entity> AssetLibrary::findAsset(std::type_index type, std::string_view name) {
    auto kind = loaders_.kindOf(type);
    if (!kind) return {};
    return Ref<Entity>(findAsset(name, *kind));
}

void addSceneLoaders(AssetLoaders& loaders, Runtime& runtime) {
    // The loader keeps a reference to the runtime, which must live as long as templates can be
    // loaded.
    loaders.add(
        AssetKind::Template, std::type_index(typeid(Template)),
        [&runtime](const std::string& name, std::span<const std::uint8_t> bytes) -> std::unique_ptr<Asset> {
            std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return std::make_unique<Template>(runtime, name, Json::parse(text, {.source = name}));
        });
}

}  // namespace vexa
