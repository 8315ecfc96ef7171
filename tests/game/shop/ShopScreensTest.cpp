/*
 * Runs the shop's dialogs, stages and lists against a local profile and checks what they show,
 * charge and send. Prices, money and owned items sit in GameParamsScript, the description and
 * weapon tables in InventoryScript, and requests pile up in the ServerScript, whose queue length
 * tells how many were sent so far. Many tests fill these first, build a dialog inactive, wire its
 * widgets and open it only then, because opening uses both the data and the widgets. Server
 * answers are played by calling the handlers with JSON text.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "apps/shared/Registration.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/account/Descriptors.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/CareerMenu.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/EquipMenu.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/UnlockDialogs.h"
#include "game/shop/WeaponsRoom.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"
#include "tests/game/ScreenFixture.h"

namespace vexa {
namespace {

/// The profile, the inventory and an unstarted server client, so that a request stays queued.
class ShopScreensTest : public ScreenFixture {
protected:
    // The base set-up comes first, since the components below are made in the fixture it prepares.
    // The locale holds just the two texts that the case dialogs format, and Init runs before a
    // test writes to the profile's tables.
    void SetUp() override {
        ScreenFixture::SetUp();
        LocalizeUtils::load("key;text\nui_opencasepaid;Open for {0}\nui_havecase;You have {0} cases\n");
        gps = &make<GameParamsScript>("GameParams");
        gps->Init();
        inventory = &make<InventoryScript>("Inventory");
        server = &make<ServerScript>("Server");
    }

    /// A price button with its label and click, under `parent`.
    PriceButton& priceButton(const std::string& name, Object& parent) {
        PriceButton& b = make<PriceButton>(name, &parent);
        b.object().addComponent<UIButton>();
        b.text = Ref<UILabel>(&make<UILabel>("Text", &b.object()));
        return b;
    }
    // Puts a description at an index in both tables. The vector records owns it and the inventory
    // refers to it; the object stays put when either vector grows, so earlier references remain
    // valid. Skipped indices are left empty: item(6, ...) as the first call leaves 0 to 5 without
    // a record.
    ItemDescObj& item(std::size_t index, std::unique_ptr<ItemDescObj> d) {
        if (records.size() <= index) records.resize(index + 1);
        if (inventory->itemDesc.size() <= index) inventory->itemDesc.resize(index + 1);
        records[index] = std::move(d);
        inventory->itemDesc[index] = Ref<ItemDescObj>(records[index].get());
        return *records[index];
    }

    /// Weapon records 0 to n - 1 in the inventory's table.
    void weaponRecords(int n) {
        // Records are appended, so index and id agree only when the table starts out empty. Call
        // this once in a test.
        for (int id = 0; id < n; ++id) {
            weapons.push_back(std::make_unique<WeaponParamsObj>());
            weapons.back()->id = id;
            inventory->weaponParams.emplace_back(weapons.back().get());
        }
    }
    /// A held model for weapon `id`: a weapon script whose third-person model is the child
    /// `third`; the template is what the weapon loader gives for `id`.
    Template& heldModel(int id, const std::string& third) {
        // The child's name goes into the JSON text as it is, so it must hold no quote or
        // backslash.
        templates.push_back(std::make_unique<Template>(
            runtime, "GO",
            Json::parse(
                R"({"name": "GO", "components": [{"type": "WeaponScript"}], "children": [{"name": ")" +
                third + R"("}]})")));
        Template& t = *templates.back();
        // The third-person model must be a child of this very template, so it is looked up once
        // the template exists.
        t.root().getComponent<WeaponScript>()->thirdPersonGO = Ref<Object>(t.root().findChild(third));
        // The table is reached through Vexa, not through the fixture, while its entries refer to
        // templates the fixture owns. A test that uses heldModel therefore clears the table at its
        // end.
        Vexa::RM().charWeaponsGO.hash[id] = Ref<Template>(&t);
        return t;
    }

    GameParamsScript* gps = nullptr;
    InventoryScript* inventory = nullptr;
    ServerScript* server = nullptr;
    // These three vectors own what the inventory and the weapon model table refer to. They store
    // pointers, so growth moves no object that is already referred to.
    std::vector<std::unique_ptr<ItemDescObj>> records;
    std::vector<std::unique_ptr<WeaponParamsObj>> weapons;
    std::vector<std::unique_ptr<Template>> templates;
};

TEST_F(ShopScreensTest, TheQuantityDialogSendsOnlyACountItCanPayFor) {
    // The money is exactly 500 × 200, so the last purchase below sits on the limit: a total equal
    // to the money is still sent.
    gps->inventarItemPrice1[1] = PriceValue(200, false);
    gps->playerMoney = 100000;
    BuyItemDialog& dialog = make<BuyItemDialog>("dialog_buy_item", nullptr, false);
    Object& root = dialog.object();
    dialog.cnt = Ref<UIInput>(&make<UIInput>("Count", &root));
    dialog.slider = Ref<UISlider>(&make<UISlider>("Slider", &root));
    dialog.btn = Ref<PriceButton>(&priceButton("Buy", root));
    dialog.itemId = 1;
    // Activation fills the fields: the count starts at 1 and the button shows 1 × 200. The item id
    // and the widgets have to be set by then.
    root.setActive(true);
    EXPECT_EQ(dialog.cnt->value(), "1");
    EXPECT_EQ(dialog.btn->text->text(), "200");

    // What is typed, and the total the button then shows. The total keeps its sign and does not
    // wrap at 32 bits: -3 gives -600, and 2147483647 gives 429496729400.
    struct Typed {
        const char* text;
        const char* total;
    };
    // Nothing of these is sent and the dialog stays: no count, a negative one, one beyond the money.
    for (const Typed& t :
         {Typed{"0", "0"}, Typed{"-3", "-600"}, Typed{"abc", "0"}, Typed{"2147483647", "429496729400"}}) {
        dialog.cnt->setValue(t.text);
        dialog.onEditCount();
        EXPECT_EQ(dialog.btn->text->text(), t.total) << t.text;
        dialog.onBuy();
        EXPECT_EQ(server->queued(), 0u) << t.text;
        EXPECT_TRUE(root.activeSelf()) << t.text;
    }
    // The far end of the slider adds 100 to the least count of 1.
    dialog.slider->setValue(1);
    dialog.onSlider();
    EXPECT_EQ(dialog.cnt->value(), "101");
    dialog.cnt->setValue("500");
    dialog.onEditCount();
    EXPECT_EQ(dialog.btn->text->text(), "100000");
    dialog.onBuy();
    EXPECT_EQ(server->queued(), 1u);
    EXPECT_FALSE(root.activeSelf()) << "a sent purchase closes the dialog";
}

TEST_F(ShopScreensTest, OpeningACaseTakesTheOpeningPriceOnlyWithoutItsKey) {
    // The case and its key are tied by their shared case type, not by their indices 6 and 7.
    auto box = std::make_unique<CaseDescObj>();
    box->itemType = ShopItemType::cases;
    box->caseType = CaseType::weaponskincase1;
    box->needKey = true;
    item(6, std::move(box));
    auto key = std::make_unique<ItemDescObj>();
    key->itemType = ShopItemType::keys;
    key->caseType = CaseType::weaponskincase1;
    item(7, std::move(key));
    // Opening costs 1000, the case itself 99. The player owns two cases but no key, so the pay
    // button has to offer the opening price, and 500 is too little for it.
    gps->unboxPrice[0] = 1000;
    gps->inventarItemPrice1[6] = PriceValue(99, true);  // sold through its pack
    gps->inventarItems[6] = 2;
    gps->playerMoney = 500;

    CasesDialog& dialog = make<CasesDialog>("dialog_case", nullptr, false);
    dialog.btn = Ref<PriceButton>(&priceButton("Open", dialog.object()));
    dialog.btnPay = Ref<PriceButton>(&priceButton("Pay", dialog.object()));
    dialog.container = Ref<UIPanel>(&make<UIPanel>("Reel", &dialog.object()));
    dialog.caseType = CaseType::weaponskincase1;
    dialog.fi = FastInventar(InventarType::items, 6);
    dialog.Open();
    EXPECT_FALSE(dialog.btn->object().activeSelf());
    ASSERT_TRUE(dialog.btnPay->object().activeSelf());
    EXPECT_EQ(dialog.btnPay->text->text(), "Open for 1000");

    dialog.onOpenBtn();  // too little for the opening price
    EXPECT_EQ(server->queued(), 0u);
    EXPECT_EQ(gps->inventarItems[6], 2);
    EXPECT_FALSE(dialog.spin);

    gps->playerMoney = 5000;
    // The charge and the used case are booked at once, while the request is still queued: 5000 -
    // 1000 = 4000, and one case of two is left.
    dialog.onOpenBtn();
    EXPECT_EQ(gps->playerMoney, 4000);
    EXPECT_EQ(gps->inventarItems[6], 1);
    EXPECT_EQ(server->queued(), 1u);
    EXPECT_TRUE(dialog.spin);

    // With the key the case opens without a charge, and the key's count stays as it was.
    gps->inventarItems[7] = 2;
    // The key count was changed directly in the profile, so the dialog is told to choose its
    // buttons again. The open button now takes the place of the pay button.
    dialog.ItemsCubesUpdate();
    ASSERT_TRUE(dialog.btn->object().activeSelf());
    EXPECT_FALSE(dialog.btnPay->object().activeSelf());
    dialog.onOpenBtn();
    EXPECT_EQ(gps->playerMoney, 4000);
    EXPECT_EQ(gps->inventarItems[6], 0);
    EXPECT_EQ(gps->inventarItems[7], 2);
    EXPECT_EQ(server->queued(), 2u);
}

TEST_F(ShopScreensTest, ACasesAnswerGrantsThePrizeAndItsExtraItem) {
    CasesDialog& dialog = make<CasesDialog>("dialog_case", nullptr, false);
    // An answer names the prize by a kind letter and an id, then what to grant: w5;+ extends
    // weapon 5 by a day. An expiry of 1 means owned for good; adding 86400 seconds to it would
    // make it 86401, the expiry of an ordinary rental.
    gps->inventarWeapons[5] = 1;
    dialog.onUnbox(R"({"arr":"w5;+"})");
    EXPECT_EQ(gps->inventarWeapons[5], 1) << "a weapon owned for good stays so";
    gps->inventarWeapons[5] = 100000;
    dialog.onUnbox(R"({"arr":"w5;+"})");
    EXPECT_EQ(gps->inventarWeapons[5], 100000 + 86400) << "a rental gains a day";
    // From 0, which is not owned, the weapon goes to 1 and is owned for good.
    gps->inventarWeapons[9] = 0;
    dialog.onUnbox(R"({"arr":"w9;1"})");
    EXPECT_EQ(gps->inventarWeapons[9], 1);
    // The extra item comes in the answer's separate box field. Both are granted, and the dialog
    // keeps them apart as gift and box.
    dialog.onUnbox(R"({"arr":"i0;1","box":"i7"})");
    EXPECT_EQ(gps->inventarItems[0], 1);
    EXPECT_EQ(gps->inventarItems[7], 1);
    EXPECT_EQ(dialog.box, FastInventar(InventarType::items, 7));
    EXPECT_EQ(dialog.gift, FastInventar(InventarType::items, 0));
}

TEST_F(ShopScreensTest, ThePrizeDialogShowsNoPictureWhileTheMenuArtIsMissing) {
    CaseGiftDialog& gift = make<CaseGiftDialog>("dialog_casegift", nullptr, false);
    gift.tx = Ref<UITexture>(&make<UITexture>("Picture", &gift.object()));
    gift.title = Ref<UILabel>(&make<UILabel>("Title", &gift.object()));
    // No holder of the menu art, and empty tables: every kind opens without a picture.
    for (InventarType kind :
         {InventarType::items, InventarType::skin, InventarType::clothes, InventarType::money}) {
        // The id 150 lies beyond the tables, which are empty here, so each kind has to cope with a
        // failed lookup and still open.
        gift.fi = FastInventar(kind, 150);
        gift.Open(true);
        EXPECT_FALSE(gift.tx->texture) << static_cast<int>(kind);
        EXPECT_TRUE(gift.object().activeSelf());
    }
    // Opened with false, the dialog puts the owned count of the item into the ui_havecase text.
    gps->inventarItems[3] = 2;
    gift.fi = FastInventar(InventarType::items, 3);
    gift.Open(false);
    EXPECT_EQ(gift.title->text(), "You have 2 cases");
}

TEST_F(ShopScreensTest, TheRentDialogHidesFreeTariffsAndSendsOneRentPerClick) {
    gps->specItemsPrice1[0] = {0, 50, 100};
    gps->playerMoney = 1000;
    RentItemDialog& dialog = make<RentItemDialog>("dialog_rent_item", nullptr, false);
    // The buttons stand in tariff order: button 0 belongs to the price 0 and button 1 to the price
    // 50.
    for (int i = 0; i < 3; ++i) {
        PriceButton& b = priceButton("T" + std::to_string(i), dialog.object());
        dialog.buttons.emplace_back(&b.object());
    }
    // If each opening added another click handler, the four openings in this test would make one
    // click send four rents.
    for (int i = 0; i < 3; ++i) {  // opened three times
        dialog.OpenFor(0);
        dialog.object().setActive(false);
    }
    dialog.OpenFor(0);
    EXPECT_FALSE(dialog.buttons[0]->activeSelf()) << "a tariff priced 0 is hidden";
    EXPECT_TRUE(dialog.buttons[1]->activeSelf());
    dialog.buttons[1]->getComponent<UIButton>()->uiClick();
    EXPECT_EQ(server->queued(), 1u);
    EXPECT_FALSE(dialog.object().activeSelf());
}

// Asking and paying are separate steps: onUnlock queues the request and closes the dialog, and
// applyUnlockAnswer takes the price once the answer is there.
TEST_F(ShopScreensTest, AnUnlockIsPaidOnlyWhenTheServerGrantsIt) {
    auto locked = std::make_unique<ItemDescObj>();
    locked->needLevel = 12;
    item(2, std::move(locked));
    gps->playerMoney = 20000;
    UnlockDialog& dialog = make<UnlockDialog>("UnlockDialog", nullptr, false);
    dialog.price = Ref<UILabel>(&make<UILabel>("Price", &dialog.object()));
    // The code i2 leads to item 2, and the price grows with its level: 12 × 1000 = 12000.
    dialog.OpenFor("i2");
    EXPECT_EQ(dialog.needLevel, 12);
    EXPECT_EQ(dialog.price->text(), "12000");
    dialog.onUnlock();
    EXPECT_EQ(server->queued(), 1u);
    EXPECT_FALSE(dialog.object().activeSelf());

    // The answer 0 is a refusal. The untouched 20000 also shows that onUnlock took nothing
    // beforehand.
    EXPECT_FALSE(applyUnlockAnswer("0", 12000));
    EXPECT_EQ(gps->playerMoney, 20000);
    // A grant lists the unlocked codes, i for items and m for missions. The price is taken once
    // for the whole list, not for each code: 20000 - 12000 = 8000.
    EXPECT_TRUE(applyUnlockAnswer(R"(["i2","m3"])", 12000));
    EXPECT_EQ(gps->playerMoney, 8000);
    EXPECT_TRUE(gps->itemUnlock[2]);
    EXPECT_TRUE(gps->missionUnlock[3]);
    // Codes unlocked before are paid all the same.
    EXPECT_TRUE(applyUnlockAnswer(R"(["i2"])", 1000));
    EXPECT_EQ(gps->playerMoney, 7000);

    // This is one short of the mission's price. The queue length of 1 checked below is left over
    // from the first dialog's request.
    gps->playerMoney = 999;
    UnlockMissionDialog& mission = make<UnlockMissionDialog>("dialog_unlock_mission", nullptr, false);
    mission.itemCode = "m3";
    mission.object().setActive(true);
    mission.onUnlock();
    EXPECT_EQ(server->queued(), 1u) << "1000 is more than the money: nothing is sent";
}

TEST_F(ShopScreensTest, TheStageShowsAnItemsShopModelOrElseTheItemItself) {
    // Ids are positions: the medkit is 0 and the grenade 1, in the descriptions and in gameItemsGO
    // alike.
    item(0, std::make_unique<ItemDescObj>("Medkit"));
    item(1, std::make_unique<ItemDescObj>("Grenade"));
    Template model(runtime, "GrenadeModel", Json::parse(R"({"name": "GrenadeModel"})"));
    Template grenade(runtime, "GrenadeItem",
                     Json::parse(R"({"name": "GrenadeItem", "components": [{"type": "ItemPropsScript"}]})"));
    Template medkit(runtime, "MedkitItem",
                    Json::parse(R"({"name": "MedkitItem", "components": [{"type": "ItemPropsScript"}]})"));
    // Only the grenade gets a shop model, so the medkit covers the fallback.
    grenade.root().getComponent<ItemPropsScript>()->shopGoPrefab = Ref<Template>(&model);
    AssetsScript3& holder = make<AssetsScript3>("Assets3");
    holder.gameItemsGO = {Ref<Template>(&medkit), Ref<Template>(&grenade)};
    Vexa::ASS3 = Ref<AssetsScript3>(&holder);
    WeaponsRoom& stage = make<WeaponsRoom>("Stage");
    // Looks for a direct child of the stage by name. A model that is hidden and one that is gone
    // both count as not shown.
    auto shown = [&](const std::string& name) {
        for (std::size_t i = 0; i < stage.object().childCount(); ++i)
            if (stage.object().child(i).name() == name) return stage.object().child(i).activeSelf();
        return false;
    };
    stage.onSelectItem(1);
    frames(1);
    EXPECT_TRUE(shown("GrenadeModel(Clone)"));
    EXPECT_FALSE(shown("GrenadeItem(Clone)")) << "the shop model stands in for the item";
    stage.onSelectItem(0);
    frames(1);
    EXPECT_TRUE(shown("MedkitItem(Clone)")) << "without a shop model the item itself is shown";
    EXPECT_FALSE(shown("GrenadeModel(Clone)"));
    // The reference is static while the holder was made for this test, so it is dropped here.
    Vexa::ASS3.reset();
}

TEST_F(ShopScreensTest, TheCareerPageCountsLevelsFromOneAsTheRankDoes) {
    gps->playerLevel = 0;
    StatsDialog& stats = make<StatsDialog>("Stats");
    stats.lvl = Ref<UILabel>(&make<UILabel>("Level", &stats.object()));
    // The profile counts levels from 0, so 0 is shown as 1 and 9 as 10. The label is written by
    // OnShow, which is called again after the change.
    stats.OnShow();
    EXPECT_EQ(stats.lvl->text(), "1");
    gps->playerLevel = 9;
    stats.OnShow();
    EXPECT_EQ(stats.lvl->text(), "10");
}

TEST_F(ShopScreensTest, TheStageShowsAWeaponsShopModelOrElseItsThirdPersonModel) {
    // A negative number means that no layer has this name yet; it is then given to layer 19. The
    // models are later checked against whichever number applies.
    int room = runtime.layerByName("MenuRoom");
    if (room < 0) {
        room = 19;
        runtime.setLayerName(room, "MenuRoom");
    }
    weaponRecords(2);
    Template showcase(runtime, "RifleShowcase", Json::parse(R"({"name": "RifleShowcase"})"));
    // Weapon 0 gets a shop model besides its third-person child; weapon 1 has the child alone and
    // covers the fallback.
    heldModel(0, "RifleThird").root().getComponent<WeaponScript>()->shopGoPrefab = Ref<Template>(&showcase);
    heldModel(1, "PistolThird");
    WeaponsRoom& stage = make<WeaponsRoom>("Stage");
    auto shown = [&](const std::string& name) {
        for (std::size_t i = 0; i < stage.object().childCount(); ++i)
            if (stage.object().child(i).name() == name) return stage.object().child(i).activeSelf();
        return false;
    };
    stage.onSelectWeapon(0);
    frames(1);
    EXPECT_TRUE(shown("RifleShowcase(Clone)")) << "the shop model stands in for the weapon";
    EXPECT_FALSE(shown("RifleThird(Clone)"));
    for (std::size_t i = 0; i < stage.object().childCount(); ++i)
        EXPECT_EQ(stage.object().child(i).layer(), room) << "the model itself is drawn by the room's camera";
    stage.onSelectWeapon(1);
    frames(1);
    // The name shows that the stage clones the third-person child by itself, not the whole
    // template GO.
    EXPECT_TRUE(shown("PistolThird(Clone)")) << "without a shop model the held model is shown";
    EXPECT_FALSE(shown("RifleShowcase(Clone)"));
    // The entries refer to templates that go away with this test, so a later test must not find
    // them.
    Vexa::RM().charWeaponsGO.hash.clear();
}

TEST_F(ShopScreensTest, TheTurningViewerWaitsForTheWeaponModelsAndHoldsOneModel) {
    weaponRecords(3);
    heldModel(1, "AxeThird");
    heldModel(2, "BowThird");
    InventarWeaponScript& viewer = make<InventarWeaponScript>("Viewer");
    viewer.weaponHolder = Ref<Object>(&runtime.createObject("Holder"));
    // The weapon package does not exist yet, so the number is only remembered and the holder stays
    // empty.
    viewer.SetNewWeapon(1);
    EXPECT_EQ(viewer._numWeapon, 1) << "the weapon waits for its package";
    EXPECT_EQ(viewer.weaponHolder->childCount(), 0u);
    // The package has to exist before the message goes out, because the viewer builds the waiting
    // model on that notice.
    make<AssetsScript6>("Assets6");
    Vexa::SendMonoMessage("onAssetsLoaded", Arg::List{Arg(0)});
    ASSERT_EQ(viewer.weaponHolder->childCount(), 1u);
    // Unlike the stage, the viewer holds a clone of the whole template, set at the holder's
    // origin.
    EXPECT_EQ(viewer.weaponHolder->child(0).name(), "GO(Clone)");
    EXPECT_EQ(viewer.weaponHolder->child(0).transform().localPosition(), glm::vec3(0));
    viewer.SetNewWeapon(2);
    // The children are counted only after a frame has passed, which leaves time for the earlier
    // model to be removed.
    frames(1);
    EXPECT_EQ(viewer.weaponHolder->childCount(), 1u) << "the earlier model is gone";
    // The holder turns one radian a second about the vertical axis.
    const glm::quat before = viewer.weaponHolder->transform().rotation();
    frames(30);
    // The rotation is measured relative to the start, so the holder's earlier pose does not
    // matter. 30 frames of 1/60 second make half a second, hence 0.5 radians.
    const float turned = glm::angle(viewer.weaponHolder->transform().rotation() * glm::inverse(before));
    EXPECT_NEAR(turned, 0.5f, 1e-3f);
    Vexa::RM().charWeaponsGO.hash.clear();
}

TEST_F(ShopScreensTest, TheKeyListShowsTheVisibleKeysThePlayerOwns) {
    for (std::size_t i = 0; i < 5; ++i) {
        // Each rejected entry fails for a single reason: 1 is not a key, 2 is not owned and 3 is
        // hidden.
        ItemDescObj& d = item(i, std::make_unique<ItemDescObj>());
        d.itemType = i == 1 ? ShopItemType::cases : ShopItemType::keys;
        d.Hidden = i == 3;
    }
    gps->inventarItems[0] = 2;
    gps->inventarItems[1] = 1;  // a case, not a key
    gps->inventarItems[2] = 0;  // a key the player has none of
    gps->inventarItems[3] = 4;  // a hidden key
    gps->inventarItems[4] = 1;
    EXPECT_EQ(KeyInfoList::selectGameItems(), (std::vector<int>{0, 4}));

    Template tile(runtime, "Key", Json::parse(R"({"name": "Key", "components": [{"type": "SpecItem"}]})"));
    KeyInfoList& list = make<KeyInfoList>("Keys", nullptr, false);
    list.container = Ref<Object>(&runtime.createObject("Container"));
    // A leftover tile is planted to show that the list replaces old tiles instead of adding to
    // them. Activation fills the list, so the container and the template are set before it.
    runtime.createObject("Old").setParent(list.container.tryGet(), false);
    list.itemTemplate = Ref<Template>(&tile);
    list.object().setActive(true);
    frames(1);
    ASSERT_EQ(list.container->childCount(), 2u) << "the old tiles go";
    for (std::size_t i = 0; i < 2; ++i) {
        // The tiles follow the selected ids in order: the first stands for item 0, the second for
        // item 4.
        Ref<SpecItem> key = list.container->child(i).getComponent<SpecItem>();
        ASSERT_TRUE(key);
        EXPECT_EQ(key->fi(), FastInventar(InventarType::items, i == 0 ? 0 : 4));
    }
}

TEST_F(ShopScreensTest, TheMatchsEquipMenuMovesAChosenWeaponIntoItsSlotAndSavesOnce) {
    GameEquipMenu& menu = make<GameEquipMenu>("GameEquip");
    frames(1);
    inventory->fastInventar.fill(FastInventar::NONE);
    // Weapon 5 starts in slot 1, and no slot is picked beforehand. Choosing its tile puts it into
    // slot 0 and empties slot 1, so it is not held twice.
    inventory->fastInventar[1] = FastInventar(InventarType::weapons, 5);
    EquipItem& tile = make<EquipItem>("Tile", &menu.object());
    tile.type = InventarType::weapons;
    tile.itemId = 5;
    menu.onItemSelect(Ref<EquipItem>(&tile));
    EXPECT_EQ(inventory->fastInventar[0], FastInventar(InventarType::weapons, 5));
    EXPECT_EQ(inventory->fastInventar[1], FastInventar::NONE);
    // Two slots have changed but one request is queued, so the move is saved as a whole and not
    // slot by slot.
    EXPECT_EQ(server->queued(), 1u);
}

}  // namespace
}  // namespace vexa
