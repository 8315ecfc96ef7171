/*
 * Runs the weapon list of the arsenal: tiles sorted into filter tabs, a panel with the chosen
 * weapon's figures, and a turning model on the room stage. Choosing a tile goes through
 * onSelectWeapon, which moves the selection and updates the panel and the stage together.
 * HideButtons prepares the menu for one quick slot, and the owned weapon selected when the menu is
 * disabled is written into that slot and saved. Prices, expiry times and skins come from the
 * shared game parameters, while buying and upgrading go to the server. The tile class is also the
 * base of the weapon-skin tiles, which is why it can show a skin picture.
 */
#include "game/shop/WeaponsMenu.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/ShopTables.h"
#include "game/shop/VipScreens.h"
#include "game/shop/WeaponDialogs.h"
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

// The raw stored value; the arsenal rules decide from it whether a weapon is owned, in force or
// held with long rights. An unknown id gives 0.
std::int64_t expiryOf(int id) {
    if (!Vexa::GPS || id < 0 || id >= static_cast<int>(Vexa::GPS->inventarWeapons.size())) return 0;
    return Vexa::GPS->inventarWeapons[static_cast<std::size_t>(id)];
}

int priceOf(int id) {
    if (!Vexa::GPS || id < 0 || id >= static_cast<int>(Vexa::GPS->weaponsPrice1.size())) return 0;
    return Vexa::GPS->weaponsPrice1[static_cast<std::size_t>(id)];
}

// Waits for the bundle in steps of two seconds. The tile can vanish meanwhile, so it is tested
// before use.
Routine loadPicture(Ref<WeaponItem> tile) {
    while (!Vexa::RM().minASS2) co_await seconds(2);
    if (tile) tile->showPicture();
}

void openCaseOf(const FastInventar& fi) { CasesDialog::ShowDialog(fi); }

// Stands at 0 until the game is attached, so the time rules can be asked at any moment.
double gameNow() { return Vexa::attached() ? Vexa::runtime().time() : 0.0; }

// Takes a Ref to any component type and skips an empty one, so callers need not test optional
// widgets.
void show(const auto& ref, bool on) {
    if (ref) ref->object().setActive(on);
}

}  // namespace

// ---- WeaponItem -------------------------------------------------------------------------------

void WeaponItem::describe(Type<WeaponItem>& type) {
    type.field("title", &WeaponItem::title, true)
        .field("weaponId", &WeaponItem::weaponId)
        .field("tx", &WeaponItem::tx, true)
        .field("checkmark", &WeaponItem::checkmark, true)
        .field("skinId", &WeaponItem::skinId)
        .message("OnClick", &WeaponItem::OnClick)
        .message("UnlockEvent", &WeaponItem::Invalidate);
}

// The checkmark is faded through its alpha and its object stays active. Calling this twice with
// the same value does no harm.
void WeaponItem::setSelected(bool on) {
    if (checkmark) checkmark->setAlpha(on ? 1.0f : 0.0f);
    showChosenName(title.tryGet(), on);
    _selected = on;
}

void WeaponItem::onStart() { Invalidate(); }

// Refreshes the name and starts loading the picture again, with the loading mark shown until
// showPicture hides it. It runs on start, on UnlockEvent and whenever a menu refreshes its tiles,
// so it must bear being repeated.
void WeaponItem::Invalidate() {
    if (title) title->setText(Localize::at("weaponNames", weaponId));
    if (!Vexa::RM().minASS2 && Vexa::SS) Vexa::SS->require("Assets2");
    if (!tx) return;
    Ref<Mox2Menu> menu = Mox2Menu::instance();
    // The mark is made once, as a child of the picture, and used again by later refreshes.
    if (!loading && menu && menu->loadingPrefab) {
        loading = Ref<Object>(&runtime().instantiate(menu->loadingPrefab.get(), glm::vec3(0),
                                                     glm::quat(1, 0, 0, 0), &tx->object()));
        loading->transform().setLocalPosition(glm::vec3(0));
        loading->transform().setLocalScale(glm::vec3(0.6f));
    }
    if (loading) loading->setActive(true);
    // The picture routine runs on the menu root, so that it goes on while this tile is hidden.
    if (menu)
        menu->startRoutine(loadPicture(Ref<WeaponItem>(this)));
    else
        startRoutine(loadPicture(Ref<WeaponItem>(this)));
}

// A skinId of -1 follows the weapon's current skin, any other value replaces it, and a negative
// result shows the plain weapon. With current skin 7, skinId -1 shows skin 7, skinId 12 shows skin
// 12 and skinId -2 shows the weapon without a skin.
void WeaponItem::showPicture() {
    int s = Vexa::GPS && weaponId >= 0 && weaponId < static_cast<int>(Vexa::GPS->weaponsCurrentSkin.size())
                ? Vexa::GPS->weaponsCurrentSkin[static_cast<std::size_t>(weaponId)]
                : -1;
    if (skinId != -1) s = skinId;
    ResourceManager& rm = Vexa::RM();
    if (tx) {
        tx->texture = s < 0 ? rm.inventarWeaponsTex[weaponId] : rm.inventarWeaponsSkinTex[s];
        tx->setSize({114, 66});
    }
    if (loading) loading->setActive(false);
}

// The menu is looked for exactly two levels up, so the tiles' container must be a direct child of
// the menu's object. WSkinItem overrides this to reach its own menu.
void WeaponItem::OnClick() {
    Object* list = object().parent();
    Object* owner = list ? list->parent() : nullptr;
    if (!owner) return;
    if (Ref<WeaponsMenu> menu = owner->getComponent<WeaponsMenu>())
        menu->onSelectWeapon(Ref<WeaponItem>(this));
}

// ---- WeaponSlotBtn ----------------------------------------------------------------------------

void WeaponSlotBtn::describe(Type<WeaponSlotBtn>& type) {
    type.field("tx", &WeaponSlotBtn::tx, true).field("weaponGroup", &WeaponSlotBtn::weaponGroup);
}

// Id -1 empties the slot and its picture at once; the picture of a real id is set by onUpdate,
// since the bundle may not be loaded yet.
void WeaponSlotBtn::setWeaponId(int id) {
    _weaponId = id;
    if (tx && id == -1) tx->texture = {};
}

// Checks each frame until the bundle is there, and rests once a picture is set or while the slot
// is empty.
void WeaponSlotBtn::onUpdate() {
    if (!tx || _weaponId < 0 || tx->texture || !Vexa::RM().minASS2) return;
    tx->texture = Vexa::RM().inventarWeaponsTex[_weaponId];
}

// ---- WeaponParams -----------------------------------------------------------------------------

void WeaponParams::describe(Type<WeaponParams>& type) {
    type.field("slider", &WeaponParams::slider, true)
        .field("label", &WeaponParams::label, true)
        .field("button", &WeaponParams::button, true)
        .field("maxValue", &WeaponParams::maxValue)
        .field("minValue", &WeaponParams::minValue);
}

void WeaponParams::setValue(float v) {
    const float span = maxValue - minValue;
    // Equal bounds would mean a division by zero, so the slider is then set to 0.
    if (slider) slider->setValue(span != 0 ? v / span : 0.0f);
    // The label shows the number itself, not the slider's fraction.
    if (label) label->setText(fmt::format("{}", v));
    _value = v;
}

// ---- WeaponInfo -------------------------------------------------------------------------------

void WeaponInfo::describe(Type<WeaponInfo>& type) {
    type.field("find", &WeaponInfo::find, true)
        .field("rangLock", &WeaponInfo::rangLock, true)
        .field("availLabel", &WeaponInfo::availLabel, true)
        .field("title", &WeaponInfo::title, true)
        .field("ammotype", &WeaponInfo::ammotype, true)
        .field("prms", &WeaponInfo::prms)
        .field("upgrade_dialog", &WeaponInfo::upgrade_dialog, true)
        .field("buy", &WeaponInfo::buy, true)
        .field("timer", &WeaponInfo::timer, true)
        .field("skinBtn", &WeaponInfo::skinBtn, true)
        .message("WeaponUpgradeEvent", &WeaponInfo::WeaponUpgradeEvent)
        .message("WeaponsUpdate", &WeaponInfo::WeaponsUpdate)
        .message("onUpgrade", &WeaponInfo::onUpgrade)
        .message("onSkinSetup", &WeaponInfo::onSkinSetup);
}

void WeaponInfo::onStart() {
    if (!upgrade_dialog) upgrade_dialog = Mox2UI::FindDialog<UpgradeWeaponDialog>("dialog_upgrade_weapon");
}

// Builds the bars from the sliders found below this object, adding the WeaponParams component
// where it is missing. The order found becomes the index in prms, and ShowWeapon and onUpgrade use
// that index as the number of the parameter.
void WeaponInfo::CollectParams() {
    prms.clear();
    for (const Ref<UISlider>& s : object().getComponentsInChildren<UISlider>(true)) {
        Ref<WeaponParams> p = s->object().getComponent<WeaponParams>();
        if (!p) p = Ref<WeaponParams>(&s->object().addComponent<WeaponParams>());
        p->slider = s;
        p->button = s->object().getComponentInChildren<UIButton>(true);
        auto labels = s->object().getComponentsInChildren<UILabel>(true);
        // The second label in the hierarchy is the one that shows the value; a bar with fewer
        // labels keeps the label it had.
        if (labels.size() > 1) p->label = labels[1];
        prms.push_back(p);
    }
}

// An unknown weapon changes nothing but weaponId. For a known one each widget is set both ways, on
// or off, so nothing is left over from the weapon shown before.
void WeaponInfo::ShowWeapon(int id) {
    weaponId = id;
    const WeaponParamsObj* w = weaponAt(id);
    if (!w) return;
    const WeaponUpgradeData d = WeaponUpgrade::getUpgradeData(id);
    const bool rankLow = WeaponRang::needParamsUpgrade(id);
    const std::array<float, 5> values = arsenal::barValues(std::span<const float, 5>(d.upgradeValue, 5));
    for (std::size_t i = 0; i < prms.size() && i < 5; ++i)
        if (prms[i]) prms[i]->setValue(values[i]);

    const std::int64_t expiry = expiryOf(id);
    const double now = gameNow();
    // Both time rules are asked only for an owned weapon, so a value that does not count as owned
    // gives neither.
    const bool owned = arsenal::owned(expiry);
    const bool inForce = owned && arsenal::inForce(expiry, now);
    const bool rights = owned && arsenal::longRights(expiry, now);
    show(availLabel, inForce);
    show(timer, inForce);
    if (timer && inForce) timer->setValue(static_cast<int>(expiry));
    show(skinBtn, rights);
    // The price is written only without long rights, because buyShown below requires that the
    // weapon is not owned.
    if (buy && !rights) {
        buy->setIsGold(true);
        if (buy->text) buy->text->setText(std::to_string(priceOf(id)));
    }
    // Buying, finding in a case and the level notice are settled in turn. A visible case weapon
    // with too low a rank gets find and the notice; with enough rank it gets buy alone. A hidden
    // case weapon gets find without the notice, and an owned weapon gets none of them.
    const bool fromCase = w->caseType != CaseType::none;
    const bool buyShown = !owned && !w->hidden && !(rankLow && fromCase);
    show(buy, buyShown);
    const bool findShown = !owned && fromCase && !buyShown;
    show(find, findShown);
    const bool lockShown = !w->hidden && findShown;
    show(rangLock, lockShown);
    if (rangLock && lockShown)
        rangLock->setText(arsenal::fill(Localize::text("ui_needlvlforgun"),
                                        {std::to_string(w->needLevel), std::to_string(priceOf(id))}));
    for (std::size_t i = 0; i < prms.size() && i < 5; ++i) {
        if (!prms[i] || !prms[i]->button) continue;
        // Compares the next step with the number available: index 2 of 4 gives 3 < 4 and the
        // button shows, index 3 gives 4 < 4 and it hides.
        show(prms[i]->button, d.upgradeIndex[i] + 1 < d.upgradeAvail[i]);
        prms[i]->button->onClick.set(this, &WeaponInfo::onUpgrade);
    }
    // Bars 1, 3 and 4 are hidden for a weapon that uses no bullets, and bar 1 also when its value
    // is zero.
    if (prms.size() > 1 && prms[1]) show(prms[1], d.upgradeValue[1] > 0 && w->UsingBullets > 0);
    for (std::size_t i = 3; i < prms.size() && i < 5; ++i)
        if (prms[i]) show(prms[i], w->UsingBullets > 0);
}

// Finds the bar whose button was pressed. Its index goes to the upgrade dialog as the parameter,
// where 4 means the initial ammunition, so the order of prms has to agree with that dialog.
void WeaponInfo::onUpgrade() {
    Ref<UIButton> sender = UIButton::current();
    int bar = -1;
    for (std::size_t i = 0; i < prms.size(); ++i)
        if (sender && prms[i] && prms[i]->button == sender) bar = static_cast<int>(i);
    if (bar < 0) return;
    // Upgrades need an owned weapon with long rights; for any other the player gets a message
    // instead of the dialog.
    if (arsenal::longRights(expiryOf(weaponId), gameNow()) && arsenal::owned(expiryOf(weaponId))) {
        // Tries the lookup again in case onStart did not find the dialog.
        if (!upgrade_dialog)
            upgrade_dialog = Mox2UI::FindDialog<UpgradeWeaponDialog>("dialog_upgrade_weapon");
        if (upgrade_dialog) upgrade_dialog->Show(weaponId, bar);
    } else {
        Mox2UI::MessageBox(Localize::text("no_weapon_upgrade"));
    }
}

void WeaponInfo::onSkinSetup() { Mox2Menu::OpenTab("wskins_menu"); }

// ---- WeaponsMenu ------------------------------------------------------------------------------

void WeaponsMenu::describe(Type<WeaponsMenu>& type) {
    type.field("camera", &WeaponsMenu::camera, true)
        .field("roomWeapon", &WeaponsMenu::roomWeapon, true)
        .field("container", &WeaponsMenu::container)
        .field("itemTemplate", &WeaponsMenu::itemTemplate)
        .field("popup", &WeaponsMenu::popup, true)
        .field("info", &WeaponsMenu::info)
        .field("filters", &WeaponsMenu::filters)
        .field("DragObj", &WeaponsMenu::DragObj, true)
        .field("newWpnRotation", &WeaponsMenu::newWpnRotation)
        .field("selectedSlot", &WeaponsMenu::selectedSlot)
        .field("IndexDisable", &WeaponsMenu::IndexDisable)
        .message("WeaponsUpdate", &WeaponsMenu::WeaponsUpdate)
        .message("onBuyClick", &WeaponsMenu::onBuyClick)
        .message("onFindClick", &WeaponsMenu::onFindClick);
}

// The tiles are built here and not in onStart, so that HideButtons finds them even before the menu
// has been started.
void WeaponsMenu::onCreate() {
    if (DragObj) Turntable::forwardDrags(*DragObj, *this);
    for (auto& f : filters)
        if (f) f->onChange.add(this, &WeaponsMenu::onFilter);
    if (!popup) popup = Mox2UI::FindDialog<WeaponDialog>("dialog_gun");
    buildList();
}

// Rebuilds from nothing: the old tiles and whatever the layout left in the container are removed
// first. Without an inventory or a template the list stays empty.
void WeaponsMenu::buildList() {
    if (!container) return;
    VGUITools::removeAllChildren(*container, true);
    items.clear();
    if (!Vexa::IS || !itemTemplate) return;
    const int n = static_cast<int>(Vexa::IS->weaponParams.size());
    // Indexed by weapon id, so a missing weapon keeps its place with order 0 and the positions
    // still match the ids. The loop below skips such ids.
    std::vector<int> orders(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        if (const WeaponParamsObj* w = weaponAt(i)) orders[static_cast<std::size_t>(i)] = w->order;
    for (int id : arsenal::listOrder(orders)) {
        if (!weaponAt(id)) continue;
        Object& o = runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                          container.tryGet());
        o.transform().setLocalPosition(glm::vec3(0));
        o.setName(fmt::format("w{}", id));
        Ref<WeaponItem> tile = o.getComponent<WeaponItem>();
        if (!tile) continue;
        tile->weaponId = id;
        // The key is made from the id, the content's order and the number of weapons.
        tile->order = arsenal::listKey(id, orders[static_cast<std::size_t>(id)], n);
        tile->setSelected(false);
        items.push_back(tile);
    }
}

// The room component is added before shown() runs, and the first showing waits until here;
// onEnable and onDisable do nothing before that.
void WeaponsMenu::onStart() {
    if (roomWeapon && !roomWeapon->getComponent<WeaponsRoom>()) roomWeapon->addComponent<WeaponsRoom>();
    if (Vexa::SS) Vexa::SS->require("Assets6");
    started_ = true;
    shown();
}

void WeaponsMenu::onEnable() {
    if (started_) shown();
}

void WeaponsMenu::shown() {
    if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera(camera);
    WeaponsUpdate();
}

// The selection is saved before the camera is given back. A menu disabled before its start saves
// nothing.
void WeaponsMenu::onDisable() {
    if (!started_) return;
    CurrentStateWeapon();
    if (camera)
        if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera({});
}

// Prepares the list for a quick slot: the kind decides which tabs stay, and the weapon lying in
// slot `index` decides which of them is switched on. With an empty answer from shownFilters the
// tabs, the slot and the group stay as they were, and only the list is refreshed.
void WeaponsMenu::HideButtons(SlotKind kind, int index) {
    const std::vector<bool> shownList = arsenal::shownFilters(kind, static_cast<int>(filters.size()));
    if (!shownList.empty()) {
        // Remembers the quick slot being filled: 2 for melee, 1 for a pistol, 0 for any other
        // kind. SelectItems reads the slot's weapon through it and CurrentStateWeapon writes
        // there.
        IndexDisable = kind == SlotKind::MELEE ? 2 : kind == SlotKind::PISTOL ? 1 : 0;
        std::vector<int> groups;
        for (std::size_t i = 0; i < filters.size(); ++i) {
            Ref<WeaponSlotBtn> b =
                filters[i] ? filters[i]->object().getComponent<WeaponSlotBtn>() : Ref<WeaponSlotBtn>();
            // A tab without a WeaponSlotBtn stands for the group of its own position. An entry is
            // added even for an empty filter, so that groups and filters keep the same indices.
            groups.push_back(b ? b->weaponGroup : static_cast<int>(i));
            if (filters[i]) filters[i]->object().setActive(shownList[i]);
        }
        // The tabs left are laid out again, so that they sit centred above the panels.
        if (!filters.empty() && filters[0]) UIGrid::repositionParentOf(filters[0]->object());
        // An empty slot names no weapon: its number is no weapon id, so it picks no group.
        int group = -1;
        if (Vexa::IS && index >= 0 && index < InventoryScript::kFastSlots) {
            const FastInventar fi = Vexa::IS->fastInventar[static_cast<std::size_t>(index)];
            if (fi.Type == static_cast<int>(InventarType::weapons))
                if (const WeaponParamsObj* w = weaponAt(fi.Num)) group = static_cast<int>(w->weaponGroup);
        }
        const int on = arsenal::filterToSwitchOn(shownList, groups, group);
        for (std::size_t i = 0; i < filters.size(); ++i)
            if (filters[i]) filters[i]->set(static_cast<int>(i) == on);
        // When no tab is to be switched on, the result is negative and the group chosen before
        // stays.
        if (on >= 0) selectedSlot = groups[static_cast<std::size_t>(on)];
    }
    if (object().activeInHierarchy() && started_) shown();
    // Comes last, so that the selection is made from the new group and slot, and also happens
    // while the menu is inactive or not yet started.
    SelectItems();
}

// Changing tabs switches one toggle off and another on; only the one now on is acted upon, so the
// list is not filtered for the tab being left.
void WeaponsMenu::onFilter() {
    Ref<UIToggle> t = UIToggle::current();
    if (!t || !t->value()) return;
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] == t) selectedSlot = static_cast<int>(i);
    SelectItems();
}

// Shows the tiles of the chosen group and selects one: the weapon in the remembered quick slot if
// it is among them, otherwise the first tile shown. When none is shown the selection becomes empty
// and the panel hides.
void WeaponsMenu::SelectItems() {
    Ref<WeaponItem> pick, first;
    int slotWeapon = -1;
    // The slot counts only if it holds a weapon, because the number of another type is no weapon
    // id.
    if (Vexa::IS && IndexDisable >= 0 && IndexDisable < InventoryScript::kFastSlots) {
        const FastInventar fi = Vexa::IS->fastInventar[static_cast<std::size_t>(IndexDisable)];
        if (fi.Type == static_cast<int>(InventarType::weapons)) slotWeapon = fi.Num;
    }
    for (auto& tile : items) {
        if (!tile) continue;
        const WeaponParamsObj* w = weaponAt(tile->weaponId);
        // An owned weapon always shows in its group. One not owned shows if it is not hidden or
        // can come from a case, so a hidden weapon outside the cases appears only once owned.
        const bool on =
            w && static_cast<int>(w->weaponGroup) == selectedSlot &&
            (arsenal::owned(expiryOf(tile->weaponId)) || !w->hidden || w->caseType != CaseType::none);
        tile->object().setActive(on);
        if (!on) continue;
        if (!first) first = tile;
        if (tile->weaponId == slotWeapon) pick = tile;
    }
    onSelectWeapon(pick ? pick : first);
    // The pages are laid out after the loop has settled which tiles are active.
    if (container)
        if (Ref<PagePanel> pages = container->getComponent<PagePanel>()) pages->Reposition();
}

// Every change of selection ends here, which keeps the tile's mark, the panel and the stage in
// step. The item is passed by value because WeaponsUpdate hands in selecteditem, which is
// overwritten here.
void WeaponsMenu::onSelectWeapon(Ref<WeaponItem> item) {
    if (selecteditem) selecteditem->setSelected(false);
    selecteditem = item;
    // Without an item the panel is hidden, while the stage keeps the weapon it had.
    if (!item) {
        show(info, false);
        return;
    }
    if (info) {
        info->object().setActive(true);
        if (info->title && item->title) info->title->setText(item->title->text());
        info->ShowWeapon(item->weaponId);
    }
    item->setSelected(true);
    if (roomWeapon) {
        Ref<WeaponsRoom> room = roomWeapon->getComponent<WeaponsRoom>();
        // HideButtons can select a tile before onStart has added the room component, so it is
        // added here when missing.
        if (!room) room = Ref<WeaponsRoom>(&roomWeapon->addComponent<WeaponsRoom>());
        room->onSelectWeapon(item->weaponId);
    }
}

// Refreshes the tiles, then selects the current one again so that the panel shows new prices,
// rights and upgrades. With tiles but no selection the panel is hidden; with neither, nothing
// further happens.
void WeaponsMenu::WeaponsUpdate() {
    for (auto& tile : items)
        if (tile) tile->Invalidate();
    if (selecteditem) selecteditem->setSelected(true);
    if (selecteditem || !items.empty()) onSelectWeapon(selecteditem);
}

// Puts the selected weapon into the remembered quick slot, but only if it is owned, since a tile
// can also be selected just to look at it. The quick slots are sent to the server in either case.
void WeaponsMenu::CurrentStateWeapon() {
    if (!selecteditem || !Vexa::IS) return;
    const int id = selecteditem->weaponId;
    if (arsenal::owned(expiryOf(id)) && IndexDisable >= 0 && IndexDisable < InventoryScript::kFastSlots)
        Vexa::IS->fastInventar[static_cast<std::size_t>(IndexDisable)] =
            FastInventar(InventarType::weapons, id);
    if (Vexa::SS) Vexa::SS->SaveFastInventory(Vexa::IS->fastInventar, {});
}

void WeaponsMenu::onBuyClick() {
    if (selecteditem) onBuyWeapon(selecteditem->weaponId);
}

// The tests run from the strictest down: a hidden weapon can only be looked for in a case, a
// locked one leads to a case or a message, and a rank that is high enough leads to the purchase.
// What is left is a rank too low, which again means a case, or a message naming the level needed.
void WeaponsMenu::onBuyWeapon(int weaponId) {
    const WeaponParamsObj* w = weaponAt(weaponId);
    if (!w || !Vexa::GPS) return;
    const FastInventar fi(InventarType::weapons, weaponId);
    const bool fromCase = w->caseType != CaseType::none;
    const bool owned = arsenal::owned(expiryOf(weaponId));
    if (w->hidden) {
        openCaseOf(fi);
        return;
    }
    if (WeaponRang::needUnlock(weaponId)) {
        // A case is offered only for a case weapon the player does not own yet; otherwise a
        // message gives the reason.
        if (fromCase && !owned)
            openCaseOf(fi);
        else
            Mox2UI::MessageBox(Localize::text("Unlock"));
        return;
    }
    if (!WeaponRang::needParamsUpgrade(weaponId)) {
        // The money is compared before the request is sent, so a player short of it sees the bank
        // and no purchase starts.
        if (Vexa::GPS->playerMoney < priceOf(weaponId)) {
            MainMenu::ShowBank();
            return;
        }
        if (!Vexa::SS || !Vexa::IS) return;
        // Tariff 2 is the third tariff of the rental dialog, the unlimited one. The inventory
        // receives the answer.
        Vexa::SS->BuyWeapon(weaponId, 2, Ref<Object>(&Vexa::IS->object()), "BuyWeaponDone");
        if (Vexa::SN) Vexa::SN->PostWeaponOnWall(weaponId);
        return;
    }
    if (fromCase && !owned)
        openCaseOf(fi);
    else
        Mox2UI::MessageBox(arsenal::fill(Localize::text("need_level"),
                                         {std::to_string(Vexa::IS ? Vexa::IS->needLevel(fi) : 0)}));
}

// Changes only the target angle, scaled with the frame time by the turntable; onUpdate moves the
// model.
void WeaponsMenu::OnDrag(glm::vec2 delta) {
    newWpnRotation = Turntable::dragged(newWpnRotation, delta, runtime().deltaTime());
}

// Runs each frame, so the model goes on turning to its target after the drag has ended.
void WeaponsMenu::onUpdate() {
    if (roomWeapon) Turntable::blendToward(*roomWeapon, newWpnRotation, runtime().deltaTime());
}

}  // namespace vexa
