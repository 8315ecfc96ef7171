/*
 * Runs the online tab: it shows player and game counts for the modes, highlights the day's match
 * and starts quick games. Counts come from OnlineManager and are written by Invalidate, which runs
 * each frame but works only while valid is false and a room list exists. The tab also keeps the
 * connection alive, since OnDisconnected connects again. The region dialog at the end relies on
 * this: it stores the new region and simply disconnects.
 */
#include "game/lobby/OnlineMenu.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Preferences.h"
#include "engine/rooms/RoomClient.h"
#include "engine/rooms/RoomNet.h"
#include "engine/rooms/RoomRegions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Widgets.h"
#include "game/account/GameParamsScript.h"
#include "game/core/Localize.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/ui/Mox2UI.h"
#include "game/ui/UIPopupListEx.h"

namespace vexa {

void OnlineModePlay::describe(Type<OnlineModePlay>& type) {
    type.field("mode", &OnlineModePlay::mode)
        .field("startButton", &OnlineModePlay::startButton)
        .field("servers", &OnlineModePlay::servers)
        .field("players", &OnlineModePlay::players);
}

void OnlineMenu::describe(Type<OnlineMenu>& type) {
    type.field("Gamemodes", &OnlineMenu::Gamemodes)
        .field("MatchOfDay", &OnlineMenu::MatchOfDay)
        .field("createButton", &OnlineMenu::createButton, true)
        .field("onlineLabel", &OnlineMenu::onlineLabel, true)
        .field("regionLabel", &OnlineMenu::regionLabel, true)
        .field("dailyEvent", &OnlineMenu::dailyEvent, true)
        .message("onGameTypeClick", &OnlineMenu::onGameTypeClick)
        .message("onMatchMake", &OnlineMenu::onMatchMake)
        .message("onFriedsGame", &OnlineMenu::onFriedsGame)
        .message("onSelectRegion", &OnlineMenu::onSelectRegion)
        .message("onCreateServer", &OnlineMenu::onCreateServer)
        .message("RoomListRefresh", &OnlineMenu::RoomListRefresh)
        .message("OnConnected", &OnlineMenu::OnConnected)
        .message("OnDisconnected", &OnlineMenu::OnDisconnected)
        .message("OnRoomList", &OnlineMenu::OnRoomList)
        .message("OnRoomListChanged", &OnlineMenu::OnRoomListChanged);
}

// Limits a day number to a usable slot: with 7 entries, 9 becomes 6 and -1 becomes 0. A count of 0
// is answered first, because the clamp's upper bound would otherwise be -1, below its lower one.
int OnlineMenu::daySlot(int count, int day) { return count <= 0 ? 0 : std::clamp(day, 0, count - 1); }

void OnlineMenu::onCreate() {
    RoomRegions* regions = runtime().service<RoomRegions>();
    const RoomServiceSettings* settings = runtime().service<RoomServiceSettings>();
    // The best region replaces the preferred one only when the settings ask for it and one is
    // known. This comes before showRegion, which reads the preferred region for the label.
    if (regions && settings && settings->autoBestRegion)
        if (auto best = regions->best()) regions->setPreferred(*best);
    showRegion();
    if (RoomNet* net = runtime().service<RoomNet>()) net->addCallbackTarget(Ref<Object>(&object()));
}

void OnlineMenu::showRegion() {
    if (!regionLabel) return;
    regionLabel->setText(
        formatText(Localize::text("ui_chooseserverbutton"), OnlineManager::PreferredRegion().value_or("")));
}

void OnlineMenu::onEnable() {
    // Server time is preferred to the device clock, so players whose clocks differ still see the
    // same match of the day.
    const int day = (Vexa::SS ? Vexa::SS->UtcNow() : runtime().clock().nowUtc()).dayOfYear();
    const int count = static_cast<int>(MatchOfDay.size());
    const Preferences* prefs = runtime().service<Preferences>();
    // The entries rotate by day of the year: day 45 with 7 entries gives 45 % 7 = 3. The count
    // test avoids a division by zero.
    const int computed = count > 0 ? day % count : 0;
    // A stored "testday" value takes the place of the computed slot. It can be any number, which
    // is why daySlot limits it before it is used as an index.
    timeTogameType = daySlot(count, prefs ? prefs->getInt("testday", computed) : computed);
    for (int i = 0; i < count; ++i)
        if (MatchOfDay[static_cast<std::size_t>(i)])
            MatchOfDay[static_cast<std::size_t>(i)]->setActive(i == timeTogameType);
    if (dailyEvent && count > 0 && MatchOfDay[static_cast<std::size_t>(timeTogameType)]) {
        // The single event marker moves under the day's entry, and its local position is cleared
        // so that it sits at the new parent's origin.
        dailyEvent->setParent(MatchOfDay[static_cast<std::size_t>(timeTogameType)].tryGet(), false);
        dailyEvent->transform().setLocalPosition(glm::vec3(0));
    }
    if (Ref<OnlineManager> manager = OnlineManager::instance()) manager->Connect();
    if (createButton) createButton->setIsEnabled(GameParamsScript::isVIP());
    valid = false;
    Invalidate();
}

void OnlineMenu::onUpdate() {
    RoomClient* rc = runtime().service<RoomClient>();
    // Without a live online connection both labels keep their last text instead of showing a count
    // that means nothing.
    if (rc && rc->isConnected() && !rc->offlineMode()) {
        if (onlineLabel)
            onlineLabel->setText(formatText(Localize::text("onl_players_online"), rc->playersOnline()));
        showRegion();
    }
    Invalidate();
}

void OnlineMenu::Invalidate() {
    Ref<OnlineManager> manager = OnlineManager::instance();
    // Before the first room list arrives, valid stays false, so the next frame tries again.
    if (valid || !manager || !manager->hasRoomList()) return;
    for (const auto& entry : Gamemodes) {
        if (!entry) continue;
        const int mode = static_cast<int>(entry->mode);
        // The mode is set in the scene and indexes manager->modes below, so a value outside 0 to
        // kModes - 1 is skipped.
        if (mode < 0 || mode >= OnlineManager::kModes) continue;
        const OnlineManager::ModeInfo& counter = manager->modes[static_cast<std::size_t>(mode)];
        if (entry->players)
            entry->players->setText(formatText(Localize::text("ui_gametypeplayers"), counter.players));
        if (entry->servers)
            entry->servers->setText(formatText(Localize::text("ui_gametypeservers"), counter.games));
    }
    valid = true;
}

const std::vector<OnlineManager::RoomsInfo>* OnlineMenu::selectRooms() const {
    Ref<OnlineManager> manager = OnlineManager::instance();
    // Points into the manager's own list without copying it, so the result should be used at once
    // and not kept. Null means that there is no list yet, while an empty vector means that there
    // are no rooms.
    return manager && manager->hasRoomList() ? &manager->rooms : nullptr;
}

void OnlineMenu::onGameTypeClick() {
    Ref<UIButton> pressed = UIButton::current();
    Ref<OnlineManager> manager = OnlineManager::instance();
    if (!pressed || !manager) return;
    // The entry is the one the pressed button lies in, whichever of its buttons that is.
    Ref<OnlineModePlay> entry = pressed->object().getComponentInParent<OnlineModePlay>();
    // Only entries listed in Gamemodes count, so a stray OnlineModePlay elsewhere in the scene
    // starts nothing.
    if (!entry || std::find(Gamemodes.begin(), Gamemodes.end(), entry) == Gamemodes.end()) return;
    manager->QuickPlay(static_cast<int>(entry->mode));
    valid = false;
}

void OnlineMenu::onMatchMake() {
    if (Ref<OnlineManager> manager = OnlineManager::instance()) manager->QuickPlay(-1);
}

void OnlineMenu::onFriedsGame() { Mox2Menu::OpenTab("lobby_menu"); }
void OnlineMenu::onSelectRegion() { Mox2UI::FindAndOpenDialog("dialog_choose_server"); }
void OnlineMenu::onCreateServer() { Mox2UI::FindAndOpenDialog("dialog_new_server"); }

void OnlineMenu::OnConnected() {
    // The region label is refreshed first, as a new connection may follow a change of region, and
    // the counters are then written again.
    showRegion();
    valid = false;
    Invalidate();
}

void OnlineMenu::OnDisconnected() {
    // Every loss is answered by connecting again (a region change works that way), but going
    // offline for an offline mission is no loss.
    RoomClient* rc = runtime().service<RoomClient>();
    // Connecting here would pull the player out of the offline mode just entered.
    if (rc && rc->offlineMode()) return;
    if (Ref<OnlineManager> manager = OnlineManager::instance()) manager->Connect();
}

void SelectServerDialog::describe(Type<SelectServerDialog>& type) {
    type.field("gametype", &SelectServerDialog::gametype)
        .message("onSelectBtn", &SelectServerDialog::onSelectBtn);
}

void SelectServerDialog::onCreate() {
    const RoomRegions* regions = runtime().service<RoomRegions>();
    if (!gametype || !regions) return;
    // Entries left in the list by the scene are replaced by the enabled regions. The first becomes
    // the selected value, so confirming without a choice takes that one; with no enabled region
    // the value is left untouched.
    gametype->items.clear();
    for (const RoomRegion* region : regions->enabled()) gametype->items.push_back(region->name);
    if (!gametype->items.empty()) gametype->setValue(gametype->items.front());
}

void SelectServerDialog::onSelectBtn() {
    RoomRegions* regions = runtime().service<RoomRegions>();
    // The choice is text from the popup, so it must name a known region before anything is stored.
    // Otherwise the connection stays as it is and the dialog just closes.
    if (regions && gametype && regions->find(gametype->value())) {
        regions->setPreferred(gametype->value());
        regions->rememberBest(gametype->value());
        // Disconnecting comes after the region is stored, because OnlineMenu::OnDisconnected
        // answers the loss by connecting again and the new choice must be in place by then.
        if (RoomClient* rc = runtime().service<RoomClient>()) rc->disconnect();
    }
    object().setActive(false);
}

}  // namespace vexa
