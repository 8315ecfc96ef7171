/*
 * Shows VIP status and remaining rental time, and starts VIP purchases by two routes. VIPMenu buys
 * through the platform object Vexa::SN, and its coins button opens RentVIPDialog, which buys with
 * the player's money through Vexa::SS. In both, the position of the clicked button in the buttons
 * list is the tariff number, so the order of that list matters. Both name the inventory's object
 * and "BuyVIPDone" as the target of the result, then switch themselves off. ExpriteTime supplies
 * the time text for VIPMenu and ExpireTimer.
 */
#include "game/shop/VipScreens.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/PriceButtons.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

std::string VIPMenu::ExpriteTime(float endTime, double now) {
    // Exactly 1 is a marker rather than a moment, so it is tested before any arithmetic.
    if (endTime == 1.0f) return {};
    const double left = static_cast<double>(endTime) - now;
    // Days round up while hours and minutes round down. 90000 seconds left read as 2 days; 86400
    // make one day and so read as 24 hours 0 minutes; 5400 read as 1 hour 30 minutes.
    const auto days = static_cast<long long>(std::ceil(left / 86400.0));
    const auto hours = static_cast<long long>(std::floor(left / 3600.0));
    const auto minutes = static_cast<long long>(std::floor(std::fmod(left, 3600.0) / 60.0));
    const std::string text = days > 1 ? arsenal::fill(Localize::text("is_days_left"), {std::to_string(days)})
                                      : arsenal::fill(Localize::text("is_hours_left"),
                                                      {std::to_string(hours), std::to_string(minutes)});
    // Because days round up, this begins just past 30 full days: 2592000 seconds still read as 30
    // days, one second more as unlimited.
    if (days >= 31) return Localize::text("is_unlimit");
    const std::string lead = Localize::text("is_time_left");
    // A translation may place the time itself with "{0}"; one without the mark gets the time
    // appended.
    return lead.find("{0}") != std::string::npos ? arsenal::fill(lead, {text}) : lead + text;
}

std::string VIPMenu::ExpriteTime(float endTime) {
    // Without an attached runtime there is no game clock, so the current time counts as 0.
    return ExpriteTime(endTime, Vexa::attached() ? Vexa::runtime().time() : 0.0);
}

// ---- VIPMenu ----------------------------------------------------------------------------------

namespace {

// Finds which listed button is being clicked by comparing object addresses. It relies on
// UIButton::current(), so it gives an index only during a click; no sender or an unlisted one
// gives -1, which callers must reject.
int clickedButton(const std::vector<Ref<Object>>& buttons) {
    Ref<UIButton> sender = UIButton::current();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (sender && buttons[i] && &buttons[i].get() == &sender->object()) return static_cast<int>(i);
    return -1;
}

// Localization keys by tariff number; their spelling has to match the text table.
constexpr const char* kTariffNames[] = {"is_one_day", "is_one_week", "is_one_mounth"};

}  // namespace

void VIPMenu::describe(Type<VIPMenu>& type) {
    type.field("label", &VIPMenu::label, true)
        .field("activate", &VIPMenu::activate, true)
        .field("vipactive", &VIPMenu::vipactive, true)
        .field("expireLabel", &VIPMenu::expireLabel, true)
        .field("buttons", &VIPMenu::buttons)
        .message("EventBuyVIPDone", &VIPMenu::EventBuyVIPDone)
        .message("onBuyClick", &VIPMenu::onBuyClick)
        .message("onCoinsClick", &VIPMenu::onCoinsClick);
}

// Redraws the whole screen from the current profile. It runs on each activation and again on
// EventBuyVIPDone, so it must stay repeatable.
void VIPMenu::Invalidate() {
    if (label)
        label->setText(
            arsenal::fill(Localize::text("vip_info"), {std::to_string(Vexa::GPS ? Vexa::GPS->vipBonus : 0)}));
    const bool vip = GameParamsScript::isVIP();
    if (activate) activate->setActive(!vip);
    if (vipactive) vipactive->setActive(vip);
    // Platform prices are fetched only while VIP is not active; the button index doubles as the
    // tariff number in the price request.
    if (!vip)
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] && Vexa::SN)
                if (Ref<RealPriceButton> p = buttons[i]->getComponentInChildren<RealPriceButton>(true))
                    p->setValueStr(Vexa::SN->MoneyNameFor("vip", static_cast<int>(i)));
    if (expireLabel) expireLabel->setText(ExpriteTime(Vexa::GPS ? Vexa::GPS->vipEnd : 0.0f));
}

void VIPMenu::onBuyClick() {
    const int tariff = clickedButton(buttons);
    if (tariff < 0 || !Vexa::SN || !Vexa::IS) return;
    // The result goes to the inventory's object and not to this screen, which is switched off
    // right after.
    Vexa::SN->BuyVIP(tariff, Ref<Object>(&Vexa::IS->object()), "BuyVIPDone");
    object().setActive(false);
}

void VIPMenu::onCoinsClick() { Mox2UI::FindAndOpenDialog("RentVIPDialog"); }

// ---- RentVIPDialog ----------------------------------------------------------------------------

int vipPrice(const std::array<std::int32_t, 2>& row) { return row[0] != 0 ? row[0] : row[1]; }

void RentVIPDialog::describe(Type<RentVIPDialog>& type) {
    type.field("tx", &RentVIPDialog::tx, true)
        .field("buttons", &RentVIPDialog::buttons)
        .field("title", &RentVIPDialog::title, true)
        .field("desc", &RentVIPDialog::desc, true)
        .message("onBuyClick", &RentVIPDialog::onBuyClick);
}

void RentVIPDialog::onEnable() {
    // The limit of 3 keeps the index inside kTariffNames, however many buttons are listed.
    for (std::size_t i = 0; i < buttons.size() && i < 3; ++i) {
        if (!buttons[i] || !Vexa::GPS) continue;
        // The button shows the price that its click checks and the server takes.
        const int price = vipPrice(Vexa::GPS->vipPrice[i]);
        if (Ref<PriceButton> p = buttons[i]->getComponentInChildren<PriceButton>(true)) {
            if (p->text) p->text->setText(Localize::text(kTariffNames[i]) + " - " + std::to_string(price));
            p->setIsGold(true);
        }
        if (Ref<UIButton> b = buttons[i]->getComponent<UIButton>())
            b->onClick.add(this, &RentVIPDialog::onBuyClick);
    }
}

void RentVIPDialog::onBuyClick() {
    const int tariff = clickedButton(buttons);
    if (tariff < 0 || tariff >= 3 || !Vexa::GPS) return;
    // Uses the same vipPrice as the button text. Short money opens the bank and leaves the dialog
    // open; with enough, the request is sent and nothing is deducted here.
    if (Vexa::GPS->playerMoney < vipPrice(Vexa::GPS->vipPrice[static_cast<std::size_t>(tariff)])) {
        MainMenu::ShowBank();
        return;
    }
    if (Vexa::SS && Vexa::IS) Vexa::SS->BuyVIP(tariff, Ref<Object>(&Vexa::IS->object()), "BuyVIPDone");
    object().setActive(false);
}

// ---- ExpireTimer ------------------------------------------------------------------------------

void ExpireTimer::describe(Type<ExpireTimer>& type) { type.field("label", &ExpireTimer::label); }

void ExpireTimer::setValue(int endTime) {
    // Writes the text once per call, so a running display needs repeated calls. An endTime of 1
    // gives an empty label.
    if (label) label->setText(VIPMenu::ExpriteTime(static_cast<float>(endTime)));
}

}  // namespace vexa
