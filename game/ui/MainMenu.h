#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Controls.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

class BonusDayDialog;
class Camera;
class Object;
class UILabel;
template <class T>
class Type;

/// The root of the "MainMenu" scene: the arrival sequence after sign-in and after every
/// match, the 3D room behind the menus (its camera and the player's figure) and the back key.
class MainMenu : public Mox2Menu {
public:
    static void describe(Type<MainMenu>& type);

    /// The Unix seconds between two rate-app prompts.
    static constexpr int kRateAppPause = 57600;
    /// The map id of rooms created without a map.
    static constexpr long long kNoMap = 9223372036854775807LL;

    Ref<Object> roomCharacter;  ///< where the player's figure stands
    Ref<Camera> defaultCamera;  ///< the room camera when no screen asks for another
    Ref<BonusDayDialog> daily_dialog;

    Ref<Camera> roomCamera() const { return _roomCamera; }
    /// Shows the room through `camera`; none returns to the default camera.
    void setRoomCamera(Ref<Camera> camera);

    /// The main-menu root of the current scene when it is this main menu, else none.
    static MainMenu* current();
    /// Opens the bank tab.
    static void ShowBank();
    /// Puts the player's figure in the room, dressed.
    void onPlayerModelsLoaded();
    /// An advert for a player who never paid with real money.
    void PlayAds();

private:
    void onStart() override;
    void onUpdate() override;
    void afterMatchPrompt();
    void dailyBonus();

    Ref<Camera> _roomCamera;
    glm::vec3 _initialCameraPos{0};
    glm::quat _initialCameraRot{1, 0, 0, 0};
};

/// The top bar: a row of tab switches paired with the tab screens, the home page shown when no
/// tab is open, a history for going back, the money and the quit, bank and options buttons.
class HeadPanel : public Component {
public:
    static void describe(Type<HeadPanel>& type);

    std::vector<Ref<UIToggle>> btn;  ///< btn[i] opens tab[i]
    std::vector<Ref<Object>> tab;    ///< may be longer than btn
    Ref<Object> home;
    Ref<Object> quit;
    Ref<UIButton> close;
    Ref<Object> toolbar;
    Ref<UILabel> money2;
    Ref<UIToggle> fullscreenToggle;
    Ref<Object> bottomButtons;
    bool isInit = false;
    Ref<Object> currentTab;
    int _playerMoney1 = -1;
    bool isUpdate = false;

    /// Opens tab[index], or the home page for -1; `push` records the open tab for going back.
    void select(int index, bool push);
    /// The switch's position in btn; a switch not there, or none, opens the home page.
    void select(Ref<UIToggle> next);
    /// One step back.
    void CloseAll();
    /// The switch paired with the open tab, or none.
    Ref<UIToggle> current() const;
    /// The tabs to go back to, oldest first.
    const std::vector<Ref<Object>>& history() const { return _history; }
    int indexOf(const Object& tabObject) const;

    void onMenu();
    void onMenuNum(int numMenu);
    void onQuit();
    void onBank();
    void onOptions();
    void onFullscreen();
    /// The close button: back to the home page, remembering the tab.
    void onClose();

    // used by shop
    /// The equip screen's button.
    void onEquip();

private:
    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void init();

    std::vector<Ref<Object>> _history;
};

/// Marks a tab screen; it may hide the top bar's close button while open.
class HeadTab : public Component {
public:
    static void describe(Type<HeadTab>& type);
    bool hideCloseButton = false;
};

/// The quit confirmation.
class ExitMenu : public Component {
public:
    static void describe(Type<ExitMenu>& type);
    /// Leaves the running match as the player's own exit.
    void OnExitButton();
    void OnAppExitButton();
    void OnCancelButton();
};

}  // namespace vexa
