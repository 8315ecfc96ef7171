#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/OnlineManager.h"

namespace vexa {

class Object;
class Template;
class UIInput;
class UILabel;
class UIScrollView;
class UISprite;
class UIToggle;
template <class T>
class Type;

/// A number attached to a control; the friends' games screen reads a mode toggle's game type
/// from it (0 or less: the friends filter).
class IndexItem : public Component {
public:
    static void describe(Type<IndexItem>& type);
    int index = 0;
};

/// One row of the friends' games list: the room's name or map, its players, mode, lock and the
/// pictures of the friends inside.
class RoomItem : public Component {
public:
    static void describe(Type<RoomItem>& type);

    Ref<UILabel> title;
    Ref<UILabel> nnplayers;
    Ref<UISprite> mode;
    Ref<UISprite> locked;
    Ref<Object> friendsCont;  ///< optional

    const OnlineManager::RoomsInfo& room() const { return room_; }
    /// Takes a copy of the room's record; the lock and the friends' pictures are set at the first.
    void setRoom(const OnlineManager::RoomsInfo& room);

private:
    void showLockAndFriends();
    OnlineManager::RoomsInfo room_;
    bool assigned_ = false;
};

/// The friends' games tab "lobby_menu": the rooms where friends play, or those whose name holds
/// a search text; joining (with the password dialog for a protected room), a private room, a
/// squad or a quick game.
class FriendsLobbyMenu : public Component {
public:
    static void describe(Type<FriendsLobbyMenu>& type);

    Ref<UIScrollView> container;
    std::vector<Ref<UIToggle>> modes;
    std::vector<std::string> modeSprites;
    Ref<Template> itemPrefab;
    Ref<Object> modeLock;  ///< optional
    std::vector<int> needLevelMode = std::vector<int>(10);
    Ref<UIInput> findLabel;  ///< optional
    Ref<Object> emptyState;  ///< optional: shown while the list has no rows
    std::string _findRoomName;
    float _nextFindUpdate = 0;
    float fullUpdate = 0;
    float fullUpdateDelay = 10;  ///< seconds between two full rebuilds on list updates
    bool valid = false;
    std::map<std::string, Ref<Object>> _hash;

    /// At most this many rows show.
    static constexpr std::size_t kMaxRows = 100;
    /// Seconds before a changed search text is taken over again.
    static constexpr float kFindDelay = 2;

    void onItemClick();
    void onFind();
    void onGameTypeClick();
    void onCreateServer();
    void onCreateSquad();
    void onMatchMake();
    void onDayToggle() { valid = false; }
    /// The rooms to show: with friends for an empty search, else those whose name holds it;
    /// more players first. None before the lobby has a list.
    std::optional<std::vector<OnlineManager::RoomsInfo>> selectRooms() const;
    static std::vector<OnlineManager::RoomsInfo> select(const std::vector<OnlineManager::RoomsInfo>& rooms,
                                                        const std::string& find);
    /// A row's title: the name after the six-symbol code, the unknown-map text, or the map's name.
    static std::string titleOf(const OnlineManager::RoomsInfo& room);

private:
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;
    void OnRoomListChanged();
    void Invalidate();
};

}  // namespace vexa
