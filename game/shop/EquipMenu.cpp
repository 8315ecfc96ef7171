/*
 * Lets the player put owned weapons and items into the quick slots. Showing the menu collects the
 * owned ids from the account, and Invalidate then builds one tile for each id that suits the slot
 * in clothesTypeNum. A click on a tile goes up to the menu, which writes the slot in the shared
 * InventoryScript, sends the layout to the server script and redraws the slot toggles from that
 * same array. The owned-id lists must be filled before Invalidate runs, since it filters them and
 * does not read the account itself.
 */
#include "game/shop/EquipMenu.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/Descriptors.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/GameUtils.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/Items3DMenu.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/QuickSlots.h"
#include "game/shop/ShopTables.h"
#include "game/ui/Anchors.h"
#include "game/ui/HomeMenu.h"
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

// Looks for the main menu among the parents of the object. The result is null when there is none,
// so callers test it before use.
MainMenu* mainMenuOf(const Object& o) {
    Ref<MainMenu> mm = o.getComponentInParent<MainMenu>(true);
    return mm ? mm.tryGet() : nullptr;
}

}  // namespace

// ---- EquipItem --------------------------------------------------------------------------------

void EquipItem::describe(Type<EquipItem>& type) {
    // The strings are lookup names of their own and do not follow when a member is renamed.
    type.field("checkmark", &EquipItem::checkmark, true)
        .field("type", &EquipItem::type)
        .field("itemId", &EquipItem::itemId)
        .field("_selected", &EquipItem::_selected)
        .message("OnClick", &EquipItem::OnClick);
}

// Shows the state through the alpha of the checkmark and the look of the label, then stores it in
// _selected so that onStart can apply it again.
void EquipItem::setSelected(bool on) {
    if (checkmark) checkmark->setAlpha(on ? 1.0f : 0.0f);
    showChosenName(object().getComponentInChildren<UILabel>(true).tryGet(), on);
    _selected = on;
}

// _selected is a described field and may already hold a value at start, so the visuals are brought
// in line with it here.
void EquipItem::onStart() { setSelected(_selected); }

// The same itemId means a different thing in each table, so type must be set before this runs. The
// name is written in every case, the picture under the condition further down.
void EquipItem::Invalidate() {
    std::string name;
    Ref<Texture> picture;
    ResourceManager& rm = Vexa::RM();
    switch (type) {
        case InventarType::weapons:
            name = Localize::at("weaponNames", itemId);
            picture = Vexa::OH ? Vexa::OH->GetInventarWeaponsTex(itemId) : rm.inventarWeaponsTex[itemId];
            break;
        case InventarType::items:
            name = Localize::at("gameItemsNames", itemId);
            picture = at(rm.gameItemsTex, itemId);
            break;
        default:
            name = Localize::at("specItemsName", itemId);
            picture = at(rm.specItemsInvTex, itemId);
            break;
    }
    if (Ref<UILabel> label = object().getComponentInChildren<UILabel>(true)) label->setText(name);
    // Until minASS2 is set the tile keeps the texture it has. A later call to Invalidate can then
    // put the picture in.
    if (rm.minASS2)
        if (Ref<UITexture> tx = object().getComponentInChildren<UITexture>(true)) tx->texture = picture;
}

// One tile class serves two menus. The 3D items menu is looked for first and the return keeps the
// click from reaching an equip menu as well.
void EquipItem::OnClick() {
    if (Ref<Items3DMenu> items3d = object().getComponentInParent<Items3DMenu>(true)) {
        items3d->onItemSelect(Ref<EquipItem>(this));
        return;
    }
    if (Ref<EquipMenu> menu = object().getComponentInParent<EquipMenu>(true))
        menu->onItemSelect(Ref<EquipItem>(this));
}

// ---- EquipMenu --------------------------------------------------------------------------------

void EquipMenu::describe(Type<EquipMenu>& type) {
    type.field("camera", &EquipMenu::camera, true)
        .field("filters", &EquipMenu::filters)
        .field("itemTemplate", &EquipMenu::itemTemplate)
        .field("container", &EquipMenu::container)
        .field("roomCharacter", &EquipMenu::roomCharacter, true)
        .field("homeMenu", &EquipMenu::homeMenu, true)
        .message("onApplyClick", &EquipMenu::onApplyClick)
        .message("UpdateChar", &EquipMenu::UpdateChar)
        .message("CharRight", &EquipMenu::CharRight)
        .message("CharLeft", &EquipMenu::CharLeft)
        .message("onAssetsLoaded", &EquipMenu::onAssetsLoaded)
        .message("onShopClick", &EquipMenu::onShopClick);
}

// Callers test isInit first, so the filter handlers are added once although both onStart and shown
// may get here.
void EquipMenu::Init() {
    clothesTypeNum = 0;
    for (auto& f : filters)
        if (f) f->onChange.add(this, &EquipMenu::onFilter);
    isInit = true;
}

// started_ is set just before shown, which makes later enables refresh the menu. An enable that
// comes before the start does nothing, so the first showing is not done twice.
void EquipMenu::onStart() {
    if (!isInit) Init();
    ItemsUpdate();
    started_ = true;
    shown();
}

void EquipMenu::onEnable() {
    if (started_) shown();
}

// Runs at every showing after the start and rebuilds the lists from scratch, so purchases made
// elsewhere turn up when the menu is opened again.
void EquipMenu::shown() {
    if (!isInit) Init();
    if (!Vexa::OH) return;
    MainMenu* mm = mainMenuOf(object());
    if (mm) mm->setRoomCamera(camera);
    const bool vip = GameParamsScript::isVIP();
    // Toggles 5 and 7 are the last of the item slots and the last of the special slots in
    // slotType. Their tiles are drawn as locked unless the player is VIP.
    for (int i : {5, 7})
        if (i < static_cast<int>(filters.size()) && filters[static_cast<std::size_t>(i)])
            if (Ref<SlotItem> tile = filters[static_cast<std::size_t>(i)]->object().getComponent<SlotItem>())
                tile->setLocked(!vip);
    _weaponsAvail.clear();
    _gameItemsAvail.clear();
    _specItemsAvail.clear();
    if (Vexa::GPS) {
        const GameParamsScript& g = *Vexa::GPS;
        // The index in an inventory array is the id and the value is tested as a count or flag:
        // {0, 3, 1} gives the ids 1 and 2.
        for (std::size_t i = 0; i < g.inventarWeapons.size(); ++i)
            if (g.inventarWeapons[i] > 0) _weaponsAvail.push_back(static_cast<int>(i));
        // Item ids are also limited by the descriptor table. Without an InventoryScript the limit
        // is 0 and the item list stays empty.
        const std::size_t items = Vexa::IS ? Vexa::IS->itemDesc.size() : 0;
        for (std::size_t i = 0; i < g.inventarItems.size() && i < items; ++i)
            if (g.inventarItems[i] > 0) _gameItemsAvail.push_back(static_cast<int>(i));
        for (std::size_t i = 0; i < g.inventarSpecItems.size(); ++i)
            if (g.inventarSpecItems[i] > 0) _specItemsAvail.push_back(static_cast<int>(i));
    }
    if (Vexa::RM().gameItemsTex.empty() && Vexa::SS) Vexa::SS->require("Assets2");
    newCharRotation = 33;
    Invalidate();
    ItemsUpdate();
}

// Gives the room back as it was: the menu's camera is released, the figure turns to its starting
// angle and wears the account's skin and clothes.
void EquipMenu::onDisable() {
    if (!started_) return;
    MainMenu* mm = mainMenuOf(object());
    if (camera && mm) mm->setRoomCamera({});
    newCharRotation = 33;
    if (roomCharacter && Vexa::GPS) {
        roomCharacter->transform().setRotation(glm::angleAxis(glm::radians(33.0f), glm::vec3(0, 1, 0)));
        // The message is one text of numbers split by semicolons: skin, a fixed 0, then the
        // clothes in order. Skin 4 with clothes 7 and 9 gives "4;0;7;9".
        std::string dress = fmt::format("{};0", Vexa::GPS->playerSkin);
        for (int c : Vexa::GPS->playerClothes) dress += fmt::format(";{}", c);
        roomCharacter->sendMessageUpwards("DressSkin", Arg(dress));
        GameUtils::SetChildLayersRecursively(*roomCharacter, "MenuRoom");
    }
}

void EquipMenu::onFilter() {
    Ref<UIToggle> t = UIToggle::current();
    // A toggle that is being switched off is ignored, so the list is rebuilt for the newly chosen
    // slot and not for the one being left.
    if (!t || !t->value()) return;
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i] == t) clothesTypeNum = static_cast<int>(i);
    Invalidate();
}

// Rebuilds the tile list for the chosen slot. The old tiles are removed first and _selectedItem is
// cleared with them, so it cannot go on naming a tile of the former list.
void EquipMenu::Invalidate() {
    if (!container) return;
    VGUITools::removeAllChildren(container->object(), true);
    _selectedItem = {};
    if (clothesTypeNum < 0 || clothesTypeNum >= static_cast<int>(slotType.size())) return;
    const InventarType k = slotType[static_cast<std::size_t>(clothesTypeNum)];
    // ANY stays in force when the toggle is absent or carries no SlotItem.
    SlotKind kind = SlotKind::ANY;
    if (clothesTypeNum < static_cast<int>(filters.size()) &&
        filters[static_cast<std::size_t>(clothesTypeNum)])
        if (Ref<SlotItem> tile =
                filters[static_cast<std::size_t>(clothesTypeNum)]->object().getComponent<SlotItem>())
            kind = tile->kind;
    std::vector<int> list;
    if (k == InventarType::weapons)
        list = filterKind(_weaponsAvail, kind);
    else if (k == InventarType::items)
        list = filterItemKind(_gameItemsAvail, kind);
    else
        list = _specItemsAvail;
    // Without an InventoryScript, or for a slot past the quick slots, NONE stands in for the
    // content of the slot.
    const FastInventar inSlot = Vexa::IS && clothesTypeNum < InventoryScript::kFastSlots
                                    ? Vexa::IS->fastInventar[static_cast<std::size_t>(clothesTypeNum)]
                                    : FastInventar::NONE;
    for (int id : list) {
        if (!itemTemplate) break;
        Object& o = runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                          &container->object());
        o.transform().setLocalPosition(glm::vec3(0));
        // Padding to three digits, as in "007" for id 7, makes text order agree with number order
        // up to 999.
        o.setName(fmt::format("{:03}", id));
        Ref<EquipItem> tile = o.getComponent<EquipItem>();
        if (!tile) continue;
        tile->type = k;
        tile->itemId = id;
        tile->Invalidate();
        // Kind and id are compared together, so a weapon and an item that share a number are not
        // mixed up.
        const bool on = inSlot == FastInventar(k, id);
        tile->setSelected(on);
        if (on) _selectedItem = tile;
    }
    container->Reposition();
}

// Copies the quick slots to the toggles by index. The loop ends at the shorter of the two, so
// spare toggles or spare slots are left alone.
void EquipMenu::ItemsUpdate() {
    if (!Vexa::IS) return;
    for (std::size_t i = 0; i < filters.size() && i < static_cast<std::size_t>(InventoryScript::kFastSlots);
         ++i)
        if (filters[i])
            if (Ref<SlotItem> tile = filters[i]->object().getComponent<SlotItem>())
                tile->setInvItem(Vexa::IS->fastInventar[i]);
}

// The old tile is switched off before the new one is switched on. Choosing the same tile again
// therefore ends with it selected.
void EquipMenu::setSelectedItem(Ref<EquipItem> item) {
    if (_selectedItem) _selectedItem->setSelected(false);
    _selectedItem = item;
    if (_selectedItem) _selectedItem->setSelected(true);
}

// The kind comes from the chosen slot and the id from the tile. The slot is changed in memory
// first, so both the save and the redraw see the new layout.
void EquipMenu::onItemSelect(Ref<EquipItem> item) {
    if (!item || !Vexa::IS) return;
    setSelectedItem(item);
    if (clothesTypeNum < 0 || clothesTypeNum >= static_cast<int>(slotType.size())) return;
    const FastInventar e(slotType[static_cast<std::size_t>(clothesTypeNum)], item->itemId);
    // Has to come before the slot is written. Run afterwards, the search for this thing would also
    // meet the entry just put in.
    checkDublicate(e, Vexa::IS->fastInventar);
    Vexa::IS->fastInventar[static_cast<std::size_t>(clothesTypeNum)] = e;
    if (Vexa::SS) Vexa::SS->SaveFastInventory(Vexa::IS->fastInventar, {});
    ItemsUpdate();
}

bool EquipMenu::checkDublicate(const FastInventar& currentItem, std::span<FastInventar> fastInventar) {
    return arsenal::takeOutOfSlots(currentItem, fastInventar);
}

// Keeps the ids that are in none of the quick slots: {2, 5, 7} with 5 in a slot gives {2, 7}. With
// no InventoryScript nothing counts as held and the whole list comes back.
std::vector<int> EquipMenu::FilterSelected(const std::vector<int>& shopItemsAvail, InventarType tt) {
    std::vector<int> out;
    for (int id : shopItemsAvail) {
        const FastInventar fi(tt, id);
        const bool held = Vexa::IS && std::find(Vexa::IS->fastInventar.begin(), Vexa::IS->fastInventar.end(),
                                                fi) != Vexa::IS->fastInventar.end();
        if (!held) out.push_back(id);
    }
    return out;
}

// An id without a descriptor is dropped, and the others keep their order. The rule on which group
// fits which slot is in arsenal::weaponFits.
std::vector<int> EquipMenu::filterKind(const std::vector<int>& weaponsAvail, SlotKind slotKind) {
    std::vector<int> out;
    for (int id : weaponsAvail)
        if (const WeaponParamsObj* w = weaponAt(id))
            if (arsenal::weaponFits(static_cast<int>(w->weaponGroup), slotKind)) out.push_back(id);
    return out;
}

// Works like filterKind, but goes by the item type of the descriptor.
std::vector<int> EquipMenu::filterItemKind(const std::vector<int>& gameItemsAvail, SlotKind slotKind) {
    std::vector<int> out;
    for (int id : gameItemsAvail)
        if (const ItemDescObj* d = itemAt(id))
            if (arsenal::itemFits(static_cast<int>(d->itemType), slotKind)) out.push_back(id);
    return out;
}

// isSet lives on the tile, so the mark is gone once Invalidate replaces the tiles.
void EquipMenu::onApplyClick() {
    if (!_selectedItem) return;
    _selectedItem->isSet = true;
    if (homeMenu) homeMenu->UpgradeParamRecountBonuces();
}

// Goes through the full selection again, so it also writes the slot and saves the layout.
void EquipMenu::UpdateChar() {
    if (_selectedItem) onItemSelect(_selectedItem);
}

void EquipMenu::onShopClick() {
    if (clothesTypeNum < 0 || clothesTypeNum >= static_cast<int>(filters.size())) return;
    if (Ref<UIToggle> t = filters[static_cast<std::size_t>(clothesTypeNum)])
        if (Ref<SlotItem> tile = t->object().getComponent<SlotItem>()) tile->SelectSlot();
}

// The turn buttons change only the target angle, for example from 33 to 78 for one step left. The
// figure moves towards it here, frame by frame.
void EquipMenu::onUpdate() {
    if (roomCharacter) Turntable::blendToward(*roomCharacter, newCharRotation, runtime().deltaTime());
}

}  // namespace vexa
