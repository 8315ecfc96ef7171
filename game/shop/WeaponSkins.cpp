/*
 * Lets the player look through the skins of one weapon, in a tab with a live preview and in a
 * dialog paged with arrows. The tab takes its weapon from the room stage, makes a tile for each
 * matching skin and hands the chosen skin to the stage at once, but reports it to the server only
 * when the tab is disabled. The dialog works on the list it gathers when enabled and acts on the
 * entry at `index`. Ownership and the current skin are read from the shared game parameters, and a
 * skin the player lacks leads to the case dialog. Negative skin ids stand for the weapon's own
 * look.
 */
#include "game/shop/WeaponSkins.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/CasesDialog.h"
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

// Negative ids and ids past the table count as not owned, so callers that treat the default look
// as owned must test for it themselves.
bool skinOwned(int skin) {
    return Vexa::GPS && skin >= 0 && skin < static_cast<int>(Vexa::GPS->weaponsSkin.size()) &&
           Vexa::GPS->weaponsSkin[static_cast<std::size_t>(skin)] != 0;
}

// Gives -1 when the weapon is unknown or the parameters are not there.
int currentSkinOf(int weapon) {
    return Vexa::GPS && weapon >= 0 && weapon < static_cast<int>(Vexa::GPS->weaponsCurrentSkin.size())
               ? Vexa::GPS->weaponsCurrentSkin[static_cast<std::size_t>(weapon)]
               : -1;
}

const WSkinDescObj* skinAt(int id) {
    if (!Vexa::IS || id < 0 || id >= static_cast<int>(Vexa::IS->weaponSkins.size())) return nullptr;
    return Vexa::IS->weaponSkins[static_cast<std::size_t>(id)].tryGet();
}

// Adds the room component when the stage lacks it, so this tab works whether or not the weapons
// tab has been started before. The result is empty only without a stage.
Ref<WeaponsRoom> roomOf(const Ref<Object>& stage) {
    if (!stage) return {};
    Ref<WeaponsRoom> room = stage->getComponent<WeaponsRoom>();
    if (!room) room = Ref<WeaponsRoom>(&stage->addComponent<WeaponsRoom>());
    return room;
}

void openCaseOf(const FastInventar& fi) { CasesDialog::ShowDialog(fi); }

// The dialog may close or go away during the wait, so it and its widget are tested after it. The
// picture is fixed when the routine starts, not read from the dialog later.
Routine dialogPicture(Ref<WeaponSkinDialog> dialog, Ref<Texture> picture) {
    while (!Vexa::ASS2) co_await seconds(2);
    if (dialog && dialog->tx) dialog->tx->texture = picture;
}

}  // namespace

// ---- WSkinItem ------------------------------------------------------------------------------------

void WSkinItem::describe(Type<WSkinItem>& type) { type.message("OnClick", &WSkinItem::OnClick); }

// Looks for the menu exactly two levels up: tile, container, menu. makeTile puts tiles straight
// under the container, so the container has to stay a direct child of the menu's object.
void WSkinItem::OnClick() {
    Object* list = object().parent();
    Object* owner = list ? list->parent() : nullptr;
    if (!owner) return;
    if (Ref<WSkinsMenu> menu = owner->getComponent<WSkinsMenu>()) menu->onSelectWeapon(Ref<WSkinItem>(this));
}

// ---- WSkinsMenu -----------------------------------------------------------------------------------

void WSkinsMenu::describe(Type<WSkinsMenu>& type) {
    type.field("camera", &WSkinsMenu::camera, true)
        .field("roomWeapon", &WSkinsMenu::roomWeapon, true)
        .field("container", &WSkinsMenu::container)
        .field("itemTemplate", &WSkinsMenu::itemTemplate)
        .field("findBtn", &WSkinsMenu::findBtn, true)
        .field("DragObj", &WSkinsMenu::DragObj, true)
        .field("newWpnRotation", &WSkinsMenu::newWpnRotation)
        .message("onFindClick", &WSkinsMenu::onFindClick)
        .message("WeaponsUpdate", &WSkinsMenu::WeaponsUpdate)
        .message("onBuyClick", &WSkinsMenu::onBuyClick);
}

// Clears whatever the container holds from the layout, then reserves one slot per skin. A slot's
// position is the skin id, and an empty slot means that no tile has been made yet.
void WSkinsMenu::onCreate() {
    if (DragObj) Turntable::forwardDrags(*DragObj, *this);
    if (container) VGUITools::removeAllChildren(container->object(), true);
    items.assign(Vexa::IS ? Vexa::IS->weaponSkins.size() : 0, {});
}

// The first showing is done here; onEnable and onDisable do nothing until started_ is set.
void WSkinsMenu::onStart() {
    if (Vexa::SS) Vexa::SS->require("Assets6");
    started_ = true;
    shown();
}

void WSkinsMenu::onEnable() {
    if (started_) shown();
}

int WSkinsMenu::roomWeaponId() const {
    Ref<WeaponsRoom> room = roomOf(roomWeapon);
    return room ? room->weaponId() : -1;
}

// Tiles are named after their skin, "s12" for skin 12 and "default" for negative ids. The result
// is empty when there is no container or template, or when the template carries no WSkinItem.
Ref<WSkinItem> WSkinsMenu::makeTile(int weaponId, int skinId, int order) {
    if (!container || !itemTemplate) return {};
    Object& o =
        runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), &container->object());
    o.transform().setLocalPosition(glm::vec3(0));
    o.setName(skinId < 0 ? std::string("default") : fmt::format("s{}", skinId));
    Ref<WSkinItem> tile = o.getComponent<WSkinItem>();
    if (!tile) return {};
    tile->weaponId = weaponId;
    tile->skinId = skinId;
    tile->order = order;
    tile->setSelected(false);
    return tile;
}

// Tiles are made on demand for the weapon on the stage and kept afterwards. Coming back with
// another weapon adds its tiles, and select() hides those of the earlier one.
void WSkinsMenu::shown() {
    const int w = roomWeaponId();
    if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera(camera);
    // The id is -2 and not -1 because WeaponItem::showPicture reads -1 as "follow the weapon's
    // current skin"; -2 forces the plain weapon picture.
    if (!defItem) defItem = makeTile(w, -2, 0);
    if (defItem) {
        // The one default tile is shared by all weapons, so it is pointed at the current one at
        // each showing.
        defItem->weaponId = w;
        defItem->skinId = -2;
        defItem->order = 0;
    }
    // The skin table may have grown since onCreate sized the slots.
    if (items.size() < (Vexa::IS ? Vexa::IS->weaponSkins.size() : 0))
        items.resize(Vexa::IS->weaponSkins.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]) continue;
        const WSkinDescObj* s = skinAt(static_cast<int>(i));
        if (s && s->weaponParams && s->weaponParams->id == w)
            items[i] = makeTile(w, static_cast<int>(i), static_cast<int>(i));
    }
    select();
    WeaponsUpdate();
}

// Shows the tiles of the stage's weapon and picks the one whose skin the stage wears, or the
// default tile when none matches. It only records the pick; WeaponsUpdate, called next by shown(),
// marks it and updates the stage.
void WSkinsMenu::select() {
    const int w = roomWeaponId();
    Ref<WeaponsRoom> room = roomOf(roomWeapon);
    const int current = room ? room->skinId : -1;
    Ref<WSkinItem> pick;
    for (auto& tile : items) {
        if (!tile) continue;
        const bool on = tile->weaponId == w;
        tile->object().setActive(on);
        if (on && tile->skinId == current) pick = tile;
    }
    if (defItem) defItem->object().setActive(true);
    if (selecteditem) selecteditem->setSelected(false);
    selecteditem = pick ? pick : defItem;
    // Laid out last, once the active flags are settled.
    if (container) container->Reposition();
}

// Selecting the same tile again at the end brings the stage and the find button up to date, for
// instance after a skin has become owned.
void WSkinsMenu::WeaponsUpdate() {
    if (defItem) defItem->Invalidate();
    for (auto& tile : items)
        if (tile) tile->Invalidate();
    if (selecteditem) selecteditem->setSelected(true);
    onSelectWeapon(selecteditem);
}

// The tile is passed by value since WeaponsUpdate hands in selecteditem itself, which is
// overwritten here. An empty tile just clears the selection.
void WSkinsMenu::onSelectWeapon(Ref<WSkinItem> tile) {
    if (selecteditem) selecteditem->setSelected(false);
    selecteditem = tile;
    if (!tile) return;
    if (Ref<WeaponsRoom> room = roomOf(roomWeapon)) room->ChangeSkin(tile->skinId);
    tile->setSelected(true);
    // Finding makes sense only for a real skin the player lacks, so the default tile, with its
    // negative id, hides the button.
    if (findBtn) findBtn->object().setActive(tile->skinId >= 0 && !skinOwned(tile->skinId));
}

void WSkinsMenu::onFindClick() {
    if (selecteditem && selecteditem->skinId >= 0)
        openCaseOf(FastInventar(InventarType::weaponSkin, selecteditem->skinId));
}

// Gives the camera back, then saves the choice. The preview may show a skin that is not owned, so
// saveSkinOnClose decides from the id and the ownership whether the server is told.
void WSkinsMenu::onDisable() {
    if (!started_) return;
    if (camera)
        if (MainMenu* mm = MainMenu::current()) mm->setRoomCamera({});
    if (!selecteditem) return;
    const int skin = selecteditem->skinId;
    if (!wardrobe::saveSkinOnClose(skin, skinOwned(skin))) return;
    if (Vexa::SS && Vexa::IS)
        Vexa::SS->UseWeaponSkin(selecteditem->weaponId, skin, Ref<Object>(&Vexa::IS->object()),
                                "UseWeaponSkinDone");
}

// Moves only the target angle; onUpdate turns the stage towards it frame by frame.
void WSkinsMenu::OnDrag(glm::vec2 delta) {
    newWpnRotation = Turntable::dragged(newWpnRotation, delta, runtime().deltaTime());
}

void WSkinsMenu::onUpdate() {
    if (roomWeapon) Turntable::slerpToward(*roomWeapon, newWpnRotation, runtime().deltaTime());
}

// ---- WeaponSkinDialog ---------------------------------------------------------------------------

void WeaponSkinDialog::describe(Type<WeaponSkinDialog>& type) {
    type.field("weaponId", &WeaponSkinDialog::weaponId)
        .field("tx", &WeaponSkinDialog::tx, true)
        .field("buttonBuy", &WeaponSkinDialog::buttonBuy, true)
        .field("buttonUse", &WeaponSkinDialog::buttonUse, true)
        .field("buttonfind", &WeaponSkinDialog::buttonfind, true)
        .field("title", &WeaponSkinDialog::title, true)
        .field("left", &WeaponSkinDialog::left, true)
        .field("right", &WeaponSkinDialog::right, true)
        .field("skinName", &WeaponSkinDialog::skinName, true)
        .field("inUse", &WeaponSkinDialog::inUse, true)
        .message("onLRClick", &WeaponSkinDialog::onLRClick)
        .message("onUseClick", &WeaponSkinDialog::onUseClick)
        .message("onFindClick", &WeaponSkinDialog::onFindClick)
        .message("onBuyClick", &WeaponSkinDialog::onBuyClick)
        .message("onUnlockClick", &WeaponSkinDialog::onUnlockClick)
        .message("WeaponsUpdate", &WeaponSkinDialog::WeaponsUpdate)
        .message("Open", &WeaponSkinDialog::Open);
}

// Rebuilds the list each time and starts at the weapon's current skin, or at the first entry when
// that is not in the list. weaponId must be set by then.
void WeaponSkinDialog::onEnable() {
    index = 0;
    weaponSkins = WeaponSkins::select(weaponId, false);
    const int current = currentSkinOf(weaponId);
    for (std::size_t i = 0; i < weaponSkins.size(); ++i)
        if (weaponSkins[i].id == current) {
            index = static_cast<int>(i);
            break;
        }
    if (title) title->setText(Localize::at("weaponNames", weaponId));
    showEntry();
}

// The id is stored before the dialog is opened, because onEnable builds the list from it.
void WeaponSkinDialog::Open(int weapon) {
    weaponId = weapon;
    Mox2UI::FindAndOpenDialog(object().name());
}

void WeaponSkinDialog::step(int by) {
    const int n = static_cast<int>(weaponSkins.size());
    if (n == 0) return;
    // In C++ the remainder of a negative number is negative, hence the added n. With 4 entries,
    // index 0 and a step of -1: -1 % 4 is -1, plus 4 is 3, the last entry.
    index = ((index + by) % n + n) % n;
    showEntry();
}

// Only the left arrow steps back; any other sender, or none, steps forward.
void WeaponSkinDialog::onLRClick() {
    Ref<UIButton> pressed = UIButton::current();
    step(pressed && left && pressed == left ? -1 : 1);
}

// Does nothing on an empty list. Of the use button, the find button and the in-use mark exactly
// one is switched on: find when not owned, the mark when owned and current, use otherwise.
void WeaponSkinDialog::showEntry() {
    if (index < 0 || index >= static_cast<int>(weaponSkins.size())) return;
    const WeaponSkinDesc& e = weaponSkins[static_cast<std::size_t>(index)];
    startRoutine(dialogPicture(Ref<WeaponSkinDialog>(this), e.icon.get()));
    const bool owned = e.id < 0 || skinOwned(e.id);
    const bool current = e.id == currentSkinOf(weaponId);
    if (buttonBuy) buttonBuy->setActive(false);
    if (buttonUse) buttonUse->setActive(owned && !current);
    if (buttonfind) buttonfind->setActive(!owned);
    // The place of the buttons says so when the shown look is already the weapon's.
    if (inUse) inUse->setActive(owned && current);
    if (skinName)
        skinName->setText(e.id < 0 ? Localize::text("ui_skin_default")
                                   : Localize::at("weaponSkinNames", e.id));
}

// The id is copied before the dialog is hidden, and the answer goes to the inventory's object, so
// it does not depend on this dialog staying active. Any negative id is sent as -1.
void WeaponSkinDialog::onUseClick() {
    if (index < 0 || index >= static_cast<int>(weaponSkins.size())) return;
    const int id = weaponSkins[static_cast<std::size_t>(index)].id;
    object().setActive(false);
    if (Vexa::SS && Vexa::IS)
        Vexa::SS->UseWeaponSkin(weaponId, id < 0 ? -1 : id, Ref<Object>(&Vexa::IS->object()),
                                "UseWeaponSkinDone");
}

void WeaponSkinDialog::onFindClick() {
    if (index < 0 || index >= static_cast<int>(weaponSkins.size())) return;
    openCaseOf(FastInventar(InventarType::weaponSkin, weaponSkins[static_cast<std::size_t>(index)].id));
}

void WeaponSkinDialog::onBuyClick() {
    if (index < 0 || index >= static_cast<int>(weaponSkins.size()) || !Vexa::GPS) return;
    const int id = weaponSkins[static_cast<std::size_t>(index)].id;
    // The default look has no price entry, so its negative id ends here, as does an id past the
    // price table.
    if (id < 0 || id >= static_cast<int>(Vexa::GPS->weaponsSkinPrice1.size())) return;
    if (Vexa::GPS->playerMoney < Vexa::GPS->weaponsSkinPrice1[static_cast<std::size_t>(id)]) {
        MainMenu::ShowBank();
        return;
    }
    if (Vexa::SS && Vexa::IS)
        Vexa::SS->BuyWeaponSkin(weaponId, id, Ref<Object>(&Vexa::IS->object()), "BuyWeaponSkinDone");
    if (Vexa::SN) Vexa::SN->PostWeaponSkinOnWall(weaponId);
}

}  // namespace vexa
