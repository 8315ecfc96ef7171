#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"
#include "game/core/ObjectRef.h"

namespace vexa {

class WeaponParamsObj;

enum class ShopItemType : std::int32_t { damage = 1, health = 2, cases = 3, keys = 4 };
enum class DressGroup : std::int32_t {
    head = 0,
    hand = 1,
    shoulder = 3,
    foot = 5,
    spine = 7,
    body = 8,
    forearm = 9,
    nimb = 11
};
enum class CopyrightType : std::int32_t { none = 0, looklike = 1, special = 7 };
enum class CaseType : std::int32_t {
    none = 0,
    weaponskincase1 = 1,
    weaponskincase2 = 2,
    weaponskincase3 = 3,
    weaponskincase4 = 4,
    weaponskincase5 = 5,
    weaponskincase6 = 6,
    weaponskincase7 = 7,
    weaponBox = 8,
    dressBox = 9,
    weaponskincase8 = 10,
    weaponskincase9 = 11,
    weaponskincase10 = 12,
    armorBox = 13,
    weaponBoxVIP = 14,
    dressBoxVIP = 15,
};

/// A usable or special item.
class ItemDescObj : public Asset {
public:
    using Asset::Asset;
    std::string desc;
    std::int32_t page = 0;
    TexureRef r;  ///< icon
    GORef go;     ///< the item's object
    std::int32_t order = 0;
    std::int32_t needLevel = 0;
    std::vector<std::int32_t> values;
    ShopItemType itemType{};
    bool damn = false;
    bool availInDM = false;
    bool Hidden = false;
    std::vector<std::int32_t> maxUseCnt{2, 6};  ///< first entry: uses per life
    std::int32_t price = 0;
    std::vector<std::int32_t> rentprice;
    CaseType caseType = CaseType::none;

    // used by loot
    ItemDescObj() : Asset(std::string()) {}
    static void describe(Type<ItemDescObj>& type);
};

/// An item that is a prize box.
class CaseDescObj : public ItemDescObj {
public:
    using ItemDescObj::ItemDescObj;
    bool needKey = false;
};

/// What a garment's record and its plain copy share.
struct DressLook {
    TexureRef r;
    GORef go;
    std::int32_t needLevel = 0;
    DressGroup group = DressGroup::head;
    bool hidden = false;
    std::int32_t price = 0;
};

class DressDescObj : public Asset, public DressLook {
public:
    using Asset::Asset;
    std::string title;
    CaseType caseType = CaseType::none;
    CopyrightType copy = CopyrightType::none;
    static const std::vector<DressGroup> drawItemsOrder;
};

class ArmorDescObj : public DressDescObj {
public:
    using DressDescObj::DressDescObj;
    enum class SetKind : std::int32_t { None = 0, Set1, Set2, Set3, Set4, Set5, set6, set7, set8, set9 };
    enum class SetPerk : std::int32_t { pistol = 1, shotgun = 2, assault = 3, machinegun = 4, tactical = 5 };
    float armor = 0;
    SetKind setKind = SetKind::None;
    SetPerk setPerk = SetPerk::pistol;
    float perkAmmount = 0;
};

/// What a body skin's record and its plain copy share.
struct SkinLook {
    TexureRef r;
    MaterialRef go;      ///< material
    MaterialRef goBlue;  ///< material for the blue team
    std::int32_t needLevel = 0;
    glm::vec3 headScale{0};
    std::int32_t price = 0;
    bool hidden = false;
    CaseType caseType = CaseType::none;
};

class SkinDescObj : public Asset, public SkinLook {
public:
    using Asset::Asset;
    std::string title;
    CopyrightType copy = CopyrightType::none;
};

/// What a weapon skin's record and a line of a weapon-skin list share.
struct WeaponSkinLook {
    TexureRef icon;
    MaterialRef material;
    std::int32_t price = 0;
    std::int32_t id = 0;
    bool hidden = false;
    CaseType caseType = CaseType::none;
};

class WSkinDescObj : public Asset, public WeaponSkinLook {
public:
    using Asset::Asset;
    std::string title;
    Ref<WeaponParamsObj> weaponParams;
};

/// One line of a weapon-skin list; id -1 is the weapon's own look.
struct WeaponSkinDesc : WeaponSkinLook {
    std::string name;
    GORef weaponGo;
};

struct InventorySkinDesc : SkinLook {
    std::string name;
};

struct InventoryDressDesc : DressLook {
    std::string name;
    static const std::vector<DressGroup> drawItemsOrder;
};

}  // namespace vexa
