/*
 * Runs a prize case from purchase to reward. ShowDialog maps a weapon, skin or garment to its
 * case, and Open resets the dialog, resolves the key and builds the reel. onOpenBtn either buys a
 * missing case or takes the case and any charge locally, starts the reel and sends the opening
 * request. The reel runs freely until onUnbox has read the answer and set placeToStop; only then
 * can onUpdate brake it and call stopSpin. After a short delay ShowGift passes the result to
 * CaseGiftDialog and hides this dialog.
 */
#include "game/shop/CasesDialog.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/DataUtils.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/GameUtils.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/PriceButtons.h"
#include "game/shop/ShopRules.h"
#include "game/shop/ShopTables.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

constexpr int kRentalDay = 86400;   ///< seconds a "+" weapon prize adds to a rental
constexpr float kGiftDelay = 0.5f;  ///< seconds between the reel stopping and the prize dialog

using shop::at;

// Writes only inside the container; a negative or too large index is dropped silently, so the
// tables never grow here.
template <class V, class T>
void setAt(V& v, int i, T value) {
    if (i >= 0 && i < static_cast<int>(v.size())) v[static_cast<std::size_t>(i)] = value;
}

// Returns a borrowed pointer into the inventory's descriptors, or null when there is no inventory
// or no descriptor under that number. Callers test it before use.
const ItemDescObj* itemDesc(int num) {
    if (!Vexa::IS) return nullptr;
    Ref<ItemDescObj> d = at(Vexa::IS->itemDesc, num);
    return d ? d.tryGet() : nullptr;
}

double gameNow() { return Vexa::attached() ? Vexa::runtime().time() : 0.0; }

/// The case type of a weapon, weapon skin, body skin or garment; none for other kinds.
CaseType caseTypeOf(const FastInventar& fi) {
    const InventoryScript* is = Vexa::IS.tryGet();
    if (!is) return CaseType::none;
    // The kind selects the table and Num is the index into it, so the same number means different
    // things for different kinds.
    switch (static_cast<InventarType>(fi.Type)) {
        case InventarType::weapons:
            if (Ref<WeaponParamsObj> w = at(is->weaponParams, fi.Num)) return w->caseType;
            break;
        case InventarType::weaponSkin:
            if (Ref<WSkinDescObj> s = at(is->weaponSkins, fi.Num)) return s->caseType;
            break;
        case InventarType::skin:
            if (Ref<SkinDescObj> s = at(is->skins, fi.Num)) return s->caseType;
            break;
        case InventarType::clothes:
            if (Ref<DressDescObj> d = at(is->dressItems, fi.Num)) return d->caseType;
            break;
        default:
            break;
    }
    return CaseType::none;
}

std::string prizeName(const FastInventar& prize) {
    switch (static_cast<InventarType>(prize.Type)) {
        case InventarType::weapons:
            return Localize::at("weaponNames", prize.Num);
        case InventarType::clothes:
            return Localize::at("clothesName", prize.Num);
        // A weapon skin is announced under the name of the weapon it belongs to. Kinds not handled
        // here give an empty string, which leaves the result label blank.
        case InventarType::weaponSkin:
            return Localize::at("weaponNames", WeaponSkins::weaponId(prize.Num));
        default:
            return {};
    }
}

void showButton(const Ref<PriceButton>& b, bool on) {
    if (b) b->object().setActive(on);
}

// Unlike showButton this leaves the object active and only switches its UIButton, so a blocked
// button stays in place.
void enableButton(const Ref<PriceButton>& b, bool on) {
    if (!b) return;
    if (Ref<UIButton> u = b->object().getComponent<UIButton>()) u->setIsEnabled(on);
}

}  // namespace

// ---- CasesDialog ------------------------------------------------------------------------------

void CasesDialog::describe(Type<CasesDialog>& type) {
    type.field("btn", &CasesDialog::btn)
        .field("btnPay", &CasesDialog::btnPay)
        .field("container", &CasesDialog::container)
        .field("itemTemplate", &CasesDialog::itemTemplate)
        .field("scroll", &CasesDialog::scroll, true)
        .field("whatlabel", &CasesDialog::whatlabel, true)
        .field("descLabel", &CasesDialog::descLabel, true)
        .field("initialSpeed", &CasesDialog::initialSpeed)
        .field("slowDown", &CasesDialog::slowDown)
        .message("onOpenBtn", &CasesDialog::onOpenBtn)
        .message("ItemsCubesUpdate", &CasesDialog::ItemsCubesUpdate)
        .message("ShowGift", &CasesDialog::ShowGift);
}

void CasesDialog::ShowDialog(FastInventar entry) {
    const CaseType t = caseTypeOf(entry);
    const FastInventar found = CaseBox::Find(t);
    // An entry that belongs to no case, or whose case type has no case item, ends here without
    // opening anything.
    if (t == CaseType::none || found == FastInventar::NONE) return;
    Ref<CasesDialog> dialog = Mox2UI::FindDialog<CasesDialog>("dialog_case");
    const ItemDescObj* d = itemDesc(found.Num);
    if (!dialog || !d) return;
    // Both fields must be set before Open, which reads them to find the key, the texts, the counts
    // and the list of prizes.
    dialog->caseType = d->caseType;
    dialog->fi = found;
    dialog->Open();
}

std::int32_t CasesDialog::owned() const { return Vexa::GPS ? at(Vexa::GPS->inventarItems, fi.Num) : 0; }

// Case types count from 1 and the price table from 0: case type 3 reads entry 2. Without account
// data the price is 0.
std::int32_t CasesDialog::openingPrice() const {
    return Vexa::GPS ? static_cast<std::int32_t>(at(Vexa::GPS->unboxPrice, static_cast<int>(caseType) - 1))
                     : 0;
}

// Uses the same rule as the buttons, so both agree on whether a key is there. The price argument
// is 0 because only the hasKey part of the result is read.
bool CasesDialog::hasKey() const {
    const std::int32_t keys = key.Type >= 1 && Vexa::GPS ? at(Vexa::GPS->inventarItems, key.Num) : 0;
    return shoprules::caseButtons(owned(), key.Type >= 1, keys, 0).hasKey;
}

void CasesDialog::Open() {
    if (!scroll) scroll = object().getComponentInChildren<UIScrollView>(true);
    object().setActive(true);
    if (scroll) {
        scroll->setEnabled(true);
        scroll->resetPosition();
    }
    // Results of the previous opening are cleared. A leftover box would be shown in place of the
    // new gift, and a leftover placeToStop would refer to a cell of the old strip.
    box = FastInventar::NONE;
    gift = FastInventar::NONE;
    placeToStop = {};
    const ItemDescObj* d = itemDesc(fi.Num);
    const auto* asCase = dynamic_cast<const CaseDescObj*>(d);
    // Type 0 marks a case that needs no key. Otherwise the first key item with the same case type
    // is taken, and its index in itemDesc becomes the Num that later indexes inventarItems.
    if (asCase && !asCase->needKey) {
        key = FastInventar(0, 0);
    } else {
        key = FastInventar(-1, -1);
        if (Vexa::IS)
            for (std::size_t i = 0; i < Vexa::IS->itemDesc.size(); ++i) {
                const ItemDescObj* k = Vexa::IS->itemDesc[i].tryGet();
                if (k && k->itemType == ShopItemType::keys && k->caseType == caseType) {
                    key = FastInventar(InventarType::items, static_cast<std::int32_t>(i));
                    break;
                }
            }
    }
    // Must follow the key search above, because the choice of buttons depends on the key's type
    // and on how many the player holds.
    ItemsCubesUpdate();
    SelectItemsForMenu();
    if (whatlabel) whatlabel->setText({});
    if (descLabel) {
        // A case without a description of its own falls back to the general opening text.
        std::string text = Localize::at("gameItemsDesc", fi.Num);
        descLabel->setText(text.empty() ? Localize::text("ui_opencasetext") : text);
    }
}

// Derives the buttons afresh from the account tables. It is also registered as a message, so a
// broadcast refreshes an open dialog after the counts have changed.
void CasesDialog::ItemsCubesUpdate() {
    const std::int32_t n = owned();
    const PriceValue price = Vexa::GPS ? at(Vexa::GPS->inventarItemPrice1, fi.Num) : PriceValue();
    const std::int32_t keys = key.Type >= 1 && Vexa::GPS ? at(Vexa::GPS->inventarItems, key.Num) : 0;
    const shoprules::CaseButtons b = shoprules::caseButtons(n, key.Type >= 1, keys, price.price());
    // Undoes the block that onOpenBtn puts on the pressed button; visibility is decided separately
    // just below.
    enableButton(btn, true);
    enableButton(btnPay, true);
    showButton(btn, b.open);
    showButton(btnPay, b.pay);
    if (!btnPay) return;
    // The pay button has two roles: selling the case itself, or selling an opening of a case
    // already owned. The gold flag set here is more than a look, since onOpenBtn reads it back to
    // choose between a coin purchase and a platform pack.
    if (b.payIsPrice) {
        // A flagged price is the platform's money, shown without the coin look.
        btnPay->setIsGold(!price.isGold());
        btnPay->setValue(price.price());
        btnPay->setFi(fi);
    } else if (b.payIsOpening) {
        btnPay->setIsGold(true);
        if (btnPay->text)
            btnPay->text->setText(
                arsenal::fill(Localize::text("ui_opencasepaid"), {std::to_string(openingPrice())}));
    }
}

// Builds the strip of cells. Child i of the spinner shows listNums[i], and onUnbox relies on that
// match when it turns a list index into the cell to stop on, so the list must not be reordered
// after the cells exist.
void CasesDialog::SelectItemsForMenu() {
    listNums = CaseBox::selectGameItems(caseType);
    RandomExtensions::Shuffle(listNums);
    if (spinner) {
        // Out of the panel at once, so that the new strip is the only one under it this frame.
        spinner->setParent(nullptr, false);
        spinner->destroy();
    }
    spinner = {};
    if (!container) return;
    Object& holder = runtime().createObject("spin");
    // One text serves the whole strip, as it depends only on the number of prizes.
    const std::string chance = shoprules::reelChance(listNums.size());
    for (std::size_t i = 0; i < listNums.size() && itemTemplate; ++i) {
        Object& cell = runtime().instantiate(*itemTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), &holder);
        cell.setName(fmt::format("{}{}", itemTemplate->name(), i));
        if (Ref<ItemDescIcon> icon = cell.getComponentInChildren<ItemDescIcon>(true)) {
            icon->setFi(listNums[i]);
            icon->setCountText(chance);
        }
        // Measured once and kept for later openings. Cell i stands at i * w: with a width of 100,
        // cell 3 is at 300.
        if (w <= 0)
            if (Ref<UIWidget> body = cell.getComponent<UIWidget>()) w = static_cast<float>(body->width());
        cell.transform().setLocalPosition(glm::vec3(static_cast<float>(i) * w, 0, 0));
    }
    holder.setParent(&container->object(), false);
    holder.transform().setLocalScale(glm::vec3(1));
    // Shifts the strip one cell to the left, so cell 1 lies at the container's origin and cell 0
    // just before it.
    holder.transform().setLocalPosition(glm::vec3(-w, 0, 0));
    spinner = Ref<Object>(&holder);
    offsetX = w;
    if (scroll) scroll->resetPosition();
}

// Serves both buttons; the sender is remembered so that the one pressed can be blocked. The number
// of owned cases decides between buying one and opening one.
void CasesDialog::onOpenBtn() {
    if (!Vexa::GPS) return;
    Ref<UIButton> sender = UIButton::current();
    pressed_ = sender ? sender->object().getComponent<PriceButton>() : Ref<PriceButton>();
    const std::int32_t n = owned();
    if (n < 1) {
        // Coins are assumed when there is no pay button; otherwise the flag set by
        // ItemsCubesUpdate decides.
        const bool money = !btnPay || btnPay->isGold();
        if (money) {
            const PriceValue price = at(Vexa::GPS->inventarItemPrice1, fi.Num);
            if (Vexa::GPS->playerMoney < price.price()) {
                MainMenu::ShowBank();
                return;
            }
            // The reply to the purchase goes to the inventory object as "BuyItemDone", not to this
            // dialog.
            if (Vexa::SS && Vexa::IS)
                Vexa::SS->BuyItem(fi.Num, 1, Ref<Object>(&Vexa::IS->object()), "BuyItemDone");
        } else if (Vexa::SN) {
            if (std::shared_ptr<PackInfo> pack = PackBox::FindPackOfItem(fi)) Vexa::SN->BuyPack(*pack);
        }
        return;
    }
    const bool keyed = hasKey();
    const std::int32_t price = openingPrice();
    // Money matters only when no key covers the opening. This test comes before any local change,
    // so a refused opening leaves the account and the reel as they were.
    if (!keyed && Vexa::GPS->playerMoney < price) {
        MainMenu::ShowBank();
        return;
    }
    // The opening price is taken only without a key, as the game server charges it.
    Vexa::GPS->playerMoney -= shoprules::openingCharge(keyed, static_cast<float>(price));
    // The reel starts before the server has answered. With placeToStop empty it keeps its full
    // speed, which covers the wait.
    spin = true;
    speed = initialSpeed;
    placeToStop = {};
    // Blocks a second press of this button until ItemsCubesUpdate enables it again.
    enableButton(pressed_, false);
    // The case leaves the local count at once, without waiting for the answer; n is at least 1
    // here, so the result cannot be negative.
    setAt(Vexa::GPS->inventarItems, fi.Num, n - 1);
    if (Vexa::SS) {
        // The callback holds a Ref and tests it, so an answer that arrives after the dialog is
        // gone is ignored.
        Ref<CasesDialog> self(this);
        Vexa::SS->Request(910, {{"box_id", std::to_string(fi.Num)}}, [self](const std::string& answer) {
            if (self) self->onUnbox(answer);
        });
    }
}

// Mirrors the prize in the local account tables. Items are counted up, while skins and garments
// are set to 1, so winning one twice changes nothing.
void CasesDialog::grantPrize(const FastInventar& prize, const std::string& rental) {
    GameParamsScript* gps = Vexa::GPS.tryGet();
    if (!gps) return;
    switch (static_cast<InventarType>(prize.Type)) {
        case InventarType::items:
            setAt(gps->inventarItems, prize.Num, at(gps->inventarItems, prize.Num) + 1);
            break;
        case InventarType::weapons:
            // Only the first character is examined: a leading "+" extends the rental by kRentalDay
            // through TimeAdd, and anything else, an empty text included, gives the weapon for
            // good.
            if (!rental.empty() && rental[0] == '+') {
                const auto now = static_cast<float>(gameNow());
                const auto before = static_cast<std::int32_t>(at(gps->inventarWeapons, prize.Num));
                setAt(gps->inventarWeapons, prize.Num,
                      static_cast<std::int64_t>(DataUtils::TimeAdd(before, kRentalDay, now)));
            } else {
                setAt(gps->inventarWeapons, prize.Num, arsenal::kForGood);
            }
            break;
        case InventarType::weaponSkin:
            setAt(gps->weaponsSkin, prize.Num, 1);
            break;
        case InventarType::skin:
            setAt(gps->playerSkins, prize.Num, 1);
            break;
        case InventarType::clothes:
            setAt(gps->playerIsClothes, prize.Num, 1);
            break;
        default:
            break;
    }
}

// The "arr" text holds the prize and, after a semicolon, an optional rental mark. The prize is
// parsed first because both the stopping cell and the grant depend on it.
void CasesDialog::onUnbox(const std::string& ans) {
    const Json answer = Json::parse(ans);
    const auto fields = text::split(answer.at("arr").asText(), ';');
    gift = FastInventar::Parse(fields.empty() ? std::string() : fields[0]);
    const std::size_t cell = shoprules::stopCell(listNums, gift);
    // An index outside the strip is not used, and placeToStop then stays empty.
    if (spinner && cell < spinner->childCount()) placeToStop = Ref<Object>(&spinner->child(cell));
    grantPrize(gift, fields.size() > 1 ? fields[1] : std::string());
    // An answer may carry a second item under "box". It is added to the inventory besides the
    // prize, and ShowGift prefers it for display.
    if (const Json* extra = answer.find("box")) {
        box = FastInventar::Parse(extra->asText());
        if (Vexa::GPS) setAt(Vexa::GPS->inventarItems, box.Num, at(Vexa::GPS->inventarItems, box.Num) + 1);
    }
}

// Clearing spin hands the strip over to the drag branch of onUpdate. ShowGift is called by its
// registered message name, after a pause that leaves the prize visible on the reel.
void CasesDialog::stopSpin() {
    speed = 0;
    spin = false;
    if (whatlabel) whatlabel->setText(prizeName(gift));
    invoke("ShowGift", kGiftDelay);
}

void CasesDialog::onUpdate() {
    if (!container || !spinner) return;
    const float dt = runtime().deltaTime();
    const float count = static_cast<float>(spinner->childCount());
    if (spin) {
        // Weapon pictures load lazily; a cell still without one asks again.
        for (std::size_t i = 0; i < spinner->childCount(); ++i)
            if (Ref<ItemDescIcon> icon = spinner->child(i).getComponent<ItemDescIcon>())
                if (icon->tx && !icon->tx->texture) icon->LoadTexture();
        // Read before the scroll moves, so the comparisons below use the offset from the start of
        // this frame.
        offsetX = container->clipOffset.x;
        if (scroll) scroll->moveRelative(glm::vec2(-dt * speed, 0));
        for (std::size_t i = 0; i < spinner->childCount(); ++i) {
            Transform& t = spinner->child(i).transform();
            glm::vec3 p = t.localPosition();
            // Cells left more than two widths behind jump to the far end, which makes a finite
            // strip look endless. With w = 100, ten cells and an offset of 500, a cell at 200
            // gives 400 < 500 and moves to 1200.
            if (p.x + 2 * w < offsetX) t.setLocalPosition(p + glm::vec3(count * w, 0, 0));
        }
        // Braking and stopping wait until the prize is known and its cell lies ahead of the
        // offset; on other frames the strip just runs on.
        if (!placeToStop || placeToStop->transform().localPosition().x <= offsetX) return;
        // Slows to half the initial speed and then holds it: with the defaults, from 600 to 300 at
        // 100 per second, about three seconds of braking frames.
        if (speed > initialSpeed / 2) {
            speed -= dt * slowDown;
            return;
        }
        // Cell positions are relative to the spinner, so its own offset is added before the
        // comparison with the panel's centre.
        const float prizeX =
            spinner->transform().localPosition().x + placeToStop->transform().localPosition().x;
        const float centreX = container->clipRect().centre().x;
        // The tolerance is one frame's travel on either side. At speed 300 and a 0.02 s frame that
        // is 6 units each way, a window of 12 for a step of 6, so steady frames do not jump over
        // the centre.
        if (std::abs(prizeX - centreX) < dt * speed) stopSpin();
        return;
    }
    // From here on the player moves the strip by hand, and cells may have to wrap in either
    // direction.
    if (!scroll || !scroll->isDragging()) return;
    const float a = container->clipOffset.x;
    const float p = dragOffsetX;
    dragOffsetX = a;
    for (std::size_t i = 0; i < spinner->childCount(); ++i) {
        Transform& t = spinner->child(i).transform();
        glm::vec3 pos = t.localPosition();
        // The direction of the drag picks the end to refill, and an unchanged offset moves
        // nothing. With w = 100 and ten cells, an offset rising to 900 sends the cell at 400 to
        // 1400.
        if (a > p && a > pos.x + 4 * w) t.setLocalPosition(pos + glm::vec3(count * w, 0, 0));
        if (a < p && a < pos.x - 8 * w) t.setLocalPosition(pos - glm::vec3(count * w, 0, 0));
    }
}

void CasesDialog::ShowGift() {
    Ref<CaseGiftDialog> giftDialog = Mox2UI::FindDialog<CaseGiftDialog>("dialog_casegift");
    if (giftDialog) {
        // The extra box takes precedence over the prize; both were already added to the account by
        // onUnbox, so this choice affects only what is shown.
        giftDialog->fi = box.Type == static_cast<int>(InventarType::items) ? box : gift;
        giftDialog->Open(true);
    }
    object().setActive(false);
}

// ---- CaseGiftDialog ---------------------------------------------------------------------------

void CaseGiftDialog::describe(Type<CaseGiftDialog>& type) {
    type.field("tx", &CaseGiftDialog::tx, true).field("title", &CaseGiftDialog::title, true);
}

void CaseGiftDialog::Open(bool isReplacementPack) {
    ResourceManager& rm = Vexa::RM();
    // The menu art may not have arrived, or a match may have emptied it: then there is no picture.
    const bool art = static_cast<bool>(Vexa::ASS2);
    Ref<Texture> picture;
    std::string caption;
    // Each kind chooses its picture source and a caption key; the key is also tested further down
    // to decide what fills the caption.
    switch (static_cast<InventarType>(fi.Type)) {
        case InventarType::weapons:
            picture = Vexa::OH ? Vexa::OH->GetInventarWeaponsTex(fi.Num) : Ref<Texture>();
            caption = "ui_giveweapon";
            break;
        case InventarType::skin:
            if (art) picture = at(rm.inventarSkinsTex, fi.Num);
            caption = "ui_giveclothes";
            break;
        case InventarType::weaponSkin:
            if (fi.Num >= 0) picture = rm.inventarWeaponsSkinTex[fi.Num];
            caption = "ui_giveskin";
            break;
        case InventarType::clothes:
            if (art) picture = at(rm.inventarClothesHeadTex, fi.Num);
            caption = "ui_giveclothes";
            break;
        default:
            if (art) picture = at(rm.gameItemsTex, fi.Num);
            // This branch covers ordinary items: the flag selects a caption that names the item,
            // and without it the caption states how many the player has.
            caption = isReplacementPack ? "ui_haveitem" : "ui_havecase";
            break;
    }
    // Assigned even when empty, so the picture of an earlier prize does not remain.
    if (tx) tx->texture = picture;
    // The prize's name fills the caption; the case caption counts what the player now has.
    const std::string filler =
        caption == "ui_havecase"
            ? std::to_string(Vexa::GPS ? at(Vexa::GPS->inventarItems, fi.Num) : 0)
            : ItemDescIcon::nameOf(static_cast<InventarType>(fi.Type), fi.Num, std::string());
    // With three such cases owned, "ui_havecase" is filled with "3"; other captions receive the
    // entry's name.
    if (title) title->setText(arsenal::fill(Localize::text(caption), {filler}));
    object().setActive(true);
    // Broadcasts the message that CasesDialog registers, so its buttons follow the new counts.
    Vexa::SendMonoMessage("ItemsCubesUpdate");
}

}  // namespace vexa
