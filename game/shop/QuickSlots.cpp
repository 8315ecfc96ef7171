/*
 * Runs the quick slots, from the single tile to the panels and the list of owned keys. A panel
 * reads a span of entries from `Vexa::IS` or, for weapons in a match, from the avatar, and hands
 * them to its tiles on each update; a tile starts a routine to load the picture when its entry
 * changes. Placing an item takes two steps: `SelectSlot` stores it in `currentItem`, then a click
 * on a tile reaches `onSlotClick`, which edits the shared array and saves it. The clicked tile
 * travels through the static `SlotItem::current()`, which is set just while the click handlers
 * run.
 */
#include "game/shop/QuickSlots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <fmt/core.h>

#include "engine/animation/AnimationComponents.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/PlayerScript.h"
#include "game/shop/Items3DMenu.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopTables.h"
#include "game/shop/WeaponsMenu.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"

namespace vexa {

std::span<const std::pair<std::string_view, SlotKind>> EnumNames<SlotKind>::list() {
    // The array is static because the returned span merely points at it; an ordinary local would
    // be gone on return.
    static constexpr std::array<std::pair<std::string_view, SlotKind>, 7> names{
        {{"MELEE", SlotKind::MELEE},
         {"PISTOL", SlotKind::PISTOL},
         {"GUN", SlotKind::GUN},
         {"EXPLOSIVE", SlotKind::EXPLOSIVE},
         {"ITEM", SlotKind::ITEM},
         {"ANY", SlotKind::ANY},
         {"SPEC", SlotKind::SPEC}}};
    return names;
}

namespace {

using shop::at;

// Null when there is no battle controller or its avatar reference is empty. Callers then fall back
// to the account's data or skip their work.
PlayerScript* localAvatar() { return Vexa::BCS && Vexa::BCS->ps ? Vexa::BCS->ps.tryGet() : nullptr; }

}  // namespace

// ---- SlotItem -------------------------------------------------------------------------------

void SlotItem::describe(Type<SlotItem>& type) {
    type.field("id", &SlotItem::id, true)
        .field("tx", &SlotItem::tx, true)
        .field("cnt", &SlotItem::cnt, true)
        .field("index", &SlotItem::index)
        .field("kind", &SlotItem::kind)
        .field("onClick", &SlotItem::onClick)
        .field("lockSprite", &SlotItem::lockSprite, true)
        .message("SelectSlot", &SlotItem::SelectSlot)
        .message("AddTx", &SlotItem::AddTx)
        .message("OnTooltip", &SlotItem::uiTooltip);
}

// The tile whose click is being handled, shared by all panels. Click handlers take no argument, so
// this is how they learn the sender; outside `uiClick` it is empty.
Ref<SlotItem>& SlotItem::current() {
    static Ref<SlotItem> tile;
    return tile;
}

// Keeps the texture's proportions: full height first, and full width if that would be too wide. In
// a 100 x 50 widget a 50 x 100 texture becomes 25 x 50; a 300 x 100 one would need a width of 150,
// so it becomes 100 x 33. A texture without a positive size gets the whole widget.
glm::ivec2 SlotItem::fit(glm::ivec2 size, int w, int h) {
    if (w <= 0 || h <= 0) return size;
    double a = static_cast<double>(w) / h;
    int d = static_cast<int>(std::nearbyint(a * size.y));
    if (d > size.x) return {size.x, static_cast<int>(std::nearbyint(size.x / a))};
    return {d, size.y};
}

void SlotItem::onStart() {
    // A negative x means not recorded yet. The size has to be taken before the first picture
    // resizes the widget, so `setInvItem` makes the same check in case it runs earlier.
    if (tx && _layoutSize.x < 0) _layoutSize = tx->size();
}

// Panels call this on each update, so an unchanged entry whose picture is up must return at once.
// The texture test lets the load be started again while no picture is shown.
void SlotItem::setInvItem(const FastInventar& item) {
    if (item == _invItem && tx && tx->texture) return;
    // Returns before the entry is stored, so a later call on the active tile still sees a change
    // and loads the picture.
    if (!object().activeInHierarchy()) return;
    if (!tx) log::error("BAD");
    _invItem = item;
    if (tx && _layoutSize.x < 0) _layoutSize = tx->size();
    // One load per tile: the running routine is stopped before its handle is overwritten.
    stopRoutine(loading_);
    loading_ = startRoutine(_loadTx());
}

void SlotItem::showPicture(const Ref<Texture>& picture) {
    if (!tx) return;
    tx->texture = picture;
    if (!picture) return;
    // Every picture fits the size the layout gave the tile, not what the last picture left.
    tx->setSize(fit(_layoutSize.x < 0 ? tx->size() : _layoutSize, picture->width(), picture->height()));
}

Routine SlotItem::_loadTx() {
    while (!Vexa::RM().minASS2) co_await seconds(2);
    // The entry is read from `_invItem` after the wait for `minASS2`, which is polled at
    // two-second steps, and not captured when the routine starts.
    ResourceManager& rm = Vexa::RM();
    Ref<Texture> picture;
    switch (static_cast<InventarType>(_invItem.Type)) {
        case InventarType::items:
            picture = at(rm.gameItemsTex, _invItem.Num);
            itemname = Localize::at("gameItemsNames", _invItem.Num);
            UpdateCount();
            break;
        case InventarType::weapons: {
            // `s` is the skin worn on this weapon, and -1 selects the weapon's own picture. A
            // number outside the skin list is forced to -1, so that whatever `at` returns for it
            // is not taken for a skin.
            int s = Vexa::GPS ? at(Vexa::GPS->weaponsCurrentSkin, _invItem.Num) : -1;
            if (Vexa::GPS &&
                (_invItem.Num < 0 || _invItem.Num >= static_cast<int>(Vexa::GPS->weaponsCurrentSkin.size())))
                s = -1;
            picture = s == -1 ? rm.inventarWeaponsTex[_invItem.Num] : rm.inventarWeaponsSkinTex[s];
            itemname = Localize::at("weaponNames", _invItem.Num);
            break;
        }
        case InventarType::spec:
            picture = at(rm.specItemsInvTex, _invItem.Num);
            itemname = Localize::at("specItemsName", _invItem.Num);
            // These entries have no count. The label is made transparent rather than deactivated,
            // and writing a count later sets its alpha back to 1.
            if (cnt) cnt->setAlpha(0);
            break;
        default:
            if (cnt) cnt->setAlpha(0);
            break;
    }
    showPicture(picture);
}

void SlotItem::setLocked(bool locked) {
    _locked = locked;
    if (Ref<UIToggle> toggle = object().getComponent<UIToggle>()) toggle->setEnabled(!locked);
    if (Ref<UIButton> button = object().getComponent<UIButton>()) button->setIsEnabled(!locked);
    if (lockSprite) lockSprite->object().setActive(locked);
}

// Rewrites the label on a change alone. `_cnt` starts at -1, so a first count of 0 is still
// written.
void SlotItem::setCntvalue(int value) {
    if (value == _cnt) return;
    _cnt = value;
    if (cnt) {
        cnt->setText(fmt::format("{}", value));
        cnt->setAlpha(1);
    }
}

// The account's count is the starting value; with an avatar present, `itemCnt` receives it and its
// result is shown instead. Entries of other kinds leave the label alone, so calling this on each
// update is harmless for them.
void SlotItem::UpdateCount() {
    if (_invItem.Type != static_cast<int>(InventarType::items)) return;
    int count = Vexa::GPS ? at(Vexa::GPS->inventarItems, _invItem.Num) : 0;
    if (PlayerScript* ps = localAvatar()) count = ps->itemCnt(_invItem.Num, count);
    if (cnt) {
        cnt->setText(fmt::format("{}", count));
        cnt->setAlpha(1);
    }
}

void SlotItem::onUpdate() { UpdateCount(); }

// Opens the menu that fills this slot and passes on what the tile accepts. A locked `ANY` slot
// leads to the VIP dialog instead; an unlocked one shares the default branch with `EXPLOSIVE` and
// `ITEM`.
void SlotItem::SelectSlot() {
    if (kind == SlotKind::ANY && _locked) {
        Mox2UI::FindAndOpenDialog("dialog_vip");
        return;
    }
    switch (kind) {
        case SlotKind::MELEE:
        case SlotKind::PISTOL:
        case SlotKind::GUN:
            if (Ref<WeaponsMenu> menu = Mox2Menu::OpenTab<WeaponsMenu>("Arsenal_menu"))
                menu->HideButtons(kind, index);
            break;
        case SlotKind::SPEC:
            if (Ref<SpecMenu> menu = Mox2Menu::OpenTab<SpecMenu>("items_menu")) menu->HideButtons(index);
            break;
        default:
            if (Ref<Items3DMenu> menu = Mox2Menu::OpenTab<Items3DMenu>("items3d_menu"))
                menu->HideButtons(kind, index);
            break;
    }
}

void SlotItem::AddTx() {
    if (tx) tx->setDepth(12);
}

// `current()` must be set before the event fires and is emptied after it, so a handler has to read
// it during the call and cannot look it up later.
void SlotItem::uiClick() {
    current() = Ref<SlotItem>(this);
    onClick.fire();
    current() = {};
}

void SlotItem::uiTooltip(bool show) {
    if (!show) {
        UITooltip::hide(runtime());
        return;
    }
    glm::vec2 pixel{0};
    if (Input* input = runtime().service<Input>()) pixel = input->mousePosition();
    UITooltip::show(runtime(), itemname, pixel);
}

// ---- FastInventarPanel ----------------------------------------------------------------------

const FastInventar FastInventarPanel::empty{-1, 0};

void FastInventarPanel::describe(Type<FastInventarPanel>& type) {
    type.field("arrows", &FastInventarPanel::arrows, true)
        .field("editable", &FastInventarPanel::editable)
        .field("slotOffset", &FastInventarPanel::slotOffset)
        .field("slots", &FastInventarPanel::slots)
        .message("onSlotClick", &FastInventarPanel::onSlotClick)
        .message("stop", &FastInventarPanel::stop)
        .message("collect", &FastInventarPanel::collect);
}

// Without `Vexa::IS` the span is empty and the loops over it do nothing. Otherwise it views the
// stored entries themselves, so it must not outlive them.
std::span<const FastInventar> FastInventarPanel::fastInventar() const {
    if (!Vexa::IS) return {};
    return Vexa::IS->fastInventar;
}

// The same storage as `fastInventar()`, but writable: a change made through this span is at once
// visible to other readers of `Vexa::IS`, before anything is saved.
std::span<FastInventar> FastInventarPanel::editableSlots() {
    if (!Vexa::IS) return {};
    return Vexa::IS->fastInventar;
}

void FastInventarPanel::NameSlots() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        if (editable)
            slots[i]->onClick.set(static_cast<FastInventarPanel*>(this), &FastInventarPanel::onSlotClick);
        // Labels count from 1 across panels: with `slotOffset` 4 the first tile reads "5".
        if (slots[i]->id) slots[i]->id->setText(fmt::format("{}", static_cast<int>(i) + slotOffset + 1));
    }
}

void FastInventarPanel::Invalidate() {
    std::span<const FastInventar> inv = fastInventar();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Tile i shows entry slotOffset + i. Tiles past the end of the array are skipped and keep
        // what they showed.
        std::size_t s = static_cast<std::size_t>(slotOffset) + i;
        if (slots[i] && s < inv.size()) slots[i]->setInvItem(inv[s]);
    }
}

// Looks at the direct children of the first child and connects each tile to its "Label" object. It
// does not fill `slots`.
void FastInventarPanel::collect() {
    if (object().childCount() == 0) return;
    Object& first = object().child(0);
    for (std::size_t i = 0; i < first.childCount(); ++i) {
        Object& c = first.child(i);
        Ref<SlotItem> tile = c.getComponent<SlotItem>();
        if (!tile) continue;
        if (Object* label = c.findChild("Label")) tile->id = label->getComponent<UILabel>();
    }
}

// Marks one tile red and turns the previous one black, keeping the alpha of both. With
// `slotOffset` 4, index 6 marks tile 2 in the base panel. An index without a tile gives an empty
// sprite, which just removes the old mark.
void FastInventarPanel::CurrentSlot(int index) {
    int p = FindSlotIndex(index);
    Ref<UISprite> sprite;
    if (p >= 0 && p < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(p)])
        sprite = slots[static_cast<std::size_t>(p)]->object().getComponent<UISprite>();
    if (sprite.tryGet() == _current.tryGet()) return;
    if (_current) _current->setColor(glm::vec4(0, 0, 0, _current->alpha()));
    if (sprite) sprite->setColor(glm::vec4(1, 0, 0, sprite->alpha()));
    _current = sprite;
    Invalidate();
}

void FastInventarPanel::SelectSlot(const FastInventar& item) { _SelectSlot(item); }

// Starts the placing mode: the item waits in `currentItem` until a tile is clicked or `_Stop`
// empties it.
void FastInventarPanel::_SelectSlot(const FastInventar& item) {
    if (arrows) {
        arrows->setActive(true);
        if (Ref<Animation> anim = arrows->getComponent<Animation>()) anim->Play();
    }
    currentItem = item;
}

void FastInventarPanel::stop() { _Stop(); }

void FastInventarPanel::_Stop() {
    currentItem = empty;
    if (arrows) arrows->setActive(false);
}

// Empties the places among the first ten entries that already hold the waiting item, so that
// placing it moves it instead of copying it. Returns true when nothing was found; the caller uses
// false as the sign that other tiles need redrawing.
bool FastInventarPanel::checkDublicate(std::span<FastInventar> inv) {
    bool none = true;
    for (std::size_t i = 0; i < inv.size() && i < 10; ++i) {
        if (inv[i] == currentItem) {
            inv[i] = empty;
            none = false;
        }
    }
    return none;
}

// Sends a copy of the whole array, not just the changed slot. Without `Vexa::SS` the edit stays
// local.
void FastInventarPanel::save() {
    std::span<FastInventar> inv = editableSlots();
    if (Vexa::SS) Vexa::SS->SaveFastInventory(std::vector<FastInventar>(inv.begin(), inv.end()), {});
}

void FastInventarPanel::onSlotClick() {
    SlotItem* tile = SlotItem::current().tryGet();
    if (!tile) return;
    int p = -1;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].tryGet() == tile) p = static_cast<int>(i);
    if (p < 0) return;
    std::span<FastInventar> inv = editableSlots();
    const std::size_t s = static_cast<std::size_t>(slotOffset) + static_cast<std::size_t>(p);
    if (s >= inv.size()) return;
    // Type -1 means that no item is waiting, so the click empties the slot.
    if (currentItem.Type == -1) {
        inv[s] = empty;
        tile->setInvItem(inv[s]);
        save();
        return;
    }
    // This has to come before the write: afterwards it would find the item just placed in `s` and
    // erase it. If the item sat in slot 2 and slot 5 is clicked, slot 2 is emptied, slot 5 is
    // filled and the final `Invalidate` redraws slot 2.
    bool untouched = checkDublicate(inv);
    inv[s] = currentItem;
    tile->setInvItem(inv[s]);
    if (arrows) arrows->setActive(false);
    currentItem = empty;
    save();
    if (!untouched) Invalidate();
}

// Compares names as numbers, so "10" follows "9"; a name that does not start with a number counts
// as 0. The sign of the result gives the order.
int FastInventarPanel::SortByName(const SlotItem& a, const SlotItem& b) {
    return std::atoi(a.object().name().c_str()) - std::atoi(b.object().name().c_str());
}

void FastInventarPanel::onStart() {
    currentItem = empty;
    Invalidate();
    NameSlots();
}

// Polling on each update picks up changes made to the array elsewhere, with no notification
// needed.
void FastInventarPanel::onUpdate() { Invalidate(); }

void FastInventarPanel::onEnable() {
    if (arrows) arrows->setActive(false);
}

// ---- The match's panels ---------------------------------------------------------------------

void FastItemPanel::describe(Type<FastItemPanel>&) {}

std::span<const FastInventar> FastItemPanel::fastInventar() const {
    return FastInventarPanel::fastInventar();
}

// Without an avatar the tiles stay as they are. Entries the avatar cannot use at the moment are
// drawn at half alpha.
void FastItemPanel::Invalidate() {
    PlayerScript* ps = localAvatar();
    if (!ps) return;
    std::span<const FastInventar> inv = fastInventar();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::size_t s = static_cast<std::size_t>(slotOffset) + i;
        if (!slots[i] || s >= inv.size()) continue;
        const FastInventar& entry = inv[s];
        slots[i]->setInvItem(entry);
        if (entry.Type == static_cast<int>(InventarType::items))
            slots[i]->setCntvalue(
                ps->itemCnt(entry.Num, Vexa::GPS ? at(Vexa::GPS->inventarItems, entry.Num) : 0));
        if (slots[i]->tx) slots[i]->tx->setAlpha(ps->canUse(entry) ? 1.f : 0.5f);
    }
}

void FastWeaponPanel::describe(Type<FastWeaponPanel>&) {}

// The avatar's own slots take precedence over the account's while it exists.
std::span<const FastInventar> FastWeaponPanel::fastInventar() const {
    if (PlayerScript* ps = localAvatar()) return ps->fastInventar();
    return FastInventarPanel::fastInventar();
}

void FastWeaponPanel::NameSlots() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        if (editable)
            slots[i]->onClick.set(static_cast<FastInventarPanel*>(this), &FastInventarPanel::onSlotClick);
        // The fourth tile is labelled "Q" instead of a number; it is also the tile that
        // `FindSlotIndex` returns for index 6.
        if (slots[i]->id)
            slots[i]->id->setText(i == 3 ? std::string("Q")
                                         : fmt::format("{}", static_cast<int>(i) + slotOffset + 1));
    }
}

// Packs the weapons into the tiles in array order, skipping other kinds and ignoring `slotOffset`.
// The entries weapon, item, weapon fill tiles 0 and 1. An empty tile reference still uses up its
// weapon, and tiles beyond the last weapon are not cleared.
void FastWeaponPanel::Invalidate() {
    std::span<const FastInventar> inv = fastInventar();
    std::size_t tile = 0;
    for (const FastInventar& entry : inv) {
        if (tile >= slots.size()) break;
        if (entry.Type != static_cast<int>(InventarType::weapons)) continue;
        if (slots[tile]) slots[tile]->setInvItem(entry);
        ++tile;
    }
}

// ---- KeyInfoList ----------------------------------------------------------------------------

void KeyInfoList::describe(Type<KeyInfoList>& type) {
    type.field("container", &KeyInfoList::container, true)
        .field("itemTemplate", &KeyInfoList::itemTemplate, true);
}

// The index into `itemDesc` is also the item number in `inventarItems`, so the result is a rising
// list of item numbers. Entries that are null, hidden or not owned are left out.
std::vector<int> KeyInfoList::selectGameItems() {
    std::vector<int> out;
    if (!Vexa::IS || !Vexa::GPS) return out;
    const auto& desc = Vexa::IS->itemDesc;
    for (std::size_t i = 0; i < desc.size(); ++i) {
        if (!desc[i] || desc[i]->Hidden) continue;
        if (static_cast<int>(desc[i]->itemType) != 4) continue;
        if (at(Vexa::GPS->inventarItems, static_cast<int>(i)) > 0) out.push_back(static_cast<int>(i));
    }
    return out;
}

void KeyInfoList::SelectItemsForMenu() {
    if (!container) return;
    // The loop runs on `childCount`, so each child is detached before it is destroyed; the count
    // then falls without depending on when the destruction takes effect.
    while (container->childCount() > 0) {
        Object& c = container->child(container->childCount() - 1);
        c.setParent(nullptr, false);
        c.destroy();
    }
    if (itemTemplate) {
        for (int i : selectGameItems()) {
            Object& o =
                runtime().instantiate(*itemTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), container.tryGet());
            o.transform().setLocalPosition(glm::vec3(0));
            o.setName(fmt::format("{}", i));
            if (Ref<SpecItem> tile = o.getComponent<SpecItem>())
                tile->setFi(FastInventar(InventarType::items, i));
        }
    }
    // Comes last, because the pages are laid out from the tiles just created.
    if (Ref<PagePanel> pages = container->getComponent<PagePanel>()) pages->Reposition();
}

}  // namespace vexa
