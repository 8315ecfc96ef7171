// The lobby's room table, its per-mode counters and quick play.

#include <algorithm>
#include <cstdlib>

#include "common/rooms/Frames.h"
#include "engine/base/Log.h"
#include "engine/rooms/RoomClient.h"
#include "engine/scene/Runtime.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/match/OnlineManager.h"

namespace vexa {

// Rebuilds the table and the mode counters from the client's current list. Filling _rooms also
// ends the waits for a first list.
void OnlineManager::CreateRoomList() {
    RoomClient* rc = client();
    if (!rc) return;
    _rooms = rc->roomList();
    wholeNumRooms = static_cast<int>(_rooms->size());
    std::vector<std::int32_t> friendIds;
    if (Vexa::OH)
        for (const auto& f : Vexa::OH->friends)
            if (f) friendIds.push_back(f->id);
    // Without a friends answer the rows are still built, only without friend marks.
    buildRoomTable(*_rooms, rc->friends(), friendIds, rooms, modes);
}

void OnlineManager::QuickPlay(int gameType) {
    // Kept in a member because OnJoinRoomFailed restarts _QuickPlay without arguments; -1 accepts
    // any type.
    _gameType = gameType;
    startRoutine(_QuickPlay());
}

Routine OnlineManager::_QuickPlay() {
    showPopup(true);
    _process = Process::quickPlay;
    if (Vexa::SS) Vexa::SS->SendStat("fastgame");
    RoutineHandle connecting = startRoutine(_Connect());
    co_await finished(connecting);
    RoomClient* rc = client();
    if (!rc) co_return;
    while (!rc->isConnected()) co_await seconds(1);
    while (!_rooms) {
        co_await seconds(1);
        CreateRoomList();
    }

    int bestType = _gameType == -1 ? code(GameType::teams) : _gameType;
    // Puts the fullest rooms first and keeps listed order among equals: 3, 7, 3 players become 7,
    // 3, 3. pickQuickPlayRoom walks from the front, so fuller rooms are tried earlier. Rows no
    // longer line up with _rooms until the next CreateRoomList.
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const RoomsInfo& a, const RoomsInfo& b) { return RoomCompareFunc(a, b) < 0; });
    const int level = Vexa::GPS ? Vexa::GPS->playerLevel : 0;
    auto coin = [this] { return random.value(); };
    std::optional<std::size_t> chosen =
        pickQuickPlayRoom(rooms, static_cast<std::size_t>(wholeNumRooms), _gameType, level, coin);
    // The chosen room's type replaces the teams fallback used for -1.
    if (chosen) bestType = rooms[*chosen].gameType;

    std::int64_t map = noMap;
    if (Vexa::OH) {
        auto maps = Vexa::OH->findMaps(static_cast<GameType>(bestType));
        if (!maps.empty()) {
            map = maps[random.below(static_cast<std::uint32_t>(maps.size()))]->Id;
        }
    }
    // _CreateRoom draws the battle royale map itself, so noMap is valid for this type and the
    // check below lets it through.
    if (bestType == code(GameType::BattleRoyale)) map = noMap;

    if (!chosen) {
        if (map == noMap && bestType != code(GameType::BattleRoyale)) {
            // A game type without a built-in map cannot be created; nothing is left to do.
            log::error("quick play: no map for game type {}", bestType);
            EndAllActivity();
            co_return;
        }
        startRoutine(_CreateRoom(std::nullopt, bestType, map, false, std::string(), 0, 0));
    } else {
        startRoutine(_JoinRoom(rooms[*chosen], std::string()));
    }
    while (!rc->inRoom()) co_await seconds(1);
}

}  // namespace vexa
