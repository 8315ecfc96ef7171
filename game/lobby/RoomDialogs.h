#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/OnlineManager.h"
#include "game/ui/ModalPanel.h"

namespace vexa {

class UIInput;
class UILabel;
class UIPopupListEx;
class UITexture;
class UIToggle;
template <class T>
class Type;

/// The new-room dialog: game type, map, password and a spectator place. Without a callback it
/// creates the room itself; with one (the friends' screen) the callback reads its choices.
class NewServerDialog : public Component {
public:
    static void describe(Type<NewServerDialog>& type);

    Ref<UIPopupListEx> gametype;
    Ref<UIPopupListEx> map;  ///< optional
    Ref<UITexture> preview;  ///< optional: the chosen map's picture
    Ref<UIInput> password;
    Ref<UIToggle> privateToggle;
    Ref<UIToggle> spectatorToggle;
    std::vector<int> _itemsIndex;
    std::vector<int> _mapsIndex;
    AsyncCallback cb;  ///< runs instead of creating the room, once

    int getGameType() const;
    std::string getPWD() const;
    bool isSpectator() const;

    void onGameType();
    void onMap();
    void onToggle();
    void onCreateClick();

private:
    void onCreate() override;
    void onEnable() override;
};

/// Asks for the password of a protected room and joins with it; the room's server checks it.
class PasswordDialog : public Component {
public:
    static void describe(Type<PasswordDialog>& type);

    OnlineManager::RoomsInfo room;
    Ref<UILabel> label;
    Ref<UIInput> input;

    void OnClick();

private:
    void onEnable() override;
};

}  // namespace vexa
