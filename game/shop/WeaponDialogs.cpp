/*
 * Drives two purchase dialogs, one that buys a weapon and one that buys an upgrade step or
 * ammunition. Both compare a price from the shared game parameters with the player's money, open
 * the bank when it falls short and otherwise send the purchase to the server. The weapon dialog
 * fills itself from weaponId when enabled, so the id must be set before its object is activated.
 * The upgrade dialog is prepared by Show, which stores the choice that a later click sends.
 * Answers go to the inventory or back to the dialog, and listeners learn of upgrades through
 * WeaponUpgradeEvent.
 */
#include "game/shop/WeaponDialogs.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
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
#include "game/ui/Anchors.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ModalPanel.h"
#include "game/weapons/WeaponParamsObj.h"

namespace vexa {

namespace {

// An id outside the price table, or missing parameters, gives 0, which fill() takes as a sign to
// hide the buttons.
int weaponPrice(int id) {
    if (!Vexa::GPS || id < 0 || id >= static_cast<int>(Vexa::GPS->weaponsPrice1.size())) return 0;
    return Vexa::GPS->weaponsPrice1[static_cast<std::size_t>(id)];
}

// Polls every two seconds until the bundle is there. The parameters are taken by value because the
// routine outlives the call that started it, and tx is tested only after the wait, when the widget
// may be gone.
Routine loadWeaponPicture(Ref<UITexture> tx, int weaponId) {
    while (!Vexa::ASS2) co_await seconds(2);
    if (tx) tx->texture = Vexa::RM().inventarWeaponsTex[weaponId];
}

using shop::weaponAt;

// The position is the tariff number sent to BuyWeapon, so this order must match that of the
// dialog's buttons.
constexpr const char* kTariffNames[] = {"is_one_day", "is_one_week", "is_unlimit"};

}  // namespace

// ---- WeaponDialog -----------------------------------------------------------------------------

void WeaponDialog::describe(Type<WeaponDialog>& type) {
    type.field("weaponId", &WeaponDialog::weaponId)
        .field("tx", &WeaponDialog::tx, true)
        .field("buttons", &WeaponDialog::buttons)
        .field("title", &WeaponDialog::title, true)
        .field("cont", &WeaponDialog::cont, true)
        .message("onBuyClick", &WeaponDialog::onBuyClick)
        .message("onUnlockClick", &WeaponDialog::onUnlockClick)
        .message("UpgradeParamDone", &WeaponDialog::UpgradeParamDone);
}

void WeaponDialog::onEnable() { fill(); }

void WeaponDialog::fill() {
    startRoutine(loadWeaponPicture(tx, weaponId));
    const int p = weaponPrice(weaponId);
    for (std::size_t j = 0; j < buttons.size(); ++j) {
        if (!buttons[j]) continue;
        Object& b = buttons[j].get();
        b.setActive(p != 0);
        if (p == 0) continue;
        if (p > 0)
            if (Ref<PriceButton> pb = b.getComponentInChildren<PriceButton>(true)) {
                // The table has three names; the index test keeps a further button from reading
                // past its end and leaves it with an empty caption.
                const std::string caption = j < 3 ? Localize::text(kTariffNames[j]) : std::string();
                if (pb->text) pb->text->setText(caption + " - " + std::to_string(p));
                pb->setIsGold(false);
            }
        if (Ref<UIButton> ub = b.getComponent<UIButton>()) ub->onClick.add(this, &WeaponDialog::onBuyClick);
        b.transform().setLocalPosition(glm::vec3(0, static_cast<float>(j), 0));
    }
    if (cont)
        if (Ref<UIGrid> grid = cont->getComponent<UIGrid>()) grid->reposition();
    if (title) title->setText(Localize::at("weaponNames", weaponId));
}

// The tariff is the position of the pressed button in `buttons`, found by comparing object
// addresses; it stays -1 when the sender is none of them, and then nothing is bought.
void WeaponDialog::onBuyClick() {
    Ref<UIButton> sender = UIButton::current();
    int tariff = -1;
    for (std::size_t j = 0; j < buttons.size(); ++j)
        if (sender && buttons[j] && &buttons[j].get() == &sender->object()) tariff = static_cast<int>(j);
    if (!Vexa::GPS || Vexa::GPS->playerMoney < weaponPrice(weaponId)) {
        MainMenu::ShowBank();
        return;
    }
    if (tariff < 0 || !Vexa::SS || !Vexa::IS) return;
    // The answer is addressed to the inventory's object and not to this one, which is deactivated
    // just below.
    Vexa::SS->BuyWeapon(weaponId, tariff, Ref<Object>(&Vexa::IS->object()), "BuyWeaponDone");
    if (Vexa::SN) Vexa::SN->PostWeaponOnWall(weaponId);
    object().setActive(false);
}

void WeaponDialog::UpgradeParamDone(const std::string& text) {
    if (Vexa::IS) Vexa::IS->object().sendMessage("UpgradeParamDone", Arg(text));
    fill();
}

// ---- UpgradeWeaponDialog ----------------------------------------------------------------------

void UpgradeWeaponDialog::describe(Type<UpgradeWeaponDialog>& type) {
    type.field("price", &UpgradeWeaponDialog::price, true)
        .field("title", &UpgradeWeaponDialog::title, true)
        .field("btn", &UpgradeWeaponDialog::btn, true)
        .message("OnUpgradeClick", &UpgradeWeaponDialog::OnUpgradeClick)
        .message("BuyBulletsDone", &UpgradeWeaponDialog::BuyBulletsDone);
}

// Param 0 to 3 selects damage, accuracy, delta shot or clip size, and 4 the initial ammunition. An
// unknown weapon or missing parameters return before the dialog is activated.
void UpgradeWeaponDialog::Show(int weapon, int param) {
    weaponId = weapon;
    numParam = param;
    // OnUpgradeClick leaves the button disabled, so each showing has to enable it again.
    if (btn) btn->setIsEnabled(true);
    const WeaponParamsObj* w = weaponAt(weapon);
    GameParamsScript* gps = Vexa::GPS.tryGet();
    if (!w || !gps) return;
    if (numParam == 4) {
        q = w->initialAmountIndex;
        const auto& row = gps->bulletsPrice.at(static_cast<std::size_t>(bt))
                              .at(static_cast<std::size_t>(std::clamp(q, 0, 2)));
        const arsenal::AmmoPrice p = arsenal::ammoPrice(row[1], row[2]);
        canBuy = gps->playerMoney >= p.price;
        if (price) {
            price->setIsGold(p.gold);
            if (price->text) price->text->setText(std::to_string(p.price));
        }
        if (title) title->setText(Localize::text("is_initial_ammo") + " " + Localize::at("bulletsNames", bt));
    } else {
        canBuy = true;
        // The order is that of numParam and of the second index of upgradePrice.
        const int levels[4] = {w->currentDamageIndex, w->currentAccuracyIndex, w->currentDeltaShotIndex,
                               w->currentClipSizeIndex};
        const int level = levels[std::clamp(numParam, 0, 3)];
        // Keeps its default value when the weapon has no price row or the level lies outside 0 to
        // 7.
        PriceValue v;
        if (weapon < static_cast<int>(gps->upgradePrice.size()) && level >= 0 && level < 8)
            v = gps->upgradePrice[static_cast<std::size_t>(weapon)][static_cast<std::size_t>(
                std::clamp(numParam, 0, 3))][static_cast<std::size_t>(level)];
        if (price) {
            price->setIsGold(v.isGold());
            if (price->text) price->text->setText(std::to_string(v.price()));
        }
        canBuy = gps->playerMoney >= v.price();
        if (title)
            // The word for the level is fixed, in Russian, whatever the language.
            title->setText(Localize::at("weapon_upgrade_name", numParam) + " - уровень " +
                           std::to_string(level + 1));
    }
    object().setActive(true);
}

// Relies on canBuy, numParam, q and bt as Show left them; the price is not looked up again here.
void UpgradeWeaponDialog::OnUpgradeClick() {
    if (!canBuy) {
        MainMenu::ShowBank();
    } else if (numParam == 4) {
        if (Vexa::SS) Vexa::SS->BuyBullets(bt, q, Ref<Object>(&object()), "BuyBulletsDone");
    } else if (Vexa::SS) {
        // The answer may come after the dialog is gone, so the callback holds a Ref and tests it
        // instead of using `this`.
        Ref<UpgradeWeaponDialog> self(this);
        Vexa::SS->UpgradeWeapon(weaponId, numParam, [self](const Json& wp) {
            if (self) self->UpgradeWeaponDone(wp);
        });
    }
    // Blocks a second click while the request is under way.
    if (btn) btn->setIsEnabled(false);
}

void UpgradeWeaponDialog::UpgradeWeaponDone(const Json&) {
    if (Vexa::attached()) Vexa::SendMonoMessage("WeaponUpgradeEvent");
    close();
}

// The inventory gets the answer first, then the listeners are told and the dialog closes.
void UpgradeWeaponDialog::BuyBulletsDone(const std::string& answer) {
    if (Vexa::IS) Vexa::IS->object().sendMessage("BuyBulletsDone", Arg(answer));
    if (Vexa::attached()) Vexa::SendMonoMessage("WeaponUpgradeEvent");
    close();
}

void UpgradeWeaponDialog::close() { object().setActive(false); }

}  // namespace vexa
