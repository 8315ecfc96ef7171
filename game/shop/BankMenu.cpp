/*
 * Fills the bank's rows with prices and amounts and starts a payment when one is clicked, both as
 * a tab and as a dialog. BankMenu creates a row for each entry of exchangeSpec, while BankDialog
 * uses buttons already laid out. Both map a button to its exchange row with bankRowOf, for drawing
 * and for paying alike, so the two must stay in step. The profile's playerVoices decides whether
 * the first payment offer is shown.
 */
#include "game/shop/BankMenu.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/device/DeviceServices.h"
#include "engine/device/StandIns.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/IPlatform.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/PagePanel.h"

namespace vexa {

namespace {

/// A float in its shortest general form: 100, 1.5.
std::string amountText(float v) { return fmt::format("{}", v); }

// The answer is false when no store is registered as well as when a real one is.
bool standInStore(Runtime& runtime) {
    const Store* store = runtime.service<Store>();
    return store && dynamic_cast<const StandInStore*>(store);
}

// Takes a Ref to any component and switches its whole object; an empty Ref is skipped, so optional
// fields need no test at the call.
void show(const auto& ref, bool on) {
    if (ref) ref->object().setActive(on);
}

/// Price, icon and currency name of one row, as both faces draw them.
void drawPlatformPart(BankButton& row, int r) {
    // Icon and currency name exclude each other: with an icon the name is hidden, without one the
    // picture is hidden and the name takes its place. Without a platform the texts become empty.
    IPlatform* sn = Vexa::SN.tryGet();
    Ref<Texture> icon = sn && sn->hasMoneyIcon() ? sn->moneyIconTx() : Ref<Texture>();
    if (row.tx) {
        if (icon) row.tx->texture = icon;
        row.tx->object().setActive(static_cast<bool>(icon));
    }
    if (row.moneyName) {
        row.moneyName->object().setActive(!icon);
        row.moneyName->setText(sn ? sn->moneyName() : std::string());
    }
    if (row.money1) row.money1->setText(sn ? sn->MoneyValueStr(r) : std::string());
}

/// The pile of coins of row `r`, when the face has pictures for the rows.
void drawCoins(BankButton& row, int r, const std::vector<Ref<Texture>>& icons) {
    if (row.txBucks && r >= 0 && r < static_cast<int>(icons.size()))
        row.txBucks->texture = icons[static_cast<std::size_t>(r)];
}

// Works only inside a click handler, where UIButton::current() names the sender. Testing the
// sender first keeps an empty entry in the list from matching an empty sender; -1 means no match.
int clickedIndex(const std::vector<Ref<UIButton>>& buttons) {
    Ref<UIButton> sender = UIButton::current();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (sender && buttons[i] == sender) return static_cast<int>(i);
    return -1;
}

// Takes an exchange row, not a button index. The inventory's object is passed along with the
// message name "PaymentAnswer", so the menu itself handles no result. The statistic is sent once
// the payment is requested, whatever its outcome.
void pay(int r) {
    if (!Vexa::SN || !Vexa::IS) return;
    Vexa::SN->ShowPayment(r, Ref<Object>(&Vexa::IS->object()), "PaymentAnswer");
    if (Vexa::SS) Vexa::SS->SendStat("monet" + std::to_string(r));
}

// Without a profile this is 0, so the player is treated as one who has not paid yet.
int voices() { return Vexa::GPS ? Vexa::GPS->playerVoices : 0; }

}  // namespace

// The first payment doubles the given amount. For nominal 100 and given 150, a player with 0
// voices sees 300 with former 150, and one with 1 voice sees 150 with former 100. If nominal and
// given are both 100, the paying player gets an empty former text.
BankRowText bankTabRow(float nominal, float given, int voices) {
    const float amount = voices < 1 ? 2 * given : given;
    const float former = voices < 1 ? given : nominal;
    return {amountText(amount), former != amount ? amountText(former) : std::string()};
}

// Nominal 100 with bonus 20 reads "100 + 20"; with no bonus it is just "100".
std::string bankDialogRow(float nominal, float bonus) {
    return bonus > 0 ? amountText(nominal) + " + " + amountText(bonus) : amountText(nominal);
}

// With 5 buttons, button 0 gives row 4 and button 4 gives row 0.
int bankRowOf(int index, int count) { return count - 1 - index; }

// ---- BankButton -------------------------------------------------------------------------------

void BankButton::describe(Type<BankButton>& type) {
    type.field("money1", &BankButton::money1, true)
        .field("money2", &BankButton::money2, true)
        .field("moneyold", &BankButton::moneyold, true)
        .field("tx", &BankButton::tx, true)
        .field("txBucks", &BankButton::txBucks, true)
        .field("moneyName", &BankButton::moneyName, true)
        .field("arrow", &BankButton::arrow, true)
        .field("gold", &BankButton::gold, true)
        .field("spacing", &BankButton::spacing)
        .message("Init", &BankButton::Init);
}

// Collects the children from left to right, leaving out the one named "HIT". The list is cleared
// first, so Init can run again after the row changes, and the stable sort keeps children with the
// same x in their scene order.
void BankButton::Init() {
    _order.clear();
    for (std::size_t i = 0; i < object().childCount(); ++i)
        if (object().child(i).name() != "HIT") _order.emplace_back(&object().child(i));
    std::stable_sort(_order.begin(), _order.end(), [](const Ref<Object>& a, const Ref<Object>& b) {
        return a->transform().localPosition().x < b->transform().localPosition().x;
    });
}

// ---- BankMenu ---------------------------------------------------------------------------------

void BankMenu::describe(Type<BankMenu>& type) {
    type.field("bankitem", &BankMenu::bankitem)
        .field("container", &BankMenu::container)
        .field("firstTwice", &BankMenu::firstTwice, true)
        .field("buckIcons", &BankMenu::buckIcons)
        .field("standInNote", &BankMenu::standInNote, true)
        .message("onBuy", &BankMenu::onBuy)
        .message("EventUpdatePlayerMoney", &BankMenu::EventUpdatePlayerMoney);
}

// The rows are built only here. If the profile, container or template is missing at this point,
// the list stays empty and Invalidate has no rows to draw.
void BankMenu::onCreate() {
    buttons.clear();
    if (!container || !bankitem || !Vexa::GPS) return;
    for (std::size_t i = 0; i < Vexa::GPS->exchangeSpec.size(); ++i) {
        Object& row =
            runtime().instantiate(bankitem.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), &container->object());
        row.transform().setLocalPosition(glm::vec3(0));
        row.setName(fmt::format("Row{}", i));
        Ref<UIButton> b = row.getComponentInChildren<UIButton>(true);
        if (b) b->onClick.add(this, &BankMenu::onBuy);
        // Pushed even when no button was found, because the position in this list must match the
        // position in exchangeSpec.
        buttons.push_back(b);
    }
    // Laid out once, after the last row has been added.
    container->Reposition();
}

void BankMenu::onStart() { Invalidate(); }
void BankMenu::onEnable() { Invalidate(); }

// Also runs on EventUpdatePlayerMoney, so a change of money closes open dialogs as well as
// redrawing the rows.
void BankMenu::Invalidate() {
    Mox2UI::CloseAllDialogs();
    const int n = static_cast<int>(buttons.size());
    for (int i = 0; i < n; ++i) {
        if (!buttons[static_cast<std::size_t>(i)] || !Vexa::GPS) continue;
        // The button may sit on a child of the row, so the BankButton is looked for from the
        // button upwards.
        Ref<BankButton> row =
            buttons[static_cast<std::size_t>(i)]->object().getComponentInParent<BankButton>(true);
        if (!row) continue;
        const int r = bankRowOf(i, n);
        drawPlatformPart(*row, r);
        drawCoins(*row, r, buckIcons);
        // The row number comes from the count of buttons, so exchangeSpec must not become shorter
        // after onCreate.
        const auto& spec = Vexa::GPS->exchangeSpec.at(static_cast<std::size_t>(r));
        const BankRowText text =
            bankTabRow(static_cast<float>(spec[1]), static_cast<float>(spec[3]), voices());
        if (row->money2) row->money2->setText(text.amount);
        // The label is hidden when the former amount equals the new one, so the same number is not
        // shown twice.
        if (row->moneyold) {
            row->moneyold->setText(text.former);
            row->moneyold->object().setActive(!text.former.empty());
        }
    }
    show(firstTwice, voices() < 1);
    show(standInNote, standInStore(runtime()));
}

void BankMenu::onBuy() {
    const int i = clickedIndex(buttons);
    // Uses the same mapping as Invalidate, so the row paid for is the row drawn on that button.
    if (i >= 0) pay(bankRowOf(i, static_cast<int>(buttons.size())));
}

// ---- BankDialog -------------------------------------------------------------------------------

void BankDialog::describe(Type<BankDialog>& type) {
    type.field("buttons", &BankDialog::buttons)
        .field("firstTwice", &BankDialog::firstTwice, true)
        .field("standInNote", &BankDialog::standInNote, true)
        .field("buckIcons", &BankDialog::buckIcons)
        .message("onBuy", &BankDialog::onBuy)
        .message("EventUpdatePlayerMoney", &BankDialog::EventUpdatePlayerMoney);
}

// The number of buttons is set by the scene and may differ from the number of tariffs. With 3
// buttons and 5 tariffs the buttons show rows 2, 1, 0; a button whose row lies outside the table
// is left as it was.
void BankDialog::Invalidate() {
    const int n = static_cast<int>(buttons.size());
    for (int i = 0; i < n; ++i) {
        if (!buttons[static_cast<std::size_t>(i)] || !Vexa::GPS) continue;
        Ref<BankButton> row =
            buttons[static_cast<std::size_t>(i)]->object().getComponentInParent<BankButton>(true);
        const int r = bankRowOf(i, n);
        if (!row || r < 0 || r >= static_cast<int>(Vexa::GPS->exchangeSpec.size())) continue;
        drawPlatformPart(*row, r);
        drawCoins(*row, r, buckIcons);
        const auto& spec = Vexa::GPS->exchangeSpec[static_cast<std::size_t>(r)];
        // Shows the nominal amount and the bonus apart, from columns 1 and 2, where the tab uses
        // columns 1 and 3. The text does not depend on earlier payments.
        if (row->money2)
            row->money2->setText(bankDialogRow(static_cast<float>(spec[1]), static_cast<float>(spec[2])));
    }
    show(firstTwice, voices() < 1);
    show(standInNote, standInStore(runtime()));
}

// Only the first payment note depends on playerVoices here, so the rows need no redraw.
void BankDialog::EventUpdatePlayerMoney() { show(firstTwice, voices() < 1); }

void BankDialog::onBuy() {
    const int i = clickedIndex(buttons);
    if (i >= 0) pay(bankRowOf(i, static_cast<int>(buttons.size())));
}

}  // namespace vexa
