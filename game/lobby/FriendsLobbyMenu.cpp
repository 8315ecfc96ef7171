/*
 * Shows a searchable list of rooms and keeps its rows in step with the lobby's room list. Records
 * flow from OnlineManager through selectRooms and select into Invalidate, which reuses, creates or
 * destroys row objects by room name. Handlers ask for a rebuild by clearing valid, and onUpdate
 * calls Invalidate each frame, which returns at once while valid is set. List updates that come
 * between two full rebuilds refresh only the rows already shown. A row keeps its own copy of the
 * room record, and a click on it joins from that copy.
 */
#include "game/lobby/FriendsLobbyMenu.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/input/Input.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/DataUtils.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/lobby/RoomDialogs.h"
#include "game/ui/Anchors.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

namespace {

/// Room names start with six code symbols: type, sub-type, level and a random number.
constexpr std::size_t kCodeLength = 6;

}  // namespace

void IndexItem::describe(Type<IndexItem>& type) { type.field("index", &IndexItem::index); }

// ---- RoomItem -------------------------------------------------------------------------------

void RoomItem::describe(Type<RoomItem>& type) {
    type.field("title", &RoomItem::title)
        .field("nnplayers", &RoomItem::nnplayers)
        .field("mode", &RoomItem::mode, true)
        .field("locked", &RoomItem::locked, true)
        .field("friendsCont", &RoomItem::friendsCont, true);
}

void RoomItem::setRoom(const OnlineManager::RoomsInfo& room) {
    // The copy is replaced on each call, so onItemClick checks the player count and password of
    // the latest record given to the row.
    room_ = room;
    // The lock and the pictures belong to the room the row shows, so they wait for its record.
    if (!assigned_) {
        assigned_ = true;
        showLockAndFriends();
    }
}

void RoomItem::showLockAndFriends() {
    // The lock is hidden by alpha alone, so its object stays active whether or not the room has a
    // password.
    if (locked) locked->setAlpha(room_.roomPassword.empty() ? 0.f : 1.f);
    if (!friendsCont || room_.friendsIds.empty()) return;
    // Children already in the container, such as samples placed in the prefab, go first so that
    // only real friends remain. A room without friends returns above and leaves them as they are.
    VGUITools::removeAllChildren(*friendsCont, true);
    Ref<OnlineManager> manager = OnlineManager::instance();
    for (std::int32_t id : room_.friendsIds) {
        if (!Vexa::OH || !manager || !manager->friendPrefab) break;
        // Ids are matched against the player's own friend list, since that is where the picture
        // comes from. An id that is not in the list adds nothing, and the inner break stops at the
        // first match.
        for (const auto& f : Vexa::OH->friends) {
            if (!f || f->id != id) continue;
            Object& picture = runtime().instantiate(*manager->friendPrefab, glm::vec3(0), glm::quat(),
                                                    friendsCont.tryGet());
            picture.transform().setLocalPosition(glm::vec3(0));
            picture.setLayer(friendsCont->layer());
            if (auto tx = picture.getComponentInChildren<UITexture>()) tx->texture = f->tx;
            break;
        }
    }
    if (auto grid = friendsCont->getComponent<UIGrid>()) grid->reposition();
}

// ---- FriendsLobbyMenu -----------------------------------------------------------------------

void FriendsLobbyMenu::describe(Type<FriendsLobbyMenu>& type) {
    type.field("container", &FriendsLobbyMenu::container)
        .field("modes", &FriendsLobbyMenu::modes)
        .field("modeSprites", &FriendsLobbyMenu::modeSprites)
        .field("itemPrefab", &FriendsLobbyMenu::itemPrefab)
        .field("modeLock", &FriendsLobbyMenu::modeLock, true)
        .field("needLevelMode", &FriendsLobbyMenu::needLevelMode)
        .field("findLabel", &FriendsLobbyMenu::findLabel, true)
        .field("emptyState", &FriendsLobbyMenu::emptyState, true)
        .field("fullUpdateDelay", &FriendsLobbyMenu::fullUpdateDelay)
        .message("onItemClick", &FriendsLobbyMenu::onItemClick)
        .message("onFind", &FriendsLobbyMenu::onFind)
        .message("onGameTypeClick", &FriendsLobbyMenu::onGameTypeClick)
        .message("onCreateServer", &FriendsLobbyMenu::onCreateServer)
        .message("onCreateSquad", &FriendsLobbyMenu::onCreateSquad)
        .message("onMatchMake", &FriendsLobbyMenu::onMatchMake)
        .message("onDayToggle", &FriendsLobbyMenu::onDayToggle)
        .message("OnRoomListChanged", &FriendsLobbyMenu::OnRoomListChanged);
}

std::vector<OnlineManager::RoomsInfo> FriendsLobbyMenu::select(
    const std::vector<OnlineManager::RoomsInfo>& rooms, const std::string& find) {
    // An empty search keeps rooms flagged gameWithFriends. A non-empty one ignores that flag and
    // looks for the exact, case-sensitive text anywhere in the full name, the leading code
    // included. Nameless rooms are dropped either way, as rows are keyed by name.
    std::vector<OnlineManager::RoomsInfo> out;
    for (const auto& r : rooms) {
        if (r.name.empty()) continue;
        if (find.empty() ? r.gameWithFriends : r.name.find(find) != std::string::npos) out.push_back(r);
    }
    // The stable sort keeps rooms with equal player counts in list order, so they do not swap
    // places between rebuilds. Counts of 2, 5, 2 become 5, then the first 2, then the second.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.players > b.players; });
    return out;
}

std::optional<std::vector<OnlineManager::RoomsInfo>> FriendsLobbyMenu::selectRooms() const {
    Ref<OnlineManager> manager = OnlineManager::instance();
    // No value means that there is no list yet, which differs from an empty selection: Invalidate
    // then leaves the rows alone and tries again later.
    if (!manager || !manager->hasRoomList()) return std::nullopt;
    return select(manager->rooms, _findRoomName);
}

std::string FriendsLobbyMenu::titleOf(const OnlineManager::RoomsInfo& room) {
    // Symbols, not bytes: a stranger's name may put a multi-byte letter inside the code.
    if (text::length(room.name) > kCodeLength) return text::substring(room.name, kCodeLength);
    if (room.roomMapNumber == OnlineManager::noMap) return Localize::text("onl_unknown_map");
    const int maps = Vexa::OH ? static_cast<int>(Vexa::OH->builtInMaps.size()) : 0;
    // The inner max keeps the upper bound from falling to -1 when no maps are loaded, as
    // std::clamp needs ordered bounds. With 12 maps, number 40 becomes 11. With none, m is 0 and
    // the m < maps test below prevents reading the empty array.
    const int m = std::clamp<int>(TryConvert::ToInt16(room.roomMapNumber), 0, std::max(0, maps - 1));
    std::string name = Localize::at("buildinMapName", m);
    if (name.empty() && m < maps) name = Vexa::OH->builtInMaps[static_cast<std::size_t>(m)].name;
    return name;
}

void FriendsLobbyMenu::onStart() {
    for (const auto& toggle : modes) {
        // A toggle that is inactive at this point gets neither a label nor the change handler,
        // even if it is activated later.
        if (!toggle || !toggle->object().activeSelf()) continue;
        Ref<IndexItem> item = toggle->object().getComponent<IndexItem>();
        const int index = item ? item->index : 0;
        if (index > 0) {
            // Positive indexes are game types and take their localized name. The friends filter, 0
            // or less, keeps the scene's text and is hidden when the friend list is empty.
            if (auto label = toggle->object().getComponentInChildren<UILabel>())
                label->setText(Localize::at("gameTypeStr", index));
        } else if (!Vexa::OH || Vexa::OH->friends.empty()) {
            toggle->object().setActive(false);
        }
        toggle->onChange.add(this, &FriendsLobbyMenu::onGameTypeClick);
    }
    if (RoomNet* net = runtime().service<RoomNet>()) net->addCallbackTarget(Ref<Object>(&object()));
}

void FriendsLobbyMenu::onEnable() {
    if (Ref<OnlineManager> manager = OnlineManager::instance()) {
        manager->Connect();
        manager->FindFriends();
    }
    valid = false;
    Invalidate();
    // Invalidate sets valid when it succeeds, so clearing it again makes the next onUpdate rebuild
    // once more. If there was no list yet, valid is still false and this changes nothing.
    valid = false;
}

void FriendsLobbyMenu::onUpdate() {
    if (const Input* input = runtime().service<Input>(); input && container && container->verticalScrollBar) {
        if (input->wheel() != 0) {
            auto bar = container->verticalScrollBar;
            // A positive wheel step lowers the bar's value: from 0.5, a step of 1 with a factor of
            // 0.1 gives 0.4.
            bar->setValue(bar->value() - input->wheel() * container->scrollWheelFactor);
        }
    }
    // Typing is polled and throttled, so the list is not rebuilt for each letter. A text taken
    // over at 12 s blocks the next change until after 14 s; the newest text is then read, so
    // letters typed in between are not lost.
    if (findLabel && findLabel->value() != _findRoomName && runtime().time() > _nextFindUpdate) {
        _findRoomName = findLabel->value();
        valid = false;
        _nextFindUpdate = runtime().time() + kFindDelay;
    }
    Invalidate();
}

void FriendsLobbyMenu::Invalidate() {
    if (valid || !container) return;
    Object& holder = container->object();
    std::vector<Ref<Object>> collected;
    // All present children start as candidates for removal. Rows reused below are taken out of
    // this list, and whatever is left at the end belongs to rooms no longer selected.
    for (std::size_t i = 0; i < holder.childCount(); ++i) collected.emplace_back(&holder.child(i));
    const bool hadRows = !collected.empty();
    auto selection = selectRooms();
    // Leaving before any row is touched, with valid still false, makes the next frame try again.
    if (!selection) return;
    const std::size_t count = std::min(kMaxRows, selection->size());
    for (std::size_t i = 0; i < count; ++i) {
        const OnlineManager::RoomsInfo& r = (*selection)[i];
        Ref<Object> rowObject;
        // Rows are looked up by room name, so a room that stays in the selection keeps its object,
        // and with it the lock and friend pictures set at its first setRoom.
        if (auto it = _hash.find(r.name); it != _hash.end() && it->second) {
            rowObject = it->second;
            rowObject->setActive(true);
            collected.erase(std::remove(collected.begin(), collected.end(), rowObject), collected.end());
        } else if (itemPrefab) {
            rowObject = Ref<Object>(&runtime().instantiate(*itemPrefab, glm::vec3(0), glm::quat(), &holder));
            rowObject->transform().setLocalPosition(glm::vec3(0));
            rowObject->setLayer(holder.layer());
            _hash[r.name] = rowObject;
            if (auto button = rowObject->getComponent<UIButton>())
                button->onClick.set(this, &FriendsLobbyMenu::onItemClick);
        }
        if (!rowObject) continue;
        Ref<RoomItem> item = rowObject->getComponent<RoomItem>();
        if (!item) continue;
        if (item->title) item->title->setText(titleOf(r));
        if (item->nnplayers)
            item->nnplayers->setText(std::to_string(r.players) + "/" + std::to_string(r.maxPlayers));
        // A game type beyond the sprite table leaves the sprite as it was instead of indexing past
        // the end.
        if (item->mode && r.gameType < modeSprites.size()) item->mode->setSpriteName(modeSprites[r.gameType]);
        item->setRoom(r);
        // Zero padding makes text order equal to number order: 000009 sorts before 000010, where
        // plain 9 would sort after 10.
        rowObject->setName(fmt::format("{:06}", i));
    }
    for (const Ref<Object>& stale : collected) {
        if (!stale) continue;
        // The map entry must go along with the row, or a later room with the same name would find
        // an object that is being destroyed.
        if (Ref<RoomItem> item = stale->getComponent<RoomItem>()) _hash.erase(item->room().name);
        stale->setActive(false);
        runtime().destroy(*stale);
    }
    if (auto grid = holder.getComponent<UIGrid>()) grid->reposition();
    // The scroll position is reset only when the list was empty before, so a rebuild does not
    // throw the player back to the top.
    if (!hadRows) container->resetPosition();
    if (emptyState) emptyState->setActive(count == 0);
    valid = true;
}

void FriendsLobbyMenu::OnRoomListChanged() {
    // Full rebuilds are spaced by fullUpdateDelay. With 10 s, an update at 50 s rebuilds, and
    // updates up to 60 s only refresh the records and player counts of existing rows. Order, new
    // rooms and vanished rooms wait for the next rebuild.
    if (runtime().time() > fullUpdate) {
        valid = false;
        fullUpdate = runtime().time() + fullUpdateDelay;
        return;
    }
    auto selection = selectRooms();
    if (!selection) return;
    for (const auto& r : *selection) {
        auto it = _hash.find(r.name);
        if (it == _hash.end() || !it->second) continue;
        if (Ref<RoomItem> item = it->second->getComponent<RoomItem>()) {
            item->setRoom(r);
            if (item->nnplayers)
                item->nnplayers->setText(std::to_string(r.players) + "/" + std::to_string(r.maxPlayers));
        }
    }
}

void FriendsLobbyMenu::onItemClick() {
    Ref<UIButton> pressed = UIButton::current();
    if (!pressed) return;
    // The pressed button may lie anywhere inside the row, so the row is looked for among its
    // parents.
    Ref<RoomItem> item = pressed->object().getComponentInParent<RoomItem>();
    Ref<OnlineManager> manager = OnlineManager::instance();
    if (!item || !manager) return;
    const auto& r = item->room();
    // A full room, such as 8/8, ignores the click before any password is asked for.
    if (r.players >= r.maxPlayers) return;
    if (!r.roomPassword.empty())
        OnlineManager::ShowPasswordRequest(r);
    else
        manager->joinRoom(r);
}

void FriendsLobbyMenu::onFind() {
    if (findLabel) _findRoomName = findLabel->value();
    // Pushing the poll time forward keeps onUpdate from taking over further typing right after
    // this immediate search.
    _nextFindUpdate = runtime().time() + kFindDelay;
    valid = false;
    Invalidate();
}

void FriendsLobbyMenu::onGameTypeClick() {
    Ref<UIToggle> changed = UIToggle::current();
    // The handler also runs for the toggle being switched off; only the one now on matters.
    if (!changed || !changed->value()) return;
    if (std::find(modes.begin(), modes.end(), changed) == modes.end()) return;
    Ref<IndexItem> item = changed->object().getComponent<IndexItem>();
    const int t = item ? item->index : 0;
    // The index is checked against the table first, so the friends filter's negative index or a
    // type without an entry counts as unlocked. So does a missing Vexa::GPS.
    const bool locked = t >= 0 && t < static_cast<int>(needLevelMode.size()) && Vexa::GPS &&
                        Vexa::GPS->playerLevel < needLevelMode[static_cast<std::size_t>(t)];
    if (modeLock) {
        modeLock->setActive(locked);
        if (locked)
            if (auto label = modeLock->getComponentInChildren<UILabel>(true))
                label->setText(formatText(Localize::text("mode_lock"),
                                          std::to_string(needLevelMode[static_cast<std::size_t>(t)] + 1)));
    }
    valid = false;
    if (container) container->resetPosition();
}

void FriendsLobbyMenu::onCreateServer() {
    Ref<NewServerDialog> dialog = Mox2UI::FindAndOpenDialog<NewServerDialog>("dialog_create_friends");
    if (!dialog) return;
    // The dialog's choices are read when the callback runs, not when the dialog opens, so they are
    // the player's final ones. The dialog and the manager are checked again because either may be
    // gone by then.
    dialog->cb = [d = dialog] {
        Ref<OnlineManager> manager = OnlineManager::instance();
        if (!d || !manager) return;
        manager->createPrivate(Vexa::GPS ? Vexa::GPS->playerName() : std::string(), d->getGameType(),
                               d->getPWD(), d->isSpectator());
    };
}

void FriendsLobbyMenu::onCreateSquad() {
    if (Ref<OnlineManager> manager = OnlineManager::instance())
        manager->createSquad(Vexa::GPS ? Vexa::GPS->playerName() : std::string());
}

void FriendsLobbyMenu::onMatchMake() {
    // Passes -1 where OnlineMenu::onGameTypeClick passes a mode number.
    if (Ref<OnlineManager> manager = OnlineManager::instance()) manager->QuickPlay(-1);
}

}  // namespace vexa
