#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/account/Catalogues.h"
#include "game/hud/TaskDialogs.h"

namespace vexa {

class HUDValue;
class OnlineMenu;
class Template;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;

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
    /// The button beside the panel: the grid of all missions.
    void onAllMissions();

    /// The players in listed rooms of a mission.
    static int playersIn(const MissionDesc& m);

protected:
    void onCreate() override;
    void onEnable() override;
};

/// One slot of the mission grid.
class MissionItem : public Component {
public:
    static void describe(Type<MissionItem>& type);

    std::int32_t index = 0;
    std::optional<MissionDesc> missionDesc;
    Ref<Object> stars, ts, label, tutorToActivate;

    void OnClick();
};

/// The mission start dialog: the mission's text, money and rewards, and its play button.
class MissionPlayDialog : public Component {
public:
    static void describe(Type<MissionPlayDialog>& type);

    Ref<UILabel> title, desc, money1, prize2;
    Ref<UISprite> icon;
    Ref<Object> container;
    Ref<Template> iconTemplate;
    Ref<UIWidget> card;  ///< optional: the panel behind the texts, the reward icons and the button
    MissionDesc missionDesc;
    std::int32_t index = 0;

    void Open(const MissionDesc& mission);
    void onClick();

protected:
    void onEnable() override;
    void fill();

private:
    RewardCardFit fit_;
};

/// The grid of missions: ten slots, each opening the start dialog.
class MissionsMenu : public Component {
public:
    static void describe(Type<MissionsMenu>& type);

    static constexpr int kSlots = 10;

    Ref<Object> container;
    Ref<Template> slotTemplate;
    Ref<Object> dialog;
    Ref<Object> episodeContainer;
    std::vector<Ref<Object>> episodes;
    Ref<Template> episodeTemplate;
    std::int32_t episode = 1;
    bool loaded = false;

    void onMissionsLoaded();
    void onEpisodeClick();
    void onItemClick();
    void Redraw();

protected:
    void onEnable() override;
};

}  // namespace vexa
