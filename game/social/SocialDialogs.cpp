/*
 * Runs the social mission, invite, rewarded video and rate-the-game dialogs. Each dialog reads its
 * data when it starts or is enabled, and its button handlers pass the work to the platform
 * service, the server script or the advert service. Results come back later through callbacks,
 * which either test a Ref to the dialog first or capture only plain values, because the dialog may
 * be closed by then. The video dialogs share showVideo and give their reward only when it reports
 * a finished video. The daily ladder also keeps its step and day in the preferences, so progress
 * outlives a restart.
 */
#include "game/social/SocialDialogs.h"

#include <algorithm>
#include <ctime>

#include <fmt/core.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/device/DeviceServices.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/account/PlatformMobile.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/shop/CasesDialog.h"
#include "game/shop/PriceButtons.h"
#include "game/ui/HomeMenu.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

namespace {

// Used both to show a video and to ask whether one is ready, so the two cannot drift apart.
constexpr const char* kPlacement = "rewardedVideo";

/// Shows a rewarded video; `done` hears whether it was watched to the end. Without an advert
/// service nothing is shown and nothing is granted.
void showVideo(Runtime& runtime, std::function<void(bool)> done) {
    // With no advert service, done is not called at all, not even with false, so callers must not
    // wait for it.
    Adverts* ads = runtime.service<Adverts>();
    if (!ads) return;
    ads->show(kPlacement, [done = std::move(done)](AdvertResult r) { done(r == AdvertResult::Finished); });
}

}  // namespace

// ---- ViralDialog ----------------------------------------------------------------------------------

void ViralDialog::describe(Type<ViralDialog>& type) {
    type.field("missions", &ViralDialog::missions)
        .field("money1", &ViralDialog::money1, true)
        .field("items", &ViralDialog::items, true)
        .field("collect", &ViralDialog::collect, true)
        .message("onMissionClick", &ViralDialog::onMissionClick)
        .message("onPostClick", &ViralDialog::onPostClick)
        .message("OnViralMissionDone", &ViralDialog::OnViralMissionDone);
}

void ViralDialog::onCreate() {
    // The home page of the same main menu offers this dialog.
    const Object* top = &object();
    while (top->parent()) top = top->parent();
    // Only an empty reference is filled, so a home page that already has its dialog keeps it.
    for (auto& home : top->getComponentsInChildren<HomeMenu>(true))
        if (!home->viral_dialog) home->viral_dialog = Ref<ViralDialog>(this);
}

void ViralDialog::onStart() {
    if (Vexa::SN) missionsInfo = Vexa::SN->getMissions();
    // missions[i] and missionsInfo[i] belong together by index. A slot without a description gets
    // an empty label but still gets its click handler.
    for (std::size_t i = 0; i < missions.size() && i < 4; ++i) {
        if (!missions[i]) continue;
        if (auto l = missions[i]->getComponentInChildren<UILabel>(true))
            l->setText(i < missionsInfo.size() ? missionsInfo[i].name : std::string());
        if (auto b = missions[i]->getComponentInChildren<UIButton>(true))
            b->onClick.add(this, &ViralDialog::onMissionClick);
    }
    refreshMissions();
}

// Asks about all four missions even if fewer objects are set, so the result does not depend on the
// layout. The loop does not stop at the first unfinished mission, because every toggle has to be
// updated. Without a platform service the result is false.
bool ViralDialog::refreshMissions() {
    bool all = true;
    for (std::size_t i = 0; i < 4; ++i) {
        const bool done = Vexa::SN && Vexa::SN->isMissionDone(static_cast<int>(i));
        all = all && done;
        if (i < missions.size() && missions[i])
            if (auto t = missions[i]->getComponentInChildren<UIToggle>(true)) t->set(done);
    }
    return all;
}

void ViralDialog::onEnable() {
    if (Vexa::SS) Vexa::SS->require("Assets2");
    const bool all = refreshMissions();
    const SocialQuest quest = Vexa::SN ? Vexa::SN->socialQuest() : SocialQuest{};
    // The dialog can be enabled repeatedly; without this the bonuses of earlier openings would be
    // added up and paid out together by onCollected.
    questBonus.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        // Slots beyond the quest's bonuses are hidden: with three slots and two bonuses, the third
        // one is switched off.
        const bool has = i < quest.bonus.size();
        items[i]->object().setActive(has);
        if (!has) continue;
        questBonus.push_back(quest.bonus[i]);
        items[i]->setFi(FastInventar(InventarType::items, quest.bonus[i].first));
        items[i]->setCount(quest.bonus[i].second);
    }
    if (money1) money1->setText(quest.money);
    // Needs all missions done and the quest not yet collected. Without a platform service all is
    // already false, so the button stays disabled.
    if (collect) collect->setIsEnabled(all && !(Vexa::SN && Vexa::SN->isQuestDone()));
}

void ViralDialog::onMissionClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed || !Vexa::SN) return;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // The button may sit at any depth below its mission object, so the mission is found by
        // ancestry and its index then selects the description.
        if (!missions[i] || !pressed->object().isChildOf(missions[i].get())) continue;
        if (i < missionsInfo.size()) Vexa::SN->gotoMission(missionsInfo[i].id);
        return;
    }
}

void ViralDialog::OnViralMissionDone() { refreshMissions(); }

// Closes the dialog at once without waiting for the server; the reward is applied in onCollected
// when the answer comes. The callback tests self because the dialog may have been destroyed in the
// meantime.
void ViralDialog::onPostClick() {
    if (Vexa::SS && Vexa::GPS) {
        Ref<ViralDialog> self(this);
        Vexa::SS->Request(902, {{"id", std::to_string(Vexa::GPS->playerId)}}, [self](const std::string& a) {
            if (self) self->onCollected(a);
        });
    }
    object().setActive(false);
}

// Only the exact text "ok" pays out; any other answer changes nothing. The quest is marked as done
// before the check for the player data.
void ViralDialog::onCollected(const std::string& answer) {
    if (answer != "ok") return;
    if (Vexa::SN) Vexa::SN->QuestDone();
    if (!Vexa::GPS) return;
    // The two additions make 2502, the same sum as kQuestMoney, so the constant and these lines
    // have to change together.
    Vexa::GPS->playerMoney += 2500;
    Vexa::GPS->playerMoney += 2;
    auto& owned = Vexa::GPS->inventarItems;
    // The id is the index into the owned items; an id outside that range is skipped rather than
    // enlarging the inventory.
    for (const auto& [id, count] : questBonus)
        if (id >= 0 && static_cast<std::size_t>(id) < owned.size())
            owned[static_cast<std::size_t>(id)] += count;
}

// ---- InviteDialog ---------------------------------------------------------------------------------

void InviteItem::describe(Type<InviteItem>& type) {
    type.field("title", &InviteItem::title).field("mode", &InviteItem::mode, true);
}

void InviteDialog::describe(Type<InviteDialog>& type) {
    type.field("container", &InviteDialog::container)
        .field("itemTemplate", &InviteDialog::itemTemplate)
        .message("onItemClick", &InviteDialog::onItemClick);
}

void InviteDialog::onEnable() {
    // dynamic_cast gives null both for a null pointer and for another platform, so one test covers
    // both. The rows then stay as they are.
    auto* phone = dynamic_cast<PlatformMobile*>(Vexa::SN.tryGet());
    if (!phone) return;
    Ref<InviteDialog> self(this);
    phone->getFriendsToInvite([self](const FriendList& list) {
        if (self) self->fill(list);
    });
}

// Replaces all rows with the given friends, at most 300 of them. The first null entry ends the
// list, so the printed numbers run without gaps from 1.
void InviteDialog::fill(const FriendList& friends) {
    items = friends;
    if (!container) return;
    Object* grid = &container->object();
    if (auto g = container->object().getComponentInChildren<UIGrid>(true)) grid = &g->object();
    for (std::size_t i = grid->childCount(); i-- > 0;) grid->child(i).destroy();
    for (std::size_t i = 0; i < items.size() && i < kMaxRows; ++i) {
        if (!itemTemplate || !items[i]) break;
        Object& o = runtime().instantiate(itemTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), grid);
        o.setLayer(grid->layer());
        if (auto row = o.getComponent<InviteItem>()) {
            if (row->title) row->title->setText(fmt::format("{}. {}", i + 1, stripMarkup(items[i]->name)));
            row->uid = items[i]->uid;
            // Hidden until the row is clicked; onItemClick shows it as the mark of an invited
            // friend.
            if (row->mode) row->mode->object().setActive(false);
        }
        if (auto b = o.getComponent<UIButton>()) b->onClick.add(this, &InviteDialog::onItemClick);
    }
    if (auto g = grid->getComponent<UIGrid>()) g->reposition();
    container->resetPosition();
}

void InviteDialog::onItemClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed) return;
    auto row = pressed->object().getComponentInParent<InviteItem>();
    if (!row) return;
    // The mark appears before the invitation is handed over and does not depend on its outcome.
    if (row->mode) row->mode->object().setActive(true);
    if (auto* phone = dynamic_cast<PlatformMobile*>(Vexa::SN.tryGet())) phone->Invite(row->uid);
}

// ---- RevarderVideoDialog ------------------------------------------------------------------------

void UICheckItem::describe(Type<UICheckItem>& type) {
    type.field("check", &UICheckItem::check, true)
        .field("item", &UICheckItem::item, true)
        .field("itemSprite", &UICheckItem::itemSprite, true)
        .field("label", &UICheckItem::label, true);
}

void RevarderVideoDialog::describe(Type<RevarderVideoDialog>& type) {
    type.field("take", &RevarderVideoDialog::take)
        .field("progress", &RevarderVideoDialog::progress, true)
        .field("turns", &RevarderVideoDialog::turns)
        .message("onVideoClick", &RevarderVideoDialog::onVideoClick);
}

// Indexed by bonusStep: 25 money, 50 money, 20 of item 13, 150 money, then one of item 28. Built
// once on first use, so the returned reference stays valid.
const std::array<FastInventarCnt, RevarderVideoDialog::kSteps>& RevarderVideoDialog::fis() {
    static const std::array<FastInventarCnt, kSteps> ladder = {
        FastInventarCnt(InventarType::money, 0, 25), FastInventarCnt(InventarType::money, 0, 50),
        FastInventarCnt(InventarType::items, 13, 20), FastInventarCnt(InventarType::money, 0, 150),
        FastInventarCnt(InventarType::items, 28, 1)};
    return ladder;
}

std::string RevarderVideoDialog::dayText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_mon counts from 0 and tm_year from 1900, so month 2 prints as 03 and year 124 as 2024.
    // The text is only compared for equality, never sorted.
    return fmt::format("{:02d}.{:02d}.{:04d}", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
}

void RevarderVideoDialog::onStart() {
    today = dayText();
    if (Preferences* prefs = runtime().service<Preferences>()) {
        bonusStep = prefs->getInt("rv.turn", 0);
        bonusDay = prefs->getString("rv.dayA", "");
    }
    // A stored step counts only on the day it was stored with. With step 3 saved under another
    // day, or with nothing saved, the ladder starts again at 0. The reset is not written back
    // here; the next finished video saves it.
    if (today != bonusDay) {
        bonusDay = today;
        bonusStep = 0;
    }
    started_ = true;
    draw();
}

void RevarderVideoDialog::onEnable() {
    // Before onStart has loaded the saved step, drawing would show the default 0; onStart draws by
    // itself once it is done.
    if (started_) draw();
}

void RevarderVideoDialog::draw() {
    if (take) take->setIsEnabled(bonusStep < kSteps);
    // The factor is one fifth, so three steps fill 0.6 and five fill the bar. It has to change
    // together with kSteps.
    if (progress) progress->setFillAmount(static_cast<float>(bonusStep) * 0.2f);
    for (std::size_t i = 0; i < turns.size() && i < fis().size(); ++i) {
        if (!turns[i]) continue;
        // Steps below bonusStep are already taken: at step 2, rows 0 and 1 are checked.
        if (turns[i]->check) turns[i]->check->object().setActive(static_cast<int>(i) < bonusStep);
        const auto& e = fis()[i];
        if (turns[i]->label)
            turns[i]->label->setText(
                e.fi.Type == static_cast<int>(InventarType::weapons) ? std::string() : std::to_string(e.cnt));
    }
}

void RevarderVideoDialog::onVideoClick() {
    Adverts* ads = runtime().service<Adverts>();
    // Only logged: a placement that is not ready does not stop the request below.
    log::info("rewarded video: service {}, placement ready {}", ads != nullptr,
              ads && ads->ready(kPlacement));
    Ref<RevarderVideoDialog> self(this);
    showVideo(runtime(), [self](bool finished) {
        if (self) self->onVideoResult(finished);
    });
}

void RevarderVideoDialog::onVideoResult(bool finished) {
    // The range test protects the ladder lookup, since bonusStep comes from stored preferences and
    // a result may arrive when all steps are taken.
    if (!finished || bonusStep < 0 || bonusStep >= kSteps) return;
    // Taken before the step moves on. At step 2 this is 20 of item 13, and afterwards bonusStep is
    // 3 and the bar stands at 0.6.
    const FastInventarCnt e = fis()[static_cast<std::size_t>(bonusStep)];
    if (Vexa::SS) {
        if (e.fi.Type == static_cast<int>(InventarType::money)) {
            Vexa::SS->giveGold(e.cnt);
        } else {
            Ref<RevarderVideoDialog> self(this);
            // The gift window opens only from giveItem's callback. The item is captured by value
            // because e is gone by then.
            Vexa::SS->giveItem(e.fi, e.cnt, [self, fi = e.fi] {
                if (self) self->ShowGift(fi);
            });
        }
    }
    ++bonusStep;
    if (Preferences* prefs = runtime().service<Preferences>()) {
        // Step and day are saved as a pair, because onStart drops a step whose day does not match.
        prefs->setInt("rv.turn", bonusStep);
        prefs->setString("rv.dayA", today);
    }
    draw();
}

// Chooses the window for a granted item: a case opens the case dialog, anything else the gift
// dialog. An item number outside the descriptions leaves d null and so ends in the gift dialog.
void RevarderVideoDialog::ShowGift(const FastInventar& fi) {
    const bool isItem = fi.Type == static_cast<int>(InventarType::items);
    const ItemDescObj* d =
        isItem && Vexa::IS && fi.Num >= 0 && static_cast<std::size_t>(fi.Num) < Vexa::IS->itemDesc.size()
            ? Vexa::IS->itemDesc[static_cast<std::size_t>(fi.Num)].tryGet()
            : nullptr;
    if (d && d->itemType == ShopItemType::cases) {
        if (Ref<CasesDialog> cases = Mox2UI::FindDialog<CasesDialog>("dialog_case")) {
            // The case dialog gets its contents before Open is called. If it is not found, nothing
            // is shown; the gift dialog is no substitute here.
            cases->caseType = d->caseType;
            cases->fi = FastInventar(InventarType::items, fi.Num);
            cases->Open();
        }
        return;
    }
    if (Ref<CaseGiftDialog> gift = Mox2UI::FindDialog<CaseGiftDialog>("dialog_casegift")) {
        gift->fi = fi;
        gift->Open(false);
    }
}

// ---- VideoGoldDialog and MainVideoDialog ------------------------------------------------------------

void VideoGoldDialog::describe(Type<VideoGoldDialog>& type) {
    type.message("onBank", &VideoGoldDialog::onBank);
}

void VideoGoldDialog::onBank() {
    object().setActive(false);
    // The callback captures nothing from the dialog, so closing the dialog first does not affect
    // the gift.
    showVideo(runtime(), [](bool finished) {
        if (finished && Vexa::SS) Vexa::SS->giveGold(kGift);
    });
}

void MainVideoDialog::describe(Type<MainVideoDialog>& type) {
    type.field("items", &MainVideoDialog::items)
        .field("giveItemIds", &MainVideoDialog::giveItemIds)
        .field("giveItemCnt", &MainVideoDialog::giveItemCnt)
        .message("onItemClick", &MainVideoDialog::onItemClick);
}

void MainVideoDialog::onStart() {
    if (!Vexa::SS) return;
    Ref<MainVideoDialog> self(this);
    // The textures are read inside the callback, once Assets2 has been provided. Items, ids and
    // counts match by index; a missing or out-of-range id leaves the picture alone, and a missing
    // count leaves the label alone.
    Vexa::SS->require("Assets2", [self] {
        if (!self) return;
        const auto& tex = Vexa::RM().gameItemsTex;
        for (std::size_t i = 0; i < self->items.size(); ++i) {
            if (!self->items[i]) continue;
            if (i < self->giveItemIds.size() && self->giveItemIds[i] >= 0 &&
                static_cast<std::size_t>(self->giveItemIds[i]) < tex.size() && self->items[i]->tx)
                self->items[i]->tx->texture = tex[static_cast<std::size_t>(self->giveItemIds[i])];
            if (i < self->giveItemCnt.size() && self->items[i]->label)
                self->items[i]->label->setText(std::to_string(self->giveItemCnt[i]));
        }
    });
}

void MainVideoDialog::onItemClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed) return;
    Ref<BonusItem> item = pressed->object().getComponentInParent<BonusItem>();
    auto it = std::find(items.begin(), items.end(), item);
    // The test of item is needed besides the search: an empty Ref could match an unset entry in
    // items.
    if (!item || it == items.end()) return;
    const auto index = static_cast<std::size_t>(it - items.begin());
    if (index >= giveItemIds.size() || index >= giveItemCnt.size()) return;
    // Copied so that the video's callback needs neither the dialog nor its vectors; the dialog
    // closes right after the request, whatever the video's result.
    const int id = giveItemIds[index], cnt = giveItemCnt[index];
    showVideo(runtime(), [id, cnt](bool finished) {
        if (finished && Vexa::IS) Vexa::IS->giveItem(id, cnt);
    });
    object().setActive(false);
}

// ---- RateappDialog ----------------------------------------------------------------------------------

void RateappDialog::describe(Type<RateappDialog>& type) {
    type.field("YESbutton", &RateappDialog::YESbutton)
        .field("NObutton", &RateappDialog::NObutton)
        .message("onRateClick", &RateappDialog::onRateClick);
}

void RateappDialog::onRateClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed) return;
    // pressed is known to be set here, so an unset button field cannot match; a button that is
    // neither of the two is ignored.
    if (pressed == NObutton)
        answer(0);
    else if (pressed == YESbutton)
        answer(1);
}

// Both answers, 0 for no and 1 for yes, are reported, saved under "rateapp" and close the dialog;
// only 1 opens the rating.
void RateappDialog::answer(int a) {
    if (Analytics* stats = runtime().service<Analytics>()) {
        Json p = Json::object();
        p["t"] = a;
        stats->event("tutorial", p);
    }
    if (a == 1 && Vexa::SN) Vexa::SN->ShowRateApp();
    if (Preferences* prefs = runtime().service<Preferences>()) prefs->setInt("rateapp", a);
    object().setActive(false);
}

}  // namespace vexa
