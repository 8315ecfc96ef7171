/*
 * Sells early unlocks of catalogue entries and missions. Both dialogs pass their price to
 * requestUnlock, which checks the money, sends the request and closes the dialog. The answer comes
 * back later through onUnlocked to applyUnlockAnswer, the one place here where money is taken.
 * UnlockDialog needs its entry set through setFi or OpenFor before onUnlock, since the cost
 * follows from needLevel.
 */
#include "game/shop/UnlockDialogs.h"

#include "engine/base/Json.h"
#include "engine/base/Numbers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/ui/MainMenu.h"

namespace vexa {

namespace {

constexpr int kUnlockRequest = 36;

/// Sends the unlock request, or opens the bank when the money is short.
template <class Dialog>
void requestUnlock(Dialog& dialog, std::int32_t price, std::int32_t sentLevel) {
    // Short money opens the bank and leaves this dialog open, with nothing sent.
    if (!Vexa::GPS || Vexa::GPS->playerMoney < price) {
        MainMenu::ShowBank();
        return;
    }
    if (Vexa::SS) {
        // The answer arrives after the dialog has been closed, so the callback holds a Ref and
        // tests it before use. The price is captured by value, so the amount taken is the one
        // checked at the click even if the dialog has since been set to another entry.
        Ref<Dialog> self(&dialog);
        Vexa::SS->Request(kUnlockRequest,
                          {{"itemCode", dialog.itemCode}, {"needLevel", std::to_string(sentLevel)}},
                          [self, price](const std::string& answer) {
                              if (self) self->onUnlocked(answer, price);
                          });
    }
    dialog.object().setActive(false);
}

}  // namespace

bool applyUnlockAnswer(const std::string& answer, std::int32_t paid) {
    if (answer == "0") return false;
    // Parsing comes before the payment, so an answer that is not JSON throws with the money
    // untouched. The event goes last, when both the unlocks and the balance are up to date for its
    // listeners.
    ItemUnlock::Parse(Json::parse(answer));
    if (Vexa::GPS) Vexa::GPS->playerMoney -= paid;
    Vexa::SendMonoMessage("UnlockEvent");
    return true;
}

// ---- UnlockDialog -----------------------------------------------------------------------------

void UnlockDialog::describe(Type<UnlockDialog>& type) {
    type.field("label", &UnlockDialog::label, true)
        .field("price", &UnlockDialog::price, true)
        .field("itemCode", &UnlockDialog::itemCode)
        .message("OpenFor", &UnlockDialog::OpenFor)
        .message("onUnlock", &UnlockDialog::onUnlock);
}

FastInventar UnlockDialog::entryOf(const std::string& code) {
    // A code needs its letter and at least one more character: "w5" gives weapon 5, while "w"
    // alone or "w5x" gives NONE. A mission's "m" code also ends as NONE, through the default case.
    if (code.size() < 2) return FastInventar::NONE;
    const auto num = tryParseInt32(std::string_view(code).substr(1));
    if (!num) return FastInventar::NONE;
    const std::int32_t n = *num;
    switch (code[0]) {
        case 'w':
            return {InventarType::weapons, n};
        case 's':
            return {InventarType::spec, n};
        case 'i':
            return {InventarType::items, n};
        default:
            return FastInventar::NONE;
    }
}

void UnlockDialog::setFi(const FastInventar& fi) {
    _fi = fi;
    // Kept in the field because onUnlock works out its cost from it and sends it as the level.
    needLevel = Vexa::IS ? Vexa::IS->needLevel(fi) : 0;
    if (label) label->setText(arsenal::fill(Localize::text("need_level"), {std::to_string(needLevel)}));
    if (price) price->setText(std::to_string(Vexa::IS ? Vexa::IS->needLevelPrice(needLevel) : 0));
}

void UnlockDialog::OpenFor(const std::string& code) {
    const FastInventar entry = entryOf(code);
    // An unreadable code returns before anything changes, so the dialog keeps its former entry and
    // stays as it was.
    if (entry == FastInventar::NONE) return;
    itemCode = code;
    setFi(entry);
    object().setActive(true);
}

void UnlockDialog::onUnlock() {
    const std::int32_t cost = Vexa::IS ? Vexa::IS->needLevelPrice(needLevel) : 0;
    requestUnlock(*this, cost, needLevel);
}

void UnlockDialog::onUnlocked(const std::string& answer, std::int32_t paid) {
    applyUnlockAnswer(answer, paid);
}

// ---- UnlockMissionDialog ----------------------------------------------------------------------

void UnlockMissionDialog::describe(Type<UnlockMissionDialog>& type) {
    type.field("label", &UnlockMissionDialog::label, true)
        .field("price", &UnlockMissionDialog::price, true)
        .field("needGold", &UnlockMissionDialog::needGold)
        .field("itemCode", &UnlockMissionDialog::itemCode)
        .message("onUnlock", &UnlockMissionDialog::onUnlock);
}

void UnlockMissionDialog::onEnable() {
    // The texts are written on each activation, so needGold has to be set before the dialog is
    // switched on.
    if (label) label->setText(Localize::text("ms_unlock"));
    if (price) price->setText(std::to_string(needGold));
}

// A mission has no level here: the gold price also fills the request's "needLevel".
void UnlockMissionDialog::onUnlock() { requestUnlock(*this, needGold, needGold); }

void UnlockMissionDialog::onUnlocked(const std::string& answer, std::int32_t paid) {
    applyUnlockAnswer(answer, paid);
}

}  // namespace vexa
