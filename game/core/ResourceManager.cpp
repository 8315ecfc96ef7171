/*
 * Turns weapon and skin numbers into models, pictures and materials, loading them from the content
 * packages on demand. The lazy loaders call the static getters, which find the record in the
 * inventory's tables and pass its path to LoadAsset. LoadAsset then searches the packages listed
 * in the server client's table. A missing service, record, path or package gives an empty
 * reference, not an error. UnloadASS2 goes the other way and lets the menu art go.
 */
#include "game/core/ResourceManager.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/account/Descriptors.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

// The loaders get pointers to static functions and none to this object, which is why clear() can
// assign a temporary manager over this one.
ResourceManager::ResourceManager()
    : inventarWeaponsTex(&ResourceManager::getWeaponTex),
      inventarWeaponsSkinTex(&ResourceManager::getWeaponSkinTex),
      charWeaponsGO(&ResourceManager::getWeaponGo),
      weaponSkins(&ResourceManager::getWeaponSkin) {}

namespace {

// Gives null both for an index outside the table and for an empty slot, so callers need one check.
// front() stands only inside decltype and is never run, so an empty table is fine.
template <class Table>
auto* entryOf(const Table& table, int index) {
    using Entry = std::remove_reference_t<decltype(*table.front())>;
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return static_cast<Entry*>(nullptr);
    return table[static_cast<std::size_t>(index)].tryGet();
}

template <class T>
Ref<T> loadPath(const ObjectRef& ref) {
    // A record with an empty path names no asset, and the package search is skipped.
    return ref.path.empty() ? Ref<T>() : ResourceManager::LoadAsset<T>(ref.path);
}

}  // namespace

// The weapon and weapon-skin records name their models, pictures and materials by full package
// path; the loaders find them once their package is there.
Ref<Template> ResourceManager::getWeaponGo(int index) {
    const WeaponParamsObj* w = Vexa::IS ? entryOf(Vexa::IS->weaponParams, index) : nullptr;
    return w ? loadPath<Template>(w->go) : Ref<Template>();
}
Ref<Texture> ResourceManager::getWeaponTex(int index) {
    const WeaponParamsObj* w = Vexa::IS ? entryOf(Vexa::IS->weaponParams, index) : nullptr;
    return w ? loadPath<Texture>(w->icon) : Ref<Texture>();
}
Ref<Material> ResourceManager::getWeaponSkin(int index) {
    const WSkinDescObj* s = Vexa::IS ? entryOf(Vexa::IS->weaponSkins, index) : nullptr;
    return s ? loadPath<Material>(s->material) : Ref<Material>();
}
Ref<Texture> ResourceManager::getWeaponSkinTex(int index) {
    const WSkinDescObj* s = Vexa::IS ? entryOf(Vexa::IS->weaponSkins, index) : nullptr;
    return s ? loadPath<Texture>(s->icon) : Ref<Texture>();
}

Ref<Entity> ResourceManager::LoadAsset(std::string_view path, std::type_index kind) {
    if (!Vexa::SS || !Vexa::attached()) return {};
    auto* library = Vexa::runtime().service<AssetLibrary>();
    if (!library) return {};
    for (auto& row : Vexa::SS->downloadInfo) {
        // Rows whose package is not loaded are passed over, so a path that gives nothing now may
        // be found by a later call.
        if (!row.ab) continue;
        const PackageEntry* entry = row.ab->findPath(path);
        if (!entry) continue;
        auto wanted = library->loaders().kindOf(kind);
        // The first package that holds the path decides. If its entry is of another kind the
        // search ends with nothing, even if a later row has the same path; if the library knows no
        // kind for the type, the test is skipped.
        if (wanted && entry->kind != *wanted) return {};
        return Ref<Entity>(row.ab->loadPath(path, library->loaders()));
    }
    return {};
}

void ResourceManager::UnloadASS2() {
    if (!Vexa::ASS2) return;
    inventarSkinsTex.clear();
    inventarClothesHeadTex.clear();
    // The holder is taken before ASS2 is cleared, as it is reached through it. A second call
    // returns at the top because ASS2 is then empty.
    Object& holder = Vexa::ASS2->object();
    holder.runtime().destroy(holder);
    Vexa::ASS2 = nullptr;
    if (Vexa::SS) Vexa::SS->Unload("Assets2");
    // Assets that nothing references go with their package's next unload; nothing else to free.
}

void ResourceManager::clear() { *this = ResourceManager(); }

}  // namespace vexa
