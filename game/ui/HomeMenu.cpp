/*
 * Fills the home page from the profile and from the offer, pack and task catalogues, and turns
 * clicks on it into dialogs, tab changes and server requests. onStart does the one-time filling
 * and starts a routine that adds packs once prices are known; later messages refresh only the part
 * they concern. Tiles are copies of templates put under a grid, and layOutOffers follows a change
 * to the offers so that the grid and its empty text agree. A new name leaves through saveNewName
 * and its answer returns as the UpdateName message, after which both name screens show the stored
 * name again.
 */
#include "game/ui/HomeMenu.h"
#include "game/hud/TaskDialogs.h"
#include "game/hud/TaskRuntime.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Math.h"
#include "engine/base/Text.h"
#include "engine/render/Material.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Markup.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/IPlatform.h"
#include "game/core/Levels.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ResourceManager.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/OnlineManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/ShopTiles.h"
#include "game/ui/Turntable.h"

namespace vexa {

namespace {

/// The texture of the rank icon for a level, or none before the icons have loaded.
Ref<Texture> rankIcon(int level) {
    if (!Vexa::ASS2) return {};
    const auto& icons = Vexa::RM().RankTex;
    // An empty list has to leave here: size() - 1 below is unsigned and would wrap round to a huge
    // index.
    if (icons.empty()) return {};
    // Levels outside the list take the nearest icon: with 30 icons, level 45 gives index 29 and
    // level -1 gives index 0.
    const std::size_t i =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(level, 0)), icons.size() - 1);
    return icons[i] ? icons[i]->texture() : Ref<Texture>();
}

/// The name request (12) of the server client, which sets the profile's name on success and
/// announces the answer to every screen as "UpdateName" either way.
void saveNewName(const std::string& name) {
    // Without a server client or a profile nothing is sent, so no answer follows either.
    if (Vexa::SS && Vexa::GPS) Vexa::SS->SaveNewName(Vexa::GPS->playerId, name);
}

// Only the first part of the semicolon-separated answer decides: "1;abc" is accepted, while "0",
// "10;abc" and an empty answer are refused.
bool nameAccepted(const std::string& answer) {
    const auto parts = text::split(answer, ';');
    return !parts.empty() && parts[0] == "1";
}

/// Characters, not bytes: a Cyrillic letter counts once.
int characters(std::string_view s) {
    // In UTF-8 the bytes after a character's first have 10 as their top bits, so skipping those
    // counts characters: three Cyrillic letters take 6 bytes and give 3.
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The name the profile holds, empty without a profile. Edits are compared with it to tell whether
// there is anything to send.
std::string storedName() { return Vexa::GPS ? Vexa::GPS->playerName() : std::string(); }

}  // namespace

void sendPlayerName(const std::string& name) { saveNewName(name); }

// ---- Rank -----------------------------------------------------------------------------------------

void Rank::describe(Type<Rank>& type) {
    type.field("label", &Rank::label, true)
        .field("tx", &Rank::tx, true)
        .field("progress", &Rank::progress, true)
        .field("progressLabel", &Rank::progressLabel, true)
        .message("OnTooltip", &Rank::OnTooltip);
}

// Sizes are measured at the time of the call, so call this again after the text or the icon
// changes. With an icon 20 wide and a label 58 wide the total is 80: the icon's centre goes to -30
// and the label's to 11, so the pair spans -40 to 40 with a gap of 2.
void Rank::Reposition() {
    if (!label || !tx) return;
    const float wi = calculateBounds(tx->object(), tx->object()).size().x;
    const float wl = calculateBounds(label->object(), label->object()).size().x;
    const float total = wi + 2 + wl;
    tx->transform().setLocalPosition({wi / 2 - total / 2, 0, 0});
    label->transform().setLocalPosition({wl / 2 + wi + 2 - total / 2, 0, 0});
}

void Rank::OnTooltip(bool show) {
    if (!show || !label || !Vexa::GPS) {
        UITooltip::hide(runtime());
        return;
    }
    const int level = Vexa::GPS->playerLevel, exp = Vexa::GPS->playerExp;
    // What is left is the level's whole span less the part already earned: 300 of 1000 leaves 700.
    const int need = Levels::GetExpToLevelUp(level, exp) - Levels::GetExpFromLevelUp(level, exp);
    const std::string text =
        label->text() + "\n  (" + std::to_string(need) + " " + Localize::text("xp_next") + ")";
    const UISystem* ui = runtime().service<UISystem>();
    const Rect2 at = UISystem::screenRect(object());
    // Anchored at the middle of the rank line's min.y edge, or at 0, 0 when there is no UI system
    // or the rectangle is empty.
    UITooltip::show(runtime(), text, ui && !at.empty ? glm::vec2(at.centre().x, at.min.y) : glm::vec2(0));
}

// ---- HomeMenu ----------------------------------------------------------------------------------

void HomeMenu::describe(Type<HomeMenu>& type) {
    // "viral_dialog" is not a scene field: the social-quest dialog lives in the social folder, which
    // builds on this one, and hands itself to the home page when it is created.
    type.field("viral", &HomeMenu::viral, true)
        .field("nickname", &HomeMenu::nickname, true)
        .field("rank", &HomeMenu::rank, true)
        .field("offers", &HomeMenu::offers, true)
        .field("tasks", &HomeMenu::tasks, true)
        .field("offerTemplate", &HomeMenu::offerTemplate, true)
        .field("packTemplate", &HomeMenu::packTemplate, true)
        .field("taskTemplate", &HomeMenu::taskTemplate, true)
        .field("version", &HomeMenu::version, true)
        .field("DragObj", &HomeMenu::DragObj, true)
        .field("roomCharacter", &HomeMenu::roomCharacter, true)
        .message("InvalidateTasks", &HomeMenu::InvalidateTasks)
        .message("UpgradeTasks", &HomeMenu::UpgradeTasks)
        .message("NotifyUpdate", &HomeMenu::NotifyUpdate)
        .message("UpdateName", &HomeMenu::UpdateName)
        .message("onAssetsLoaded", &HomeMenu::onAssetsLoaded)
        .message("UpgradeParamRecountBonuces", &HomeMenu::UpgradeParamRecountBonuces)
        .message("onQuickPlay", &HomeMenu::onQuickPlay)
        .message("onViral", &HomeMenu::onViral)
        .message("onVideoAd", &HomeMenu::onVideoAd)
        .message("OpenCharMenu", &HomeMenu::OpenCharMenu)
        .message("OnUpgradeParams", &HomeMenu::OnUpgradeParams)
        .message("onNicknameChange", &HomeMenu::onNicknameChange)
        .message("onNicknameSubmit", &HomeMenu::onNicknameSubmit);
}

// Stored levels count from 0 and shown ones from 1. Only the name is held to the table's range,
// not the number: with 3 names, level 5 reads "6 - " and the third name. Without a table the name
// stays empty.
std::string HomeMenu::rankLine(int level) {
    const Localize::Table* names = Localize::table("RankName");
    const std::size_t count = names && *names ? (*names)->size() : 0;
    std::string name;
    if (count > 0)
        name = (**names)[std::min<std::size_t>(static_cast<std::size_t>(std::max(level, 0)), count - 1)];
    return fmt::format("{0} - {1}", level + 1, name);
}

std::string HomeMenu::cleanName(const std::string& typed) { return stripMarkup(typed); }

void HomeMenu::onStart() {
    if (!Vexa::GPS) return;
    // Lets onEnable tell a reopened page from one that has not been filled yet. It stays false
    // without a profile, so onEnable does nothing then.
    begun_ = true;
    if (Vexa::SS) Vexa::SS->require("Assets2");
    if (version) {
        const RoomServiceSettings* rooms = runtime().service<RoomServiceSettings>();
        // Without the room service the default settings give the version, so the line keeps its
        // form.
        const std::string roomVersion = rooms ? rooms->version : RoomServiceSettings{}.version;
        version->setText("0.63 O" + roomVersion + " R" +
                         std::to_string(Vexa::SS ? Vexa::SS->assetRevision : 0));
    }
    // The social-quest dialog "dialog_viral" has set `viral_dialog` by now (see above).
    UpgradeParamRecountBonuces();
    if (nickname) nickname->setValue(storedName());
    showRank();
    if (offers) {
        // Hides whatever the scene already has in the grid, so that only the tiles set up below
        // show.
        for (std::size_t i = 0; i < offers->object().childCount(); ++i)
            offers->object().child(i).setActive(false);
        // The quest tile joins the grid, and gets its click handler, only while the quest is still
        // open. It goes in before the offers and so comes ahead of them.
        if (viral && Vexa::SN && !Vexa::SN->isQuestDone()) {
            viral->object().setParent(&offers->object(), false);
            viral->object().setActive(true);
            viral->onClick.add(this, &HomeMenu::onViral);
        }
        if (offerTemplate) {
            for (const auto& offer : OfferBox::list()) {
                if (!offer) continue;
                // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
                Object& tile = runtime().instantiate(offerTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                     &offers->object());
                tile.setName("Offer" + std::to_string(offer->type));
                if (OfferReceiver* r = receiverOn<OfferReceiver>(tile)) r->receiveOffer(offer);
            }
        }
    }
    if (DragObj) Turntable::forwardDrags(*DragObj, *this);
    // The routine may wait a long time for prices, so the offers are laid out right after it
    // starts and once more when it ends.
    startRoutine(packRoutine());
    layOutOffers();
    InvalidateTasks();
}

// On each reopening the figure is given its front-facing angle of 0 as the target again, and the
// tasks are selected anew, since they may have changed while the page was hidden.
void HomeMenu::onEnable() {
    if (!begun_) return;
    newCharRotation = 0;
    InvalidateTasks();
}

void HomeMenu::showRank() {
    if (!rank || !Vexa::GPS) return;
    const int level = Vexa::GPS->playerLevel, exp = Vexa::GPS->playerExp;
    if (rank->label) rank->label->setText(rankLine(level));
    // While the icons are not loaded the present texture stays; onAssetsLoaded puts the right one
    // in later.
    if (rank->tx)
        if (Ref<Texture> icon = rankIcon(level)) rank->tx->texture = icon;
    // Has to come after the text and the icon are set, because it measures both.
    rank->Reposition();
    const int from = Levels::GetExpFromLevelUp(level, exp);
    const int to = Levels::GetExpToLevelUp(level, exp);
    if (rank->progressLabel) rank->progressLabel->setText(std::to_string(from) + "/" + std::to_string(to));
    // A span of 0 gives an empty bar instead of a division by zero. The casts keep the fraction:
    // 300 of 1000 is 0.3, where whole numbers would give 0.
    if (rank->progress)
        rank->progress->setValue(to != 0 ? static_cast<float>(from) / static_cast<float>(to) : 0.0f);
}

void HomeMenu::layOutOffers() {
    if (!offers) return;
    offers->reposition();
    // The empty-list text shows only while no tile is shown.
    bool any = false;
    // activeSelf() reads the tile's own flag, so the answer is right even while the page around it
    // is hidden.
    for (std::size_t i = 0; i < offers->object().childCount(); ++i)
        any = any || offers->object().child(i).activeSelf();
    if (Object* box = offers->object().parent())
        if (Object* empty = box->findChild("Empty")) empty->setActive(!any);
}

// Asks once a second until the platform object exists and has its prices. The grid and the
// template are tested after the wait, as they may be gone by then.
Routine HomeMenu::packRoutine() {
    while (!Vexa::SN || !Vexa::SN->isPriceReady()) co_await seconds(1);
    if (offers && packTemplate) {
        for (const auto& pack : PackBox::list(true)) {
            // childCount() includes the quest tile and the offers, and hidden children too, so
            // packs get only the places left: with three children in the grid, one pack fits.
            if (!pack || offers->object().childCount() >= kMaxOfferTiles) break;
            Object& tile = runtime().instantiate(packTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                 &offers->object());
            tile.setName("Pack" + std::to_string(pack->id));
            if (PackReceiver* r = receiverOn<PackReceiver>(tile)) r->receivePack(pack);
        }
    }
    layOutOffers();
}

void HomeMenu::InvalidateTasks() {
    if (!tasks) return;
    for (std::size_t i = 0; i < tasks->object().childCount(); ++i) tasks->object().child(i).setActive(false);
    const auto list = TaskBox::selectTasks();
    // Shared so that ShowTask can find a task here that the catalogue does not return.
    if (Vexa::OH) Vexa::OH->tasks = list;
    const std::size_t rows = std::min<std::size_t>(kTaskRows, list.size());
    for (std::size_t i = 0; i < rows && taskTemplate; ++i) {
        Object& row =
            runtime().instantiate(taskTemplate.get(), glm::vec3(0), glm::quat(1, 0, 0, 0), &tasks->object());
        if (auto item = row.getComponentInChildren<UITaskItem>(true)) item->desc = list[i];
        if (Object* mark = row.findChild("newone")) mark->setActive(i == 0);
        // A completed task still uses up one of the kTaskRows rows but stays hidden: three
        // selected tasks with one completed show two rows.
        row.setActive(list[i] && !list[i]->isCompleted());
    }
    tasks->reposition();
    // The list's empty state shows only while no row does.
    if (Object* panel = tasks->object().parent())
        if (Object* empty = panel->findChild("Empty")) {
            bool any = false;
            for (std::size_t i = 0; i < tasks->object().childCount(); ++i)
                any = any || tasks->object().child(i).activeSelf();
            empty->setActive(!any);
        }
    TaskBase::Validate();
}

// Children without a PackReceiver are passed over. The layout comes last so that it counts
// whatever the tiles changed in their Validate.
void HomeMenu::NotifyUpdate() {
    if (offers)
        for (std::size_t i = 0; i < offers->object().childCount(); ++i)
            if (PackReceiver* r = receiverOn<PackReceiver>(offers->object().child(i))) r->Validate();
    layOutOffers();
}

// The field takes the stored name either way: the new one after success, the old one after a
// refusal. Clearing the flag keeps onUpdate from sending again until the next edit.
void HomeMenu::UpdateName(std::string ans) {
    if (!nameAccepted(ans)) Mox2UI::MessageBox(Localize::text("nick_taken"));
    if (nickname) nickname->setValue(storedName());
    _autosaveNickname = false;
}

// The package's id is ignored; what counts is whether Vexa::ASS2 is set. The new icon may have
// another width, so the line is centred again.
void HomeMenu::onAssetsLoaded(int) {
    if (!Vexa::ASS2 || !rank || !rank->tx || !Vexa::GPS) return;
    if (Ref<Texture> icon = rankIcon(Vexa::GPS->playerLevel)) rank->tx->texture = icon;
    rank->Reposition();
}

void HomeMenu::ShowTask(const TaskDesc& desc) {
    const char* name = desc.type == TaskType::daily3 ? "dialog_tasks" : "dialog_storytasks";
    // The dialog shows the catalogue's own record, which a claim updates.
    std::shared_ptr<TaskDesc> task = TaskBox::FindTaskById(desc.id);
    // A record with another id is dropped. The search then goes on in the shared list, and a copy
    // of `desc` is the last resort, so the dialog is always given a task.
    if (task && task->id != desc.id) task.reset();
    if (!task && Vexa::OH)
        for (const auto& t : Vexa::OH->tasks)
            if (t && t->id == desc.id) task = t;
    if (!task) task = std::make_shared<TaskDesc>(desc);
    if (Ref<TaskDialogBase> dialog = Mox2UI::FindDialog<TaskDialogBase>(name))
        dialog->Open(task);
    else
        Mox2UI::FindAndOpenDialog<ModalChild>(name);
}

void HomeMenu::ShowOffer(const Offer& offer) {
    const std::string name = "dialog_offer_" + std::to_string(offer.type);
    // The offer is handed over before the dialog opens, so the dialog has its data by then.
    if (Object* dialog = Mox2UI::findDialogObject(name)) {
        std::shared_ptr<Offer> shared;
        // Compares addresses to find the pointer that owns this very offer; an equal copy would
        // not match.
        for (const auto& o : OfferBox::list())
            if (o.get() == &offer) shared = o;
        if (OfferReceiver* r = receiverOn<OfferReceiver>(*dialog)) r->receiveOffer(shared);
    }
    Mox2UI::FindAndOpenDialog<ModalChild>(name);
}

void HomeMenu::ShowPack(const PackInfo& info) {
    const char* name = info.type == 128 ? "dialog_starterpack" : "dialog_pack";
    if (Object* dialog = Mox2UI::findDialogObject(name)) {
        std::shared_ptr<PackInfo> shared;
        if (PackBox::packs)
            for (const auto& p : *PackBox::packs)
                if (p.get() == &info) shared = p;
        // A pack that is not in the catalogue is copied, so the dialog does not depend on how long
        // the caller's object lives.
        if (!shared) shared = std::make_shared<PackInfo>(info);
        if (PackReceiver* r = receiverOn<PackReceiver>(*dialog)) r->receivePack(shared);
    }
    Mox2UI::FindAndOpenDialog<ModalChild>(name);
}

void HomeMenu::onQuickPlay() {
    if (Ref<OnlineManager> lobby = OnlineManager::instance()) lobby->QuickPlay(-1);
}

void HomeMenu::onViral() { Mox2UI::FindAndOpenDialog("dialog_viral"); }

void HomeMenu::onVideoAd() {
    Mox2UI::FindAndOpenDialog("dialog_video_gold");
    // The tile stays away for the 30 seconds that viralBack waits. Hiding and showing are each
    // followed by a layout, which closes or reopens its place in the grid.
    if (viral) viral->object().setActive(false);
    layOutOffers();
    startRoutine(viralBack());
}

Routine HomeMenu::viralBack() {
    co_await seconds(30);
    if (viral) viral->object().setActive(true);
    layOutOffers();
}

void HomeMenu::OpenCharMenu() {
    // The character tab is found by its name: the top bar's first tab is the online screen.
    Mox2Menu::OpenTab("char_menu");
}

void HomeMenu::OnUpgradeParams() { Mox2UI::FindAndOpenDialog("dialog_upgrade_params"); }

// Typing the stored name back in clears the flag, so nothing is sent for it. The sending itself
// waits until the field loses focus, in onUpdate.
void HomeMenu::onNicknameChange() {
    if (nickname) _autosaveNickname = nickname->value() != storedName();
}

void HomeMenu::onNicknameSubmit() {
    if (!nickname) return;
    const std::string name = cleanName(nickname->value());
    // Tested after the markup is removed, so a name of nothing but markup also brings the stored
    // one back.
    if (name.empty()) {
        nickname->setValue(storedName());
        return;
    }
    // Cleared before the length check: the short name stays in the field, and onUpdate would
    // otherwise submit it and open the message again every frame.
    _autosaveNickname = false;
    if (characters(name) < kMinNameLength) {
        Mox2UI::MessageBox(Localize::text("name_too_short"));
        return;
    }
    saveNewName(name);
}

// Moves only the target angle; onUpdate turns the figure towards it.
void HomeMenu::OnDrag(glm::vec2 delta) {
    newCharRotation = Turntable::dragged(newCharRotation, delta, runtime().deltaTime());
}

void HomeMenu::onUpdate() {
    // Saves an edit once the player leaves the field, without a press of enter. The stored name is
    // compared again because it may have changed since the flag was set.
    if (_autosaveNickname && nickname && !nickname->isSelected() && nickname->value() != storedName())
        onNicknameSubmit();
    // The short way round: a turn past half a circle must not spin back.
    if (roomCharacter) Turntable::blendToward(*roomCharacter, newCharRotation, runtime().deltaTime());
}

// ---- NameDialog -------------------------------------------------------------------------------

void NameDialog::describe(Type<NameDialog>& type) {
    type.field("nickname", &NameDialog::nickname, true)
        .field("applyBtn", &NameDialog::applyBtn, true)
        .message("onApply", &NameDialog::onApply)
        .message("UpdateName", &NameDialog::UpdateName);
}

void NameDialog::onEnable() {
    // Apply follows the field as it changes, so a click right after typing finds it enabled.
    if (nickname) nickname->onChange.add(this, &NameDialog::showApply);
    // Sets the button for the text already in the field, before any change is announced.
    showApply();
    if (nickname) nickname->setSelected(true);
}

// Only an empty field disables the button. A name of two characters leaves it on, so that the
// click can explain the refusal.
void NameDialog::showApply() {
    if (applyBtn) applyBtn->setIsEnabled(nickname && !nickname->value().empty());
}

// Tests for an empty name itself, because it can also be reached as a message and not just through
// the button. The dialog stays open until UpdateName brings the answer.
void NameDialog::onApply() {
    if (!nickname || nickname->value().empty()) return;
    const std::string& name = nickname->value();
    if (characters(name) < HomeMenu::kMinNameLength) {
        Mox2UI::MessageBox(Localize::text("name_too_short"));
        return;
    }
    saveNewName(name);
}

// Only an accepted name closes the dialog; after a refusal it stays open for another try.
void NameDialog::UpdateName(std::string ans) {
    if (!nameAccepted(ans))
        Mox2UI::MessageBox(Localize::text("nick_taken"));
    else
        object().setActive(false);
    if (nickname) nickname->setValue(storedName());
}

}  // namespace vexa
