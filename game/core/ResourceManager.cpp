#include "game/core/ResourceManager.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Package.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetHolders.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"

namespace vexa {

ResourceManager::ResourceManager()
    : inventarWeaponsTex(&ResourceManager::getWeaponTex),
      inventarWeaponsSkinTex(&ResourceManager::getWeaponSkinTex),
      charWeaponsGO(&ResourceManager::getWeaponGo),
      weaponSkins(&ResourceManager::getWeaponSkin) {}

// TODO(account): the four getters read the paths of InventoryScript.weaponParams[index].go and
// .icon and of InventoryScript.weaponSkins[index].material and .icon once the inventory lands;
// until then no weapon path is known and the loaders stay empty.
Ref<Template> ResourceManager::getWeaponGo(int index) {
    (void)index;
    return {};
}
Ref<Texture> ResourceManager::getWeaponTex(int index) {
    (void)index;
    return {};
}
Ref<Material> ResourceManager::getWeaponSkin(int index) {
    (void)index;
    return {};
}
Ref<Texture> ResourceManager::getWeaponSkinTex(int index) {
    (void)index;
    return {};
}

Ref<Entity> ResourceManager::LoadAsset(std::string_view path, std::type_index kind) {
    if (!Vexa::SS || !Vexa::attached()) return {};
    auto* library = Vexa::runtime().service<AssetLibrary>();
    if (!library) return {};
    for (auto& row : Vexa::SS->downloadInfo) {
        if (!row.ab) continue;
        const PackageEntry* entry = row.ab->findPath(path);
        if (!entry) continue;
        auto wanted = library->loaders().kindOf(kind);
        if (wanted && entry->kind != *wanted) return {};
        return Ref<Entity>(row.ab->loadPath(path, library->loaders()));
    }
    return {};
}

void ResourceManager::UnloadASS2() {
    if (!Vexa::ASS2) return;
    inventarSkinsTex.clear();
    inventarClothesHeadTex.clear();
    Object& holder = Vexa::ASS2->object();
    holder.runtime().destroy(holder);
    Vexa::ASS2 = nullptr;
    if (Vexa::SS) Vexa::SS->Unload("Assets2");
    // Assets that nothing references go with their package's next unload; nothing else to free.
}

void ResourceManager::clear() { *this = ResourceManager(); }

}  // namespace vexa
