/*
 * Runs the shop's item tab: it fills a grid with tiles for the chosen filter page and turns clicks
 * on them into dialogs or purchase requests. A filter toggle picks the page, the tab rebuilds its
 * tiles from the inventory descriptions, and each tile sets its own text, price and buttons.
 * Clicks climb the object tree from the tile to the tab, which decides what to open or send.
 * Account data and services are shared through static members of Vexa, tested before use. The buy
 * and rent dialogs read their item id when enabled, so it must be set before they are switched on.
 */
#include "game/shop/ShopMenu.h"

#include <cmath>
#include <string>

#include <fmt/core.h>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/Descriptors.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/ShopRules.h"
#include "game/shop/ShopTables.h"
#include "game/ui/Anchors.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"

namespace vexa {

namespace {

constexpr float kPictureRetry = 2;  ///< seconds between looks for the menu art

using shop::at;

// Returns null when the inventory script is absent or the entry is empty, so callers test the
// result. Any kind other than spec is looked up among the usable items.
const ItemDescObj* descOf(InventarType kind, int num) {
    if (!Vexa::IS) return nullptr;
    const auto& table = kind == InventarType::spec ? Vexa::IS->specItemDesc : Vexa::IS->itemDesc;
    Ref<ItemDescObj> d = at(table, num);
    return d ? d.tryGet() : nullptr;
}

bool isCase(int item) {
    const ItemDescObj* d = descOf(InventarType::items, item);
    return d && d->itemType == ShopItemType::cases;
}

/// The picture of an entry from the menu art, or none while it is missing.
Ref<Texture> pictureOf(InventarType kind, int num) {
    if (!Vexa::ASS2) return {};
    const ResourceManager& rm = Vexa::RM();
    return kind == InventarType::spec ? at(rm.specItemsInvTex, num) : at(rm.gameItemsTex, num);
}

// Keeps the height and derives the width from the picture's proportions, rounded down: a widget 50
// high with a 100 by 300 picture becomes 16 wide. The height test also prevents a division by
// zero.
void fitWidth(UITexture& tx) {
    if (!tx.texture || tx.texture->height() <= 0) return;
    tx.setWidth(static_cast<int>(
        std::floor(static_cast<float>(tx.height()) * static_cast<float>(tx.texture->width()) /
                   static_cast<float>(tx.texture->height()))));
}

// The reference is taken by value, so the coroutine keeps its own copy between waits. The tile can
// be destroyed during a wait, for instance when the page changes, hence the test before use.
Routine loadTilePicture(Ref<UIInventoryItem> tile) {
    while (!Vexa::ASS2) co_await seconds(kPictureRetry);
    if (tile) tile->showPicture();
}

Routine loadRentPicture(Ref<RentItemDialog> dialog) {
    while (!Vexa::ASS2) co_await seconds(kPictureRetry);
    if (dialog) dialog->showPicture();
}

std::int32_t ownedCount(int item) { return Vexa::GPS ? at(Vexa::GPS->inventarItems, item) : 0; }

// Only the item index is range checked. The tariff must be a valid column of the price row;
// callers here pass 0 to 2. An unknown item or absent account data gives 0.
std::int32_t specPrice(int item, int tariff) {
    if (!Vexa::GPS || item < 0 || item >= static_cast<int>(Vexa::GPS->specItemsPrice1.size())) return 0;
    return Vexa::GPS->specItemsPrice1[static_cast<std::size_t>(item)][static_cast<std::size_t>(tariff)];
}

void setShown(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

// Asks for the art only while it is absent. The loader routines poll the same flag, so callers
// make this request before starting one.
void requireMenuArt() {
    if (!Vexa::ASS2 && Vexa::SS) Vexa::SS->require("Assets2");
}

// The object handed to the purchase requests together with the name of a completion message. It is
// an empty reference when there is no inventory script.
Ref<Object> inventoryObject() { return Vexa::IS ? Ref<Object>(&Vexa::IS->object()) : Ref<Object>(); }

}  // namespace

// ---- UIInventoryItem --------------------------------------------------------------------------

void UIInventoryItem::describe(Type<UIInventoryItem>& type) {
    // The buy message is bound to buyClicked, a plain method that calls the virtual OnBuyClick, so
    // a derived tile's override is reached. The other two messages rebuild the tile through
    // Invalidate.
    type.field("checkmark", &UIInventoryItem::checkmark, true)
        .field("currentmark", &UIInventoryItem::currentmark, true)
        .field("rangLock", &UIInventoryItem::rangLock, true)
        .field("tx", &UIInventoryItem::tx, true)
        .field("title", &UIInventoryItem::title, true)
        .field("cnt", &UIInventoryItem::cnt, true)
        .field("damage", &UIInventoryItem::damage, true)
        .field("btn", &UIInventoryItem::btn, true)
        .field("openBtn", &UIInventoryItem::openBtn, true)
        .field("loading", &UIInventoryItem::loading, true)
        .message("UnlockEvent", &UIInventoryItem::UnlockEvent)
        .message("ItemsCubesUpdate", &UIInventoryItem::ItemsCubesUpdate)
        .message("OnBuyClick", &UIInventoryItem::buyClicked);
}

// Rebuilds the whole tile at once. On a new tile this happens before onStart, which calls
// Invalidate again, so Invalidate has to bear being repeated.
void UIInventoryItem::setFi(const FastInventar& fi) {
    _fi = fi;
    Invalidate();
}

void UIInventoryItem::setItemId(int id) { setFi(FastInventar(InventarType::items, id)); }

void UIInventoryItem::setValue(bool on) {
    _value = on;
    if (checkmark) checkmark->setAlpha(on ? 1.0f : 0.0f);
}

void UIInventoryItem::setCurrent(bool on) {
    _current = on;
    if (currentmark) currentmark->setAlpha(on ? 1.0f : 0.0f);
}

// Rewriting the count on each update lets a changed amount show without a rebuild. The price, lock
// and buttons change only through Invalidate.
void UIInventoryItem::onUpdate() {
    if (_fi.Type == static_cast<int>(InventarType::items) && cnt)
        cnt->setText(std::to_string(ownedCount(_fi.Num)));
}

// A texture already on the widget is kept and only its width is fitted again. The loading mark
// goes away even if no picture was found for the entry.
void UIInventoryItem::showPicture() {
    if (!tx) return;
    if (!tx->texture) tx->texture = pictureOf(static_cast<InventarType>(_fi.Type), _fi.Num);
    if (tx->texture) fitWidth(*tx);
    setShown(loading, false);
}

// Rebuilds everything the tile shows from _fi and the account data. It can run many times on one
// tile: the loading mark is created once, and the click lists are emptied before they are filled.
void UIInventoryItem::Invalidate() {
    Ref<Mox2Menu> menu = Mox2Menu::instance();
    if (!loading && tx && menu && menu->loadingPrefab) {
        loading = Ref<Object>(&runtime().instantiate(menu->loadingPrefab.get(), glm::vec3(0),
                                                     glm::quat(1, 0, 0, 0), &tx->object()));
        loading->transform().setLocalPosition(glm::vec3(0));
        loading->transform().setLocalScale(glm::vec3(0.6f));
    }
    setShown(loading, true);
    requireMenuArt();
    // The loader runs on the menu root, so that it goes on while this tile is hidden.
    if (menu)
        menu->startRoutine(loadTilePicture(Ref<UIInventoryItem>(this)));
    else
        startRoutine(loadTilePicture(Ref<UIInventoryItem>(this)));
    if (damage) damage->setText({});

    const auto kind = static_cast<InventarType>(_fi.Type);
    // These defaults hold for an entry that is neither an item nor a special: price 0, no lock and
    // not owned.
    int price = 0;
    bool money = true;
    bool canBuy = true;
    bool buyWanted = true;
    bool owned = false;
    bool caseTile = false;
    if (kind == InventarType::items) {
        if (title) title->setText(Localize::at("gameItemsNames", _fi.Num));
        if (cnt) cnt->setText(std::to_string(ownedCount(_fi.Num)));
        const PriceValue pv = Vexa::GPS ? at(Vexa::GPS->inventarItemPrice1, _fi.Num) : PriceValue();
        price = pv.price();
        money = !pv.isGold();
        // Without an inventory script canBuy is false, so the tile shows as locked. The same holds
        // for specials below.
        canBuy = Vexa::IS && Vexa::IS->canBuy(_fi);
        // An item with price 0 is not offered for sale, but it can still be owned and counted.
        buyWanted = price != 0;
        owned = ownedCount(_fi.Num) > 0;
        caseTile = isCase(_fi.Num);
        const ItemDescObj* d = descOf(kind, _fi.Num);
        if (damage && d && !d->values.empty()) damage->setText(std::to_string(d->values[0]));
    } else if (kind == InventarType::spec) {
        if (title) title->setText(Localize::at("specItemsName", _fi.Num));
        if (cnt) cnt->object().setActive(false);
        price = specPrice(_fi.Num, 0);
        canBuy = Vexa::IS && Vexa::IS->canBuy(_fi);
        // Zero or less means the special is not owned. For specials exactly one of buyWanted and
        // owned is true, whereas an item can be both owned and on sale.
        const std::int32_t end = Vexa::GPS ? at(Vexa::GPS->inventarSpecItems, _fi.Num) : 0;
        buyWanted = end < 1;
        owned = end > 0;
    }

    const shoprules::TileButtons b =
        shoprules::tileButtons(owned, caseTile, buyWanted, static_cast<bool>(openBtn));
    if (btn) btn->object().setActive(b.buy);
    // The unchanged result leaves the open button in whatever state it had, so it is kept apart
    // from shown and hidden.
    if (openBtn && b.open != shoprules::OpenButton::unchanged)
        openBtn->object().setActive(b.open == shoprules::OpenButton::shown);
    // The lock only marks the tile. The buy button does not depend on it, and a click on a locked
    // entry is answered with a message in SpecMenu::onBuyVexa.
    setShown(rangLock, !canBuy);
    if (btn) {
        // The value passed is true when the price is not in gold. The two dialogs below also pass
        // true, for prices they compare with playerMoney.
        btn->setIsGold(money);
        btn->setFi(_fi);
        btn->setValue(price);
        if (Ref<UIButton> b2 = btn->object().getComponent<UIButton>()) {
            // Emptying the list first keeps repeated rebuilds from piling up handlers. It also
            // drops any handler the button had before.
            b2->onClick.clear();
            b2->onClick.add(this, &UIInventoryItem::buyClicked);
        }
    }
    // Open and buy share one handler. The tab tells them apart by the entry: a case goes to the
    // case dialog before any purchase check.
    if (openBtn) {
        openBtn->onClick.clear();
        openBtn->onClick.add(this, &UIInventoryItem::buyClicked);
    }
}

// ---- SpecItem ---------------------------------------------------------------------------------

void SpecItem::describe(Type<SpecItem>& type) { (void)type; }

namespace {

// Expects the tab exactly two levels above the tile: tile, container, then the object with the
// ShopMenu. An extra object between them would make this return null, and clicks on the tile would
// do nothing.
ShopMenu* tabOf(const Component& tile) {
    Object* container = tile.object().parent();
    Object* tab = container ? container->parent() : nullptr;
    if (!tab) return nullptr;
    Ref<ShopMenu> menu = tab->getComponent<ShopMenu>();
    return menu ? menu.tryGet() : nullptr;
}

}  // namespace

void SpecItem::OnBuyClick() {
    if (ShopMenu* tab = tabOf(*this)) tab->onBuyVexa(_fi);
}

// onSelectItem is told of every click. onSelectVexa follows only when the open or the buy button
// is itself switched on.
void SpecItem::uiClick() {
    ShopMenu* tab = tabOf(*this);
    if (!tab) return;
    tab->onSelectItem(Ref<SpecItem>(this));
    const bool openShown = openBtn && openBtn->object().activeSelf();
    const bool buyShown = btn && btn->object().activeSelf();
    if (openShown || buyShown) tab->onSelectVexa(itemId());
}

// ---- ShopMenu ---------------------------------------------------------------------------------

void ShopMenu::describe(Type<ShopMenu>& type) {
    type.field("container", &ShopMenu::container)
        .field("filters", &ShopMenu::filters)
        .field("itemTemplate", &ShopMenu::itemTemplate)
        .field("dialog", &ShopMenu::dialog, true)
        .message("onChangeFilter", &ShopMenu::onChangeFilter);
}

// Both onEnable and onStart call this, and the flag lets the body run once. A dialog already set
// is kept. InitFilter is called for empty filter slots too, so an override has to test its
// argument.
void ShopMenu::Init() {
    if (_init) return;
    _init = true;
    if (!dialog) dialog = Mox2Menu::Find<BuyItemDialog>("dialog_buy_item");
    for (std::size_t i = 0; i < filters.size(); ++i) {
        InitFilter(filters[i], static_cast<int>(i));
        if (filters[i]) filters[i]->onChange.add(this, &ShopMenu::onChangeFilter);
    }
}

void ShopMenu::onEnable() { Init(); }

void ShopMenu::onStart() {
    Init();
    // A page chosen before the first start (the quick-slot panel opens the tab on one) stays;
    // otherwise the third page comes first.
    for (const auto& f : filters)
        if (f && f->value()) {
            SelectItemsForMenu(f);
            return;
        }
    // Fills the page directly and does not switch its toggle on. With fewer than three filters and
    // none on, no page is chosen and the list stays as it is.
    if (filters.size() > 2) SelectItemsForMenu(filters[2]);
}

// Toggles report here when their state changes, and one that is now off is ignored. Switching
// pages therefore fills the list for the newly chosen toggle, not for the one left behind.
void ShopMenu::onChangeFilter() {
    Ref<UIToggle> changed = UIToggle::current();
    if (changed && changed->value()) SelectItemsForMenu(changed);
}

// Moves the check mark from the old tile to the new one. Clearing the old mark first makes a
// second click on the same tile end with the mark on, and an empty reference just clears the
// selection.
void ShopMenu::onSelectItem(Ref<SpecItem> item) {
    if (_selected) _selected->setValue(false);
    _selected = item;
    if (item) item->setValue(true);
}

// ---- SpecMenu ---------------------------------------------------------------------------------

void SpecMenu::describe(Type<SpecMenu>& type) {
    type.field("specificInfo", &SpecMenu::specificInfo, true)
        .field("rentDialog", &SpecMenu::rentDialog, true)
        .field("pageTypes", &SpecMenu::pageTypes)
        .message("HideButtons", &SpecMenu::HideButtons);
}

void SpecMenu::onStart() {
    ShopMenu::onStart();
    // Unlike the buy dialog in Init, this reference is looked up every time and replaces one that
    // was already set.
    rentDialog = Mox2Menu::Find<RentItemDialog>("dialog_rent_item");
}

// The label text is taken by the filter's position, so the order of filters has to match the order
// of the ItemsTypes texts.
void SpecMenu::InitFilter(Ref<UIToggle> filter, int index) {
    if (!filter) return;
    if (Ref<UILabel> label = filter->object().getComponentInChildren<UILabel>(true))
        label->setText(Localize::at("ItemsTypes", index));
}

// An index outside the list switches off every filter and turns none on.
void SpecMenu::HideButtons(int index) {
    // Off first, so that the toggle that turns on is the one whose page is filled.
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] && static_cast<int>(i) != index) filters[i]->set(false);
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] && static_cast<int>(i) == index) filters[i]->set(true);
}

std::vector<FastInventar> SpecMenu::pageEntries(InventarType kind, int page) {
    std::vector<FastInventar> out;
    if (!Vexa::IS) return out;
    const bool spec = kind == InventarType::spec;
    const auto& table = spec ? Vexa::IS->specItemDesc : Vexa::IS->itemDesc;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ItemDescObj* d = table[i].tryGet();
        if (!d || d->page != page) continue;
        // A hidden item is still listed while the player has some: with a count of 2 it appears,
        // with 0 it does not. A hidden special is never listed.
        const bool listed = spec ? !d->Hidden : (!d->Hidden || ownedCount(static_cast<int>(i)) != 0);
        if (listed)
            out.emplace_back(spec ? InventarType::spec : InventarType::items, static_cast<std::int32_t>(i));
    }
    return out;
}

// The page number is the toggle's position in filters, and the same number picks the info panel
// and the page type. A toggle that is not in the list sets the page to -1 and leaves the present
// tiles alone.
void SpecMenu::SelectItemsForMenu(Ref<UIToggle> currentToggle) {
    if (!currentToggle) return;
    int page = -1;
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] == currentToggle) page = static_cast<int>(i);
    inventoryPageType = page;
    if (page < 0) return;
    for (std::size_t i = 0; i < specificInfo.size(); ++i)
        setShown(specificInfo[i], static_cast<int>(i) == page);
    // Pages past the end of pageTypes hold usable items. With the default two entries, page 2 and
    // later fall into this case.
    const InventarType kind = page < static_cast<int>(pageTypes.size())
                                  ? pageTypes[static_cast<std::size_t>(page)]
                                  : InventarType::items;
    if (!container) return;
    VGUITools::removeAllChildren(*container, true);
    // The selected tile was a child of the container just emptied, so the reference is dropped
    // with it.
    _selected = {};
    if (itemTemplate) {
        for (const FastInventar& fi : pageEntries(kind, page)) {
            Object& o =
                runtime().instantiate(*itemTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), container.tryGet());
            o.transform().setLocalPosition(glm::vec3(0));
            // The name shows kind and index, for example s3 for special 3 and i12 for item 12.
            o.setName(fmt::format("{}{}", kind == InventarType::spec ? "s" : "i", fi.Num));
            if (Ref<SpecItem> tile = o.getComponent<SpecItem>()) tile->setFi(fi);
        }
    }
    // The layout runs after the loop, once all tiles of the page are in the container.
    if (Ref<PagePanel> pages = container->getComponent<PagePanel>()) pages->Reposition();
}

// Replaces the base behaviour, so no check mark moves in this tab and a click goes straight on to
// the case check.
void SpecMenu::onSelectItem(Ref<SpecItem> item) {
    if (item) onSelectVexa(item->itemId());
}

// Only a click on a case does anything here, and only from page 2 on. Pages 0 and 1, and -1 for no
// page, return at once.
void SpecMenu::onSelectVexa(int vexaId) {
    if (inventoryPageType < 2) return;
    const int page = inventoryPageType;
    const InventarType kind = page < static_cast<int>(pageTypes.size())
                                  ? pageTypes[static_cast<std::size_t>(page)]
                                  : InventarType::items;
    if (kind != InventarType::items || !isCase(vexaId)) return;
    BuyOrOpenCase(FastInventar(InventarType::items, vexaId));
}

// The description is looked up among usable items whatever the type in fi, so callers pass only
// item entries. The case type and entry are set before Open, so that the dialog has them when it
// opens.
void SpecMenu::BuyOrOpenCase(FastInventar fi) {
    Ref<CasesDialog> cases = Mox2UI::FindDialog<CasesDialog>("dialog_case");
    const ItemDescObj* d = descOf(InventarType::items, fi.Num);
    if (!cases || !d) return;
    cases->caseType = d->caseType;
    cases->fi = fi;
    cases->Open();
}

void SpecMenu::onBuyVexa(FastInventar fi) {
    // Takes the page from the first toggle that is on. If none is, as after the default page in
    // onStart, the number stored by SelectItemsForMenu stays.
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] && filters[i]->value()) {
            inventoryPageType = static_cast<std::int32_t>(i);
            break;
        }
    // Cases leave here, ahead of the unlock and level checks, which therefore do not apply to
    // opening the case dialog.
    if (fi.Type == static_cast<int>(InventarType::items) && isCase(fi.Num)) {
        BuyOrOpenCase(fi);
        return;
    }
    if (!Vexa::IS) return;
    // Tested before canBuy, so an entry that fails both checks gets the unlock message and not the
    // level one.
    if (Vexa::IS->needUnlock(fi)) {
        // This message is fixed, in Russian, whatever the language.
        Mox2UI::MessageBox("Нужно разблокировать предыдуший предмет");
        return;
    }
    if (!Vexa::IS->canBuy(fi)) {
        Mox2UI::MessageBox(
            arsenal::fill(Localize::text("need_level"), {std::to_string(Vexa::IS->needLevel(fi))}));
        return;
    }
    const int page = inventoryPageType;
    const InventarType kind = page >= 0 && page < static_cast<int>(pageTypes.size())
                                  ? pageTypes[static_cast<std::size_t>(page)]
                                  : InventarType::items;
    if (kind == InventarType::items) {
        if (dialog) {
            // The id must be in place before the object is switched on, because the dialog's
            // onEnable reads it for the name, picture and price.
            dialog->itemId = fi.Num;
            dialog->object().setActive(true);
        }
        return;
    }
    if (!Vexa::GPS || Vexa::GPS->playerMoney < specPrice(fi.Num, 0)) {
        MainMenu::ShowBank();
        return;
    }
    if (Vexa::SS) Vexa::SS->BuySpecItem(fi.Num, 2, inventoryObject(), "BuySpecItemDone");
    if (Vexa::SN) Vexa::SN->PostSpecOnWall(fi.Num);
}

// ---- BuyItemDialog ----------------------------------------------------------------------------

void BuyItemDialog::describe(Type<BuyItemDialog>& type) {
    type.field("title", &BuyItemDialog::title, true)
        .field("tx", &BuyItemDialog::tx, true)
        .field("cnt", &BuyItemDialog::cnt, true)
        .field("slider", &BuyItemDialog::slider, true)
        .field("btn", &BuyItemDialog::btn, true)
        .message("onSlider", &BuyItemDialog::onSlider)
        .message("onEditCount", &BuyItemDialog::onEditCount)
        .message("onInc", &BuyItemDialog::onInc)
        .message("onDec", &BuyItemDialog::onDec)
        .message("onBuy", &BuyItemDialog::onBuy);
}

// Starts each opening afresh with a count of 1. The price is read once here and used for both the
// total and the purchase check, so it does not follow later changes while the dialog is open.
void BuyItemDialog::onEnable() {
    itemCount = 1;
    if (title) title->setText(Localize::at("gameItemsNames", itemId));
    if (tx) {
        tx->texture = pictureOf(InventarType::items, itemId);
        fitWidth(*tx);
    }
    // The guard keeps a slider message from recalculating the count while Price may still belong
    // to the item shown before.
    _changing = true;
    if (slider) slider->setValue(0);
    _changing = false;
    Price = Vexa::GPS ? at(Vexa::GPS->inventarItemPrice1, itemId).price() : 0;
    if (btn) btn->setIsGold(true);
    refresh(true);
}

// Brings the input, total and slider in line with itemCount. The flag blocks the handlers these
// writes may set off; otherwise the slider could feed its rounded position back into the count.
void BuyItemDialog::refresh(bool writeInput) {
    if (_changing) return;
    _changing = true;
    if (writeInput && cnt) cnt->setValue(std::to_string(itemCount));
    if (btn && btn->text) btn->text->setText(std::to_string(shoprules::total(itemCount, Price)));
    // The slider spans 100 steps above one: a count of 1 gives 0, 51 gives 0.5 and 101 gives 1.
    // Larger counts pass a value above 1.
    if (slider) slider->setValue(static_cast<float>(itemCount - 1) / 100.0f);
    _changing = false;
}

void BuyItemDialog::onSlider() {
    if (_changing || !slider) return;
    itemCount = shoprules::sliderCount(slider->value());
    refresh(true);
}

void BuyItemDialog::onEditCount() {
    if (_changing || !cnt) return;
    itemCount = shoprules::typedCount(cnt->value());
    // The input is not written back, so the text is left alone while the player is typing in it.
    refresh(false);
}

void BuyItemDialog::onInc() {
    // Stopping at the largest value avoids signed overflow, which is undefined in C++.
    if (itemCount < INT32_MAX) ++itemCount;
    refresh(true);
}

void BuyItemDialog::onDec() {
    if (itemCount > 1) --itemCount;
    refresh(true);
}

// Absent account data counts as no money. The dialog stays on when there is nothing to buy or the
// bank is shown; after a request it closes at once, without waiting for the result.
void BuyItemDialog::onBuy() {
    const std::int64_t money = Vexa::GPS ? Vexa::GPS->playerMoney : 0;
    switch (shoprules::checkPurchase(itemCount, Price, money)) {
        case shoprules::BuyCheck::nothing:
            return;
        case shoprules::BuyCheck::bank:
            MainMenu::ShowBank();
            return;
        case shoprules::BuyCheck::send:
            break;
    }
    if (Vexa::SS) Vexa::SS->BuyItem(itemId, itemCount, inventoryObject(), "BuyItemDone");
    if (Vexa::SN) Vexa::SN->PostItemOnWall(itemId);
    object().setActive(false);
}

// ---- RentItemDialog ---------------------------------------------------------------------------

namespace {
// Text keys in tariff order. The position matches both the button index and the price column, and
// the loops over buttons stop at 3 to stay inside this array.
constexpr const char* kSpecTariffs[] = {"is_one_day", "is_one_week", "is_unlimit"};
}

void RentItemDialog::describe(Type<RentItemDialog>& type) {
    type.field("tx", &RentItemDialog::tx, true)
        .field("buttons", &RentItemDialog::buttons)
        .field("title", &RentItemDialog::title, true)
        .field("desc", &RentItemDialog::desc, true)
        .message("onBuyClick", &RentItemDialog::onBuyClick)
        .message("OpenFor", &RentItemDialog::OpenFor);
}

// Sets the id first, since switching the object on runs onEnable, which reads it.
void RentItemDialog::OpenFor(int specItem) {
    itemId = specItem;
    object().setActive(true);
}

// Always replaces the texture, because one dialog serves many items. The id is read when this
// runs, so a loader that finishes late shows the item the dialog holds by then.
void RentItemDialog::showPicture() {
    if (!tx) return;
    tx->texture = pictureOf(InventarType::spec, itemId);
    fitWidth(*tx);
}

void RentItemDialog::onEnable() {
    // Clears the previous item's picture, which would otherwise stay visible until the art is
    // ready.
    if (tx) tx->texture = {};
    requireMenuArt();
    startRoutine(loadRentPicture(Ref<RentItemDialog>(this)));
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i) {
        if (!buttons[i]) continue;
        // Prices of 10, 0 and 90 label the first and third buttons with 10 and 90 and hide the
        // second. A negative price would keep its button shown with the label untouched.
        const int price = specPrice(itemId, static_cast<int>(i));
        buttons[i]->setActive(price != 0);
        if (price == 0) continue;
        if (price > 0)
            if (Ref<PriceButton> p = buttons[i]->getComponentInChildren<PriceButton>(true)) {
                if (p->text)
                    p->text->setText(Localize::text(kSpecTariffs[i]) + " - " + std::to_string(price));
                p->setIsGold(true);
            }
        // The click list refuses a second copy of the same handler, however often this opens.
        if (Ref<UIButton> b = buttons[i]->getComponent<UIButton>())
            b->onClick.add(this, &RentItemDialog::onBuyClick);
    }
    if (title) title->setText(Localize::at("specItemsName", itemId));
}

// Finds the tariff by comparing the clicked button's object with each entry of buttons, so the
// UIButton must sit on that very object. Any other sender leaves the tariff at -1 and is ignored.
void RentItemDialog::onBuyClick() {
    Ref<UIButton> sender = UIButton::current();
    int tariff = -1;
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i)
        if (sender && buttons[i] && &buttons[i].get() == &sender->object()) tariff = static_cast<int>(i);
    if (tariff < 0) return;
    // The same tariff is used for the price check and the request. Too little money, or no account
    // data, leads to the bank and leaves this dialog on.
    if (!Vexa::GPS || Vexa::GPS->playerMoney < specPrice(itemId, tariff)) {
        MainMenu::ShowBank();
        return;
    }
    if (Vexa::SS) Vexa::SS->BuySpecItem(itemId, tariff, inventoryObject(), "BuySpecItemDone");
    if (Vexa::SN) Vexa::SN->PostSpecOnWall(itemId);
    object().setActive(false);
}

}  // namespace vexa
