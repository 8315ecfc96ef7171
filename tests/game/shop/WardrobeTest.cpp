/*
 * Checks the shop and wardrobe screens in two layers. The WardrobeRules cases call free functions
 * of the wardrobe namespace with plain values and need no scene, while the WardrobeTest cases
 * build dialogs, tiles and menus as components in the fixture's runtime and read back labels,
 * flags and child objects. Widgets are wired by hand: the component is made, its Ref fields are
 * set, and only then is data handed over and the filling method called. Several cases fill the
 * same object twice, since nothing of the first filling may show in the second.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/shared/Registration.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/Descriptors.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/shop/CharMenu.h"
#include "game/shop/EquipMenu.h"
#include "game/shop/Items3DMenu.h"
#include "game/shop/OffersPacks.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/WardrobeRules.h"
#include "tests/game/ScreenFixture.h"

namespace vexa {
namespace {

using wardrobe::countdownText;

TEST(WardrobeRules, CountdownShowsWholeHoursAndStopsAtZero) {
    struct Case {
        double left;
        const char* text;
    };
    // 3661 is 1 h + 1 min + 1 s. A fraction is cut off, not rounded: 59.9 still reads 59 and never
    // jumps to a minute that is not there.
    const Case cases[] = {
        {3661, "01:01:01"},
        {59.9, "00:00:59"},
        {100 * 3600 + 5, "100:00:05"},  // hours are counted in full, past 99
        {0, "00:00:00"},
        {-1, "00:00:00"},  // an ended offer does not count on into negative values
        {-90000, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(countdownText(c.left), c.text) << c.left;
    // 172800 seconds are two days (2 * 86400). The limit itself is already outside the countdown;
    // one second less is inside.
    EXPECT_TRUE(wardrobe::offerCountsDown(172799));
    EXPECT_FALSE(wardrobe::offerCountsDown(172800));
}

// One day after 26 February 2018 would be the 27th, yet the 28th is expected, so an early
// registration is held to a fixed first day. The registration of 1 May 2019 lies past it and
// simply gains 24 hours, with its 15:30 kept.
TEST(WardrobeRules, StarterOfferEndsADayAfterRegistrationAndNotBeforeItsFirstDay) {
    EXPECT_EQ(wardrobe::starterExpiry(DateTime{2018, 2, 26}), unixFromUtcDate(DateTime{2018, 2, 28}));
    EXPECT_EQ(wardrobe::starterExpiry(DateTime{2019, 5, 1, 15, 30}),
              unixFromUtcDate(DateTime{2019, 5, 2, 15, 30}));
    // The range is open at both ends: with nothing left, or with two full days left, no countdown
    // is shown.
    EXPECT_TRUE(wardrobe::starterCountsDown(1));
    EXPECT_FALSE(wardrobe::starterCountsDown(0));
    EXPECT_FALSE(wardrobe::starterCountsDown(172800));
}

TEST(WardrobeRules, PackSpriteAndEntryTextFollowTheFirstEntry) {
    const FastInventar item(InventarType::items, 0), weapon(InventarType::weapons, 4);
    EXPECT_EQ(wardrobe::packSpriteNumber(item, 2), 2);  // the group is read only for weapons
    // The expected sprites are looked up by group, so both arrays must stay in step. The mapping
    // is no plain copy: group 2 gives sprite 3, and groups 3, 4 and 6 fall back to 0.
    const int groups[] = {0, 1, 2, 3, 4, 5, 6};
    const int sprite[] = {0, 1, 3, 0, 0, 5, 0};
    for (int g : groups) EXPECT_EQ(wardrobe::packSpriteNumber(weapon, g), sprite[g]) << g;

    // The last argument is the word shown instead of a count. The weapon and the weapon skin take
    // it; items and clothes show "x" and their number.
    EXPECT_EQ(wardrobe::packCountText(FastInventar(InventarType::weaponSkin, 1), 1, "forever"), "forever");
    EXPECT_EQ(wardrobe::packCountText(weapon, 1, "forever"), "forever");
    EXPECT_EQ(wardrobe::packCountText(item, 3, "forever"), "x3");
    EXPECT_EQ(wardrobe::packCountText(FastInventar(InventarType::clothes, 2), 10, "forever"), "x10");
}

TEST(WardrobeRules, PuttingOnSavesOwnedPreviewsAndKeepsTheWornEntryOfTheRest) {
    // Empty slots are written as -1 and not left out, so each clothes entry keeps its position in
    // the text.
    EXPECT_EQ(wardrobe::dressText(3, {12, -1, -1}), "3;0;12;-1;-1");
    const std::vector<int> worn{5, -1, 7, -1};
    // Stands in for the inventory. The worn 7 is deliberately not in it: a worn entry is kept as
    // the fallback without being asked for again.
    auto owned = [](int id) { return id == 12 || id == 13 || id == 5; };
    // Head and body previews are owned and saved together; the foot preview 40 is not owned and
    // keeps the worn 7; the cleared spine stays cleared.
    EXPECT_EQ(wardrobe::clothesToSave({12, 13, 40, -1}, worn, owned), (std::vector<int>{12, 13, 7, -1}));
    // Taking a worn item off is saved; an unowned preview in an empty slot stays empty.
    EXPECT_EQ(wardrobe::clothesToSave({-1, 40, 7, -1}, worn, owned), (std::vector<int>{-1, -1, 7, -1}));
}

TEST(WardrobeRules, CharacterTabListsByCopyCaseHiddenAndOwnership) {
    struct Case {
        int copy;
        bool owned, fromCase, hidden, listed;
    };
    // The copy type is compared with the 7 passed in the loop. Ownership outweighs both obstacles:
    // an owned 8 is listed, and so is an owned hidden character. Coming from a case lifts the
    // hidden mark for one that is not owned.
    const Case cases[] = {
        {0, false, false, false, true},
        {8, false, false, false, false},  // above the shown copy type
        {8, true, false, false, true},
        {0, false, true, true, true},  // hidden, from a case: listed, find only
        {0, false, false, true, false},
        {0, true, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wardrobe::listedInCharMenu(c.copy, 7, c.owned, c.fromCase, c.hidden), c.listed)
            << c.copy << c.owned << c.fromCase << c.hidden;
    EXPECT_TRUE(wardrobe::caseOnly(true, true));
    EXPECT_FALSE(wardrobe::caseOnly(false, true));
}

TEST(WardrobeRules, ItemsTabFiltersBySlotKind) {
    using V = std::vector<bool>;
    // The 5 is the length of the returned mask, one flag for each filter button. The mask for ANY
    // is the union of the other two: filter 1 from ITEM, filters 0 and 4 from EXPLOSIVE.
    EXPECT_EQ(wardrobe::items3dFilters(SlotKind::ITEM, 5), (V{false, true, false, false, false}));
    EXPECT_EQ(wardrobe::items3dFilters(SlotKind::EXPLOSIVE, 5), (V{true, false, false, false, true}));
    EXPECT_EQ(wardrobe::items3dFilters(SlotKind::ANY, 5), (V{true, true, false, false, true}));
    // The wanted page wins only if its filter is shown; otherwise the first shown filter is taken.
    // Here page 0 is wanted but ITEM shows only filter 1, so the result is 1. With no filter shown
    // at all the result is -1, which callers must not use as an index.
    EXPECT_EQ(wardrobe::items3dFilterOn(SlotKind::ITEM, 0, wardrobe::items3dFilters(SlotKind::ITEM, 5)), 1);
    EXPECT_EQ(wardrobe::items3dFilterOn(SlotKind::ANY, 1, wardrobe::items3dFilters(SlotKind::ANY, 5)), 1);
    EXPECT_EQ(
        wardrobe::items3dFilterOn(SlotKind::EXPLOSIVE, 0, wardrobe::items3dFilters(SlotKind::EXPLOSIVE, 5)),
        0);
    EXPECT_EQ(wardrobe::items3dFilterOn(SlotKind::ANY, -1, V{false, true, false, false, true}), 1);
    EXPECT_EQ(wardrobe::items3dFilterOn(SlotKind::ANY, -1, V(5, false)), -1);
    // A medkit (page 1) in an explosive slot does not switch on the hidden health filter.
    EXPECT_EQ(
        wardrobe::items3dFilterOn(SlotKind::EXPLOSIVE, 1, wardrobe::items3dFilters(SlotKind::EXPLOSIVE, 5)),
        0);

    // For an ordinary id such as 3 the flag decides; -2 is saved even without it.
    EXPECT_TRUE(wardrobe::saveSkinOnClose(-2, false));  // the default look
    EXPECT_TRUE(wardrobe::saveSkinOnClose(3, true));
    EXPECT_FALSE(wardrobe::saveSkinOnClose(3, false));
}

/// Dialogs that fill a table with item icons.
class WardrobeTest : public ScreenFixture {
protected:
    /// The dialog's table, made under it, with the icon that it fills the table with.
    template <class Dialog>
    UITable& iconTable(Dialog& dialog) {
        UITable& table = make<UITable>("Cont", &dialog.object());
        dialog.cont = Ref<Object>(&table.object());
        if (!icon)
            icon.emplace(runtime, "Icon",
                         Json::parse(R"({"name": "Icon", "components": [{"type": "ItemDescIcon"}]})"));
        // The dialog gets only the address of the template, so the template is a member of the
        // fixture and not a local of this helper, where it would be gone before the dialog makes
        // its first icon.
        dialog.itemTemplate = Ref<Template>(&*icon);
        return table;
    }

    std::optional<Template> icon;  ///< made once the types are registered
};

TEST_F(WardrobeTest, PackDialogTakesTheWeaponLayoutOnlyForAWeaponPack) {
    PackDialog& dialog = make<PackDialog>("dialog_pack");
    UITable& table = iconTable(dialog);

    auto weaponPack = std::make_shared<PackInfo>();
    weaponPack->items = {FastInventar(InventarType::weapons, 2), FastInventar(InventarType::items, 0)};
    weaponPack->cnt = {1, 5};
    // receivePack only hands the pack over; PackInit then builds the icons from it, so the order
    // of the two calls matters.
    dialog.receivePack(weaponPack);
    dialog.PackInit();
    EXPECT_TRUE(dialog.isWeapon);
    // In the weapon layout the table must not arrange its children, and the first icon is shown at
    // twice its size.
    EXPECT_FALSE(table.enabled());
    EXPECT_EQ(table.object().child(0).transform().localScale(), glm::vec3(2));

    auto itemPack = std::make_shared<PackInfo>();
    itemPack->items = {FastInventar(InventarType::items, 0), FastInventar(InventarType::items, 1)};
    itemPack->cnt = {3, 10};
    dialog.receivePack(itemPack);
    dialog.PackInit();
    frames(1);
    // The next pack is filled afresh: no weapon layout left over from the last one.
    EXPECT_FALSE(dialog.isWeapon);
    EXPECT_TRUE(table.enabled());
    ASSERT_EQ(table.object().childCount(), 2u);
    // Icons follow the order of the pack: child 1 stands for the second entry, which is item 1.
    Ref<ItemDescIcon> second = table.object().child(1).getComponent<ItemDescIcon>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->itemId(), 1);
}

TEST_F(WardrobeTest, DiscountOfferLeadsToTheTabOfTheEntriesItShowsNow) {
    OfferDialogDiscount& dialog = make<OfferDialogDiscount>("dialog_offer_1");
    UITable& table = iconTable(dialog);

    auto weapons = std::make_shared<OfferDiscount>();
    weapons->type = 1;
    // The weapon stands second here and still sets isWeapon, so looking at the first entry alone
    // would not do for an offer.
    weapons->list = {{InventarType::items, 0}, {InventarType::weapons, 2}};
    dialog.receiveOffer(weapons);
    dialog.OfferInit();
    EXPECT_TRUE(dialog.isWeapon);
    EXPECT_EQ(table.object().childCount(), 2u);

    // An offer of items alone, shown after it, leads to the items tab.
    auto items = std::make_shared<OfferDiscount>();
    items->type = 1;
    items->list = {{InventarType::items, 1}};
    // The flag has to be worked out anew for each offer. If it were only ever switched on, this
    // offer would still lead to the weapons.
    dialog.receiveOffer(items);
    dialog.OfferInit();
    frames(1);
    EXPECT_FALSE(dialog.isWeapon);
    EXPECT_EQ(table.object().childCount(), 1u);
}

TEST_F(WardrobeTest, EndedOfferTileStopsAtZero) {
    UIOfferItem& tile = make<UIOfferItem>("Offer");
    tile.label = Ref<UILabel>(&make<UILabel>("Time", &tile.object()));
    auto offer = std::make_shared<Offer>();
    offer->type = 3;
    // expireSeconds decides whether the tile counts at all, and 3600 is below the two-day limit.
    // The time shown comes from expire against the runtime's clock: 5000 seconds past the end,
    // which must not appear as 1 h 23 min 20 s below zero.
    offer->expireSeconds = 3600;
    offer->expire = utcDateFromUnix(runtime.clock().unixTimeSeconds() - 5000);
    tile.receiveOffer(offer);
    frames(1);
    EXPECT_EQ(tile.label->text(), "00:00:00");

    auto later = std::make_shared<Offer>();
    later->expireSeconds = 172800;  // two days or more at login: no countdown at all
    later->expire = utcDateFromUnix(runtime.clock().unixTimeSeconds() + 5000);
    // The dash is a marker. Only 5000 seconds remain until expire, but expireSeconds is at the
    // limit, so countdown must leave the label untouched.
    tile.label->setText("-");
    tile.receiveOffer(later);
    tile.countdown();
    EXPECT_EQ(tile.label->text(), "-");
}

TEST_F(WardrobeTest, ArmourSetIconsTakeOnlyPicturesThatHaveArrived) {
    InventoryScript& inventory = make<InventoryScript>("Inventory");
    // This vector owns the descriptors and the inventory receives only their addresses, so it has
    // to live until the last SetIcons call.
    std::vector<std::unique_ptr<ArmorDescObj>> pieces;
    for (int i = 0; i < 5; ++i) {
        pieces.push_back(std::make_unique<ArmorDescObj>("Piece" + std::to_string(i)));
        pieces.back()->setKind = i == 3 ? ArmorDescObj::SetKind::Set2 : ArmorDescObj::SetKind::Set1;
        inventory.dressItems.emplace_back(pieces.back().get());
    }
    InfoArmor& info = make<InfoArmor>("Armor");
    // Every icon starts with a picture, because clearing could not be seen on icons that were
    // empty from the start.
    Texture old(4, 4);
    for (int i = 0; i < 3; ++i) {
        info.iconsset.emplace_back(&make<UITexture>("I" + std::to_string(i), &info.object()));
        info.iconsset.back()->texture = Ref<Texture>(&old);
    }
    // No picture package: every icon is cleared, nothing is read.
    info.SetIcons(1, 0);
    for (auto& icon : info.iconsset) EXPECT_FALSE(icon->texture);

    // A package whose table is shorter than the set: the pieces beyond it get no picture.
    Texture one(4, 4), two(4, 4);
    AssetsScript2& art = make<AssetsScript2>("Assets2");
    art.inventarClothesHeadTex = {Ref<Texture>(), Ref<Texture>(&one), Ref<Texture>(&two)};
    // Set 1 without the shown piece 0 leaves pieces 1, 2 and 4, which fill the three icons in that
    // order. The piece's number, not the icon's, is the index into the table; 4 is past its three
    // entries.
    info.SetIcons(1, 0);
    EXPECT_EQ(info.iconsset[0]->texture.tryGet(), &one);  // piece 1
    EXPECT_EQ(info.iconsset[1]->texture.tryGet(), &two);  // piece 2
    EXPECT_FALSE(info.iconsset[2]->texture);              // piece 4: past the table
    // Piece 3 is of another set and is skipped; piece 0 is the one shown.
    info.SetIcons(2, 3);
    // Set 2 consists of piece 3 alone, and that is the one shown, so no icon has a piece left and
    // the pictures of the call before must go.
    for (auto& icon : info.iconsset) EXPECT_FALSE(icon->texture);
}

TEST_F(WardrobeTest, ItemsTabShowsOnlyTheFiltersOfItsSlot) {
    InventoryScript& inventory = make<InventoryScript>("Inventory");
    auto mine = std::make_unique<ItemDescObj>();
    mine->page = 0;
    inventory.itemDesc.emplace_back(mine.get());
    // Slot 4 holds item 0, whose page is 0. HideButtons uses that page as the wanted filter.
    inventory.fastInventar[4] = FastInventar(InventarType::items, 0);
    Items3DMenu& menu = make<Items3DMenu>("items3d_menu");
    for (int i = 0; i < 5; ++i)
        menu.filters.emplace_back(&make<UIToggle>("F" + std::to_string(i), &menu.object()));
    // Page 0 is wanted, but an ITEM slot shows only filter 1, so filter 1 is switched on instead.
    menu.HideButtons(SlotKind::ITEM, 4);
    EXPECT_EQ(menu._fastInvSlot, 4);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menu.filters[i]->object().activeSelf(), i == 1) << i;
        EXPECT_EQ(menu.filters[i]->value(), i == 1) << i;
    }
    menu.HideButtons(SlotKind::EXPLOSIVE, 4);  // the slot's item is on page 0
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menu.filters[i]->object().activeSelf(), i == 0 || i == 4) << i;
        EXPECT_EQ(menu.filters[i]->value(), i == 0) << i;
    }
}

TEST_F(WardrobeTest, TheItemsDetailsAreHeadedByTheChosenTilesName) {
    Items3DMenu& menu = make<Items3DMenu>("items3d_menu");
    menu.title = Ref<UILabel>(&make<UILabel>("Title", &menu.object()));
    EquipItem& tile = make<EquipItem>("c2");
    tile.itemId = 2;
    // The heading is taken from the label found below the tile, not made from its itemId.
    make<UILabel>("Label", &tile.object()).setText("Mine");
    menu.onItemSelect(Ref<EquipItem>(&tile));
    EXPECT_EQ(menu.title->text(), "Mine");
}

TEST_F(WardrobeTest, ThePreviewFigureAndEverythingBelowItStandOnTheRoomsLayer) {
    // layerByName gives a negative number for an unknown name. The name is then registered here,
    // so that the menu and the test resolve it to the same layer.
    int room = runtime.layerByName("MenuRoom");
    if (room < 0) {
        room = 19;
        runtime.setLayerName(room, "MenuRoom");
    }
    CharMenu& menu = make<CharMenu>("char_menu");
    Object& stage = runtime.createObject("Stage");
    Object& figure = runtime.createObject("Figure");
    figure.setParent(&stage, false);
    // The arm is a grandchild of the stage: setting the layer on the direct children alone would
    // miss it.
    Object& arm = runtime.createObject("Arm");
    arm.setParent(&figure, false);
    menu.roomCharacter = Ref<Object>(&stage);
    menu.ApplyDress();
    EXPECT_EQ(figure.layer(), room);
    EXPECT_EQ(arm.layer(), room);
    EXPECT_NE(stage.layer(), room) << "the stage itself keeps its layer";
}

}  // namespace
}  // namespace vexa
