#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/account/Descriptors.h"
#include "game/core/ObjectRef.h"

namespace vexa {

class InventoryScript;

/// The body skins, garments and weapon skins as content lists them, by id. It sits beside the
/// inventory on the session's long-lived object, owns the records and fills the inventory's
/// tables with them.
class WardrobeTable : public Component {
public:
    static void describe(Type<WardrobeTable>& type);

    struct Skin {
        static void describe(Type<Skin>& type);
        std::string title;
        TexureRef r;
        MaterialRef go;
        int needLevel = 0;
        int price = 0;
        bool hidden = false;
        CaseType caseType = CaseType::none;
        CopyrightType copy = CopyrightType::none;
    };
    /// A garment; one with a set or some armour is an armour piece.
    struct Garment {
        static void describe(Type<Garment>& type);
        std::string title;
        TexureRef r;
        DressGroup group = DressGroup::head;
        int needLevel = 0;
        int price = 0;
        bool hidden = false;
        CaseType caseType = CaseType::none;
        CopyrightType copy = CopyrightType::none;
        float armor = 0;
        ArmorDescObj::SetKind setKind = ArmorDescObj::SetKind::None;
        ArmorDescObj::SetPerk setPerk = ArmorDescObj::SetPerk::pistol;
        float perkAmmount = 0;
    };
    struct WeaponSkin {
        static void describe(Type<WeaponSkin>& type);
        std::string title;
        int weapon = 0;
        TexureRef icon;
        MaterialRef material;
        int price = 0;
        bool hidden = false;
        CaseType caseType = CaseType::none;
    };

    std::vector<Skin> skins;
    std::vector<Garment> clothes;
    std::vector<WeaponSkin> weaponSkins;

    /// Makes the records and puts them into the inventory's tables (also from tests).
    void fill();

protected:
    void onCreate() override { fill(); }

private:
    void fillSkins(InventoryScript& inventory);
    void fillClothes(InventoryScript& inventory);
    void fillWeaponSkins(InventoryScript& inventory);

    std::vector<std::unique_ptr<Asset>> records_;
};

}  // namespace vexa
