/*
 * Turns the skins, clothes and weapon skins listed in content into the descriptor objects that the
 * inventory works with. The describe methods bind the content fields, and fill then rebuilds three
 * inventory lists in one pass. records_ owns every descriptor made here, while the inventory lists
 * receive only a plain pointer to each, so the records must live as long as those lists are used.
 * The inventory's weaponParams must be filled before fill runs, because weapon skins link to them.
 */
#include "game/shop/WardrobeTable.h"

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {
namespace {

/// The terms of sale that a skin and a garment share, as content lists them after the look.
template <class Look>
Type<Look>& describeSale(Type<Look>& type) {
    // Returns the same type object so that a caller can go on chaining, as Garment does with its
    // armour fields.
    return type.field("needLevel", &Look::needLevel, true)
        .field("price", &Look::price, true)
        .field("hidden", &Look::hidden, true)
        .field("caseType", &Look::caseType, true)
        .field("copy", &Look::copy, true);
}

/// Copies into a skin's or a garment's record what it shares with its content entry.
template <class Look, class Record>
void copyLook(const Look& look, Record& record) {
    // Works on any record with these members, so skins, plain garments and armour share it. A
    // field added to both Skin and Garment has to be copied here too, or it never reaches the
    // inventory.
    record.title = look.title;
    record.r = look.r;
    record.needLevel = look.needLevel;
    record.price = look.price;
    record.hidden = look.hidden;
    record.caseType = look.caseType;
    record.copy = look.copy;
}

}  // namespace

void WardrobeTable::Skin::describe(Type<Skin>& type) {
    type.field("title", &Skin::title).field("r", &Skin::r, true).field("go", &Skin::go, true);
    describeSale(type);
}

void WardrobeTable::Garment::describe(Type<Garment>& type) {
    type.field("title", &Garment::title).field("r", &Garment::r, true).field("group", &Garment::group);
    describeSale(type)
        .field("armor", &Garment::armor, true)
        .field("setKind", &Garment::setKind, true)
        .field("setPerk", &Garment::setPerk, true)
        .field("perkAmmount", &Garment::perkAmmount, true);
}

// Binds its fields directly instead of through describeSale, because it has no needLevel or copy
// among them.
void WardrobeTable::WeaponSkin::describe(Type<WeaponSkin>& type) {
    type.field("title", &WeaponSkin::title)
        .field("weapon", &WeaponSkin::weapon)
        .field("icon", &WeaponSkin::icon, true)
        .field("material", &WeaponSkin::material, true)
        .field("price", &WeaponSkin::price, true)
        .field("hidden", &WeaponSkin::hidden, true)
        .field("caseType", &WeaponSkin::caseType, true);
}

void WardrobeTable::describe(Type<WardrobeTable>& type) {
    type.field("skins", &WardrobeTable::skins, true)
        .field("clothes", &WardrobeTable::clothes, true)
        .field("weaponSkins", &WardrobeTable::weaponSkins, true);
}

void WardrobeTable::fill() {
    Ref<InventoryScript> inventory = object().getComponent<InventoryScript>();
    // The inventory must sit on the same object as this table. Without it nothing is cleared, so
    // earlier records stay alive.
    if (!inventory) return;
    // Cleared once here and not in the three steps below, which all append to it; clearing in a
    // later step would destroy the records of the earlier ones.
    records_.clear();
    fillSkins(*inventory);
    fillClothes(*inventory);
    fillWeaponSkins(*inventory);
}

void WardrobeTable::fillSkins(InventoryScript& inventory) {
    inventory.skins.clear();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const Skin& s = skins[i];
        // The number in the name is the entry's position in content, which is also its index in
        // the inventory's list, so the first skin is "Skin0".
        auto d = std::make_unique<SkinDescObj>(fmt::format("Skin{}", i));
        copyLook(s, *d);
        d->go = s.go;
        // The pointer is taken before the move on the next line, which leaves d empty.
        inventory.skins.emplace_back(d.get());
        records_.push_back(std::move(d));
    }
}

void WardrobeTable::fillClothes(InventoryScript& inventory) {
    inventory.dressItems.clear();
    for (std::size_t i = 0; i < clothes.size(); ++i) {
        const Garment& g = clothes[i];
        // Either a positive armor value or a set kind makes a garment armour; a setPerk alone does
        // not, and the entry then becomes a plain DressDescObj without the perk fields.
        const bool armour = g.armor > 0 || g.setKind != ArmorDescObj::SetKind::None;
        std::unique_ptr<DressDescObj> d;
        if (armour) {
            auto a = std::make_unique<ArmorDescObj>(fmt::format("Clothes{}", i));
            a->armor = g.armor;
            a->setKind = g.setKind;
            a->setPerk = g.setPerk;
            a->perkAmmount = g.perkAmmount;
            // The armour fields are set while the pointer still has the derived type; from here on
            // both kinds are handled through the base, and the inventory keeps them in one list.
            d = std::move(a);
        } else {
            d = std::make_unique<DressDescObj>(fmt::format("Clothes{}", i));
        }
        copyLook(g, *d);
        d->group = g.group;
        inventory.dressItems.emplace_back(d.get());
        records_.push_back(std::move(d));
    }
}

void WardrobeTable::fillWeaponSkins(InventoryScript& inventory) {
    inventory.weaponSkins.clear();
    for (std::size_t i = 0; i < weaponSkins.size(); ++i) {
        const WeaponSkin& w = weaponSkins[i];
        auto d = std::make_unique<WSkinDescObj>(fmt::format("WeaponSkin{}", i));
        d->title = w.title;
        // The id is the position in weaponSkins, so reordering the content renumbers the skins.
        d->id = static_cast<std::int32_t>(i);
        d->icon = w.icon;
        d->material = w.material;
        d->price = w.price;
        d->hidden = w.hidden;
        d->caseType = w.caseType;
        // A weapon number outside the table leaves the link unset, but the skin is still added, so
        // the ids and indexes of the skins after it do not shift.
        if (w.weapon >= 0 && w.weapon < static_cast<int>(inventory.weaponParams.size()))
            d->weaponParams = inventory.weaponParams[static_cast<std::size_t>(w.weapon)];
        inventory.weaponSkins.emplace_back(d.get());
        records_.push_back(std::move(d));
    }
}

}  // namespace vexa
