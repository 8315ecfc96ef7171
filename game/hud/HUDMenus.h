#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

class Animation;
class Object;
class UILabel;
class UISprite;

/// The in-match menu: resume, leave, and change team where the mode allows it.
class GameMenu : public Mox2MenuBase {
public:
    static void describe(Type<GameMenu>& type);

    Ref<Object> teamButton;

    void Resume();
    void ExitMain();
    void ChangeTeam();
    /// Asks whether to leave the match, as the menu's leave button does.
    static void openExitMenu();
    /// Whether this client may change team now.
    static bool teamChangeOffered();

protected:
    void onEnable() override;
};

class PauseMenu : public Component {
public:
    static void describe(Type<PauseMenu>& type);
    void ResumeGame();
};

/// The mission's description while a mission is paused.
class MissionPause : public Component {
public:
    static void describe(Type<MissionPause>& type);
    Ref<UILabel> mission;

protected:
    void onEnable() override;
};

/// The first match's overlay that teaches looking and walking on a touch screen.
class UITutorial : public Component {
public:
    static void describe(Type<UITutorial>& type);

    int _nnevent = 0;
    Ref<Animation> hand;
    Ref<UISprite> black;
    Ref<UILabel> label;

    void onClick() {}

    /// A lesson's text for the input in use: the key's touch wording ("_touch" added to the key)
    /// while a touch screen plays, else the key's own text for keys and mouse.
    static std::string InputText(std::string_view key);

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace vexa
