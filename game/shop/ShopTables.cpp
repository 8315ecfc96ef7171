/*
 * Looks up weapons and items in the inventory's tables by number and answers null when the
 * inventory is absent or the number is out of range.
 */
#include "game/shop/ShopTables.h"

#include "game/account/Descriptors.h"
#include "game/account/InventoryScript.h"
#include "game/core/Vexa.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa::shop {

const WeaponParamsObj* weaponAt(int id) {
    // The negative test must precede the cast to size_t, which would turn -1 into a huge index.
    if (!Vexa::IS || id < 0 || id >= static_cast<int>(Vexa::IS->weaponParams.size())) return nullptr;
    return Vexa::IS->weaponParams[static_cast<std::size_t>(id)].tryGet();
}

const ItemDescObj* itemAt(int id) {
    if (!Vexa::IS || id < 0 || id >= static_cast<int>(Vexa::IS->itemDesc.size())) return nullptr;
    return Vexa::IS->itemDesc[static_cast<std::size_t>(id)].tryGet();
}

}  // namespace vexa::shop
