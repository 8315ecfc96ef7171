#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"
#include "game/core/ObjectRef.h"

namespace vexa {

class AudioClip;
class Template;
class Texture;
class TaskDesc;
class UILabel;
enum class GameType : std::int32_t;
/// Another name for the game type, for the record whose member takes the type's own name.
using GameTypeValue = GameType;
enum class MissionType : std::int32_t;
template <class T>
class Type;

/// The session holder: alive from the first scene until logout, it keeps the built-in map table,
/// the record of the game being started or played, the monster and vehicle tables, the
/// network-object templates, the loading state, the option flags the menus and the match share,
/// the friends list and the last-resort error screens. It turns a joined room into a map scene
/// with the match HUD on top.
class ObjectsHolderScript : public Component {
public:
    /// One row of the built-in map table; `Id` is the row's position.
    struct BuiltInMap {
        int Id = 0;
        std::string name;
        std::string sceneName;  ///< also names the map's content package
        Ref<Texture> mapPicture;
        int playersMax = 12;
        int playersTotalMax = 0;
        int gameTypesFlags = 0;  ///< bit (1 << game type) for each game type the map allows
        bool editor = false;

        static void describe(Type<BuiltInMap>& type);
    };

    /// Map number of a room that has no map yet.
    static constexpr std::int64_t noMap = std::numeric_limits<std::int64_t>::max();

    /// The game being started or played. 0 or more: a row of the map table; negative: minus a
    /// mission id; `noMap`: none chosen yet.
    struct TempMap {
        std::int64_t Id = 0;
        GameTypeValue GameType{};
        bool CreatedGame = false;
        bool privateRoom = false;
        int missionId = 0;
        MissionType missionType{};
        std::string mapName;
        std::vector<int> missionConfig;
    };

    /// One row of the monster table.
    struct MonsterDesc {
        std::string Name;
        GORef go;
        int wave = 0;  ///< the first wave it may appear in
        float prop = 0;
        int pointsForKillMe = 0;
        int maxHealth = 0;
        std::vector<int> waveCount;  ///< how many a wave holds, by wave number
        std::string name() const;

        static void describe(Type<MonsterDesc>& type);
    };

    /// One row of the vehicle table.
    struct TransportDesc {
        std::string Name;
        int type = 0;
        GORef go;
        std::string name() const;

        static void describe(Type<TransportDesc>& type);
    };

    static void describe(Type<ObjectsHolderScript>& type);

    // ---- Fields, in declaration order ----------------------------------------------------------
    /// Network-object templates that the room service creates by name; package holders add theirs.
    std::vector<Ref<Template>> netObjectTemplates;
    int lang = 0;
    std::shared_ptr<TaskDesc> task;
    std::vector<std::shared_ptr<TaskDesc>> tasks;
    std::vector<MonsterDesc> monsterPrefabName;
    std::vector<TransportDesc> transportPrefabs;
    float pointsToMoney = 1;
    int pointsFroMission = 100;
    std::shared_ptr<TempMap> tempMap;
    std::shared_ptr<TempMap> lastTempMap;
    FriendList friends;
    std::vector<BuiltInMap> builtInMaps;
    bool isError = false;
    std::vector<BuiltInMap> availMaps;
    bool initialized = false;
    float fps = 0;
    float updateFPSInterval = 0.5f;  ///< seconds per frame-rate window
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    std::vector<Ref<AudioClip>> ambientClips;  ///< clips started in this frame
    bool emptyScreen = false;
    bool ForChild = false;
    bool hideChat = false;
    struct ScreenResolution {
        int width = 0, height = 0, refreshRate = 0;
    } screenResolution;
    std::vector<int> levelExp;
    bool autofire = true;
    bool showPing = false, showFPS = false;
    bool lefthanded = false;

    // ---- Start-up, maps and level loading --------------------------------------------------------
    /// Numbers the map rows and collects those offered outside the editor; runs once.
    void Init();
    const BuiltInMap* findMapInfo(std::int64_t id) const;
    const BuiltInMap* findMapInfo(std::string_view sceneName) const;
    /// Rows that allow the game type, in table order; editor-only rows only in the editor.
    std::vector<const BuiltInMap*> findMaps(GameType t) const;
    std::int64_t randomMap(GameType t) const;
    /// Starts the level-start routine.
    void StartGameLevel();
    /// The loading state; the loading screen shows it.
    void BeginLoading(const std::string& text);
    void EndLoading();
    bool isLoading() const { return _isLoading; }
    bool isMenu() const { return _isMenu || _isNewMenu; }
    void setIsMenu(bool value) { _isNewMenu = value; }
    std::string Lang(const std::string& str1, const std::string& str2) const {
        return lang != 0 ? str2 : str1;
    }
    Ref<Texture> GetInventarWeaponsTex(int itemId) const;
    void PlayMaterialSound(int /*smt*/, int /*sht*/, glm::vec3 /*pos*/, float /*strength*/) {}
    /// Caps each wave of the monster table; nothing in the game's flow calls it.
    void DoWave();
    /// Whether the editor is running; only the editor offers editor-only maps.
    static bool inEditor;

    // ---- Room callbacks, map change and end-of-match answers ------------------------------------
    void AutoNextMap();
    void SendLevelDoneDone(const std::string& str);
    void MissionEnd(const std::string& str);
    void TaskEnd(const std::string& str);
    void GetPlayerMoneyDone(const std::string& str);
    /// The room's "m" names a loadable map: a row of the table or a catalogued mission.
    bool validRoomMap(std::int64_t id) const;

    // ---- Error screens, overlays, frame rate and play-time statistics ---------------------------
    /// A failed request or package: logged every time; the first one of the session opens the
    /// error screen.
    void ServerError(const std::string& error, const std::string& url);
    void UpdateApp();
    void RestartApp();
    void Banned();
    void networkErrorGUI();
    void CMD_fps(const std::vector<std::string>& argv);
    void CMD_ping(const std::vector<std::string>& argv);
    int GetFPS() const;
    void ResetFPS();
    bool fullScreen() const { return _fullscreen; }
    void setFullScreen(bool value);
    /// Advances the frame-rate meter by one frame of `frameSeconds` at `timeScale`.
    void meterFrame(float frameSeconds, float timeScale);
    void ImHereSEC30();
    void ImHereMIN1();
    void ImHereMIN2();
    void ImHereMIN5();
    void ImHereMIN10();
    void ImHereMIN20();
    void ImHereMIN60();
    void ImHereMIN120();
    /// The text the error screen shows.
    std::string errorText;

    // ---- Friends --------------------------------------------------------------------------------
    void FillFriendsRating();
    void GotFriends(const FriendList& fis);
    void UpdateFriendList();
    void onFriendsIds905(const std::string& str);
    void cbLoadProfiles906(const std::string& json);
    std::shared_ptr<FriendRecord> FriendID(int id);
    std::optional<std::string> FriendUID(const std::string& uid) const;
    static std::string IntArrayToString(const std::vector<int>& ids);
    /// Friends whose names are asked for in one request, and the pause between requests.
    static constexpr std::size_t profilesPerRequest = 100;
    static constexpr float profileRequestPause = 5;  ///< seconds

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    void onDestroy() override;

private:
    Routine _StartGameLevel();
    Routine _LoadGameLevel();
    Routine _AutoNextMap();
    Routine _EmptyScreen(std::string text);
    Routine _loadProfiles();
    void OnJoinedRoom();
    void OnCreatedRoom();
    void OnJoinRoomFailed(const Arg::List& error);
    void OnCreateRoomFailed(const Arg::List& error);
    void OnLeftRoom();
    void OnConnected();
    void OnDisconnected();
    void OnConnectionFailed(const std::string& cause);
    void OnRoomPropertiesChanged(const Arg::List& changed);
    void showError(std::string text);
    void leaveBadRoom(std::int64_t id);
    void sendPlayStat(const char* name);

    bool _isLoading = false;
    bool _fullscreen = false;
    bool _isMenu = false, _isNewMenu = false;
    std::shared_ptr<TempMap> _pendingMap;
    int clipsHook_ = -1;
};

/// The one component of the "Empty" scene: it shows the error text in its label and quits on the
/// back key. The error screen has no other way out.
class Empty : public Component {
public:
    static void describe(Type<Empty>& type);
    Ref<UILabel> infoLabel;
    void setText(const std::string& text);

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
