/*
 * Runs the career screen: page switching, the player's own statistics and the top list. Top10Tab
 * requests its list each time it is enabled, parses the answer in onTopDone and rebuilds the rows
 * in Invalidate. Each row keeps the uid and experience of its player, which the click and tooltip
 * handlers read later. StatsDialog copies its numbers straight from the profile.
 */
#include "game/shop/CareerMenu.h"

#include <fmt/core.h>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/ui/Anchors.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

namespace {
// The request number under which Top10Tab asks the server for its list.
constexpr int kTopRequest = 201;
}

// ---- OpenTabButton ----------------------------------------------------------------------------

void OpenTabButton::describe(Type<OpenTabButton>& type) {
    type.field("tab", &OpenTabButton::tab).message("onOpen", &OpenTabButton::onOpen);
}

void OpenTabButton::onOpen() { Mox2Menu::OpenTab(tab); }

// ---- CareerMenu -------------------------------------------------------------------------------

void CareerMenu::describe(Type<CareerMenu>& type) {
    type.field("toggle", &CareerMenu::toggle)
        .field("tab", &CareerMenu::tab)
        .field("current", &CareerMenu::current, true)
        .message("onToggle", &CareerMenu::onToggle);
}

// Every toggle shares one handler, which finds out by itself which of them changed.
void CareerMenu::onStart() {
    for (const auto& t : toggle)
        if (t) t->onChange.add(this, &CareerMenu::onToggle);
}

void CareerMenu::onToggle() {
    Ref<UIToggle> changed = UIToggle::current();
    // A toggle that goes off is ignored; the one that goes on does the whole switch, closing the
    // old page and opening its own.
    if (!changed || !changed->value()) return;
    std::size_t i = 0;
    while (i < toggle.size() && toggle[i] != changed) ++i;
    // A toggle that is not in the list leaves the current page open.
    if (i == toggle.size()) return;
    if (current) current->setActive(false);
    // A toggle without a page of its own still closes the old one, and current becomes empty.
    current = i < tab.size() ? tab[i] : Ref<Object>();
    if (current) current->setActive(true);
}

// ---- StatsDialog ------------------------------------------------------------------------------

void StatsDialog::describe(Type<StatsDialog>& type) {
    type.field("name", &StatsDialog::name, true)
        .field("lvl", &StatsDialog::lvl, true)
        .field("kills", &StatsDialog::kills, true)
        .field("dead", &StatsDialog::dead, true)
        .field("prc", &StatsDialog::prc, true)
        .message("OnShow", &StatsDialog::OnShow);
}

// Runs from both onStart and onEnable, so the numbers are read again whenever the dialog appears.
// Without a profile the labels keep their former texts.
void StatsDialog::OnShow() {
    const GameParamsScript* gps = Vexa::GPS.tryGet();
    if (!gps) return;
    if (name) name->setText(gps->playerName());
    // Counted from 1, as the rank on the home page and every level lock show it.
    if (lvl) lvl->setText(std::to_string(gps->playerLevel + 1));
    if (kills) kills->setText(std::to_string(gps->playerFrags));
    if (dead) dead->setText(std::to_string(gps->playerDead));
    if (prc) prc->setText(shoprules::killRatio(gps->playerFrags, gps->playerDead));
}

// ---- Top10Item --------------------------------------------------------------------------------

void Top10Item::describe(Type<Top10Item>& type) {
    type.field("title", &Top10Item::title, true)
        .field("nnplayers", &Top10Item::nnplayers, true)
        .field("mode", &Top10Item::mode, true)
        .message("OnTooltip", &Top10Item::OnTooltip);
}

// Shows the plain experience number next to the mouse, while the row itself carries the text made
// by megaExpString. Without an input service the tooltip goes to pixel 0, 0.
void Top10Item::OnTooltip(bool show) {
    if (!show) {
        UITooltip::hide(runtime());
        return;
    }
    glm::vec2 pixel{0};
    if (Input* input = runtime().service<Input>()) pixel = input->mousePosition();
    UITooltip::show(runtime(), std::to_string(exp), pixel);
}

// ---- Top10Tab ---------------------------------------------------------------------------------

void Top10Tab::describe(Type<Top10Tab>& type) {
    type.field("container", &Top10Tab::container)
        .field("itemTemplate", &Top10Tab::itemTemplate)
        .field("mode", &Top10Tab::mode)
        .message("onItemClick", &Top10Tab::onItemClick);
}

void Top10Tab::onEnable() {
    if (!Vexa::SS) return;
    // The answer arrives later, when the tab may be gone, so the callback holds a Ref and tests it
    // instead of using this directly. Until then the old rows stay visible.
    Ref<Top10Tab> self(this);
    Vexa::SS->Request(kTopRequest, {{"mode", mode}}, [self](const std::string& answer) {
        if (self) self->onTopDone(answer);
    });
}

void Top10Tab::onTopDone(const std::string& answer) {
    items = shoprules::parseTop(answer);
    Invalidate();
}

void Top10Tab::Invalidate() {
    if (!container) return;
    Ref<UIGrid> grid = container->object().getComponentInChildren<UIGrid>(true);
    // Rows go under the grid if the scroll view has one, else straight under the scroll view.
    Object& rows = grid ? grid->object() : container->object();
    // Old rows are removed before the test for an empty list, so an empty answer clears the tab
    // instead of leaving the previous players.
    VGUITools::removeAllChildren(rows, true);
    if (items.empty()) return;
    // The list is moved through topRows and stored again, so items holds the same records in the
    // same order as the rows on screen.
    items = shoprules::topRows(std::move(items));
    for (std::size_t i = 0; i < items.size() && itemTemplate; ++i) {
        const Top10Record& r = items[i];
        // Places count from 1, for the title, the object name and medalOf alike.
        const std::size_t place = i + 1;
        Object& o = runtime().instantiate(*itemTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), &rows);
        // The zero padding makes names sort like places: "002" comes before "010", where "10"
        // would come before "2".
        o.setName(fmt::format("{:03}", place));
        Ref<Top10Item> row = o.getComponent<Top10Item>();
        if (!row) continue;
        // Markup is stripped from the player's name so that it cannot change how the label is
        // drawn.
        if (row->title) row->title->setText(fmt::format("{}. {}", place, stripMarkup(r.name)));
        if (row->nnplayers) row->nnplayers->setText(megaExpString(r.exp));
        row->uid = r.uid;
        row->exp = r.exp;
        if (row->mode) row->mode->setSpriteName(shoprules::medalOf(place));
        if (Ref<UIButton> b = o.getComponent<UIButton>()) b->onClick.add(this, &Top10Tab::onItemClick);
    }
    // The grid is laid out first, so that the scroll view resets its position with the new rows in
    // place.
    if (grid) grid->reposition();
    container->resetPosition();
}

// Relies on the button and the Top10Item being on the same object, as Invalidate attaches the
// handler to the row's own button.
void Top10Tab::onItemClick() {
    Ref<UIButton> sender = UIButton::current();
    Ref<Top10Item> row = sender ? sender->object().getComponent<Top10Item>() : Ref<Top10Item>();
    if (row && Vexa::SN) Vexa::SN->gotoUserByUID(row->uid);
}

}  // namespace vexa
