/*
 * Works out the four upgradable player parameters, shows them as bars and runs the dialog that
 * buys the next level. Values come from the price table at the player's level, with skin and
 * clothes bonuses added. A click on a bar finds the parent dialog, which turns the bar's position
 * into a parameter number and opens the upgrade dialog for it. That dialog sends the request to
 * the server script and closes when the answer message arrives, passing the answer on to the
 * inventory. The order of the bars, names and levels must therefore agree.
 */
#include "game/shop/ParamUpgrades.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/ArsenalRules.h"
#include "game/shop/PriceButtons.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

namespace {

// Levels run from 0 to 7, so a price table row needs eight entries.
constexpr int kMaxLevel = 7;
/// The bar maxima by value row: health, armour, speed, jump, defence.
constexpr float kBarMax[5] = {300, 300, 10, 10, 100};
// The fourth parameter, defence, sits at value row 4, because row 3 is jump, which has no bar
// here.
constexpr int kValueRow[4] = {0, 1, 2, 4};
constexpr const char* kNames[4] = {"params_health", "params_armor", "param_speed", "param_defend"};

// The order here must match kNames, since one index serves both. A row outside 0 to 3 is clamped
// to the nearest end.
int levelOf(const GameParamsScript& g, int row) {
    const int levels[4] = {g.playerHealth, g.playerArmor, g.playerSpeed, g.playerDefend};
    return levels[std::clamp(row, 0, 3)];
}

// The level is clamped, so 9 reads level 7, but a bad row or column throws through at().
float cell(const GameParamsScript& g, int k, int level, int column) {
    return g.charParamsPrice.at(static_cast<std::size_t>(k))
        .at(static_cast<std::size_t>(std::clamp(level, 0, kMaxLevel)))
        .at(static_cast<std::size_t>(column));
}

}  // namespace

std::array<ParamRow, 4> paramRows(int vipStep) {
    std::array<ParamRow, 4> rows{};
    const GameParamsScript* g = Vexa::GPS.tryGet();
    if (!g) return rows;
    float bonus[4] = {0, 0, 0, 0};
    // Health and armour bonuses lose their fraction per piece, before summing: two pieces of 2.7
    // add 4, not 5. Speed keeps its fraction, because its range is small.
    auto add = [&](const std::array<float, GameParamsScript::kBonusColumns>& b) {
        bonus[0] += std::trunc(b[0]);
        bonus[1] += std::trunc(b[1]);
        bonus[2] += b[2];
        // Defence is a whole number of points in the tables; it is added as it stands.
        bonus[3] += b[3];
    };
    // An index outside the table, such as a negative one for nothing worn, adds no bonus.
    if (g->playerSkin >= 0 && g->playerSkin < static_cast<int>(g->skinBonus.size()))
        add(g->skinBonus[static_cast<std::size_t>(g->playerSkin)]);
    for (int c : g->playerClothes)
        if (c >= 0 && c < static_cast<int>(g->clothesBonus.size()))
            add(g->clothesBonus[static_cast<std::size_t>(c)]);
    for (int j = 0; j < 4; ++j) {
        // The step previews a higher level but never passes the top: level 6 with a step of 2
        // reads level 7. The bonus is kept apart from the value so that the text can show both.
        const int level = std::min(levelOf(*g, j) + vipStep, kMaxLevel);
        rows[static_cast<std::size_t>(j)] = {cell(*g, kValueRow[j], level, 4), bonus[j],
                                             kBarMax[kValueRow[j]]};
    }
    return rows;
}

std::string paramText(const ParamRow& row) {
    // Both numbers are cut toward zero, so a value of 4.9 with a bonus of 0.5 reads 4(+0).
    return fmt::format("{}(+{})", static_cast<long long>(std::trunc(row.value)),
                       static_cast<long long>(std::trunc(row.bonus)));
}

// ---- PlayerProgress ---------------------------------------------------------------------------

void PlayerProgress::describe(Type<PlayerProgress>& type) {
    type.field("slider", &PlayerProgress::slider, true)
        .field("value", &PlayerProgress::value, true)
        .field("title", &PlayerProgress::title, true)
        .message("onClick", &PlayerProgress::onClick);
}

void PlayerProgress::onClick() {
    // The dialog is expected exactly two levels above the bar; with any other nesting the click
    // does nothing.
    Object* up = object().parent() ? object().parent()->parent() : nullptr;
    if (!up) return;
    if (Ref<UpgradeParamsDialog> d = up->getComponent<UpgradeParamsDialog>())
        d->OnUpgradePlayerParam(Ref<PlayerProgress>(this));
}

// ---- UpgradeParamsDialog ----------------------------------------------------------------------

void UpgradeParamsDialog::describe(Type<UpgradeParamsDialog>& type) {
    type.field("playerProgress", &UpgradeParamsDialog::playerProgress)
        .message("UpgradeParamRecountBonuces", &UpgradeParamsDialog::UpgradeParamRecountBonuces);
}

void UpgradeParamsDialog::UpgradeParamRecountBonuces() {
    // A VIP player's bars are read two levels higher, up to the cap.
    const auto rows = paramRows(GameParamsScript::isVIP() ? 2 : 0);
    for (std::size_t j = 0; j < playerProgress.size() && j < rows.size(); ++j) {
        if (!playerProgress[j]) continue;
        PlayerProgress& p = *playerProgress[j];
        if (p.value) p.value->setText(paramText(rows[j]));
        if (p.title) p.title->setText(Localize::text(kNames[j]));
        // The bar shows value and bonus together: 150 plus 30 against a maximum of 300 fills it to
        // 0.6.
        if (p.slider) p.slider->setValue((rows[j].value + rows[j].bonus) / rows[j].barMax);
    }
}

void UpgradeParamsDialog::OnUpgradePlayerParam(Ref<PlayerProgress> row) {
    // The position in playerProgress is the parameter number that Show takes, so reordering the
    // list in the layout would open the wrong upgrade.
    for (std::size_t j = 0; j < playerProgress.size(); ++j)
        if (row && playerProgress[j] == row)
            if (Ref<UpgradePlayerDialog> d = Mox2UI::FindDialog<UpgradePlayerDialog>("dialog_upgrade"))
                d->Show(static_cast<int>(j));
}

// ---- UpgradePlayerDialog ----------------------------------------------------------------------

void UpgradePlayerDialog::describe(Type<UpgradePlayerDialog>& type) {
    // The UpgradeParamDone name must stay equal to the one OnUpgradeClick gives the server script,
    // as the answer comes back by that name.
    type.field("price", &UpgradePlayerDialog::price, true)
        .field("priceUnlock", &UpgradePlayerDialog::priceUnlock, true)
        .field("title", &UpgradePlayerDialog::title, true)
        .field("btnText", &UpgradePlayerDialog::btnText, true)
        .field("minLevelLabel", &UpgradePlayerDialog::minLevelLabel, true)
        .field("maximumLabel", &UpgradePlayerDialog::maximumLabel, true)
        .field("btn", &UpgradePlayerDialog::btn, true)
        .message("OnUpgradeClick", &UpgradePlayerDialog::OnUpgradeClick)
        .message("UpgradeParamDone", &UpgradePlayerDialog::UpgradeParamDone);
}

void UpgradePlayerDialog::Show(int row) {
    numParam = std::clamp(row, 0, 3);
    const GameParamsScript* g = Vexa::GPS.tryGet();
    if (!g) return;
    // The level and goodLevel must be set before CheckMoney, which reads both to find the price
    // and pick the button.
    param = levelOf(*g, numParam);
    const bool more = param < kMaxLevel;
    if (maximumLabel) maximumLabel->object().setActive(!more);
    if (btn) btn->object().setActive(more);
    const auto need = static_cast<int>(cell(*g, numParam, param, 0));
    goodLevel = g->playerLevel >= need;
    CheckMoney();
    if (title)
        title->setText(Localize::text(kNames[numParam]) + " - " + Localize::text("needParamsToBuyLevel") +
                       " " + std::to_string(param + 1));
    object().setActive(true);
    if (btnText) btnText->setText(Localize::text(goodLevel ? "Upgrade" : "Unlock"));
    // Enabled again on each opening, because OnUpgradeClick leaves the button disabled after a
    // request.
    if (btn) btn->setIsEnabled(true);
    if (minLevelLabel) {
        minLevelLabel->setText(arsenal::fill(Localize::text("need_level"), {std::to_string(need)}));
        // The required level is shown only while it blocks the purchase; at the top level there is
        // nothing left to buy.
        minLevelLabel->object().setActive(!goodLevel && more);
    }
}

void UpgradePlayerDialog::CheckMoney() {
    const GameParamsScript* g = Vexa::GPS.tryGet();
    if (!g) return;
    auto p = static_cast<int>(std::floor(cell(*g, numParam, param, 1)));
    // A zero in the first price column means the upgrade is sold for gold, and the next column
    // holds that price. Below the required level the price doubles: 0 and 15 give 30 gold.
    isGold = p == 0;
    if (isGold) p = static_cast<int>(std::floor(cell(*g, numParam, param, 2)));
    if (!goodLevel) p *= 2;
    canBuy = g->playerMoney >= p;
    // Both buttons get the same price, but at most one is visible: the normal one at a sufficient
    // level, the unlock one below it, neither at the top level.
    for (const Ref<PriceButton>& w : {price, priceUnlock}) {
        if (!w) continue;
        w->setIsGold(isGold);
        if (w->text) w->text->setText(std::to_string(p));
    }
    const bool more = param < kMaxLevel;
    if (price) price->object().setActive(more && goodLevel);
    if (priceUnlock) priceUnlock->object().setActive(more && !goodLevel);
}

void UpgradePlayerDialog::OnUpgradeClick() {
    // Checked again at the click, since the balance may have changed while the dialog was open.
    CheckMoney();
    if (!canBuy) {
        MainMenu::ShowBank();
        return;
    }
    if (Vexa::SS) {
        if (goodLevel)
            Vexa::SS->UpgradeParam(numParam, Ref<Object>(&object()), "UpgradeParamDone");
        else
            Vexa::SS->UpgradeParamUnlock(numParam, Ref<Object>(&object()), "UpgradeParamDone");
    }
    // Stays disabled until the next Show, so a second click does not send the same upgrade again
    // while the answer is pending.
    if (btn) btn->setIsEnabled(false);
}

void UpgradePlayerDialog::UpgradeParamDone(const std::string& answer) {
    // The answer is not examined here; the dialog closes on success and failure alike.
    if (Vexa::IS) Vexa::IS->object().sendMessage("UpgradeParamDone", Arg(answer));
    object().setActive(false);
}

}  // namespace vexa
