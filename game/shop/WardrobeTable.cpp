#include "game/shop/WardrobeTable.h"

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "game/account/InventoryScript.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

void WardrobeTable::Skin::describe(Type<Skin>& type) {
    type.field("title", &Skin::title)
        .field("r", &Skin::r, true)
        .field("go", &Skin::go, true)
        .field("needLevel", &Skin::needLevel, true)
        .field("price", &Skin::price, true)
        .field("hidden", &Skin::hidden, true)
        .field("caseType", &Skin::caseType, true)
        .field("copy", &Skin::copy, true);
}

void WardrobeTable::Garment::describe(Type<Garment>& type) {
    type.field("title", &Garment::title)
        .field("r", &Garment::r, true)
        .field("group", &Garment::group)
        .field("needLevel", &Garment::needLevel, true)
        .field("price", &Garment::price, true)
        .field("hidden", &Garment::hidden, true)
        .field("caseType", &Garment::caseType, true)
        .field("copy", &Garment::copy, true)
        .field("armor", &Garment::armor, true)
        .field("setKind", &Garment::setKind, true)
        .field("setPerk", &Garment::setPerk, true)
        .field("perkAmmount", &Garment::perkAmmount, true);
}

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
    if (!inventory) return;
    records_.clear();
    inventory->skins.clear();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const Skin& s = skins[i];
        auto d = std::make_unique<SkinDescObj>(fmt::format("Skin{}", i));
        d->title = s.title;
        d->r = s.r;
        d->go = s.go;
        d->needLevel = s.needLevel;
        d->price = s.price;
        d->hidden = s.hidden;
        d->caseType = s.caseType;
        d->copy = s.copy;
        inventory->skins.emplace_back(d.get());
        records_.push_back(std::move(d));
    }
    inventory->dressItems.clear();
    for (std::size_t i = 0; i < clothes.size(); ++i) {
        const Garment& g = clothes[i];
        const bool armour = g.armor > 0 || g.setKind != ArmorDescObj::SetKind::None;
        std::unique_ptr<DressDescObj> d;
        if (armour) {
            auto a = std::make_unique<ArmorDescObj>(fmt::format("Clothes{}", i));
            a->armor = g.armor;
            a->setKind = g.setKind;
            a->setPerk = g.setPerk;
            a->perkAmmount = g.perkAmmount;
            d = std::move(a);
        } else {
            d = std::make_unique<DressDescObj>(fmt::format("Clothes{}", i));
        }
        d->title = g.title;
        d->r = g.r;
        d->group = g.group;
        d->needLevel = g.needLevel;
        d->price = g.price;
        d->hidden = g.hidden;
        d->caseType = g.caseType;
        d->copy = g.copy;
        inventory->dressItems.emplace_back(d.get());
        records_.push_back(std::move(d));
    }
    inventory->weaponSkins.clear();
    for (std::size_t i = 0; i < weaponSkins.size(); ++i) {
        const WeaponSkin& w = weaponSkins[i];
        auto d = std::make_unique<WSkinDescObj>(fmt::format("WeaponSkin{}", i));
        d->title = w.title;
        d->id = static_cast<std::int32_t>(i);
        d->icon = w.icon;
        d->material = w.material;
        d->price = w.price;
        d->hidden = w.hidden;
        d->caseType = w.caseType;
        if (w.weapon >= 0 && w.weapon < static_cast<int>(inventory->weaponParams.size()))
            d->weaponParams = inventory->weaponParams[static_cast<std::size_t>(w.weapon)];
        inventory->weaponSkins.emplace_back(d.get());
        records_.push_back(std::move(d));
    }
}

}  // namespace vexa
