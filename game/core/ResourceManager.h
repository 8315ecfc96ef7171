#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/ObjectRef.h"

namespace vexa {

class Material;
class Texture;
class Template;

/// Menu art copied from the "Assets2" holder, and lazy loaders of weapon models, skins and icons
/// by full package path. Made once by the registry and kept for the whole run.
class ResourceManager {
public:
    ResourceManager();

    std::vector<Ref<Texture>> gameItemsTex;
    std::vector<Ref<Texture>> specItemsInvTex;
    std::vector<Ref<Material>> RankTex;
    PrefabLoader<Texture> inventarWeaponsTex;
    std::vector<Ref<Texture>> inventarBulletsTex;  ///< never filled
    PrefabLoader<Texture> inventarWeaponsSkinTex;
    std::vector<Ref<Texture>> bonusTex;
    Ref<Texture> frags, kills, mission;
    std::vector<Ref<Texture>> inventarSkinsTex;
    std::vector<Ref<Texture>> inventarClothesHeadTex;
    bool minASS2 = false;
    PrefabLoader<Template> charWeaponsGO;
    PrefabLoader<Material> weaponSkins;
    /// Team-tinted copies of the skin materials by skin number, made on first use by the dressing.
    std::vector<Ref<Material>> playerMaterialRed, playerMaterialBlue;
    std::vector<std::shared_ptr<Material>> tintedMaterials;  ///< owns those copies

    static Ref<Template> getWeaponGo(int index);
    static Ref<Texture> getWeaponTex(int index);
    static Ref<Material> getWeaponSkin(int index);
    static Ref<Texture> getWeaponSkinTex(int index);

    /// The asset at exactly this path in the first package of the table that holds it, loaded
    /// or not yet marked ready; none when no package holds it.
    static Ref<Entity> LoadAsset(std::string_view path, std::type_index kind);
    template <class T>
    static Ref<T> LoadAsset(std::string_view path) {
        return LoadAsset(path, std::type_index(typeid(T))).template as<T>();
    }

    /// Drops the menu art of "Assets2" for a match; the kept package brings it back on the next
    /// require.
    void UnloadASS2();
    /// Back to a fresh manager (tests).
    void clear();
};

}  // namespace vexa
