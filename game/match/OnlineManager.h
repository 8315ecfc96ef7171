#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/rooms/RoomClient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/match/MatchTypes.h"

namespace vexa {

class Object;
class Template;
class TaskDesc;
struct FriendRecord;
struct MissionDesc;
template <class T>
class Type;

/// The lobby of the menu scenes: it connects to the room service with the player's identity,
/// keeps the table of listed rooms and the per-mode counters, and runs every way into a match
/// (quick play, a listed room, private and squad rooms, missions, clan wars and tasks), showing a
/// waiting overlay while one of them runs.
class OnlineManager : public Component {
public:
    static void describe(Type<OnlineManager>& type);

    /// The entry process that runs.
    enum class Process : std::int32_t { none = 0, connect = 1, play = 2, quickPlay = 3 };

    /// Map number of a room that has no map yet.
    static constexpr std::int64_t noMap = std::numeric_limits<std::int64_t>::max();
    /// A game type as room names and records number it.
    static constexpr int code(GameType type) { return static_cast<int>(type); }
    /// Game types have counters 0 to kModes - 1.
    static constexpr int kModes = 20;

    /// One room of the lobby as the screens show it. A closed or malformed room has an empty
    /// record: no name and every number 0.
    struct RoomsInfo {
        std::string name;
        std::uint16_t roomType = 0;  ///< sub-type; a mission room holds the mission type
        std::uint16_t gameType = 0;
        int roomLevel = 0;               ///< the creator's level
        std::int64_t roomMapNumber = 0;  ///< room property "m", or noMap
        /// Room property "pw": the service's marker of a protected room, or a clan war's pair.
        std::string roomPassword;
        int players = 0;
        int maxPlayers = 0;
        bool gameWithFriends = false;
        std::vector<std::int32_t> friendsIds;
    };

    /// Rooms and players of one game type in the lobby list.
    struct ModeInfo {
        int games = 0;
        int players = 0;
    };

    // ---- Fields ----------------------------------------------------------------------------------
    Process _process = Process::none;
    /// The waiting overlay, shown while a process runs.
    Ref<Object> popup;
    /// The friend picture of the room rows.
    Ref<Template> friendPrefab;
    /// The service's list as last fetched; none until the first rebuild.
    std::optional<std::vector<RoomInfo>> _rooms;
    int wholeNumRooms = 0;
    std::vector<RoomsInfo> rooms;
    std::array<ModeInfo, kModes> modes{};
    int _gameType = -1;  ///< what quick play wants; -1 any
    std::vector<int> joinAbleRooms = std::vector<int>(128);
    int numJoinAbleGames = 0;
    int newGamePlayersMax = 10;
    int mapIndex = -1;  ///< the battle-royale map of the last creation
    bool creatingRoom = false;
    /// The coin of quick play and the picks of maps and rooms; seeded per run, fixed by tests.
    Random random{1};

    // ---- Connection -----------------------------------------------------------------------------
    /// The scene's manager, looked up once and kept; none without one.
    static Ref<OnlineManager> instance();
    /// The region the service remembers as best, by its short name.
    static std::optional<std::string> PreferredRegion();
    void Connect();
    /// Connects when needed and waits for the connection and a room list.
    Routine _Connect();
    void ConnectUsingSettings();
    /// The client signature: a text of the same length as `v`.
    static std::string BuildOnlineSig(std::string_view v);
    /// Stops every routine and hides the overlay; the process keeps its value.
    void EndAllActivity();
    void FindFriends();
    /// The application version for the room service, without the platform letter.
    std::string appVersion() const;

    // ---- Room list and quick play ---------------------------------------------------------------
    void CreateRoomList();
    bool hasRoomList() const { return _rooms.has_value(); }
    void QuickPlay(int gameType);
    Routine _QuickPlay();
    /// More players first.
    static int RoomCompareFunc(const RoomsInfo& left, const RoomsInfo& right);
    void selectRooms(int filterGameType, std::int64_t filterMapName, int minPlayers);

    // ---- Creating and joining rooms -------------------------------------------------------------
    Routine _CreateRoom(std::optional<std::string> name, int newGameType, std::int64_t _newGameMap,
                        bool offline, std::string roomPassword, int subGameType, int numSpectator);
    static std::string encodeRoomName(const std::optional<std::string>& name, int gameType, int subGameType);
    void createRoom(const RoomsInfo& roomsInfo, bool offline);
    void createPrivate(const std::string& playerName, int v, const std::string& password, bool isSpectator);
    void createSquad(const std::string& playerName);
    /// Joins a listed room; `password` travels with the join and the room's server checks it.
    void joinRoom(const RoomsInfo& room, const std::string& password = {});
    Routine _JoinRoom(RoomsInfo room, std::string password);
    /// Opens the password dialog for a protected room.
    static void ShowPasswordRequest(const RoomsInfo& room);
    void PlayMission(const MissionDesc& missionDesc);
    void PlayClanWar(RoomsInfo room, int c0, int c1);
    void PlayTask(const TaskDesc& missionDesc);

    // ---- Rules, without the engine --------------------------------------------------------------
    /// Turns the service's list into records and per-mode counters, with the friends marks.
    /// `friendIds` are the game ids of the player's friends.
    static void buildRoomTable(const std::vector<RoomInfo>& list,
                               const std::vector<FriendInfo>* friendsAnswer,
                               const std::vector<std::int32_t>& friendIds, std::vector<RoomsInfo>& rooms,
                               std::array<ModeInfo, kModes>& modes);
    /// The record of one listed room, or none when it is closed or its name or properties do not
    /// read; `gameType` receives the game type of a record that counts in `modes`.
    static std::optional<RoomsInfo> roomRecord(const RoomInfo& room, int& gameType);
    /// The quick-play pick from a table already sorted: the index of the room to join, or none.
    /// `coin` answers a uniform value in [0, 1].
    static std::optional<std::size_t> pickQuickPlayRoom(const std::vector<RoomsInfo>& rooms,
                                                        std::size_t count, int wantedType, int playerLevel,
                                                        const std::function<float()>& coin);
    /// The clan pair of a clan-war room: the creating clan and the opponent, 0 for an open war.
    static std::string clanPair(int c0, int c1);
    /// Whether a clan-war room may be entered by clan c0 looking for a war against c1 (0: any).
    static bool clanWarFits(const RoomsInfo& room, int c0, int c1, std::int64_t mapNumber);
    /// Free places for a matching process: at least two.
    static bool hasTwoFreePlaces(const RoomsInfo& room) { return room.players < room.maxPlayers - 1; }

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    // Callbacks of the room service, as named messages.
    void OnConnected();
    void OnAuthenticationFailed(const std::string& message);
    void OnRoomList();
    void OnRoomListChanged();
    void OnFriends();
    void OnJoinRoomFailed(const Arg::List& error);
    void OnCreateRoomFailed(const Arg::List& error);

    enum class Match { mission, clanWar, task };
    // The three matching processes share one body.
    Routine _PlayMission(std::shared_ptr<MissionDesc> missionDesc);
    Routine _PlayClanWar(RoomsInfo room, int c0, int c1);
    Routine _PlayTask(std::shared_ptr<TaskDesc> missionDesc);
    Routine _PlayMatch(Match kind, RoomsInfo room, int c0, int c1, std::shared_ptr<MissionDesc> mission,
                       std::shared_ptr<TaskDesc> task);
    RoomClient* client() const;
    void showPopup(bool shown);
};

}  // namespace vexa
