#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/rooms/Frames.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/match/MatchTypes.h"

namespace vexa {

class Object;
class RoomClient;
class Template;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
template <class T>
class Type;

/// One player row: rank picture, name, value columns and the marker of the local player. A
/// click opens the player's page on the platform.
class TabRow : public Component {
public:
    static void describe(Type<TabRow>& type);

    int id = 0;
    /// The player's platform user id, which the platform's page is opened with.
    std::string UID;
    /// The key of the row in the room screen: the player's user id on the room service.
    std::string serviceId;
    Ref<UITexture> rank;
    Ref<UILabel> name;
    std::vector<Ref<UILabel>> cols;
    Ref<UISprite> current;

    bool isCurrent() const { return _isCurrent; }
    void setIsCurrent(bool value);
    void OnClick();

private:
    bool _isCurrent = false;
};

/// One column of players with its title and join button.
class TeamShortList : public Component {
public:
    static void describe(Type<TeamShortList>& type);

    Ref<UISprite> bg;
    Ref<UILabel> title;
    Ref<UIButton> join;
    Ref<Object> container;
};

/// The room screen before the start, in the "Lobby" scene: the room's players in one list or
/// two team lists, the team choice, and the start: the master's button, or in battle royale a
/// countdown and a spawn point picked on the map picture.
class PrivateRoomMenu : public Component {
public:
    static void describe(Type<PrivateRoomMenu>& type);

    int _timeToStartGame = 30;  ///< seconds of the battle-royale countdown
    Ref<Template> rowPrefab;
    Ref<Object> mapTexture;
    Ref<Object> mainBackground;
    std::vector<Ref<TeamShortList>> _teams;
    Ref<UIButton> startButton;
    Ref<UILabel> playersCount;
    std::vector<Ref<Object>> modes;            ///< layouts: one list, two team lists
    std::map<std::string, Ref<Object>> _dict;  ///< rows by the players' user ids on the service
    GameType _gameType{};
    GameMode _gameMode = GameMode::shooter;
    rooms::Properties timeDelay;
    bool _spectator = false;
    std::vector<Ref<Object>> list;
    int _myteam = -1;
    /// The room's "timeState" as last noticed; -1 until the first notice, so that no countdown
    /// starts before the room's own value is known.
    float TimeToBattle = -1;
    Ref<Template> point;
    std::uint8_t def = 0;
    /// The start map, "def" and the first spawn pick; seeded at start.
    Random random{1};

    void onPlay();
    void OnJoinTeam();
    void ClickRespawn();
    void onBack();
    void onPlayBattle();
    void SetRespawn(bool checkClick);

    /// The layout a room takes: 1 for two team lists, 0 for one.
    static int layoutOf(GameMode mode, int subType) {
        return mode == GameMode::teams && subType != 1 ? 1 : 0;
    }
    /// The column of a player with that "t" (none: no "t"), or -1 for no row.
    static int columnOf(const Value* team, int columns);

private:
    void onStart() override;
    void onUpdate() override;
    void OnRoomPropertiesChanged(const Arg::List& changed);
    void updateTimeLabel();
    void updateRows(RoomClient& rc);
    void battleRoyaleTick(RoomClient& rc);
    static void GridChildren(Object& container);
    RoomClient* client() const;
};

}  // namespace vexa
