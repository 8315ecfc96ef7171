/*
 * Fills and runs the home-page tiles for offers and packs and the dialogs they lead to. A tile
 * must hold its offer or pack before it starts, since its start picks the picture and name and
 * sets up a countdown from that data. A click looks up the enclosing home menu and hands it the
 * data; a dialog then fills itself from its own copy of the pointer each time it is enabled.
 * Dialog buttons close the dialog first, then open the bank or a shop tab or ask the platform to
 * sell the pack. Pack pictures may arrive late, so a routine waits for them.
 */
#include "game/shop/OffersPacks.h"

#include <fmt/core.h>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/ShopTables.h"
#include "game/shop/WardrobeRules.h"
#include "game/ui/Anchors.h"
#include "game/ui/HomeMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

/// Scales an entry's count label back against the scale that the weapon layout gives the entry, so
/// that the count reads at `textHeight` units, neither a headline under the big weapon nor too small
/// to read under the small entries.
void keepCountHeight(Object& entry, float entryScale, float textHeight) {
    // The label inherits the entry's scale, so its own scale has to divide that out. With font
    // size 40, entry scale 2 and textHeight 20 the label gets 20 / (40 * 2) = 0.25, and 40 * 0.25
    // * 2 is 20 again. A zero font size or scale would divide by zero, so such entries keep their
    // label as it is.
    Ref<ItemDescIcon> icon = entry.getComponent<ItemDescIcon>();
    if (!icon || !icon->countLabel || entryScale <= 0.0f || icon->countLabel->fontSize() <= 0) return;
    const float font = static_cast<float>(icon->countLabel->fontSize());
    icon->countLabel->object().transform().setLocalScale(glm::vec3(textHeight / (font * entryScale)));
}

double utcNow() { return Vexa::attached() ? Vexa::runtime().clock().unixTimeSeconds() : 0.0; }

using shop::at;

/// Names a home-page tile by another text key; an empty key keeps the layout's name.
void retitle(MoxLocalize& title, const std::string& key) {
    if (key.empty()) return;
    title.key = key;
    title.OnLocalize();
}

// Gives -1 when the inventory is absent, the id is out of range or the slot is empty, so callers
// may pass the number of an entry that is no weapon.
int weaponGroupOf(int id) {
    if (!Vexa::IS || id < 0 || id >= static_cast<int>(Vexa::IS->weaponParams.size())) return -1;
    const WeaponParamsObj* w = Vexa::IS->weaponParams[static_cast<std::size_t>(id)].tryGet();
    return w ? static_cast<int>(w->weaponGroup) : -1;
}

/// The picture of an entry code: a letter naming the table, then the number.
Ref<Texture> pictureOfCode(const std::string& code) {
    // A code needs a letter and at least one digit: "w12" is number 12 of the weapon pictures, and
    // a letter without its own case reads the game items. Text that does not parse as a number
    // gives an empty picture instead of an exception.
    if (code.size() < 2) return {};
    int n = 0;
    try {
        n = std::stoi(code.substr(1));
    } catch (const std::exception&) {
        return {};
    }
    ResourceManager& rm = Vexa::RM();
    switch (code[0]) {
        case 'c':
            return at(rm.inventarClothesHeadTex, n);
        case 'k':
            return at(rm.inventarSkinsTex, n);
        case 'q':
            return n >= 0 ? rm.inventarWeaponsSkinTex[n] : Ref<Texture>();
        case 'w':
            return n >= 0 ? rm.inventarWeaponsTex[n] : Ref<Texture>();
        default:
            return at(rm.gameItemsTex, n);
    }
}

void closeDialog(Object& dialog) {
    // A dialog without a ModalChild has nothing to close it through, so it is only hidden.
    if (Ref<ModalChild> modal = dialog.getComponent<ModalChild>())
        modal->Close(0);
    else
        dialog.setActive(false);
}

// The first tick comes one second after the start; a caller that wants its text at once must call
// its countdown itself, as UIOfferItem does. The owner is tested again after each wait, which ends
// the loop once the reference is empty.
Routine everySecond(Ref<Component> owner, std::function<void()> tick) {
    co_await seconds(1);
    while (owner) {
        tick();
        co_await seconds(1);
    }
}

// Both parameters are held by value because the routine outlives the call that starts it. It asks
// the server script for the bundle, then polls every two seconds until the pictures are in; if
// they already are, it does not wait. The tile may be gone by then, hence the test before use.
Routine packPicture(Ref<UIPackItem> tile, std::string code) {
    if (Vexa::SS) Vexa::SS->require("Assets2");
    while (!Vexa::RM().minASS2) co_await seconds(2);
    if (tile) tile->showEntryPicture(code);
}

// Null when the tile does not sit under a home menu; the click handlers then do nothing.
HomeMenu* homeOf(const Object& o) {
    Ref<HomeMenu> home = o.getComponentInParent<HomeMenu>(true);
    return home ? home.tryGet() : nullptr;
}

}  // namespace

// ---- UIOfferItem ----------------------------------------------------------------------------------

void UIOfferItem::describe(Type<UIOfferItem>& type) {
    type.field("label", &UIOfferItem::label, true)
        .field("sprite", &UIOfferItem::sprite, true)
        .field("title", &UIOfferItem::title, true)
        .field("titleKeys", &UIOfferItem::titleKeys, true)
        .message("OnClick", &UIOfferItem::OnClick);
}

void UIOfferItem::onStart() {
    // Without an offer at this point the tile stays as laid out and gets no countdown, because
    // nothing here runs again when an offer arrives later.
    if (!offer) return;
    // The offer type selects both the sprite and the name: type 2 shows ico_offer_2 and takes
    // titleKeys[2]. A type beyond the list keeps the layout's name.
    if (sprite) sprite->setSpriteName("ico_offer_" + std::to_string(offer->type));
    if (title && offer->type >= 0 && static_cast<std::size_t>(offer->type) < titleKeys.size())
        retitle(*title, titleKeys[static_cast<std::size_t>(offer->type)]);
    countdown();
    Ref<UIOfferItem> self(this);
    startRoutine(everySecond(Ref<Component>(this), [self] {
        if (self) self->countdown();
    }));
}

void UIOfferItem::countdown() {
    // Two values are used: expireSeconds decides whether the tile counts down at all, while
    // expire, a UTC date, gives the end from which the remaining seconds are worked out. An offer
    // that does not count down leaves the label untouched.
    if (!offer || !label || !wardrobe::offerCountsDown(offer->expireSeconds)) return;
    label->setText(wardrobe::countdownText(unixFromUtcDate(offer->expire) - utcNow()));
}

void UIOfferItem::OnClick() {
    if (!offer) return;
    if (HomeMenu* home = homeOf(object())) home->ShowOffer(*offer);
}

// ---- UIPackItem -----------------------------------------------------------------------------------

void UIPackItem::describe(Type<UIPackItem>& type) {
    type.field("sprite", &UIPackItem::sprite, true)
        .field("label", &UIPackItem::label, true)
        .field("title", &UIPackItem::title, true)
        .field("starterTitleKey", &UIPackItem::starterTitleKey, true)
        .message("OnClick", &UIPackItem::OnClick)
        .message("Validate", &UIPackItem::Validate);
}

void UIPackItem::onStart() {
    if (!info) return;
    // An empty pack is treated as starting with NONE, so the sprite number can still be worked
    // out. The number depends on the first entry and, for weapons, on its group.
    const FastInventar first = info->items.empty() ? FastInventar::NONE : info->items.front();
    const int n = wardrobe::packSpriteNumber(first, weaponGroupOf(first.Num));
    if (sprite) sprite->setSpriteName("ico_pack_" + std::to_string(n));
    // The generic pack sprite set above stays visible while a special icon loads. The icon text is
    // tried first as a sprite name; only if the atlas lacks it is it read as an entry code such as
    // "w12".
    if (info->icon && !info->icon->empty() && sprite) {
        if (sprite->hasSprite(*info->icon)) {
            sprite->setSpriteName(*info->icon);
        } else if (Ref<Mox2Menu> root = Mox2Menu::instance()) {
            // Started on the menu root where there is one, so the wait belongs to that component
            // and not to this tile.
            root->startRoutine(packPicture(Ref<UIPackItem>(this), *info->icon));
        } else {
            startRoutine(packPicture(Ref<UIPackItem>(this), *info->icon));
        }
    }
    if (info->type == 128 && title) retitle(*title, starterTitleKey);
    // This type is the starter pack. Its end is worked out once, from the time the player
    // registered, and the countdown then compares it with the current time each second.
    if (info->type == 128) {
        if (!label) label = object().getComponentInChildren<UILabel>(true);
        expire = Vexa::GPS ? wardrobe::starterExpiry(Vexa::GPS->registerTime) : 0;
        Ref<UIPackItem> self(this);
        startRoutine(everySecond(Ref<Component>(this), [self] {
            if (self) self->countdown();
        }));
    }
}

// Once starterCountsDown refuses the remaining time, the label keeps its last text; it is not
// cleared here.
void UIPackItem::countdown() {
    const double left = expire - utcNow();
    if (label && wardrobe::starterCountsDown(left)) label->setText(wardrobe::countdownText(left));
}

void UIPackItem::showEntryPicture(const std::string& code) {
    Ref<Texture> picture = pictureOfCode(code);
    // An unknown code leaves the pack sprite showing.
    if (!picture || !sprite) return;
    // The texture goes on the sprite's own object, so it takes the same place. Size and depth are
    // read before the sprite is emptied, and only the sprite component is disabled, since
    // deactivating the object would hide the new picture too.
    UITexture& tx = sprite->object().addComponent<UITexture>();
    tx.texture = picture;
    tx.setSize(sprite->size());
    tx.setDepth(sprite->depth());
    sprite->setSpriteName({});
    sprite->setEnabled(false);
}

void UIPackItem::Validate() {
    if (!info) return;
    // Type 0 packs have their own check; other types go through the general one. The tile hides or
    // shows itself by the result, and without a pack its state is left alone.
    const bool on =
        info->type == 0 ? PackBox::ValidateType0(info->items) : PackBox::ValidateAll(info->items, false);
    object().setActive(on);
}

void UIPackItem::OnClick() {
    if (!info) return;
    if (HomeMenu* home = homeOf(object())) home->ShowPack(*info);
}

// ---- Offer dialogs --------------------------------------------------------------------------------

void OfferDialog::describe(Type<OfferDialog>&) {}

void OfferDialogBank::describe(Type<OfferDialogBank>& type) {
    type.field("snValue", &OfferDialogBank::snValue, true)
        .field("goldValue", &OfferDialogBank::goldValue, true)
        .field("snIcon", &OfferDialogBank::snIcon, true)
        .message("onBank", &OfferDialogBank::onBank);
}

void OfferDialogBank::OfferInit() {
    // The lowest position in the key list picks the bank row shown. If the bank offer is empty,
    // the row chosen earlier stays, or 0 on the first run.
    if (!OfferBox::bank.empty()) _first_item = OfferBox::bank.keys().front();
    const int k = _first_item;
    const bool icon = Vexa::SN && Vexa::SN->hasMoneyIcon();
    if (snValue) {
        snValue->setText(Vexa::SN ? Vexa::SN->MoneyValueStr(k) : std::string());
        // With no currency icon to show, the value moves into the icon's place so that no gap is
        // left before it.
        if (!icon && snIcon)
            snValue->object().transform().setLocalPosition(snIcon->object().transform().localPosition());
    }
    if (snIcon) snIcon->object().setActive(icon);
    // The key comes from the offer data, so it is checked against the exchange table before it is
    // used as a row.
    if (goldValue && Vexa::GPS && k >= 0 && k < static_cast<int>(Vexa::GPS->exchangeSpec.size()))
        goldValue->setText(fmt::format("{}", Vexa::GPS->exchangeSpec[static_cast<std::size_t>(k)][3]));
}

void OfferDialogBank::onBank() {
    closeDialog(object());
    MainMenu::ShowBank();
}

void OfferDialogDiscount::describe(Type<OfferDialogDiscount>& type) {
    type.field("itemTemplate", &OfferDialogDiscount::itemTemplate)
        .field("cont", &OfferDialogDiscount::cont, true)
        .message("OnButton", &OfferDialogDiscount::OnButton);
}

void OfferDialogDiscount::OfferInit() {
    // The button leads to the tab of the entries shown now, not of an earlier offer's weapons.
    isWeapon = false;
    if (!cont) return;
    // The dialog refills on every enable, so the old entries must go first or they would pile up.
    VGUITools::removeAllChildren(*cont, true);
    // A missing offer or one of another kind gives null here, and the list simply stays empty.
    const auto* discount = dynamic_cast<const OfferDiscount*>(offer.get());
    if (discount && itemTemplate) {
        for (const OfferItem& e : discount->list) {
            Object& o =
                runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), cont.tryGet());
            o.transform().setLocalPosition(glm::vec3(0));
            if (Ref<ItemDescIcon> icon = o.getComponent<ItemDescIcon>())
                icon->setFi(FastInventar(e.type, e.id));
            // One weapon is enough: a mixed list also leads to Arsenal_menu.
            if (e.type == InventarType::weapons) isWeapon = true;
        }
    }
    // Layout runs after the loop, when the container has all its children; it may carry a table, a
    // grid or neither.
    if (Ref<UITable> table = cont->getComponent<UITable>()) table->reposition();
    if (Ref<UIGrid> grid = cont->getComponent<UIGrid>()) grid->reposition();
}

void OfferDialogDiscount::OnButton() {
    closeDialog(object());
    Mox2Menu::OpenTab(isWeapon ? "Arsenal_menu" : "items_menu");
}

// ---- Pack dialogs ---------------------------------------------------------------------------------

void PackDialog::describe(Type<PackDialog>& type) {
    type.field("itemTemplate", &PackDialog::itemTemplate)
        .field("cont", &PackDialog::cont, true)
        .field("btn", &PackDialog::btn, true)
        .message("OnButton", &PackDialog::OnButton);
}

void PackDialog::fillPrice() {
    if (!btn) return;
    // With no platform, pack or price name, the button text is still set, with nothing in the
    // price's place.
    const std::optional<std::string> name =
        Vexa::SN && info ? Vexa::SN->MoneyNameForPack(*info) : std::optional<std::string>();
    btn->setValueStr(arsenal::fill(Localize::text("ui_buy_for"), {name.value_or(std::string())}));
}

void PackDialog::PackInit() {
    // Each fill starts without the weapon layout, so one weapon pack does not set it for all.
    isWeapon = false;
    if (cont) VGUITools::removeAllChildren(*cont, true);
    if (info && cont && itemTemplate) {
        const std::string unlimited = Localize::text("is_unlimit");
        for (std::size_t i = 0; i < info->items.size(); ++i) {
            const FastInventar& e = info->items[i];
            Object& o =
                runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), cont.tryGet());
            o.transform().setLocalPosition(glm::vec3(0));
            if (Ref<ItemDescIcon> icon = o.getComponent<ItemDescIcon>()) {
                icon->setFi(e);
                // Counts run parallel to the items by index, so entry 2 takes cnt[2]; reordering
                // one list without the other would mislabel the pack.
                icon->setCountText(wardrobe::packCountText(e, at(info->cnt, static_cast<int>(i)), unlimited));
            }
            if (e.Type == static_cast<int>(InventarType::weapons)) isWeapon = true;
        }
    }
    fillPrice();
    if (!cont) return;
    Ref<UITable> table = cont->getComponent<UITable>();
    // A weapon pack is placed by hand, so the table is switched off to keep it from arranging the
    // same children. The other branch switches it on again, as this dialog may have shown a weapon
    // pack before.
    if (isWeapon) {
        if (table) table->setEnabled(false);
        WeaponReposition();
    } else if (table) {
        table->setEnabled(true);
        table->reposition();
    }
}

void PackDialog::WeaponReposition() {
    if (!cont || cont->childCount() == 0) return;
    // The enclosing panel: its widget's size, else its clip region.
    glm::vec2 size(400, 300);
    if (Ref<UIPanel> panel = cont->getComponentInParent<UIPanel>(true)) {
        if (Ref<UIWidget> w = panel->object().getComponent<UIWidget>())
            size = glm::vec2(w->size());
        else
            size = glm::vec2(panel->clipRegion.z, panel->clipRegion.w);
    }
    const std::size_t n = cont->childCount();
    Object& first = cont->child(0);
    Ref<UIWidget> fw = first.getComponentInChildren<UIWidget>(true);
    const float firstDepth = first.transform().localPosition().z;
    const float fh = fw ? static_cast<float>(fw->height()) : 0.0f;
    // The first entry gets the large place whatever its type. In the default 400 by 300 area, with
    // a widget 100 high, it lands at x 200 and y 30 - 100 = -70.
    first.transform().setLocalPosition({size.x * 0.5f, size.y * 0.1f - fh, firstDepth});
    first.transform().setLocalScale(glm::vec3(2));
    keepCountHeight(first, 2.0f, 20.0f);
    // The other entries share one row below. With four entries in a width of 400 the step is 400 /
    // 3, so widgets 100 wide stand at x 30, 163.3 and 296.7, at y -270. A single entry never
    // enters the loop, so n - 1 is not zero here.
    for (std::size_t k = 1; k < n; ++k) {
        Object& e = cont->child(k);
        Ref<UIWidget> w = e.getComponentInChildren<UIWidget>(true);
        const float width = w ? static_cast<float>(w->width()) : 0.0f;
        e.transform().setLocalPosition(
            {size.x / static_cast<float>(n - 1) * static_cast<float>(k - 1) + 0.3f * width, size.y * -0.9f,
             firstDepth});
        e.transform().setLocalScale(glm::vec3(0.6f));
        // The scale passed must equal the one just set, or the count comes out at the wrong
        // height.
        keepCountHeight(e, 0.6f, 14.0f);
    }
}

void StarterpackDialog::PackInit() {
    // The container is not cleared as in PackDialog, since its children are the contents
    // themselves.
    fillPrice();
    if (cont)
        for (const Ref<ItemDescIcon>& icon : cont->getComponentsInChildren<ItemDescIcon>(true))
            icon->LoadTexture();
}

void PackDialog::OnButton() {
    closeDialog(object());
    // Nothing here waits for the outcome of the purchase; the dialog is already closed when it
    // starts.
    if (info && Vexa::SN) Vexa::SN->BuyPack(*info);
}

}  // namespace vexa
