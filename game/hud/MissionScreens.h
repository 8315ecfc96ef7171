#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Catalogues.h"

namespace vexa {

class HUDValue;
class OnlineMenu;
class UILabel;
class UISprite;
class UITexture;

/// The missions panel of the online tab: one mission at a time with arrows, its lock or play
/// button, its type icon and picture, and the players in rooms of that mission.
class MissionTab : public Component {
public:
    static void describe(Type<MissionTab>& type);

    Ref<UILabel> title, desc, mission;
    Ref<UISprite> missionType;
    Ref<UITexture> preview;
    Ref<Object> play;
    Ref<HUDValue> players;
    Ref<Object> mlock;
    Ref<Object> strelki;
    MissionDesc mi;
    std::int32_t index = 0;
    Ref<OnlineMenu> menu;

    void onLeft() { display(--index); }
    void onRight() { display(++index); }
    void display(std::int32_t index);
    void onPlay();
    void onUnlock();
    void UnlockEvent();
    void UpdateCounter();
    void onLoaded();

    /// The players in listed rooms of a mission.
    static int playersIn(const MissionDesc& m);

protected:
    void onCreate() override;
    void onEnable() override;
};

}  // namespace vexa
