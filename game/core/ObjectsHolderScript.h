#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/IPlatform.h"

namespace vexa {

enum class GameType : std::int32_t;
enum class MissionType : std::int32_t;
class Template;
class Texture;
template <class T>
class Type;
enum class GameType : std::int32_t;
/// Another name for the game type, for the record whose member takes the type's own name.
using GameTypeValue = GameType;
enum class MissionType : std::int32_t;

// TODO(shell): the session holder; only what the game-server client and the package holders
// use of it is here until the session holder lands.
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

    static void describe(Type<ObjectsHolderScript>& type);

    int lang = 0;
    float pointsToMoney = 1;
    int pointsFroMission = 100;
    bool ForChild = false;
    std::vector<BuiltInMap> builtInMaps;
    std::vector<BuiltInMap> availMaps;
    bool initialized = false;

    /// Numbers the map rows and collects those offered outside the editor; runs once.
    void Init();
    /// The loading state; the loading screen shows it.
    void BeginLoading(const std::string& text);
    void EndLoading();
    bool isLoading() const { return _isLoading; }

    /// Network-object templates that the room service creates by name; package holders add theirs.
    std::vector<Ref<Template>> netObjectTemplates;
    bool isError = false;
    /// The text the error screen shows.
    std::string errorText;

    /// A failed request or package: logged every time; the first one of the session opens the
    /// error screen.
    void ServerError(const std::string& error, const std::string& url);
    void UpdateApp();
    void Banned();

    // used by match
    /// The game being started or played; replaced whenever a room is created or joined.
    struct TempMap {
        std::int64_t Id = 0;  ///< a row of builtInMaps; negative: minus a mission id
        vexa::GameType GameType{};
        bool CreatedGame = false;
        bool privateRoom = false;
        std::int32_t missionId = 0;
        MissionType missionType{};
        std::string mapName;
        std::vector<std::int32_t> missionConfig;
    };
    TempMap tempMap;
    bool lefthanded = false;
    bool _isMenu = false, _isNewMenu = false;
    bool isMenu() const { return _isMenu || _isNewMenu; }
    void setIsMenu(bool value) { _isNewMenu = value; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

public:
    // used by lobby
    // TODO(shell): the rest of the session holder; these are the members the lobby uses.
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
    std::shared_ptr<TempMap> tempMap;
    FriendList friends;
    bool emptyScreen = false;
    bool hideChat = false;
    struct ScreenResolution {
        int width = 0, height = 0, refreshRate = 0;
    } screenResolution;
    bool autofire = true;
    bool lefthanded = false;
    const BuiltInMap* findMapInfo(std::int64_t id) const;
    /// Rows that allow the game type, in table order; editor-only rows only in the editor.
    std::vector<const BuiltInMap*> findMaps(GameType t) const;
    std::int64_t randomMap(GameType t) const;
    /// Starts the level-start routine.
    void StartGameLevel();

private:
    bool _isLoading = false;
    void showError(std::string text);

public:
    // used by ui
    /// The game being started or played, as the main menu reads it after a match.
    struct TempMap {
        std::int64_t Id = 0;
        std::string mapName;
    };
    /// The game that was being played when the last scene finished loading.
    std::shared_ptr<TempMap> lastTempMap;
    /// Whether a full-screen menu is open; the interface sets it whenever its menu changes.
    bool isMenu() const { return _isMenu || _isNewMenu; }
    void setIsMenu(bool value) { _isNewMenu = value; }
    bool fullScreen() const { return _fullscreen; }
    void setFullScreen(bool value) { _fullscreen = value; }
    /// Asks the platform for the player's friends.
    void FillFriendsRating() {}  // TODO(shell): the friends list
    bool _isMenu = false, _isNewMenu = false, _fullscreen = false;
};

}  // namespace vexa
