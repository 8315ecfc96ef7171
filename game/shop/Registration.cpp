#include "game/shop/Registration.h"

#include "engine/scene/Type.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"

namespace vexa {

void registerShopTypes(TypeRegistry& types) {
    if (types.find<SlotItem>()) return;
    types.add<BonusItem>("BonusItem");
    types.add<PriceButton>("PriceButton");
    types.add<RealPriceButton>("RealPriceButton");
    types.add<ItemDescIcon>("ItemDescIcon");
    types.add<SlotItem>("SlotItem");
    types.add<FastInventarPanel>("FastInventarPanel");
    types.add<FastItemPanel, FastInventarPanel>("FastItemPanel");
    types.add<FastWeaponPanel, FastInventarPanel>("FastWeaponPanel");
    types.add<KeyInfoList>("KeyInfoList");
}

}  // namespace vexa
