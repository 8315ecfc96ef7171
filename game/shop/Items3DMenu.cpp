/*
 * Shows weapons and usable items as filtered tiles, with the chosen one on a turntable and buttons
 * to buy, find or use it. Tiles are made once and kept in one array, items first and weapons after
 * them, and a change of filter merely switches them on or off. HideButtons tells the menu which
 * quick slot it serves; that index later decides which tile counts as current and where onUseClick
 * writes. Selection runs through onItemSelect, which sets the labels and buttons from the account
 * data. Leaving the menu also runs onUseClick, so closing it can change the slot.
 */
#include "game/shop/Items3DMenu.h"

#include <algorithm>
#include <numeric>

#include <fmt/core.h>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/Descriptors.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/EquipMenu.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopTables.h"
#include "game/shop/WardrobeRules.h"
#include "game/shop/WeaponsRoom.h"
#include "game/ui/Anchors.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"
#include "game/ui/Turntable.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

using shop::weaponAt;

using shop::itemAt;

using shop::at;

// Content opens one level early: playerLevel 4 passes a needLevel of 5 but not of 6. Without
// account data nothing is allowed.
bool rankAllows(int needLevel) { return Vexa::GPS && Vexa::GPS->playerLevel + 1 >= needLevel; }

// Switches the whole object of a widget on or off and accepts an empty reference, since a layout
// may leave some of these widgets out.
template <class R>
void show(const R& ref, bool on) {
    if (ref) ref->object().setActive(on);
}

/// Ids sorted by the order their descriptors give; ids without a descriptor go last.
template <class Get>
std::vector<int> sortedIds(std::size_t n, Get orderOf) {
    // Starts from 0 to n-1 and sorts by the order value: orders {5, 1, 3} give the ids {1, 2, 0}.
    // std::sort is not stable, so ids with equal orders come in no promised sequence.
    std::vector<int> ids(n);
    std::iota(ids.begin(), ids.end(), 0);
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return orderOf(a) < orderOf(b); });
    return ids;
}

void openCaseOf(const FastInventar& fi) { CasesDialog::ShowDialog(fi); }

}  // namespace

void Items3DMenu::describe(Type<Items3DMenu>& type) {
    // The strings are separate from the member names, so a renamed member keeps its old lookup
    // name until the string is changed too.
    type.field("filters", &Items3DMenu::filters)
        .field("camera", &Items3DMenu::camera, true)
        .field("roomWeapon", &Items3DMenu::roomWeapon, true)
        .field("container", &Items3DMenu::container)
        .field("itemTemplate", &Items3DMenu::itemTemplate)
        .field("findBtn", &Items3DMenu::findBtn, true)
        .field("buyBtn", &Items3DMenu::buyBtn, true)
        .field("useBtn", &Items3DMenu::useBtn, true)
        .field("skinsBtn", &Items3DMenu::skinsBtn, true)
        .field("amount", &Items3DMenu::amount, true)
        .field("rangLock", &Items3DMenu::rangLock, true)
        .field("title", &Items3DMenu::title, true)
        .field("grid", &Items3DMenu::grid, true)
        .field("DragObj", &Items3DMenu::DragObj, true)
        .field("newWpnRotation", &Items3DMenu::newWpnRotation)
        .message("WeaponsUpdate", &Items3DMenu::WeaponsUpdate)
        .message("ItemsCubesUpdate", &Items3DMenu::ItemsCubesUpdate)
        .message("onBuyClick", &Items3DMenu::onBuyClick)
        .message("onFindClick", &Items3DMenu::onFindClick)
        .message("onSkinSetup", &Items3DMenu::onSkinSetup)
        .message("onUseClick", &Items3DMenu::onUseClick);
}

// Prepares the empty menu: handlers are attached, tiles left in the container are removed, and the
// array gets one empty place for each item and weapon. The tiles themselves are made in shown.
void Items3DMenu::onCreate() {
    for (auto& f : filters)
        if (f) f->onChange.add(this, &Items3DMenu::onFilter);
    if (DragObj) Turntable::forwardDrags(*DragObj, *this);
    if (container) VGUITools::removeAllChildren(container->object(), true);
    const std::size_t n = Vexa::IS ? Vexa::IS->itemDesc.size() + Vexa::IS->weaponParams.size() : 0;
    items.assign(n, {});
    if (roomWeapon && !roomWeapon->getComponent<WeaponsRoom>()) roomWeapon->addComponent<WeaponsRoom>();
}

// Asks for two asset packages, then does the first showing. started_ keeps onEnable and onDisable
// idle until this point.
void Items3DMenu::onStart() {
    if (Vexa::SS) {
        Vexa::SS->require("Assets3");
        Vexa::SS->require("Assets6");
    }
    started_ = true;
    shown();
}

void Items3DMenu::onEnable() {
    if (started_) shown();
}

void Items3DMenu::onDisable() {
    if (!started_) return;
    // Leaving the menu acts like a press of the use button: an owned item that is still selected
    // goes into the served slot and the layout is saved.
    onUseClick();
    if (camera)
        if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera({});
}

// Makes the tiles that do not exist yet, then refreshes the selection. A second showing finds the
// places filled and creates nothing twice.
void Items3DMenu::shown() {
    if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera(camera);
    if (Vexa::IS && container && itemTemplate) {
        const std::size_t nItems = Vexa::IS->itemDesc.size();
        const std::size_t nWeapons = Vexa::IS->weaponParams.size();
        // The array can be shorter than the tables if they were filled after onCreate. It has to
        // grow before the places p and nItems + p are used.
        if (items.size() < nItems + nWeapons) items.resize(nItems + nWeapons);
        // The tile gets its id and kind before Invalidate, which needs both to pick the name and
        // picture. Without an EquipItem on the template the place stays empty.
        auto add = [&](std::size_t place, InventarType kind, int id) {
            Object& o = runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                              &container->object());
            o.transform().setLocalPosition(glm::vec3(0));
            o.setName(fmt::format("{}{}", kind == InventarType::weapons ? "w" : "i", id));
            Ref<EquipItem> tile = o.getComponent<EquipItem>();
            if (!tile) return;
            tile->itemId = id;
            tile->type = kind;
            tile->Invalidate();
            items[place] = tile;
        };
        // The position in the sorted list, not the id, is the place in the array. The greatest int
        // value serves as the order of an id that has no descriptor.
        const std::vector<int> itemIds =
            sortedIds(nItems, [](int id) { return itemAt(id) ? itemAt(id)->order : 0x7fffffff; });
        for (std::size_t p = 0; p < itemIds.size(); ++p) {
            const ItemDescObj* d = itemAt(itemIds[p]);
            if (items[p] || !d) continue;
            // A hidden item still gets a tile if it can come from a case. Page 3 is left out
            // because pageOf gives that number to the first weapon page.
            if ((!d->Hidden || d->caseType != CaseType::none) && d->page != 3)
                add(p, InventarType::items, itemIds[p]);
        }
        const std::vector<int> weaponIds =
            sortedIds(nWeapons, [](int id) { return weaponAt(id) ? weaponAt(id)->order : 0x7fffffff; });
        for (std::size_t p = 0; p < weaponIds.size(); ++p) {
            const WeaponParamsObj* w = weaponAt(weaponIds[p]);
            if (items[nItems + p] || !w) continue;
            // The same rule as for items: a hidden weapon is listed when some case holds it.
            if (!w->hidden || w->caseType != CaseType::none)
                add(nItems + p, InventarType::weapons, weaponIds[p]);
        }
    }
    SelectItems();
    WeaponsUpdate();
}

// Maps a tile to its filter index. Weapon pages are moved up by 3 to follow the item pages, so
// weapon page 0 is filter 3 and page 2 is filter 5. Without a descriptor the result is -1, which
// matches no filter index.
int Items3DMenu::pageOf(const EquipItem& tile) const {
    if (tile.type == InventarType::weapons) {
        const WeaponParamsObj* w = weaponAt(tile.itemId);
        return w ? w->page + 3 : -1;
    }
    const ItemDescObj* d = itemAt(tile.itemId);
    return d ? d->page : -1;
}

// Sets the menu up for one quick slot. The slot index is stored first because IsCurrent and
// onUseClick depend on it. Which filters are visible, and which one is on, follows from the slot
// kind and the page found for the slot's content.
void Items3DMenu::HideButtons(SlotKind kind, int index) {
    _fastInvSlot = index;
    int page = -1;
    if (Vexa::IS && index >= 0 && index < InventoryScript::kFastSlots) {
        const FastInventar fi = Vexa::IS->fastInventar[static_cast<std::size_t>(index)];
        if ((fi.Type & fi.Num) != -1)
            if (const ItemDescObj* d = itemAt(fi.Num)) page = d->page;
    }
    const std::vector<bool> shownList = wardrobe::items3dFilters(kind, static_cast<int>(filters.size()));
    const int on = wardrobe::items3dFilterOn(kind, page, shownList);
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (!filters[i]) continue;
        filters[i]->object().setActive(shownList[i]);
        filters[i]->set(static_cast<int>(i) == on);
    }
    // A negative result means no filter was picked, and the former selectedSlot stays.
    if (on >= 0) selectedSlot = on;
    if (!filters.empty() && filters[0]) UIGrid::repositionParentOf(filters[0]->object());
    if (grid)
        if (Ref<UIGrid> g = grid->getComponent<UIGrid>()) g->reposition();
    // A menu that is inactive or not yet started is not refreshed here. onStart or onEnable will
    // do it with the values stored above.
    if (object().activeInHierarchy() && started_) shown();
}

void Items3DMenu::onFilter() {
    Ref<UIToggle> t = UIToggle::current();
    // Only the toggle that has been switched on counts, so the one being left does not set
    // selectedSlot.
    if (!t || !t->value()) return;
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] == t) selectedSlot = static_cast<int>(i);
    SelectItems();
}

// True when the served slot holds this very thing, by kind and id. Without a valid slot index no
// tile is current, and special items never are.
bool Items3DMenu::IsCurrent(const EquipItem& tile) const {
    if (!Vexa::IS || _fastInvSlot < 0 || _fastInvSlot >= InventoryScript::kFastSlots) return false;
    if (tile.type != InventarType::weapons && tile.type != InventarType::items) return false;
    return Vexa::IS->fastInventar[static_cast<std::size_t>(_fastInvSlot)] ==
           FastInventar(tile.type, tile.itemId);
}

// Shows the tiles of the chosen filter and picks one: the thing already in the slot if it is on
// this page, otherwise the first tile. On an empty page the empty reference clears the selection.
void Items3DMenu::SelectItems() {
    Ref<EquipItem> current, first;
    for (auto& tile : items) {
        if (!tile) continue;
        const bool on = pageOf(*tile) == selectedSlot;
        tile->object().setActive(on);
        if (!on) continue;
        if (!first) first = tile;
        if (!current && IsCurrent(*tile)) current = tile;
    }
    onItemSelect(current ? current : first);
    if (container) container->Reposition();
}

// The tile comes by value, so passing selecteditem itself, as WeaponsUpdate does, is fine: it is
// switched off, stored again and switched on.
void Items3DMenu::onItemSelect(Ref<EquipItem> tile) {
    if (selecteditem) selecteditem->setSelected(false);
    selecteditem = tile;
    if (!tile) return;
    const int id = tile->itemId;
    if (roomWeapon) {
        Ref<WeaponsRoom> room = roomWeapon->getComponent<WeaponsRoom>();
        // The room component is added on demand, in case roomWeapon was set after onCreate.
        if (!room) room = Ref<WeaponsRoom>(&roomWeapon->addComponent<WeaponsRoom>());
        room->fi = FastInventar(tile->type, id);
        if (tile->type == InventarType::weapons)
            room->onSelectWeapon(id);
        else
            room->onSelectItem(id);
    }
    tile->setSelected(true);
    Ref<UILabel> name = tile->object().getComponentInChildren<UILabel>();
    if (title && name) title->setText(name->text());
    const GameParamsScript* gps = Vexa::GPS.tryGet();
    bool owned = false;
    int price = 0;
    if (tile->type == InventarType::weapons) {
        const WeaponParamsObj* w = weaponAt(id);
        owned = gps && arsenal::owned(at(gps->inventarWeapons, id));
        // A weapon without a descriptor counts as hidden. That also guards the rank text below,
        // which reads w only when the weapon is not hidden.
        const bool hidden = !w || w->hidden;
        const bool rank = w && rankAllows(w->needLevel);
        // The buttons exclude one another. With playerLevel 4 and needLevel 10 a visible, unowned
        // weapon shows the rank lock and no buy button; the find button joins in if a case holds
        // it. Once owned, all three go away.
        const bool buyable = !owned && !hidden && rank;
        price = gps ? at(gps->weaponsPrice1, id) : 0;
        show(rangLock, !owned && !hidden && !rank);
        if (rangLock && !owned && !hidden && !rank)
            rangLock->setText(arsenal::fill(Localize::text("ui_needlvlforgun"),
                                            {std::to_string(w->needLevel), std::to_string(price)}));
        show(findBtn, w && w->caseType != CaseType::none && !buyable && !owned);
        show(buyBtn, buyable);
        show(amount, false);
    } else {
        const ItemDescObj* d = itemAt(id);
        const int count = gps ? at(gps->inventarItems, id) : 0;
        owned = count > 0;
        const bool rank = d && rankAllows(d->needLevel);
        const PriceValue pv = gps ? at(gps->inventarItemPrice1, id) : PriceValue();
        price = static_cast<int>(pv.price());
        show(rangLock, !owned && !rank);
        if (rangLock && !owned && !rank)
            rangLock->setText(arsenal::fill(Localize::text("ui_needlvlforgun"),
                                            {std::to_string(d ? d->needLevel : 0),
                                             std::to_string(pv.price()) + (pv.isGold() ? "g" : "")}));
        show(findBtn, false);
        // Items are counted, so owning some does not end the sale: with 3 in stock and enough
        // rank, the buy button and the amount are both shown.
        show(buyBtn, rank);
        show(amount, owned);
        if (amount && owned)
            amount->setText(arsenal::fill(Localize::text("amountitem"), {std::to_string(count)}));
    }
    if (buyBtn)
        if (Ref<PriceButton> pb = buyBtn->object().getComponentInChildren<PriceButton>(true)) {
            pb->setIsGold(true);
            pb->setValue(price);
        }
    // Using is offered for an owned thing that is not yet in the served slot.
    show(useBtn, owned && !IsCurrent(*tile));
    show(skinsBtn, tile->type == InventarType::weapons);
}

// Tiles are refreshed before the selection is run again, because onItemSelect copies the title
// from the label of the tile.
void Items3DMenu::WeaponsUpdate() {
    for (auto& tile : items)
        if (tile) tile->Invalidate();
    if (selecteditem) selecteditem->setSelected(true);
    onItemSelect(selecteditem);
}

void Items3DMenu::onBuyClick() {
    if (!selecteditem) return;
    if (selecteditem->type == InventarType::weapons)
        onBuyWeapon(selecteditem->itemId);
    else
        onBuyItem(selecteditem->itemId);
}

void Items3DMenu::onBuyItem(int itemId) {
    Ref<BuyItemDialog> dialog = Mox2Menu::Find<BuyItemDialog>("dialog_buy_item");
    if (!dialog) return;
    // The item id is set before the dialog is activated, so it is in place when the dialog first
    // shows.
    dialog->itemId = itemId;
    dialog->object().setActive(true);
}

void Items3DMenu::onBuyWeapon(int weaponId) {
    const WeaponParamsObj* w = weaponAt(weaponId);
    if (!w || !Vexa::GPS) return;
    // A hidden weapon is not sold directly and leads to the case dialog. This comes before the
    // money test, so a lack of money does not send the player to the bank for it.
    if (w->hidden) {
        openCaseOf(FastInventar(InventarType::weapons, weaponId));
        return;
    }
    // Money equal to the price is enough: 500 against a price of 500 goes on to the purchase.
    if (Vexa::GPS->playerMoney < at(Vexa::GPS->weaponsPrice1, weaponId)) {
        MainMenu::ShowBank();
        return;
    }
    if (!Vexa::SS || !Vexa::IS) return;
    // The inventory object and the message name go along with the request, which puts the handling
    // of the result there and not in this menu.
    Vexa::SS->BuyWeapon(weaponId, 2, Ref<Object>(&Vexa::IS->object()), "BuyWeaponDone");
    if (Vexa::SN) Vexa::SN->PostWeaponOnWall(weaponId);
}

void Items3DMenu::onFindClick() {
    if (selecteditem && selecteditem->itemId >= 0)
        openCaseOf(FastInventar(selecteditem->type, selecteditem->itemId));
}

void Items3DMenu::onSkinSetup() { Mox2Menu::OpenTab("wskins_menu"); }

// Writes the slot only for a usable item with a count above zero and a valid slot index. In the
// other cases the layout is sent as it stands. The tiles are refreshed last, so the use button
// reflects the new slot content.
void Items3DMenu::onUseClick() {
    if (!selecteditem || !Vexa::IS) return;
    if (selecteditem->type == InventarType::items && Vexa::GPS &&
        at(Vexa::GPS->inventarItems, selecteditem->itemId) > 0 && _fastInvSlot >= 0 &&
        _fastInvSlot < InventoryScript::kFastSlots)
        Vexa::IS->fastInventar[static_cast<std::size_t>(_fastInvSlot)] =
            FastInventar(InventarType::items, selecteditem->itemId);
    if (Vexa::SS) Vexa::SS->SaveFastInventory(Vexa::IS->fastInventar, {});
    WeaponsUpdate();
}

// A drag moves the target angle only. onUpdate turns the model towards it, which keeps the motion
// smooth between drag events.
void Items3DMenu::OnDrag(glm::vec2 delta) {
    newWpnRotation = Turntable::dragged(newWpnRotation, delta, runtime().deltaTime());
}

void Items3DMenu::onUpdate() {
    if (roomWeapon) Turntable::blendToward(*roomWeapon, newWpnRotation, runtime().deltaTime());
}

}  // namespace vexa
