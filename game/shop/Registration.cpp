/*
 * Fills a type registry with the shop's widgets, dialogs, menus and wardrobe records, each under a
 * fixed text name. One function does the work in a single pass, and returns at once if the
 * registry already holds the type it uses as its marker. Where a type names a base as its second
 * template argument, that base is added earlier in the list.
 */
#include "game/shop/Registration.h"

#include "engine/scene/Type.h"
#include "game/shop/BankMenu.h"
#include "game/shop/BonusDayDialog.h"
#include "game/shop/CareerMenu.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/CharMenu.h"
#include "game/shop/EquipMenu.h"
#include "game/shop/Items3DMenu.h"
#include "game/shop/OffersPacks.h"
#include "game/shop/ParamUpgrades.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/UnlockDialogs.h"
#include "game/shop/VipScreens.h"
#include "game/shop/WardrobeTable.h"
#include "game/shop/WeaponDialogs.h"
#include "game/shop/WeaponSkins.h"
#include "game/shop/WeaponsMenu.h"
#include "game/shop/WeaponsRoom.h"

namespace vexa {

// All state lives in the registry passed in, so two different registries can each be filled by
// their own call.
void registerShopTypes(TypeRegistry& types) {
    // SlotItem stands for the whole list. A full pass adds it, so finding it means the work is
    // done and a second call changes nothing. A registry that got SlotItem from somewhere else
    // first would receive none of the other types here.
    if (types.find<SlotItem>()) return;
    types.add<BonusItem>("BonusItem");
    types.add<PriceButton>("PriceButton");
    types.add<RealPriceButton>("RealPriceButton");
    types.add<ItemDescIcon>("ItemDescIcon");
    types.add<SlotItem>("SlotItem");
    types.add<FastInventarPanel>("FastInventarPanel");
    // The second template argument is the base class. A new derived type belongs below the line of
    // its base, as here.
    types.add<FastItemPanel, FastInventarPanel>("FastItemPanel");
    types.add<FastWeaponPanel, FastInventarPanel>("FastWeaponPanel");
    types.add<KeyInfoList>("KeyInfoList");
    types.add<WeaponItem>("WeaponItem");
    types.add<WeaponSlotBtn>("WeaponSlotBtn");
    types.add<WeaponParams>("WeaponParams");
    types.add<WeaponInfo>("WeaponInfo");
    types.add<WeaponsMenu>("WeaponsMenu");
    types.add<WeaponsRoom>("WeaponsRoom");
    types.add<InventarWeaponScript>("InventarWeaponScript");
    types.add<WeaponDialog>("WeaponDialog");
    types.add<UpgradeWeaponDialog>("UpgradeWeaponDialog");
    types.add<ExpireTimer>("ExpireTimer");
    types.add<VIPMenu>("VIPMenu");
    types.add<RentVIPDialog>("RentVIPDialog");
    types.add<EquipItem>("EquipItem");
    types.add<EquipMenu>("EquipMenu");
    types.add<GameEquipMenu, EquipMenu>("GameEquipMenu");
    types.add<BankButton>("BankButton");
    types.add<BankMenu>("BankMenu");
    types.add<BankDialog>("BankDialog");
    types.add<BonusBox>("BonusBox");
    types.add<BonusDayDialog>("BonusDayDialog");
    types.add<PlayerProgress>("PlayerProgress");
    types.add<UpgradeParamsDialog>("UpgradeParamsDialog");
    types.add<UpgradePlayerDialog>("UpgradePlayerDialog");
    types.add<Items3DMenu>("Items3DMenu");
    types.add<WSkinItem, WeaponItem>("WSkinItem");
    types.add<WSkinsMenu>("WSkinsMenu");
    types.add<WeaponSkinDialog>("WeaponSkinDialog");
    types.add<CharItem>("CharItem");
    types.add<CharItemParam>("CharItemParam");
    types.add<InfoArmor>("InfoArmor");
    types.add<CharMenu>("CharMenu");
    types.add<UIOfferItem>("UIOfferItem");
    types.add<UIPackItem>("UIPackItem");
    types.add<OfferDialog>("OfferDialog");
    types.add<OfferDialogBank, OfferDialog>("OfferDialogBank");
    types.add<OfferDialogDiscount, OfferDialog>("OfferDialogDiscount");
    types.add<OfferDialogX2>("OfferDialogX2");
    types.add<PackDialog>("PackDialog");
    types.add<StarterpackDialog, PackDialog>("StarterpackDialog");
    // The records nested in WardrobeTable go in through addRecord, ahead of the table itself.
    // Their text names use a dot where C++ writes a double colon.
    types.addRecord<WardrobeTable::Skin>("WardrobeTable.Skin");
    types.addRecord<WardrobeTable::Garment>("WardrobeTable.Garment");
    types.addRecord<WardrobeTable::WeaponSkin>("WardrobeTable.WeaponSkin");
    types.add<WardrobeTable>("WardrobeTable");
    types.add<UIInventoryItem>("UIInventoryItem");
    // SpecItem also derives from UIEventHandler, but only its UIInventoryItem base is named to the
    // registry.
    types.add<SpecItem, UIInventoryItem>("SpecItem");
    types.add<ShopMenu>("ShopMenu");
    types.add<SpecMenu, ShopMenu>("SpecMenu");
    types.add<BuyItemDialog>("BuyItemDialog");
    types.add<RentItemDialog>("RentItemDialog");
    types.add<UnlockDialog>("UnlockDialog");
    types.add<UnlockMissionDialog>("UnlockMissionDialog");
    types.add<CasesDialog>("CasesDialog");
    types.add<CaseGiftDialog>("CaseGiftDialog");
    types.add<OpenTabButton>("OpenTabButton");
    types.add<CareerMenu>("CareerMenu");
    types.add<StatsDialog>("StatsDialog");
    types.add<Top10Item>("Top10Item");
    types.add<Top10Tab>("Top10Tab");
}

}  // namespace vexa
