/*
 * Numbers the content's weapon records by their position in the list and hands them to the
 * inventory on the same object.
 */
#include "game/weapons/WeaponTable.h"

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "game/account/InventoryScript.h"

namespace vexa {

void WeaponTable::describe(Type<WeaponTable>& type) { type.field("weapons", &WeaponTable::weapons); }

void WeaponTable::onCreate() {
    Ref<InventoryScript> inventory = object().getComponent<InventoryScript>();
    if (!inventory) return;
    inventory->weaponParams.clear();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        WeaponParamsObj* w = weapons[i].get();
        if (w) {
            w->id = static_cast<std::int32_t>(i);
            if (w->name().empty()) w->setName(fmt::format("Weapon{}", i));
        }
        // Null records are appended as well, so that a weapon id stays equal to its index.
        inventory->weaponParams.emplace_back(w);
    }
}

}  // namespace vexa
