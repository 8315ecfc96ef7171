/*
 * Shows prices and inventory pictures in the interface. Both price components write a label and,
 * when `center` is set, measure label and icon again on each update and lay them out through
 * `sideBySide`. The item icon is driven by a kind and a number: they choose the name and the
 * texture, and while `Vexa::ASS2` is not set a spinner stands in until `onAssetsLoaded` supplies
 * the picture. `Vexa::SN` provides the platform's money name and icon and may be null, so the code
 * tests it before use.
 */
#include "game/shop/PriceButtons.h"

#include <fmt/core.h>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/core/AssetHolders.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/shop/ShopTables.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

// `h` is half the total width, gap included, so the pair runs from -h to h. With widths 20 and 40,
// h is 34: the first centre is -24 (from -34 to -14) and the second is 14 (from -6 to 34), which
// leaves the 8 between them.
glm::vec2 sideBySide(float wFirst, float wSecond) {
    float h = (wFirst + wSecond + 8) / 2;
    return {wFirst / 2 - h, wFirst - h + 8 + wSecond / 2};
}

namespace {

// Empty bounds count as width 0. The gap stays in the sum, so a coin 20 wide beside an empty label
// sits at -4, not at 0.
float widthOf(Object& o) {
    Rect2 r = calculateBounds(o, o);
    return r.empty ? 0.f : r.max.x - r.min.x;
}

using shop::at;

}  // namespace

void BonusItem::describe(Type<BonusItem>& type) {
    type.field("tx", &BonusItem::tx, true).field("label", &BonusItem::label, true);
}

// ---- PriceButton ----------------------------------------------------------------------------

void PriceButton::describe(Type<PriceButton>& type) {
    type.field("gold", &PriceButton::gold, true)
        .field("tx", &PriceButton::tx, true)
        .field("text", &PriceButton::text, true)
        .field("center", &PriceButton::center)
        .message("collect", &PriceButton::collect);
}

// Call this before `setValue` or `setFi`: each of them writes the label in one mode and does
// nothing in the other, so a price set before the switch is not shown.
void PriceButton::setIsGold(bool isGold) {
    _ismoney = isGold;
    if (gold) gold->object().setActive(isGold);
    if (tx) {
        tx->object().setActive(!isGold);
        if (!isGold && Vexa::SN) tx->texture = Vexa::SN->moneyIconTx();
    }
}

void PriceButton::setValue(int value) {
    if (_ismoney && text) text->setText(fmt::format("{}", value));
}

void PriceButton::setFi(const FastInventar& fi) {
    if (!_ismoney && text && Vexa::SN) text->setText(Vexa::SN->MoneyNameItem(fi));
}

// Replaces both references with what the search below this object finds; `tx` keeps its assigned
// value.
void PriceButton::collect() {
    text = object().getComponentInChildren<UILabel>(true);
    gold = object().getComponentInChildren<UISprite>(true);
}

// The coin comes first and the text second. Both parts are put at y and z 0, so offsets given to
// them in the layout are lost once this runs.
void PriceButton::Reposition() {
    if (!text || !gold) return;
    glm::vec2 x = sideBySide(widthOf(gold->object()), widthOf(text->object()));
    gold->transform().setLocalPosition(glm::vec3(x.x, 0, 0));
    text->transform().setLocalPosition(glm::vec3(x.y, 0, 0));
}

void PriceButton::onUpdate() {
    if (center) Reposition();
}

// ---- RealPriceButton ------------------------------------------------------------------------

void RealPriceButton::describe(Type<RealPriceButton>& type) {
    type.field("str", &RealPriceButton::str)
        .field("gold", &RealPriceButton::gold, true)
        .field("text", &RealPriceButton::text, true)
        .field("center", &RealPriceButton::center);
}

// The money is named in words when there is no icon to show it: 50 becomes "50" with an icon and
// "50 " plus the money name without one. `onStart` uses the same condition to hide the icon
// widget.
void RealPriceButton::setValue(int value) {
    std::string amount = fmt::format("{}", value);
    if (!Vexa::SN || !Vexa::SN->moneyIconTx())
        amount += " " + (Vexa::SN ? Vexa::SN->moneyName() : std::string());
    setValueStr(formatText(str, amount));
}

void RealPriceButton::setValueStr(const std::string& value) {
    if (text) text->setText(value);
    if (center) Reposition();
}

// The order is the reverse of `PriceButton`: the text stands on the left and the icon on the
// right.
void RealPriceButton::Reposition() {
    if (!text || !gold) return;
    glm::vec2 x = sideBySide(widthOf(text->object()), widthOf(gold->object()));
    text->transform().setLocalPosition(glm::vec3(x.x, 0, 0));
    gold->transform().setLocalPosition(glm::vec3(x.y, 0, 0));
}

void RealPriceButton::onStart() {
    if (!gold) return;
    Ref<Texture> icon = Vexa::SN ? Vexa::SN->moneyIconTx() : Ref<Texture>();
    if (icon)
        gold->texture = icon;
    else
        gold->object().setActive(false);
}

void RealPriceButton::onUpdate() {
    if (center) Reposition();
}

std::string RealPriceButton::formatText(const std::string& format, const std::string& amount) {
    std::string out = format;
    // The search resumes behind the inserted amount, so an amount that itself contains "{0}" is
    // not expanded again and the loop ends. For "{0} + {0}" and "12", the first hit at 0 gives "12
    // + {0}", the search goes on from 2, and the hit at 5 gives "12 + 12".
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + amount.size()))
        out.replace(at, 3, amount);
    return out;
}

// ---- ItemDescIcon ---------------------------------------------------------------------------

void ItemDescIcon::describe(Type<ItemDescIcon>& type) {
    type.field("countLabel", &ItemDescIcon::countLabel, true)
        .field("tx", &ItemDescIcon::tx, true)
        .field("itemType", &ItemDescIcon::itemType)
        .field("_itemId", &ItemDescIcon::_itemId, true)
        .field("loading", &ItemDescIcon::loading, true)
        .field("itemname", &ItemDescIcon::itemname)
        .message("OnTooltip", &ItemDescIcon::OnTooltip)
        .message("onAssetsLoaded", &ItemDescIcon::onAssetsLoaded);
}

std::string ItemDescIcon::nameOf(InventarType kind, int num, const std::string& current) {
    switch (kind) {
        case InventarType::items:
            return Localize::at("gameItemsNames", num);
        case InventarType::weapons:
            return Localize::at("weaponNames", num);
        case InventarType::weaponSkin: {
            // The table may be absent and the number out of range; both cases fall through to the
            // plain word "Skin".
            const Localize::Table* t = Localize::table("weaponSkinNames");
            if (t && *t && num >= 0 && num < static_cast<int>((*t)->size()))
                return (**t)[static_cast<std::size_t>(num)];
            return "Skin";
        }
        case InventarType::skin:
            return Localize::at("skinName", num);
        case InventarType::clothes:
            return Localize::at("clothesName", num);
        default:
            return current;
    }
}

// Changes the number alone. `itemType` must already be right, since it decides which texture list
// the number indexes, and `itemname` keeps its old text.
void ItemDescIcon::setItemId(int id) {
    _itemId = id;
    LoadTexture();
}

// Kind and number are stored before `LoadTexture`, because the picture is chosen from these fields
// and not from an argument. A kind without a name table keeps the previous `itemname`.
void ItemDescIcon::setFi(const FastInventar& fi) {
    itemType = static_cast<InventarType>(fi.Type);
    _itemId = fi.Num;
    itemname = nameOf(itemType, fi.Num, itemname);
    LoadTexture();
}

// A count is shown for `items`; other kinds get an empty label. The kind therefore has to be set
// first.
void ItemDescIcon::setCount(int count) {
    if (!countLabel) return;
    countLabel->setText(itemType == InventarType::items ? fmt::format("{}", count) : std::string());
}

void ItemDescIcon::setCountText(const std::string& text) {
    if (countLabel) countLabel->setText(text);
}

void ItemDescIcon::OnTooltip(bool show) {
    if (!show) {
        UITooltip::hide(runtime());
        return;
    }
    glm::vec2 pixel{0};
    if (Input* input = runtime().service<Input>()) pixel = input->mousePosition();
    UITooltip::show(runtime(), itemname, pixel);
}

void ItemDescIcon::LoadTexture() {
    if (Vexa::ASS2) {
        setPicture();
        return;
    }
    // One spinner per icon: a second call while the package is missing keeps the first.
    if (loading) return;
    Ref<Mox2Menu> menu = Mox2Menu::instance();
    if (menu && menu->loadingPrefab) {
        Object& spinner =
            runtime().instantiate(*menu->loadingPrefab, glm::vec3(0), glm::quat(1, 0, 0, 0), &object());
        spinner.transform().setLocalPosition(glm::vec3(0));
        spinner.transform().setLocalScale(glm::vec3(0.6f));
        loading = Ref<Object>(&spinner);
    }
}

// The id is ignored and `Vexa::ASS2` is tested instead, so a message that arrives while it is
// still unset leaves the spinner in place.
void ItemDescIcon::onAssetsLoaded(int) {
    if (!Vexa::ASS2) return;
    setPicture();
}

// A kind without a case leaves `picture` empty, which clears the widget instead of keeping the
// last texture.
void ItemDescIcon::setPicture() {
    ResourceManager& rm = Vexa::RM();
    Ref<Texture> picture;
    switch (itemType) {
        case InventarType::items:
            picture = at(rm.gameItemsTex, _itemId);
            break;
        case InventarType::weapons:
            picture = rm.inventarWeaponsTex[_itemId];
            break;
        case InventarType::weaponSkin:
            picture = rm.inventarWeaponsSkinTex[_itemId];
            break;
        case InventarType::skin:
            picture = at(rm.inventarSkinsTex, _itemId);
            break;
        case InventarType::clothes:
            picture = at(rm.inventarClothesHeadTex, _itemId);
            break;
        default:
            break;
    }
    if (tx) tx->texture = picture;
    // Clearing the reference matters as well as destroying the object: `LoadTexture` takes a set
    // `loading` as a spinner that is already up.
    if (loading) {
        loading->setActive(false);
        loading->destroy();
        loading = {};
    }
}

void showChosenName(UILabel* name, bool chosen) {
    // The colours of the theme's "ui.text.button.dark" and "ui.text".
    if (name)
        name->setColor(chosen ? glm::vec4(0.0863f, 0.1255f, 0.1804f, 1)
                              : glm::vec4(0.949f, 0.961f, 0.976f, 1));
}

}  // namespace vexa
