#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/hud/HUDAim.h"
#include "game/hud/HUDChat.h"
#include "game/hud/HUDNotices.h"
#include "game/hud/HUDValues.h"
#include "game/hud/MiniMap.h"

namespace vexa {

class Object;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;

/// The match's head-up display, on the root of the HUD scene. It holds every HUD widget; the
/// match code reaches it through the match controller and pushes values into the widgets, while
/// the HUD itself draws health, armour, stamina, ammunition, frags and the move stick each frame.
class UIHUD : public Component {
public:
    static void describe(Type<UIHUD>& type);

    Ref<HUDBar> hp;
    Ref<HUDBar> armor;
    Ref<UISprite> overHeat;
    Ref<HUDBar> stamina;
    Ref<HUDAmmo> ammo;
    Ref<Object> score;
    Ref<HUDTeams> teams;
    Ref<HUDPoints> points;
    Ref<UILabel> SurvivalPoints;
    Ref<UILabel> frags;
    Ref<HUDTimer> timer;
    Ref<HUDTimer> SurvTimer;
    Ref<HUDValue> jetpack;
    std::vector<Ref<UISprite>> recharge;  ///< the reload frame and its fill
    Ref<HUDBonus> bonus;
    Ref<HUDChat> chat;
    Ref<HUDKills> kills;
    Ref<Object> shooterStats;
    Ref<Object> survivalStats;
    Ref<Object> teamsStats;
    Ref<Object> ctfStats;
    Ref<Object> dominatingStats;
    Ref<Object> mission0Stats;
    Ref<Object> specItems;
    Ref<Object> weapons;
    Ref<Object> huntStats;
    Ref<Object> battleRoyaleLabelWinPlayer;
    Ref<UIPanel> _weaponsPanel;
    Ref<UITexture> aim;
    Ref<HUDCrosshair> crosshair;
    Ref<HUDValue> respawnBanner;
    Ref<HUDTasks> tasks;
    Ref<UISprite> zoom;
    Ref<UISprite> fire;
    Ref<UISprite> fireSniper;
    Ref<UISprite> jump;
    Ref<HUDBar> activityProgress;
    Ref<SystemMessages> sm;
    Ref<DamageSprite> damages;
    Ref<Object> miniMap;
    Ref<HUDStatus> curstat;
    bool _isVisible = false;
    Ref<UILabel> activityMessage;
    float activityMessageTime = 0;
    Ref<Object> touchReload;
    Ref<UISprite> touchDown;
    Ref<UISprite> touchChange;
    Ref<Object> twoHandedGO;
    Ref<UITexture> lstick;
    /// The use button, shown while the avatar can use what it faces.
    Ref<Object> useActivity;
    /// The profile's short message lines.
    Ref<HUDMessages> messages;
    /// The chat button among the draggable touch controls.
    Ref<Object> chatButton;
    /// Everything only a touch screen shows; hidden without one.
    Ref<Object> touchControls;
    /// Game time until which the weapon panel was asked to stay; nothing reads it.
    float _hideWeapon = 0;

    void Init();
    void BeginGame();
    void SetTeam(int team);
    void ActivityMessage(const std::string& text);
    void ActivityProgress();
    void ShowWeaponsSelect();
    void ChoseWeapon(int num);
    void SetLeftHandedMode(bool lefthanded);
    void ApplyConfig();
    void EventBuyVIPDone() {}

    bool isVisible() const { return _isVisible; }
    void setIsVisible(bool visible);

    /// The statistics panel object of a game type (mission type for game type 5); none for
    /// types without one.
    Ref<Object> statsPanelFor(int gameType, int missionType) const;
    /// The ammunition labels for a weapon record's numbers.
    static void showAmmo(HUDAmmo& ammo, int bulletsType, int clipSize, int clip, int reserve);

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void updateLeftStick();
    void updateAmmo();
};

}  // namespace vexa
