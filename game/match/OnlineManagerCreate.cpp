// Creating and joining rooms, and the three matching processes: missions, clan wars and tasks.

#include <memory>

#include "common/rooms/Frames.h"
#include "engine/base/Log.h"
#include "engine/rooms/RoomClient.h"
#include "engine/scene/Runtime.h"
#include "game/account/Catalogues.h"
#include "game/account/GameParamsScript.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/ServerScript.h"
#include "game/core/Vexa.h"
#include "game/match/MatchTypes.h"
#include "game/match/OnlineManager.h"

namespace vexa {

namespace {

/// The sub-type of a squad room.
constexpr int kSquad = 1;
/// The matching processes walk at most this many candidates; a clan war only three.
constexpr std::size_t kCandidateCap = 512;
constexpr std::size_t kClanWarCap = 3;

}  // namespace

// Every way of creating a room in the lobby ends here. The steps are a connection if one is
// needed, the description of the coming game, the room's properties and name, the player limit,
// and last the request.
Routine OnlineManager::_CreateRoom(std::optional<std::string> name, int newGameType, std::int64_t _newGameMap,
                                   bool offline, std::string roomPassword, int subGameType,
                                   int numSpectator) {
    RoomClient* rc = client();
    if (!rc) co_return;
    if (!rc->isConnected() && !offline) {
        // Any process other than connect makes _Connect leave the popup alone when it finishes.
        _process = Process::play;
        RoutineHandle connecting = startRoutine(_Connect());
        co_await finished(connecting);
    }

    auto temp = std::make_shared<ObjectsHolderScript::TempMap>();
    temp->GameType = static_cast<GameType>(newGameType);
    temp->Id = _newGameMap;
    temp->CreatedGame = true;
    temp->privateRoom = !roomPassword.empty();
    RoomOptions options;
    // These are the two properties that roomRecord looks up when it reads a listed room.
    options.lobbyKeys = {"m", "pw"};
    auto put = [&options](const std::string& key, Value value) {
        rooms::mergeProperties(options.properties, {{key, std::move(value)}});
    };

    if (newGameType == code(GameType::mission)) {
        // A mission travels as its negated id in the map number, so -17 here finds mission 17.
        // _PlayMatch negates the id when it creates a room and compares with the negated id when
        // it looks for one. The caller's subGameType is replaced by the mission's type.
        const MissionDesc mission = MissionBox::FindMissionById(static_cast<std::int32_t>(-_newGameMap));
        temp->missionId = mission.id;
        temp->missionType = mission.type;
        subGameType = static_cast<int>(mission.type);
        temp->missionConfig = mission.config;
        put("mcfg", Value(Value::IntArray(mission.config.begin(), mission.config.end())));
        temp->mapName = mission.mapId;
    } else if (_newGameMap != noMap && Vexa::OH) {
        if (const auto* map = Vexa::OH->findMapInfo(_newGameMap)) temp->mapName = map->sceneName;
    }
    // noMap is expressed by leaving "m" out, and roomRecord turns a missing "m" back into noMap.
    if (_newGameMap != noMap) put("m", Value(_newGameMap));
    // Must follow the mission branch, which may change subGameType. The name starts with one
    // symbol for the game type, one for the sub-type, two for the level and two random ones; a
    // given name is appended after these six.
    const std::string roomName = encodeRoomName(name, newGameType, subGameType);

    // The password goes to the room's server with the request and never into the properties,
    // which every lobby client sees; the server shows a marker in "pw" instead. A clan war's
    // "pw" is its public clan pair.
    std::string password;
    if (newGameType == code(GameType::clanwar)) {
        if (!roomPassword.empty()) put("pw", Value(roomPassword));
    } else {
        password = roomPassword;
    }

    // Has to come before createRoom, so that the request is made in offline mode. _Connect and
    // ConnectUsingSettings switch the mode off again.
    if (offline) rc->setOfflineMode(true);  // leaves any connection without a disconnect notice

    int maxPlayers = newGamePlayersMax;
    if (newGameType == code(GameType::survival) && Vexa::GPS)
        maxPlayers = Vexa::GPS->GetGameType(GameType::survival).maxPlayers;
    if (newGameType == code(GameType::BattleRoyale)) {
        // The drawn map goes under "_m" instead of "m", so in the lobby table such a room has no
        // map number. pickQuickPlayRoom makes an exception for this when battle royale is wanted.
        mapIndex = Vexa::OH ? static_cast<int>(Vexa::OH->randomMap(GameType::BattleRoyale)) : -1;
        put("_m", Value(static_cast<std::int64_t>(mapIndex)));
        if (Vexa::GPS) maxPlayers = Vexa::GPS->GetGameType(GameType::BattleRoyale).maxPlayers;
    }
    // Spectators take places of their own: 10 players and one spectator ask for 11.
    if (numSpectator > 0) {
        maxPlayers += numSpectator;
        put("spectator", Value(Vexa::SN ? Vexa::SN->playerUID() : std::string()));
    }
    if (Vexa::OH)
        if (const auto* map = Vexa::OH->findMapInfo(temp->Id))
            maxPlayers = std::min(maxPlayers, map->playersMax);
    // Clamping comes before the narrowing cast, which would otherwise turn 300 into 44; here it
    // becomes 255. A negative number becomes 0.
    options.maxPlayers = static_cast<std::uint8_t>(std::clamp(maxPlayers, 0, 255));

    // Stored before the request goes out, so that nothing triggered by it finds the description of
    // an earlier game.
    if (Vexa::OH) Vexa::OH->tempMap = temp;
    rc->createRoom(roomName, options, password);
    creatingRoom = true;
    co_await seconds(1);
}

void OnlineManager::createRoom(const RoomsInfo& roomsInfo, bool offline) {
    showPopup(true);
    startRoutine(_CreateRoom(std::nullopt, roomsInfo.gameType, roomsInfo.roomMapNumber, offline,
                             roomsInfo.roomPassword, 0, 0));
}

void OnlineManager::createPrivate(const std::string& playerName, int v, const std::string& password,
                                  bool isSpectator) {
    // With noMap the room gets no "m" property. The spectator flag becomes a count of one or zero
    // extra places.
    startRoutine(_CreateRoom(playerName, v, noMap, false, password, 0, isSpectator ? 1 : 0));
}

void OnlineManager::createSquad(const std::string& playerName) {
    startRoutine(_CreateRoom(playerName, code(GameType::teams), noMap, false, std::string(), kSquad, 0));
}

void OnlineManager::joinRoom(const RoomsInfo& room, const std::string& password) {
    // With play set, OnJoinRoomFailed closes the popup instead of starting quick play again.
    _process = Process::play;
    showPopup(true);
    startRoutine(_JoinRoom(room, password));
}

// The room is taken by value because the routine may wait for a connection. Meanwhile
// CreateRoomList can rebuild the table, and a reference to one of its rows would no longer name
// the same room.
Routine OnlineManager::_JoinRoom(RoomsInfo room, std::string password) {
    RoomClient* rc = client();
    if (!rc) co_return;
    if (!rc->isConnected()) {
        RoutineHandle connecting = startRoutine(_Connect());
        co_await finished(connecting);
    }
    auto temp = std::make_shared<ObjectsHolderScript::TempMap>();
    temp->GameType = static_cast<GameType>(room.gameType);
    temp->CreatedGame = false;
    // Judged by the "pw" text in the room's listing, not by the password the caller passes in.
    temp->privateRoom = !room.roomPassword.empty();
    if (Vexa::OH) Vexa::OH->tempMap = temp;
    rc->joinRoom(room.name, password);
    creatingRoom = true;
}

void OnlineManager::PlayMission(const MissionDesc& missionDesc) {
    // The routine shares ownership of a copy, so the caller's object may go away while matching is
    // still under way.
    startRoutine(_PlayMission(std::make_shared<MissionDesc>(missionDesc)));
}

void OnlineManager::PlayClanWar(RoomsInfo room, int c0, int c1) {
    // The pair serves both sides of matching: _CreateRoom publishes it as "pw", and clanWarFits
    // decodes it from the rooms of others.
    room.roomPassword = clanPair(c0, c1);
    startRoutine(_PlayClanWar(std::move(room), c0, c1));
}

void OnlineManager::PlayTask(const TaskDesc& missionDesc) {
    startRoutine(_PlayTask(std::make_shared<TaskDesc>(missionDesc)));
}

// This and the two functions like it are plain functions, not coroutines: they hand back the
// routine made by _PlayMatch with the arguments of their kind filled in.
Routine OnlineManager::_PlayMission(std::shared_ptr<MissionDesc> missionDesc) {
    return _PlayMatch(Match::mission, {}, 0, 0, std::move(missionDesc), nullptr);
}

Routine OnlineManager::_PlayClanWar(RoomsInfo room, int c0, int c1) {
    return _PlayMatch(Match::clanWar, std::move(room), c0, c1, nullptr, nullptr);
}

Routine OnlineManager::_PlayTask(std::shared_ptr<TaskDesc> missionDesc) {
    return _PlayMatch(Match::task, {}, 0, 0, nullptr, std::move(missionDesc));
}

// Runs in three stages: connect, collect fitting rooms from the table, then join one at random or
// create a new one. The mission must be set for Match::mission and the task for Match::task, as
// both are dereferenced without a test. A clan war uses room, c0 and c1 instead.
Routine OnlineManager::_PlayMatch(Match kind, RoomsInfo room, int c0, int c1,
                                  std::shared_ptr<MissionDesc> mission, std::shared_ptr<TaskDesc> task) {
    RoomClient* rc = client();
    if (!rc) co_return;
    showPopup(true);
    _process = Process::play;
    // An offline mission makes no connection at all.
    const bool offlineMission = kind == Match::mission && mission->offline;
    if (!rc->isConnected() && !offlineMission) {
        RoutineHandle connecting = startRoutine(_Connect());
        co_await finished(connecting);
        while (!rc->isConnected() || !_rooms) co_await seconds(1);
    }

    const bool killPlayers = kind == Match::task && task->type == TaskType::killNPlayers;
    const int taskType = killPlayers ? code(GameType::shooter) : code(GameType::survival);
    // Holds row indices, not copies. They stay valid because the routine does not suspend between
    // the scan and the use of the chosen row.
    std::vector<std::size_t> candidates;
    const std::size_t cap = kind == Match::clanWar ? kClanWarCap : kCandidateCap;
    // An offline mission skips the scan, so it has no candidates and goes straight to the creating
    // branch.
    for (std::size_t i = 0; !offlineMission && i < rooms.size() && candidates.size() < cap; ++i) {
        const RoomsInfo& r = rooms[i];
        // An empty name marks the blank row that buildRoomTable leaves for a closed or unreadable
        // room.
        if (r.name.empty() || !hasTwoFreePlaces(r)) continue;
        bool fits = false;
        switch (kind) {
            case Match::mission:
                fits = r.gameType == code(GameType::mission) && r.roomMapNumber == -mission->id;
                break;
            case Match::clanWar:
                fits = clanWarFits(r, c0, c1, room.roomMapNumber);
                break;
            case Match::task:
                fits = r.gameType == taskType && r.roomPassword.empty();
                break;
        }
        if (fits) candidates.push_back(i);
    }

    if (!candidates.empty()) {
        // No password is needed even for a clan war, since the pair in "pw" is public and
        // _CreateRoom sends no real password for that type.
        startRoutine(_JoinRoom(rooms[candidates[random.below(static_cast<std::uint32_t>(candidates.size()))]],
                               std::string()));
    } else if (kind == Match::mission) {
        startRoutine(_CreateRoom(std::nullopt, code(GameType::mission),
                                 -static_cast<std::int64_t>(mission->id), mission->offline, {}, 0, 0));
    } else if (kind == Match::clanWar) {
        std::int64_t map = room.roomMapNumber;
        // Here -1 stands for any map: clanWarFits then accepts every map number, and a concrete
        // map is drawn only when a new room has to be made.
        if (map == -1 && Vexa::OH) map = Vexa::OH->randomMap(GameType::clanwar);
        startRoutine(_CreateRoom(std::nullopt, code(GameType::clanwar), map, false, room.roomPassword, 0, 0));
    } else if (killPlayers) {
        std::int64_t map = Vexa::OH ? Vexa::OH->randomMap(GameType::shooter) : noMap;
        startRoutine(_CreateRoom(std::nullopt, code(GameType::shooter), map, false, {}, 0, 0));
    } else {
        const MissionDesc drawn = MissionBox::RandomMission();
        startRoutine(_CreateRoom(std::nullopt, code(GameType::mission), -static_cast<std::int64_t>(drawn.id),
                                 drawn.offline, {}, 0, 0));
    }
    while (!rc->inRoom()) co_await seconds(1);
}

}  // namespace vexa
