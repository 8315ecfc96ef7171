/*
 * Exercises the shop's tiles, panels and price buttons as components on the screen fixture's
 * runtime. A test builds widgets, hands them to the component through its Ref fields, and then
 * calls a setter or steps frames so that the component picks up shared state behind Vexa, such as
 * the inventory or the picture table. Results are read back from sizes, colours, texts and child
 * counts.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "game/account/AccountTypes.h"
#include "game/account/InventoryScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/Registration.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/Registration.h"
#include "tests/game/ScreenFixture.h"

namespace vexa {
namespace {

class ShopTest : public ScreenFixture {};

TEST_F(ShopTest, SlotPicturesFitTheLayoutSizeEveryTime) {
    // The picture's ratio is compared with the tile's 100 : 50. At 200 : 50 the width stays 100
    // and the height becomes 50 × 100 / 200 = 25; a picture narrower than the tile keeps the
    // height of 50 instead.
    EXPECT_EQ(SlotItem::fit({100, 50}, 200, 50), glm::ivec2(100, 25));  // wide: the width holds
    EXPECT_EQ(SlotItem::fit({100, 50}, 50, 50), glm::ivec2(50, 50));    // square: the height holds

    SlotItem& tile = make<SlotItem>("Tile");
    UITexture& tx = make<UITexture>("Tx", &tile.object());
    tx.setSize({100, 50});
    tile.tx = Ref<UITexture>(&tx);
    // The textures stay owned here and the picture table gets references to them. An item's id is
    // its index in that table.
    auto wide = std::make_unique<Texture>(200, 50);
    auto tall = std::make_unique<Texture>(50, 100);
    Vexa::RM().minASS2 = true;
    Vexa::RM().gameItemsTex = {Ref<Texture>(wide.get()), Ref<Texture>(tall.get())};
    frames(1);
    // Alternating pictures must not shrink the tile step by step.
    for (int round = 0; round < 3; ++round) {
        tile.setInvItem(FastInventar(InventarType::items, 0));
        frames(1);
        EXPECT_EQ(tx.size(), glm::ivec2(100, 25));
        // Fitting into the previous 100 × 25 instead of the layout's 100 × 50 would give a height
        // of 25 here, not 50.
        tile.setInvItem(FastInventar(InventarType::items, 1));
        frames(1);
        EXPECT_EQ(tx.size(), glm::ivec2(25, 50));
    }
}

TEST_F(ShopTest, WeaponPanelHighlightsTheQTileAndShowsWeaponsInSlotOrder) {
    FastWeaponPanel& panel = make<FastWeaponPanel>("Weapons");
    panel.editable = false;
    // Each tile needs a sprite on its own object for the highlight and a separate texture child
    // for the picture.
    for (int i = 0; i < 4; ++i) {
        SlotItem& tile = make<SlotItem>(std::to_string(i), &panel.object());
        tile.object().addComponent<UISprite>();
        tile.tx = Ref<UITexture>(&make<UITexture>("Tx", &tile.object()));
        panel.slots.emplace_back(&tile);
    }
    Object& holder = runtime.createObject("Inventory");
    InventoryScript& inv = holder.addComponent<InventoryScript>();
    Vexa::IS = Ref<InventoryScript>(&inv);
    // The weapons in slots 0, 1 and 6 fill the first three tiles in slot order. The item in slot 3
    // is passed over, so the last tile stays empty.
    inv.fastInventar.fill(FastInventar::NONE);
    inv.fastInventar[0] = FastInventar(InventarType::weapons, 5);
    inv.fastInventar[1] = FastInventar(InventarType::weapons, 2);
    inv.fastInventar[3] = FastInventar(InventarType::items, 7);
    inv.fastInventar[6] = FastInventar(InventarType::weapons, 9);
    frames(1);
    EXPECT_EQ(panel.slots[0]->invItem(), FastInventar(InventarType::weapons, 5));
    EXPECT_EQ(panel.slots[1]->invItem(), FastInventar(InventarType::weapons, 2));
    EXPECT_EQ(panel.slots[2]->invItem(), FastInventar(InventarType::weapons, 9));
    EXPECT_EQ(panel.slots[3]->invItem(), FastInventar::NONE);

    // The highlight follows the slot, not the picture: slot 6 lights tile 3, though its weapon is
    // shown on tile 2. Going to slot 0 turns tile 3 black again.
    panel.CurrentSlot(6);
    UISprite* q = panel.slots[3]->object().getComponent<UISprite>().tryGet();
    EXPECT_EQ(panel._current.tryGet(), q);
    EXPECT_EQ(q->color(), glm::vec4(1, 0, 0, 1));
    panel.CurrentSlot(0);
    EXPECT_EQ(q->color(), glm::vec4(0, 0, 0, 1));
}

TEST_F(ShopTest, PlacingAnItemEmptiesItsOtherPlacesButSlotTen) {
    FastInventarPanel& panel = make<FastInventarPanel>("Panel");
    std::array<FastInventar, 11> slots;
    slots.fill(FastInventar::NONE);
    FastInventar grenade(InventarType::items, 3);
    slots[4] = grenade;
    slots[10] = grenade;
    panel.currentItem = grenade;
    // The result tells whether the slots were already free of the item: false when a copy was
    // taken out, true on the second call, when only slot 10 still holds one.
    EXPECT_FALSE(panel.checkDublicate(slots));
    EXPECT_EQ(slots[4], FastInventar::NONE);
    EXPECT_EQ(slots[10], grenade);
    EXPECT_TRUE(panel.checkDublicate(slots));
}

TEST_F(ShopTest, PriceLooksAndIconNames) {
    PriceButton& price = make<PriceButton>("Price");
    price.text = Ref<UILabel>(&make<UILabel>("Text", &price.object()));
    price.gold = Ref<UISprite>(&make<UISprite>("Coin", &price.object()));
    // The look is chosen before the value, since it decides whether setValue has an effect.
    price.setIsGold(false);
    price.text->setText("9.99");
    price.setValue(300);  // the platform's look ignores a number
    EXPECT_EQ(price.text->text(), "9.99");
    price.setIsGold(true);
    price.setValue(300);
    EXPECT_EQ(price.text->text(), "300");
    price.setFi(FastInventar(InventarType::weapons, 1));  // the money look ignores an entry
    EXPECT_EQ(price.text->text(), "300");
    EXPECT_EQ(sideBySide(20, 40), glm::vec2(-24, 14));
    EXPECT_EQ(RealPriceButton::formatText("Buy for {0}", "5 votes"), "Buy for 5 votes");

    // A weapon skin replaces the given name with its own; the spec kind keeps what it is given.
    EXPECT_EQ(ItemDescIcon::nameOf(InventarType::weaponSkin, 400, "x"), "Skin");
    EXPECT_EQ(ItemDescIcon::nameOf(InventarType::spec, 1, "kept"), "kept");
    ItemDescIcon& icon = make<ItemDescIcon>("Icon");
    icon.countLabel = Ref<UILabel>(&make<UILabel>("Count", &icon.object()));
    icon.itemType = InventarType::weapons;
    icon.setCount(5);
    EXPECT_EQ(icon.countLabel->text(), "");
    // A count is shown for items but not for weapons. Changing the kind alone updates no label, so
    // setCount is called again.
    icon.itemType = InventarType::items;
    icon.setCount(5);
    EXPECT_EQ(icon.countLabel->text(), "5");
}

TEST_F(ShopTest, IconWaitingForItsPackageKeepsOneSpinner) {
    Object& root = runtime.createObject("MenuRoot");
    Mox2Menu& menu = root.addComponent<Mox2Menu>();
    Json spinner = Json::parse(R"({"name": "Spinner", "components": [{"type": "UISprite"}]})");
    Template tpl(runtime, "Spinner", spinner);
    menu.loadingPrefab = Ref<Template>(&tpl);
    frames(1);
    ItemDescIcon& icon = make<ItemDescIcon>("Icon");
    icon.tx = Ref<UITexture>(&make<UITexture>("Tx", &icon.object()));
    // Three changes arrive while the pictures are missing. A spinner for each would leave four
    // children instead of two.
    icon.setFi(FastInventar(InventarType::items, 2));
    icon.setFi(FastInventar(InventarType::items, 3));
    icon.setItemId(4);
    ASSERT_TRUE(icon.loading);
    EXPECT_EQ(icon.object().childCount(), 2u);  // the picture and one spinner
    EXPECT_EQ(icon.loading->transform().localScale(), glm::vec3(0.6f));
    // Kept to show that the same spinner survives the notice, not a new one in its place.
    Ref<Object> first = icon.loading;
    icon.onAssetsLoaded(0);  // not the package with the pictures yet
    EXPECT_TRUE(icon.loading);
    EXPECT_EQ(icon.loading, first);
}

}  // namespace
}  // namespace vexa
