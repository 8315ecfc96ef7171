/*
 * Fills the friends pages from the shared friend list and turns clicks into server requests.
 * Control starts in onEnable or onToggle, which go through showPage to choose the page and its
 * scroll view; Invalidate then destroys the old rows and builds new ones from Vexa::OH->friends.
 * Rows hold the record they show, and their apply and reject buttons come back to the dialog
 * through SetType, which changes the list before the rebuild. A record's type decides where it
 * appears, so changing the type is what moves a person between pages.
 */
#include "game/social/FriendsDialog.h"

#include <cctype>
#include <charconv>

#include <fmt/core.h>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/lobby/FriendsLobbyMenu.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

void UIFriendsItem::describe(Type<UIFriendsItem>& type) {
    type.field("title", &UIFriendsItem::title)
        .field("id", &UIFriendsItem::id, true)
        .field("ava", &UIFriendsItem::ava, true)
        .field("apply", &UIFriendsItem::apply, true)
        .field("reject", &UIFriendsItem::reject, true)
        .message("onApply", &UIFriendsItem::onApply)
        .message("onReject", &UIFriendsItem::onReject);
}

// Type 1 is what pageRecords picks for page 0, so the row leaves the requests and appears among
// the friends.
void UIFriendsItem::onApply() {
    if (auto d = object().getComponentInParent<FriendsDialog>(true)) d->SetType(*this, 1);
}

// Type 2 is picked by no page, so the row is gone after the rebuild.
void UIFriendsItem::onReject() {
    if (auto d = object().getComponentInParent<FriendsDialog>(true)) d->SetType(*this, 2);
}

void FriendsDialog::describe(Type<FriendsDialog>& type) {
    type.field("container", &FriendsDialog::container)
        .field("itemTemplate", &FriendsDialog::itemTemplate)
        .field("tabs", &FriendsDialog::tabs)
        .field("emptyStates", &FriendsDialog::emptyStates, true)
        .field("myLabel", &FriendsDialog::myLabel, true)
        .field("otherLabel", &FriendsDialog::otherLabel, true)
        .field("inviteSN", &FriendsDialog::inviteSN, true)
        .message("onToggle", &FriendsDialog::onToggle)
        .message("onSendReq", &FriendsDialog::onSendReq)
        .message("onInviteSN", &FriendsDialog::onInviteSN)
        .message("onItemClick", &FriendsDialog::onItemClick)
        .message("FrindProfilesUpdate", &FriendsDialog::FrindProfilesUpdate);
}

std::string FriendsDialog::codeOf(std::int32_t id) { return fmt::format("{:X}", id); }

// Accepts both letter cases, so "1F" and "1f" give 31. Eight digits are the most a 32-bit value
// needs, and "80000000" is refused because it does not fit a positive int32.
std::optional<std::int32_t> FriendsDialog::idOfCode(const std::string& code) {
    if (code.empty() || code.size() > 8) return std::nullopt;
    // The cast matters: isxdigit is undefined for a negative char, which a byte of a non-ASCII
    // letter can be.
    for (char c : code)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    std::uint32_t v = 0;
    auto [end, err] = std::from_chars(code.data(), code.data() + code.size(), v, 16);
    if (err != std::errc() || end != code.data() + code.size() || v > 0x7fffffffu) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

std::vector<std::shared_ptr<FriendRecord>> FriendsDialog::pageRecords(const FriendList& list, int page) {
    std::vector<std::shared_ptr<FriendRecord>> out;
    if (page == 2) return out;
    const int wanted = page == 0 ? 1 : 0;
    // The limit counts entries of the list, not matches, and null entries are skipped.
    for (std::size_t i = 0; i < list.size() && i < kMaxRows; ++i)
        if (list[i] && list[i]->type == wanted) out.push_back(list[i]);
    return out;
}

void FriendsDialog::onEnable() {
    if (inviteSN) inviteSN->setActive(Vexa::SN && Vexa::SN->canInviteFriends());
    if (myLabel && Vexa::GPS) myLabel->setText(codeOf(Vexa::GPS->playerId));
    showPage(current);
}

void FriendsDialog::onToggle() {
    Ref<UIToggle> t = UIToggle::current();
    // A toggle that was switched off is ignored, so only the newly chosen one changes the page.
    if (!t || !t->value()) return;
    Ref<IndexItem> index = t->object().getComponent<IndexItem>();
    if (!index) return;
    showPage(index->index);
    if (current != 2 && Vexa::OH) Vexa::OH->UpdateFriendList();
    Invalidate();
}

void FriendsDialog::showPage(int page) {
    current = page;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i]) tabs[i]->setActive(static_cast<int>(i) == page);
    // A page whose tab has no scroll view keeps the previous container, which the rebuild then
    // still clears.
    if (page >= 0 && page < static_cast<int>(tabs.size()) && tabs[page])
        if (auto view = tabs[page]->getComponentInChildren<UIScrollView>(true)) container = view;
    Invalidate();
}

void FriendsDialog::Invalidate() {
    if (!container) return;
    Object* grid = &container->object();
    // Rows go under the grid if there is one, otherwise straight under the scroll view.
    if (auto g = container->object().getComponentInChildren<UIGrid>(true)) grid = &g->object();
    // Going from the last child down keeps the remaining indices valid even if destroy shortens
    // the list at once.
    for (std::size_t i = grid->childCount(); i-- > 0;) {
        Object& c = grid->child(i);
        c.setActive(false);
        c.destroy();
    }
    const auto records =
        Vexa::OH ? pageRecords(Vexa::OH->friends, current) : std::vector<std::shared_ptr<FriendRecord>>();
    // At most the current page's entry is shown; without Vexa::OH the records are empty, so it is
    // shown then too.
    for (std::size_t i = 0; i < emptyStates.size(); ++i)
        if (emptyStates[i]) emptyStates[i]->setActive(static_cast<int>(i) == current && records.empty());
    for (const auto& fr : records) {
        if (!itemTemplate) break;
        Object& o = runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), grid);
        o.setLayer(grid->layer());
        auto row = o.getComponent<UIFriendsItem>();
        if (!row) continue;
        row->fr = fr;
        if (row->title) row->title->setText(stripMarkup(fr->name));
        if (row->id) row->id->setText(fr->uid);
        // Of the types that pageRecords lets through, only requests (type 0) keep the apply
        // button.
        if (row->apply) row->apply->object().setActive(fr->type != 1 && fr->type != 3);
        if (row->reject) row->reject->object().setActive(true);
        if (row->ava && fr->tx) row->ava->texture = fr->tx;
        if (auto b = o.getComponent<UIButton>()) b->onClick.add(this, &FriendsDialog::onItemClick);
    }
    if (auto g = grid->getComponent<UIGrid>()) g->reposition();
    container->resetPosition();
}

void FriendsDialog::SetType(UIFriendsItem& item, int type) {
    if (!item.fr) return;
    // The change goes into a copy that replaces the list entry, so other holders of the old record
    // do not see its type change.
    auto record = std::make_shared<FriendRecord>(*item.fr);
    record->type = type;
    if (Vexa::OH)
        for (auto& f : Vexa::OH->friends)
            if (f && f->id == record->id) f = record;
    // The list has already changed by now; the rebuild does not wait for the server's answer.
    if (Vexa::SS)
        Vexa::SS->Request(907, {{"oid", std::to_string(record->id)}, {"type", std::to_string(type)}},
                          &onAnswer);
    if (otherLabel) otherLabel->setValue("");
    // Must stay last: the rebuild destroys the rows, so item may not be used after it.
    Invalidate();
}

void FriendsDialog::onSendReq() {
    if (!otherLabel || otherLabel->value().empty()) return;
    auto id = idOfCode(otherLabel->value());
    // A bad code stays in the field for correction, while an accepted one is cleared below.
    if (!id) {
        Mox2UI::MessageBox(Localize::text("friend_code_bad"));
        return;
    }
    if (Vexa::SS) Vexa::SS->Request(907, {{"oid", std::to_string(*id)}}, &onAnswer);
    otherLabel->setValue("");
}

// Being static, this needs no dialog, so an answer may arrive after the dialog is gone.
void FriendsDialog::onAnswer(const std::string& answer) {
    int type = 0;
    auto [end, err] = std::from_chars(answer.data(), answer.data() + answer.size(), type);
    // The whole text must be the number: from_chars reads 3 out of "3x", and the end test turns
    // that back into 0.
    if (err != std::errc() || end != answer.data() + answer.size()) type = 0;
    if (type != 3 || !Vexa::OH) return;
    auto record = std::make_shared<FriendRecord>();
    record->type = 3;
    Vexa::OH->friends.push_back(record);
}

void FriendsDialog::onInviteSN() { Mox2UI::FindAndOpenDialog("dialog_invite"); }

void FriendsDialog::onItemClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed) return;
    auto row = pressed->object().getComponentInParent<UIFriendsItem>();
    if (row && row->fr && Vexa::SN) Vexa::SN->gotoUserByUID(row->fr->uid);
}

void FriendsDialog::FrindProfilesUpdate() { Invalidate(); }

}  // namespace vexa
