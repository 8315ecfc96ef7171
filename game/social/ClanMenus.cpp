/*
 * Runs the clan screens: the list of clans, a clan's card, the player's own clan with its members,
 * the form that creates or edits a clan, and the choice of a map for a clan war. Requests go out
 * through Vexa::SS, and the JSON answers are parsed into lists from which rows are built and
 * reused by id. Vexa::GPS->clan is the shared record of the player's own clan, and most buttons
 * and panels are decided from it. Callbacks that touch a component hold a Ref and test it first,
 * because an answer can come after the component is gone. A dialog's owner is set before its data,
 * and a card's data before Show, since each later step reads the earlier one.
 */
#include "game/social/ClanMenus.h"

#include <algorithm>
#include <cctype>

#include <fmt/core.h>

#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/UIPopupListEx.h"

namespace vexa {

namespace {

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// the negative values that a plain char can hold for non-ASCII bytes.
std::string lowerText(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upperText(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void setLabel(const Ref<UILabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

template <class T>
void show(const Ref<T>& c, bool on) {
    if (c) c->object().setActive(on);
}

/// The player's clan, when there is one.
const ClanInfo* ownClan() { return Vexa::GPS && Vexa::GPS->clan ? &*Vexa::GPS->clan : nullptr; }

std::string clanTitle(const std::string& name, const std::string& tag) {
    return fmt::format("{0} [{1}]", name, tag);
}

}  // namespace

// ---- Rules ----------------------------------------------------------------------------------------

std::string ClanRules::listRatio(const ClanInfo& c) {
    // A clan without losses counts as 1.00 once it has a win and as 0.00 before that. Three wins
    // and two losses give "1.50", five wins and no loss give "1.00".
    const double r = c.loses > 0 ? static_cast<double>(c.wins) / c.loses : c.wins >= 1 ? 1.0 : 0.0;
    return fmt::format("{:.2f}", r);
}

std::string ClanRules::cardRatio(const ClanInfo& c) {
    // Differs from listRatio for a clan without losses: five wins and no loss read "0.00" here.
    const double r = c.loses > 0 ? static_cast<double>(c.wins) / c.loses : 0.0;
    return fmt::format("{:.2f}", r);
}

bool ClanRules::mayApply(bool inClan, int level, int levelToJoin, int applications, int limit,
                         bool alreadyApplied) {
    // The level must be above the threshold, not equal to it: with levelToJoin 5, level 5 is
    // refused and level 6 may apply. With a limit of 3, a player with two applications may send
    // one more.
    return !inClan && level > levelToJoin && applications < limit && !alreadyApplied;
}

std::string ClanRules::homeUrl(const std::string& home) {
    std::string url = lowerText(home);
    // rfind with position 0 matches at the very start and nowhere else, so it is a prefix test.
    // The text is in lower case by now, so a scheme typed in capitals is recognised and not given
    // a second one.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) url = "https://" + url;
    return url;
}

std::string ClanRules::rowTitle(int index, const ClanInfo& c) {
    // The index counts from zero and the shown place from one: index 0, name "Wolves" and tag
    // "wlv" give "1. Wolves [WLV]".
    return fmt::format("{0}. {1} [{2}]", index + 1, c.name, upperText(c.shortName));
}

bool ClanRules::longEnough(const std::string& name, const std::string& tag) {
    return text::length(name) >= 3 && text::length(tag) >= 3;
}

OnlineManager::RoomsInfo ClanRules::warRoom(std::int64_t map) {
    OnlineManager::RoomsInfo room;
    room.gameType = static_cast<std::uint16_t>(GameType::clanwar);
    room.maxPlayers = 20;
    room.roomMapNumber = map;
    return room;
}

std::vector<int> ClanRules::warMaps() {
    std::vector<int> out;
    // ClanWarDialog relies on this empty result: when it gets any map id, Vexa::OH was there.
    if (!Vexa::OH) return out;
    for (const auto* m : Vexa::OH->findMaps(GameType::clanwar)) out.push_back(m->Id);
    return out;
}

// ---- DayToggle ------------------------------------------------------------------------------------

void DayToggle::describe(Type<DayToggle>& type) {
    type.field("sprite", &DayToggle::sprite, true)
        .field("states", &DayToggle::states)
        .field("hints", &DayToggle::hints, true)
        .field("onChange", &DayToggle::onChange, true);
    // A click reaches the toggle through the kit's handler alone; a message of the same name
    // would step it a second time.
}

// The toggle clicked last, shared by all toggles. onChange carries no argument, so a handler such
// as ClansListTab::onDayToggle asks here which toggle fired.
Ref<DayToggle>& DayToggle::current() {
    static Ref<DayToggle> last;
    return last;
}

void DayToggle::OnClick() {
    // At least 1, so that a toggle without states does not divide by zero in the step below. With
    // four states, state 3 goes back to 0.
    const int n = std::max<int>(1, static_cast<int>(states.size()));
    state = (state + 1) % n;
    if (sprite && state < static_cast<int>(states.size())) sprite->setSpriteName(states[state]);
    // Must be set before onChange fires, or the handlers would read the state of the toggle
    // clicked before.
    current() = Ref<DayToggle>(this);
    onChange.fire();
}

void DayToggle::OnTooltip(bool showIt) {
    // A state without a hint hides the tooltip, so that no hint of another state or toggle stays
    // up.
    if (!showIt || hints.empty() || state >= static_cast<int>(hints.size())) {
        UITooltip::hide(runtime());
        return;
    }
    const Rect2 at = UISystem::screenRect(object());
    UITooltip::show(runtime(), hints[state], at.empty ? glm::vec2(0) : glm::vec2(at.centre().x, at.min.y));
}

// ---- ClansMenu ------------------------------------------------------------------------------------

void ClansMenu::describe(Type<ClansMenu>& type) {
    type.field("clanwar", &ClansMenu::clanwar, true)
        .field("filters", &ClansMenu::filters)
        .field("tabs", &ClansMenu::tabs)
        .message("onFilter", &ClansMenu::onFilter);
}

void ClansMenu::onCreate() {
    for (const auto& t : filters)
        if (t) t->onChange.add(this, &ClansMenu::onFilter);
}

void ClansMenu::onStart() {
    const ClanInfo* c = ownClan();
    show(clanwar, c && c->isOwnedByCurrentPlayer());
}

void ClansMenu::onFilter() {
    Ref<UIToggle> t = UIToggle::current();
    // The toggle that is being switched off may report a change too; it is ignored, and the one
    // that is now on picks the tab.
    if (!t || !t->value()) return;
    // Filters and tabs are paired by their position in the two lists: filter 2 shows tab 2 and
    // hides the rest. A filter without a tab at its position hides them all.
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (filters[i] != t) continue;
        for (std::size_t k = 0; k < tabs.size(); ++k) show(tabs[k], k == i);
    }
}

// ---- ClansListTab -------------------------------------------------------------------------------

void ClanItem::describe(Type<ClanItem>& type) {
    type.field("title", &ClanItem::title)
        .field("nnplayers", &ClanItem::nnplayers)
        .field("prc", &ClanItem::prc);
}

void ClansListTab::describe(Type<ClansListTab>& type) {
    type.field("container", &ClansListTab::container)
        .field("itemTemplate", &ClansListTab::itemTemplate)
        .field("emptyState", &ClansListTab::emptyState, true)
        .message("onItemClick", &ClansListTab::onItemClick)
        .message("onDayToggle", &ClansListTab::onDayToggle)
        .message("onFind", &ClansListTab::onFind)
        .message("onScroll", &ClansListTab::onScroll);
}

void ClansListTab::onStart() {
    // The list grows by a page when its scroll bar reaches the end.
    if (container && container->verticalScrollBar)
        container->verticalScrollBar->onChange.add(this, &ClansListTab::onScroll);
}

void ClansListTab::onEnable() {
    // Marks the rows stale, so onUpdate rebuilds them from the list already held while the new one
    // is on its way.
    valid = false;
    LoadItems(1);
}

void ClansListTab::LoadItems(int days) {
    if (!Vexa::SS) return;
    Ref<ClansListTab> self(this);
    Vexa::SS->Request(830, {{"d", std::to_string(days)}}, [self](const std::string& a) {
        if (self) self->onLoaded(a);
    });
}

// The result takes the place of the list through the same onLoaded, so search hits and the daily
// list share rows, scrolling and clicks.
void ClansListTab::Find(const std::string& text) {
    if (!Vexa::SS) return;
    Ref<ClansListTab> self(this);
    Vexa::SS->Request(830, {{"find", text}}, [self](const std::string& a) {
        if (self) self->onLoaded(a);
    });
}

void ClansListTab::onLoaded(const std::string& answer) {
    try {
        const Json json = Json::parse(answer);
        const Json& list = json.at("items");
        // Both parts are parsed into locals before any member changes, so an answer that fails to
        // parse leaves the list and the applications as they were.
        auto refs = Clans::parseXRef(json.at("xref"));
        auto parsed = Clans::parse(list);
        if (container) container->resetPosition();
        items = std::move(parsed);
        xref = std::move(refs);
        valid = false;
        Invalidate();
    } catch (const std::exception& e) {
        log::warning("clan list: {}", e.what());
    }
}

void ClansListTab::join(int id) {
    // Noted before the server answers, so that a card opened right after already counts this
    // application towards the limit and shows it as sent.
    xref[id] = true;
    if (!Vexa::SS) return;
    Vexa::SS->Request(835, {{"cid", std::to_string(id)}},
                      [](const std::string& a) { log::info("clan application: {}", a); });
}

void ClansListTab::onDayToggle() {
    Ref<DayToggle> t = DayToggle::current();
    // The clamp keeps the index within 0 to 3 even if the toggle has more states. Without a toggle
    // the first entry of daycount is used.
    const int s = t ? std::clamp(t->state, 0, 3) : 0;
    LoadItems(daycount[s]);
}

void ClansListTab::onFind() {
    Ref<FindDialog> d = Mox2UI::FindAndOpenDialog<FindDialog>("dialog_find");
    if (!d) return;
    Ref<ClansListTab> self(this);
    d->Open(
        Localize::text("findClan"),
        [self] {
            // The dialog is looked up again when the callback runs instead of being captured, and
            // both it and this tab may be gone by then.
            Ref<FindDialog> f = FindDialog::instance();
            if (self && f && f->input) self->Find(f->input->value());
        },
        UIInput::Validation::None);
}

void ClansListTab::onScroll() {
    // Nothing to add when all rows are already shown. The test of `valid` also keeps a scroll
    // event raised during Invalidate from adding a further page, as the flag becomes true at the
    // end of the rebuild.
    if (!valid || !items || static_cast<int>(items->size()) <= visibleLimit || !container) return;
    if (!container->verticalScrollBar || container->verticalScrollBar->value() != 1.0f) return;
    visibleLimit += kPage;
    valid = false;
    Invalidate();
}

std::size_t ClansListTab::shownRows() const {
    std::size_t n = 0;
    for (const auto& [id, row] : hash)
        if (row && row->activeSelf()) ++n;
    return n;
}

void ClansListTab::onUpdate() {
    if (!valid && items) Invalidate();
}

// Rebuilds the visible part of the list. Rows are matched by clan id, so a clan that moved keeps
// its row and just gets a new name and new texts; rows that end up unused are destroyed.
void ClansListTab::Invalidate() {
    if (!items) return;
    Object* grid = nullptr;
    if (container)
        if (auto g = container->object().getComponentInChildren<UIGrid>(true)) grid = &g->object();
    std::map<std::int32_t, Ref<Object>> used;
    const int n = std::min<int>(visibleLimit, static_cast<int>(items->size()));
    for (int i = 0; i < n; ++i) {
        const ClanInfo& c = (*items)[static_cast<std::size_t>(i)];
        Ref<Object> row;
        if (auto it = hash.find(c.id); it != hash.end() && it->second) row = it->second;
        if (!row) {
            // Without a template or grid no row can be made, so the loop stops with the rows it
            // has.
            if (!itemTemplate || !grid) break;
            Object& o = runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), grid);
            o.setLayer(grid->layer());
            row = Ref<Object>(&o);
            // Added when the row is made and not when it is reused, or each rebuild would add one
            // more handler and a click would open the card several times.
            if (auto b = o.getComponent<UIButton>()) b->onClick.add(this, &ClansListTab::onItemClick);
        }
        row->setActive(true);
        // Zero padding makes the order by name equal to the order by place: "000009" comes before
        // "000010", while "9" would come after "10".
        row->setName(fmt::format("{:06d}", i));
        if (auto item = row->getComponent<ClanItem>()) {
            item->id = c.id;
            item->info = c;
            setLabel(item->title, ClanRules::rowTitle(i, c));
            setLabel(item->prc, ClanRules::listRatio(c));
            setLabel(item->nnplayers, std::to_string(c.players));
        }
        used[c.id] = row;
    }
    // What the old map holds beyond `used` are clans that left the list or fell behind the limit.
    // This must run before the maps are swapped, while the old rows can still be found.
    for (auto& [id, row] : hash)
        if (row && !used.count(id)) {
            row->setActive(false);
            row->destroy();
        }
    hash = std::move(used);
    if (grid)
        if (auto g = grid->getComponent<UIGrid>()) g->reposition();
    if (container) container->updateScrollbars();
    if (emptyState) emptyState->setActive(n == 0);
    valid = true;
}

void ClansListTab::onItemClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed) return;
    Ref<ClanItem> item = pressed->object().getComponentInParent<ClanItem>();
    if (!item) return;
    Ref<ClanDialog> card = Mox2UI::FindAndOpenDialog<ClanDialog>("dialog_clan");
    if (!card) return;
    card->owner = Ref<ClansListTab>(this);
    card->setInfo(item->info);
    // `xref` is keyed by clan id, so one lookup tells whether this clan has an application, and
    // the size of the map is the number of applications checked against the limit.
    const bool already = xref.count(item->info.id) > 0;
    const int nnxref = static_cast<int>(xref.size());
    const GameParamsScript* gps = Vexa::GPS.tryGet();
    const bool value =
        gps && ClanRules::mayApply(ownClan() != nullptr, gps->playerLevel, gps->playerLevelToJoinClan, nnxref,
                                   gps->clanOrderLimit, already);
    card->Show(nnxref, already, value);
}

// ---- ClanDialog -----------------------------------------------------------------------------------

void ClanDialog::describe(Type<ClanDialog>& type) {
    type.field("title", &ClanDialog::title)
        .field("shortName", &ClanDialog::shortName, true)
        .field("home", &ClanDialog::home, true)
        .field("wins", &ClanDialog::wins, true)
        .field("loses", &ClanDialog::loses, true)
        .field("prc", &ClanDialog::prc, true)
        .field("btn", &ClanDialog::btn, true)
        .field("warBtn", &ClanDialog::warBtn, true)
        .field("blocked", &ClanDialog::blocked, true)
        .message("onJoin", &ClanDialog::onJoin)
        .message("onHomeClick", &ClanDialog::onHomeClick)
        .message("onWarBtn", &ClanDialog::onWarBtn);
}

void ClanDialog::setInfo(std::optional<ClanInfo> value) {
    info_ = std::move(value);
    if (!info_) {
        setLabel(title, "");
        return;
    }
    setLabel(title, info_->name);
    setLabel(shortName, info_->shortName);
    setLabel(home, info_->home);
    setLabel(wins, std::to_string(info_->wins));
    setLabel(loses, std::to_string(info_->loses));
    setLabel(prc, ClanRules::cardRatio(*info_));
}

bool ClanDialog::canChallenge() const {
    const ClanInfo* c = ownClan();
    return c && c->isOwnedByCurrentPlayer() && info_ && info_->id != c->id;
}

std::string ClanDialog::blockedText(int nnxref, bool alredyhas) {
    const int limit = Vexa::GPS ? Vexa::GPS->clanOrderLimit : 3;
    if (alredyhas) return Localize::text("ui_orderyes");
    // Reached when this clan has no application yet. With a limit of 3, three applications give
    // "ui_orderlimit", and two give "ui_ihaveclan".
    return Localize::text(nnxref < limit ? "ui_ihaveclan" : "ui_orderlimit");
}

// Shows at most one of the join button, the war button and the blocked text, in that order of
// preference. The player's own clan gets no blocked text. The result depends on info_, so setInfo
// has to come first.
void ClanDialog::Show(int nnxref, bool alredyhas, bool value) {
    show(btn, value);
    const bool challenge = canChallenge();
    show(warBtn, challenge && !value);
    const ClanInfo* c = ownClan();
    const bool ownShown = c && info_ && info_->id == c->id;
    setLabel(blocked, blockedText(nnxref, alredyhas));
    show(blocked, !ownShown && !value && !challenge);
}

void ClanDialog::onJoin() {
    // The owner is empty when the card was opened from ClansMyTab::onStats; then the button just
    // closes the card.
    if (owner && info_) owner->join(info_->id);
    object().setActive(false);
}

void ClanDialog::onHomeClick() {
    if (!home || home->text().empty() || !Vexa::SN) return;
    Vexa::SN->openURL(ClanRules::homeUrl(home->text()));
}

void ClanDialog::onWarBtn() {
    const ClanInfo* c = ownClan();
    if (!c || !info_) return;
    // FindDialog is used and not FindAndOpenDialog, because Open stores the two clan ids before it
    // activates the dialog itself.
    if (Ref<ClanWarDialog> d = Mox2UI::FindDialog<ClanWarDialog>("dialog_clanwar")) d->Open(c->id, info_->id);
}

// ---- MemberItem -----------------------------------------------------------------------------------

void MemberItem::describe(Type<MemberItem>& type) {
    type.field("yes", &MemberItem::yes, true)
        .field("no", &MemberItem::no, true)
        .field("title", &MemberItem::title)
        .field("prc", &MemberItem::prc, true)
        .message("onYes", &MemberItem::onYes)
        .message("onNo", &MemberItem::onNo)
        .message("onClick", &MemberItem::onClick);
}

namespace {

// Finds the tab without the row holding a reference to it: climbs to the topmost object, then
// takes the first ClansMyTab below it, inactive ones included. With none there the click does
// nothing.
Ref<ClansMyTab> tabOf(const Object& row) {
    const Object* root = &row;
    while (root->parent()) root = root->parent();
    for (auto& tab : root->getComponentsInChildren<ClansMyTab>(true)) return tab;
    return {};
}

}  // namespace

void MemberItem::onYes() {
    if (auto t = tabOf(object())) t->onYesMember(*this);
}
void MemberItem::onNo() {
    if (auto t = tabOf(object())) t->onNoMember(*this);
}
void MemberItem::onClick() {
    if (auto t = tabOf(object())) t->onMember(*this);
}

// ---- ClansMyTab -----------------------------------------------------------------------------------

void ClansMyTab::describe(Type<ClansMyTab>& type) {
    type.field("clanname", &ClansMyTab::clanname)
        .field("addslot", &ClansMyTab::addslot)
        .field("leave", &ClansMyTab::leave, true)
        .field("myclan", &ClansMyTab::myclan)
        .field("editclan", &ClansMyTab::editclan, true)
        .field("invmode", &ClansMyTab::invmode, true)
        .field("addbtn", &ClansMyTab::addbtn, true)
        .field("warbtn", &ClansMyTab::warbtn, true)
        .field("deleteclan", &ClansMyTab::deleteclan, true)
        .field("container", &ClansMyTab::container, true)
        .field("itemTemplate", &ClansMyTab::itemTemplate)
        .field("confirmButton", &ClansMyTab::confirmButton, true)
        .message("onBuySlot", &ClansMyTab::onBuySlot)
        .message("onEdit", &ClansMyTab::onEdit)
        .message("onStats", &ClansMyTab::onStats)
        .message("onInviteTogle", &ClansMyTab::onInviteTogle)
        .message("onLeaveClick", &ClansMyTab::onLeaveClick)
        .message("onDelete", &ClansMyTab::onDelete)
        .message("onOpenWar", &ClansMyTab::onOpenWar);
}

void ClansMyTab::onStart() {
    if (const ClanInfo* c = ownClan()) info = *c;
    if (invmode) invmode->onChange.add(this, &ClansMyTab::onInviteTogle);
    // onEnable loads nothing until this is set, so the first showing asks the server once, from
    // here, and each later one from onEnable.
    started_ = true;
    LoadAndShow();
}

void ClansMyTab::onEnable() {
    if (started_) LoadAndShow();
}

bool ClansMyTab::warButtonShown() { return ownClan() != nullptr; }

void ClansMyTab::LoadAndShow() {
    if (Vexa::SS) {
        Ref<ClansMyTab> self(this);
        // A load asked for before the clan was deleted would bring it back.
        Vexa::SS->Request(832, {}, [self, epoch = loadEpoch_](const std::string& a) {
            if (self && self->loadEpoch_ == epoch) self->onLoaded(a);
        });
    }
    for (auto& [id, row] : hash) show(row, false);
    if (container) container->resetPosition();
    showPanels();
}

void ClansMyTab::showPanels() {
    // One of the two panels at once, from the clan the profile knows; the answer adds the members.
    const ClanInfo* c = ownClan();
    const bool owner = c && c->isOwnedByCurrentPlayer();
    show(myclan, c != nullptr);
    show(addslot, c == nullptr);
    // Here the level may equal the threshold, unlike in ClanRules::mayApply, where it must be
    // higher.
    if (!c) show(addbtn, Vexa::GPS && Vexa::GPS->playerLevel >= Vexa::GPS->playerLevelToCreateClan);
    setLabel(clanname, c ? clanTitle(c->name, c->shortName) : std::string());
    show(editclan, owner);
    show(invmode, owner);
    show(deleteclan, owner);
    show(warbtn, warButtonShown());
}

void ClansMyTab::onLoaded(const std::string& answer) {
    try {
        const Json json = Json::parse(answer);
        // Kept for three uses: the text on the create button, the label in MyClanDialog::setInfo,
        // and the sum taken off in onCreated.
        if (const Json* p = json.find("price")) addprice = static_cast<int>(p->asInt());
        if (const Json* i = json.find("info"); i && i->kind() == Json::Kind::Object) {
            info = Clans::parseClan(*i);
            // The profile has to be updated before showPanels and Invalidate run below, since both
            // read the clan from there and not from `info`.
            if (Vexa::GPS) Vexa::GPS->clan = info;
            members = Clans::parseMembers(json.at("members"));
            votes = Clans::parseMembers(json.at("items"));
            items = invmode && invmode->value() ? votes : members;
        } else if (Vexa::GPS && Vexa::GPS->clan) {
            info = *Vexa::GPS->clan;
        } else {
            info = ClanInfo{};
            items.clear();
        }
    } catch (const std::exception& e) {
        // A failed parse does not return: the panels are still drawn from what is known at this
        // point.
        log::warning("own clan: {}", e.what());
    }
    // The buttons follow the clan that the answer gave.
    showPanels();
    Invalidate();
    if (Ref<MyClanDialog> form = Mox2UI::FindDialog<MyClanDialog>("dialog_myclan"))
        if (form->create && !form->info_)
            if (auto l = form->create->object().getComponentInChildren<UILabel>())
                l->setText(formatText(Localize::text("createForX"), addprice));
}

// Hides all rows first, then shows those of the current list. Unlike the clan list it keeps the
// hidden rows in `hash`, so switching between members and votes makes no new row for a person
// already seen.
void ClansMyTab::Invalidate() {
    for (auto& [id, row] : hash) show(row, false);
    setLabel(clanname, "");
    const ClanInfo* c = ownClan();
    if (c) {
        show(leave, true);
        show(myclan, true);
        show(addslot, false);
    } else {
        show(addslot, true);
        show(myclan, false);
        const bool may = Vexa::GPS && Vexa::GPS->playerLevel >= Vexa::GPS->playerLevelToCreateClan;
        show(addbtn, may);
        return;
    }
    setLabel(clanname, clanTitle(c->name, c->shortName));
    const std::int64_t me = Vexa::GPS ? Vexa::GPS->playerId : 0;
    const bool owner = c->isOwnedByCurrentPlayer();
    Object* parent = nullptr;
    if (container) {
        auto g = container->object().getComponentInChildren<UIGrid>(true);
        // Without a grid the rows go directly under the scroll container; they are placed by hand
        // below, so either parent will do.
        parent = g ? &g->object() : &container->object();
    }
    int h = 40;
    if (itemTemplate)
        if (auto w = itemTemplate->root().getComponent<UIWidget>()) h = w->height();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ClanMember& m = items[i];
        Ref<Object> row;
        if (auto it = hash.find(m.id); it != hash.end() && it->second) row = it->second;
        if (!row) {
            if (!itemTemplate || !parent) break;
            Object& o =
                runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), parent);
            // A new row starts where the template stands in its list, not at the world's origin.
            o.transform().setLocalPosition(itemTemplate->root().transform().localPosition());
            o.setLayer(parent->layer());
            // Named after the member, as rows of other members stay hidden under the same parent.
            o.setName(fmt::format("{:06d}", m.id));
            // A click on the row opens the member's page on the social network.
            if (auto b = o.getComponent<UIButton>())
                if (auto item = o.getComponent<MemberItem>())
                    b->onClick.add(item.tryGet(), &MemberItem::onClick);
            row = Ref<Object>(&o);
            hash[m.id] = row;
        }
        row->setActive(true);
        glm::vec3 p = row->transform().localPosition();
        // Rows are stacked downwards with a gap of 5: at the default height of 40, row 0 is at 0,
        // row 1 at -45 and row 2 at -90. x and z stay as the template had them.
        p.y = -static_cast<float>(i) * static_cast<float>(h + 5);
        row->transform().setLocalPosition(p);
        if (auto item = row->getComponent<MemberItem>()) {
            item->info = m;
            setLabel(item->title, m.name);
            setLabel(item->prc, fmt::format("{:.2f}", m.prc));
            // Nobody gets buttons on their own row. The "no" button needs the clan's owner, while
            // "yes" depends on the member's type, not on who is looking.
            show(item->no, m.id != me && owner);
            show(item->yes, m.id != me && m.type != 1);
        }
    }
    if (container) container->resetPosition();
}

void ClansMyTab::onInviteTogle() {
    // Both lists came with the last load, so switching needs no request.
    items = invmode && invmode->value() ? votes : members;
    Invalidate();
}

// Sends the choice about one person: onYesMember passes type 1 and onNoMember type 2. The answer
// is ignored and the list is not reloaded.
void ClansMyTab::changeMember(int id, int type) {
    if (!Vexa::SS) return;
    Vexa::SS->Request(833, {{"other", std::to_string(id)}, {"t", std::to_string(type)}},
                      [](const std::string&) {});
}

void ClansMyTab::onYesMember(MemberItem& item) {
    changeMember(item.info.id, 1);
    // Both buttons go at once, so that the same row cannot send a second choice while it stays as
    // it is.
    show(item.yes, false);
    show(item.no, false);
}

void ClansMyTab::onNoMember(MemberItem& item) {
    changeMember(item.info.id, 2);
    show(item.yes, false);
    show(item.no, false);
}

void ClansMyTab::onMember(MemberItem& item) {
    if (Vexa::SN) Vexa::SN->gotoUserByUID(item.info.uid);
}

void ClansMyTab::onBuySlot() {
    Ref<MyClanDialog> d = Mox2UI::FindAndOpenDialog<MyClanDialog>("dialog_myclan");
    if (!d) return;
    // The owner comes first, because setInfo reads the price from it. The empty value then puts
    // the form into its create mode.
    d->owner = Ref<ClansMyTab>(this);
    d->setInfo(std::nullopt);
}

void ClansMyTab::onEdit() {
    Ref<MyClanDialog> d = Mox2UI::FindAndOpenDialog<MyClanDialog>("dialog_myclan");
    if (!d) return;
    d->owner = Ref<ClansMyTab>(this);
    d->setInfo(info);
}

void ClansMyTab::onStats() {
    Ref<ClanDialog> d = Mox2UI::FindAndOpenDialog<ClanDialog>("dialog_clan");
    if (!d) return;
    d->owner = {};
    d->setInfo(info);
    // With `value` false there is no join button. For the player's own clan Show also hides the
    // war button and the blocked text, which leaves a plain card.
    d->Show(0, false, false);
}

void ClansMyTab::createClan(const ClanInfo& c) {
    // Kept until the answer comes: onCreated takes just a result and an id from it, and the name,
    // tag and home page from here.
    info = c;
    if (!Vexa::SS) return;
    Ref<ClansMyTab> self(this);
    Vexa::SS->Request(831, {{"name", c.name}, {"sname", c.shortName}, {"home", c.home}},
                      [self](const std::string& a) {
                          if (self) self->onCreated(a);
                      });
}

void ClansMyTab::updateClan(const ClanInfo& c) {
    info = c;
    if (!Vexa::SS) return;
    Ref<ClansMyTab> self(this);
    Vexa::SS->Request(
        834, {{"name", c.name}, {"sname", c.shortName}, {"clan", std::to_string(c.id)}, {"home", c.home}},
        [self](const std::string&) {
            // The profile's clan is not changed here; the reload after the answer brings the saved
            // values into it.
            if (self) self->LoadAndShow();
        });
}

void ClansMyTab::onCreated(const std::string& answer) {
    log::info("clan created: {}", answer);
    // These defaults mean failure, so an answer that cannot be parsed ends in the same message as
    // a refusal. An id that is missing or "0" counts as a failure even when r is not 0.
    int r = 0;
    std::string cid;
    try {
        const Json json = Json::parse(answer);
        r = static_cast<int>(json.at("r").asInt());
        if (const Json* c = json.find("cid")) cid = c->asText();
    } catch (const std::exception& e) {
        log::warning("clan creation: {}", e.what());
    }
    if (r == 0 || cid.empty() || cid == "0") {
        Mox2UI::MessageBox(Localize::text("clan_fail_new"));
        return;
    }
    info.id = std::stoi(cid);
    info.owner = Vexa::GPS ? Vexa::GPS->playerId : 0;
    if (Vexa::GPS) {
        // Stored once id and owner are filled in, and before LoadAndShow, whose panels are chosen
        // by whether the profile has a clan.
        Vexa::GPS->clan = info;
        // The price taken is the one the load answer gave and the create button showed.
        if (r == 1) Vexa::GPS->playerMoney -= addprice;
    }
    show(addslot, false);
    LoadAndShow();
}

void ClansMyTab::onLeaveClick() {
    const ClanInfo* c = ownClan();
    if (!c || !Vexa::SS) return;
    Ref<ClansMyTab> self(this);
    Vexa::SS->Request(836, {{"cid", std::to_string(c->id)}}, [self](const std::string&) {
        // The clan is dropped after the answer arrives, so until then the tab still shows it. `c`
        // points into the value cleared here, which is why the id was turned into text beforehand.
        if (Vexa::GPS) Vexa::GPS->clan.reset();
        if (self) self->LoadAndShow();
    });
}

void ClansMyTab::onDelete() {
    Ref<ClansMyTab> self(this);
    Mox2UI::MessageBox(Localize::text("ys_delete"), [self] {
        Ref<MessageBox> box = MessageBox::current();
        // The callback runs for whichever button closed the box, so just the confirm button goes
        // on to delete.
        if (!self || !box || box->modalResult != self->confirmButton) return;
        const ClanInfo* c = ownClan();
        if (!c) return;
        // Copied because the reset on the next line destroys the clan that `c` points to.
        const std::int32_t id = c->id;
        Vexa::GPS->clan.reset();
        // Raised before the delete request goes out. The LoadAndShow after its answer copies the
        // new number, so that load is accepted while older ones are not.
        ++self->loadEpoch_;
        if (Vexa::SS)
            Vexa::SS->Request(837, {{"clan", std::to_string(id)}}, [self](const std::string&) {
                if (self) self->LoadAndShow();
            });
    });
    Mox2UI::ShowMessageChoice();
}

void ClansMyTab::onOpenWar() {
    const ClanInfo* c = ownClan();
    Ref<OnlineManager> manager = OnlineManager::instance();
    if (!c || !manager) return;
    // Passes -1 as the map and 0 as the second clan, where ClanWarDialog::onBtn passes a chosen
    // map and the id of the other clan.
    manager->PlayClanWar(ClanRules::warRoom(-1), c->id, 0);
}

// ---- MyClanDialog ---------------------------------------------------------------------------------

void MyClanDialog::describe(Type<MyClanDialog>& type) {
    type.field("title", &MyClanDialog::title)
        .field("shortName", &MyClanDialog::shortName)
        .field("home", &MyClanDialog::home)
        .field("create", &MyClanDialog::create, true)
        .field("save", &MyClanDialog::save, true)
        .message("onJoin", &MyClanDialog::onJoin);
}

void MyClanDialog::setInfo(std::optional<ClanInfo> value) {
    info_ = std::move(value);
    // An id of 0 counts as a clan that does not exist yet, so such a record still shows the create
    // button. onJoin uses the same test, and the two must agree.
    const bool editing = info_ && info_->id != 0;
    show(save, editing);
    show(create, !editing);
    if (create)
        if (auto l = create->object().getComponentInChildren<UILabel>())
            l->setText(formatText(Localize::text("createForX"), owner ? owner->addprice : 0));
    if (info_) {
        if (title) title->setValue(info_->name);
        if (shortName) shortName->setValue(info_->shortName);
        if (home) home->setValue(info_->home);
    } else if (title) {
        title->setValue("");
    }
}

// Returns the text of the first problem found, or nothing when the form may be sent.
std::optional<std::string> MyClanDialog::check(const std::string& name, const std::string& tag,
                                               const std::string& homeText) const {
    if (!ClanRules::longEnough(name, tag)) return Localize::text("ui_inputnametag");
    // A clan that keeps its tag skips the test for a tag in use, as the tag is already its own.
    // The comparison is exact, so a change of case is tested again.
    const bool unchanged = info_ && info_->id != 0 && info_->shortName == tag;
    if (!unchanged && !Clans::checkShortName(tag)) return Localize::text("ui_tagbusy");
    // Without the platform object no link can be checked, and the form is refused.
    if (!Vexa::SN || !Vexa::SN->checkGroupLink(homeText)) return Localize::text("clan_url_default");
    return std::nullopt;
}

void MyClanDialog::onJoin() {
    const std::string name = title ? title->value() : "";
    const std::string tag = shortName ? shortName->value() : "";
    const std::string link = home ? home->value() : "";
    if (auto problem = check(name, tag, link)) {
        Mox2UI::MessageBox(*problem);
        // The form stays open with what was typed, so the player can correct it.
        return;
    }
    ClanInfo c;
    c.name = name;
    c.shortName = tag;
    c.home = link;
    if (info_ && info_->id != 0) {
        // `c` starts out empty, so the id and owner are carried over; updateClan sends the id and
        // puts the whole record in `info`.
        c.id = info_->id;
        c.owner = info_->owner;
        if (owner) owner->updateClan(c);
    } else if (owner) {
        owner->createClan(c);
    }
    object().setActive(false);
}

// ---- ClanWarDialog ------------------------------------------------------------------------------

void ClanWarDialog::describe(Type<ClanWarDialog>& type) {
    type.field("map", &ClanWarDialog::map).message("onBtn", &ClanWarDialog::onBtn);
}

void ClanWarDialog::Open(int own, int other) {
    p1 = own;
    p2 = other;
    // Activated last, when both clan ids are in place for onBtn.
    object().setActive(true);
}

void ClanWarDialog::onEnable() {
    // Filled once, at the first showing with a map list; reopening the dialog keeps the map chosen
    // before.
    if (filled_ || !map) return;
    filled_ = true;
    map->items.clear();
    mapsIndex.clear();
    for (int id : ClanRules::warMaps()) {
        std::string name = Localize::at("buildinMapName", id);
        // Used when there is no localized name. Vexa::OH needs no test here, because warMaps
        // returns no ids without it.
        if (name.empty()) name = Vexa::OH->builtInMaps[static_cast<std::size_t>(id)].name;
        map->items.push_back(name);
        // Pushed together with the name, so that entry i of the popup list and mapsIndex[i] are
        // the same map. onBtn depends on this.
        mapsIndex.push_back(id);
    }
    if (!map->items.empty()) map->setValue(map->items.front());
}

void ClanWarDialog::onBtn() {
    if (!map) return;
    // The popup gives a name, so its position in the list leads to the id: if the third name is
    // chosen, index is 2 and the map is mapsIndex[2]. Of two equal names the first is taken.
    auto it = std::find(map->items.begin(), map->items.end(), map->value());
    if (it == map->items.end()) return;
    const auto index = static_cast<std::size_t>(it - map->items.begin());
    if (index >= mapsIndex.size()) return;
    Ref<OnlineManager> manager = OnlineManager::instance();
    if (!manager) return;
    // The dialog closes after every check has passed, so it stays open when no game can be
    // started.
    object().setActive(false);
    manager->PlayClanWar(ClanRules::warRoom(mapsIndex[index]), p1, p2);
}

// ---- SocialButtons ------------------------------------------------------------------------------

void SocialButtons::describe(Type<SocialButtons>& type) {
    type.message("onClans", &SocialButtons::onClans)
        .message("onFriends", &SocialButtons::onFriends)
        .message("onVideos", &SocialButtons::onVideos)
        .message("onBank", &SocialButtons::onBank);
}

// Clans are a tab of the main menu, while the other three buttons open dialogs.
void SocialButtons::onClans() { Mox2Menu::OpenTab("clans_menu"); }

void SocialButtons::onFriends() { Mox2UI::FindAndOpenDialog("dialog_friends"); }

void SocialButtons::onVideos() { Mox2UI::FindAndOpenDialog("dialog_video_ladder"); }

void SocialButtons::onBank() { Mox2UI::FindAndOpenDialog("BankDialog"); }

}  // namespace vexa
