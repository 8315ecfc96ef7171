/*
 * Shows the daily bonus: the current day, the amount for each day, the prize parts and the prize
 * weapon. Show does most of the work, copying parts and bonusesPrice from the profile into the
 * widgets, while onStart and onAssetsLoaded fill in the weapon's name and picture. BonusBox draws
 * a single part, with 0 standing for none.
 */
#include "game/shop/BonusDayDialog.h"

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ResourceManager.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/PriceButtons.h"

namespace vexa {

// ---- BonusBox ---------------------------------------------------------------------------------

void BonusBox::describe(Type<BonusBox>& type) {
    type.field("label", &BonusBox::label, true)
        .field("zp", &BonusBox::zp, true)
        .message("labelize", &BonusBox::labelize)
        .message("collect", &BonusBox::collect);
}

// Picture and "?" exclude each other. The sprite name is set only for a non-zero value, so "zp0"
// is never asked for.
void BonusBox::setPart(int value) {
    if (zp) {
        zp->object().setActive(value != 0);
        if (value != 0) zp->setSpriteName("zp" + std::to_string(value));
    }
    if (label) label->object().setActive(value == 0);
}

// Creates a new child on every call and points label at it, so calling it twice leaves two "?"
// objects in the cell.
void BonusBox::labelize() {
    Object& o = runtime().createObject("Label");
    o.setParent(&object(), false);
    o.transform().setLocalPosition(glm::vec3(0));
    UILabel& l = o.addComponent<UILabel>();
    l.setText("?");
    label = Ref<UILabel>(&l);
}

// Takes the references from the cell's own children. Without a child named "ramka", zp keeps its
// former value.
void BonusBox::collect() {
    label = object().getComponentInChildren<UILabel>(true);
    if (Object* frame = object().findChild("ramka")) zp = frame->getComponent<UISprite>();
}

// ---- BonusDayDialog ---------------------------------------------------------------------------

void BonusDayDialog::describe(Type<BonusDayDialog>& type) {
    type.field("tip", &BonusDayDialog::tip, true)
        .field("viral", &BonusDayDialog::viral, true)
        .field("parts", &BonusDayDialog::parts)
        .field("nextpart", &BonusDayDialog::nextpart, true)
        .field("bonusbox", &BonusDayDialog::bonusbox)
        .field("days", &BonusDayDialog::days)
        .field("progress", &BonusDayDialog::progress, true)
        .field("weapon_to_give", &BonusDayDialog::weapon_to_give)
        .field("prizeTx", &BonusDayDialog::prizeTx, true)
        .field("_bonusDay", &BonusDayDialog::_bonusDay)
        .message("Show", &BonusDayDialog::Show)
        .message("onTakeClick", &BonusDayDialog::onTakeClick)
        .message("onAssetsLoaded", &BonusDayDialog::onAssetsLoaded);
}

void BonusDayDialog::onStart() {
    if (tip)
        tip->setText(
            arsenal::fill(Localize::text("daily_tip"), {Localize::at("weaponNames", weapon_to_give)}));
    // Tries the picture at once, in case the assets are already there; otherwise the
    // onAssetsLoaded message sets it later.
    onAssetsLoaded(0);
}

void BonusDayDialog::onAssetsLoaded(int) {
    // weapon_to_give must be a valid index into the weapon textures.
    if (Vexa::ASS2 && prizeTx) prizeTx->texture = Vexa::RM().inventarWeaponsTex[weapon_to_give];
}

void BonusDayDialog::Show(int day) {
    _bonusDay = day;
    // Five days have four steps between them: day 0 gives an empty bar, day 2 gives 0.5 and day 4
    // a full one.
    if (progress) progress->setFillAmount(static_cast<float>(day) * 0.25f);
    object().setActive(true);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (k < days.size() && days[k]) days[k]->setSpriteName(i == day ? "curday" : "ram");
        if (i == day && k < bonusbox.size() && bonusbox[k])
            bonusbox[k]->transform().setLocalScale(glm::vec3(1.1f));
    }
    const std::vector<int> all = Vexa::GPS ? Vexa::GPS->parts : std::vector<int>();
    // The first entry of the profile's list is the next part and the rest are those collected. The
    // size test keeps begin() + 1 from being formed on an empty list.
    parts_avail.assign(all.size() > 1 ? all.begin() + 1 : all.end(), all.end());
    // The profile counts parts from 0 while setPart keeps 0 for "?", hence the + 1: a stored -1
    // shows "?" and a stored 0 shows "zp1".
    if (nextpart && !all.empty()) nextpart->setPart(all[0] + 1);
    for (std::size_t i = 0; i < 5 && i < bonusbox.size(); ++i) {
        if (!bonusbox[i] || !Vexa::GPS || i >= Vexa::GPS->bonusesPrice.size()) continue;
        int amount = Vexa::GPS->bonusesPrice[i][0];
        // A zero in the first column means the amount is in the second and takes the gold look:
        // {0, 5} shows 5 in gold, {300, 0} shows 300 as it is.
        if (amount == 0) {
            amount = Vexa::GPS->bonusesPrice[i][1];
            bonusbox[i]->setIsGold(true);
        }
        if (bonusbox[i]->text) bonusbox[i]->text->setText(std::to_string(amount));
    }
    for (std::size_t i = 0; i < 4 && i < parts.size() && i < parts_avail.size(); ++i)
        if (parts[i]) parts[i]->setPart(parts_avail[i] + 1);
}

// Posts to the player's wall only if the toggle is on, then hides the dialog. Nothing is credited
// to the player here.
void BonusDayDialog::onTakeClick() {
    if (viral && viral->value() && Vexa::SN) Vexa::SN->PostBonusOnWall();
    object().setActive(false);
}

}  // namespace vexa
