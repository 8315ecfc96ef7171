#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/MatchTypes.h"
#include "game/match/OnlineManager.h"

namespace vexa {

class Object;
class UIButton;
class UILabel;
class UIPopupListEx;
template <class T>
class Type;

/// One game-mode entry of the online tab: its mode, play button and counters.
class OnlineModePlay : public Component {
public:
    static void describe(Type<OnlineModePlay>& type);

    GameType mode = GameType::teams;
    Ref<UIButton> startButton;
    Ref<UILabel> servers;
    Ref<UILabel> players;
};

/// The online tab of the main menu: rooms and players per mode, players online, the region,
/// quick play of one mode or any, the friends' games, the region choice, the create dialog for
/// VIP players and the match of the day.
class OnlineMenu : public Component {
public:
    static void describe(Type<OnlineMenu>& type);

    std::vector<Ref<OnlineModePlay>> Gamemodes;
    std::vector<Ref<Object>> MatchOfDay;
    Ref<UIButton> createButton;
    Ref<UILabel> onlineLabel;
    Ref<UILabel> regionLabel;  ///< optional
    Ref<Object> dailyEvent;
    int timeTogameType = 0;
    bool valid = false;

    void onGameTypeClick();
    void onMatchMake();
    void onFriedsGame();
    void onSelectRegion();
    void onCreateServer();
    void RoomListRefresh() { valid = false; }
    /// The lobby manager's rooms; none before its first list.
    const std::vector<OnlineManager::RoomsInfo>* selectRooms() const;
    /// Today's slot among `count` objects from the stored or computed day number, clamped.
    static int daySlot(int count, int day);

private:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void OnConnected();
    void OnDisconnected();
    void OnRoomList() { valid = false; }
    void OnRoomListChanged() { valid = false; }
    void Invalidate();
    void showRegion();
};

/// The region choice: the enabled regions in the service's order; confirming makes the choice
/// the preferred and remembered region and reconnects there.
class SelectServerDialog : public Component {
public:
    static void describe(Type<SelectServerDialog>& type);

    Ref<UIPopupListEx> gametype;

    void onSelectBtn();

private:
    void onCreate() override;
};

}  // namespace vexa
