/*
 * Drives the menus of a running match and the touch tutorial, mostly by switching UI objects on
 * and off. GameMenu works out at each opening whether to offer a team change, and its other
 * buttons close it or open further menus. PauseMenu closes the menu that Mox2UI holds as current,
 * and MissionPause fills in its text as it is enabled. UITutorial is a small state machine:
 * onUpdate moves _nnevent from 0 (look) to 1 (walk) to 2 (done).
 */
#include "game/hud/HUDMenus.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/input/Input.h"
#include "engine/input/TouchKit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "game/account/Catalogues.h"
#include "game/core/Localize.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/hud/TeamStartMenu.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/player/HUDTouch.h"
#include "game/player/PlayerScript.h"
#include "game/player/VexaInput.h"

namespace vexa {

// ---- In-match menu --------------------------------------------------------------------------

void GameMenu::describe(Type<GameMenu>& type) {
    type.field("teamButton", &GameMenu::teamButton, true)
        .message("Resume", &GameMenu::Resume)
        .message("ExitMain", &GameMenu::ExitMain)
        .message("ChangeTeam", &GameMenu::ChangeTeam);
}

// A team mode is recognised by its controller's type, not by a list of modes. clanwar is refused
// even under a team controller, and so is a spectator.
bool GameMenu::teamChangeOffered() {
    if (!Vexa::BCS) return false;
    const BattleControllerScript& bcs = *Vexa::BCS;
    bool team = bcs.gameTypeController && bcs.gameTypeController.as<TeamControllerBase>();
    return !bcs.isSpectator() && team && bcs.gameType != GameType::clanwar;
}

void GameMenu::onEnable() {
    Mox2MenuBase::onEnable();
    if (!teamButton) return;
    // Asked again at each opening, because the answer depends on the state of the match at that
    // moment.
    teamButton->setActive(teamChangeOffered());
    // The card's rows close up round a hidden team button, so that no gap shows in its place.
    UIGrid::repositionParentOf(*teamButton);
}

void GameMenu::Resume() { object().setActive(false); }

void GameMenu::ExitMain() { openExitMenu(); }

// Searches the UI root first and falls back to the Mox2Menu instance. If neither holds an
// EXIT_MENU, nothing opens.
void GameMenu::openExitMenu() {
    Object* root = Mox2UI::rootObject();
    Object* exit = root ? Mox2UI::childNamed(*root, "EXIT_MENU") : nullptr;
    if (!exit) {
        if (Ref<Mox2Menu> menu = Mox2Menu::instance()) exit = Mox2UI::childNamed(menu->object(), "EXIT_MENU");
    }
    if (exit) exit->setActive(true);
}

// The avatar is marked paused before the menu is looked up. Without an avatar that step is skipped
// and the team menu can still open.
void GameMenu::ChangeTeam() {
    if (Vexa::BCS && Vexa::BCS->ps) Vexa::BCS->ps->paused = true;
    if (Ref<TeamStartMenu> menu = Mox2UI::FindAndOpenMenu<TeamStartMenu>("start_teams")) menu->BeginPlay();
}

// ---- Pause and mission pause ----------------------------------------------------------------

void PauseMenu::describe(Type<PauseMenu>& type) { type.message("ResumeGame", &PauseMenu::ResumeGame); }

void PauseMenu::ResumeGame() {
    // The menu closed is the current one, which need not be the object this component sits on.
    if (Ref<Object> menu = Mox2UI::currentMenu()) menu->setActive(false);
}

void MissionPause::describe(Type<MissionPause>& type) { type.field("mission", &MissionPause::mission, true); }

void MissionPause::onEnable() {
    // Without a label or a chosen map the method leaves whatever text was there.
    if (!mission || !Vexa::OH || !Vexa::OH->tempMap) return;
    MissionDesc m = MissionBox::FindMissionById(Vexa::OH->tempMap->missionId);
    mission->setText(MissionBox::GetMissionDesc(m));
}

// ---- Touch tutorial -------------------------------------------------------------------------

void UITutorial::describe(Type<UITutorial>& type) {
    type.field("hand", &UITutorial::hand, true)
        .field("black", &UITutorial::black, true)
        .field("label", &UITutorial::label, true)
        .message("onClick", &UITutorial::onClick);
}

// On a touch screen "ui_tutorial1" is looked up as "ui_tutorial1_touch" first. A key without touch
// wording falls through to its plain text, so not every key needs both. The method is static and
// has no component to ask, so it reaches the runtime through Vexa, and only while that is
// attached.
std::string UITutorial::InputText(std::string_view key) {
    const Input* input = Vexa::attached() ? Vexa::runtime().service<Input>() : nullptr;
    if (input && input->hasTouchScreen()) {
        const std::string touchKey = std::string(key) + "_touch";
        if (Localize::hash().contains(touchKey)) return Localize::text(touchKey);
    }
    return Localize::text(key);
}

void UITutorial::onStart() {
    Object* root = Mox2UI::rootObject();
    if (black && root) {
        // An anchor already on the object is reused, so that it never gets a second one.
        UIAnchor* anchor = black->object().getComponent<UIAnchor>().tryGet();
        if (!anchor) anchor = &black->object().addComponent<UIAnchor>();
        anchor->target = Ref<Object>(root);
        // The sides are set at 0 and 1 of the root and pushed 10 units outward, so the black
        // sprite reaches past the edges.
        anchor->left = {true, 0, -10};
        anchor->bottom = {true, 0, -10};
        anchor->right = {true, 1, 10};
        anchor->top = {true, 1, 10};
        anchor->updateAnchors();
    }
    if (Ref<Mox2UI> ui = Mox2UI::instance()) ui->UpdateTouchZones();
    // The hand shows a finger's swipes: without a touch screen, as the HUD's touch controls, it
    // stays hidden, and the texts name the mouse and the keys instead.
    Input* input = runtime().service<Input>();
    if (hand && !(input && input->hasTouchScreen())) hand->object().setActive(false);
    if (label) label->setText(InputText("ui_tutorial1"));
    if (black)
        if (Ref<HUDTouch> touch = black->object().getComponent<HUDTouch>()) touch->SetZone("ZONE");
}

void UITutorial::onUpdate() {
    TouchKit* kit = runtime().service<TouchKit>();
    // With keys and mouse the same lessons pass by looking with the mouse and walking with keys.
    bool keys = VexaInput::keyboardMouse();
    // The two lessons are branches of one chain, so a single frame passes at most one of them,
    // even if the player looks and walks at once.
    if (_nnevent == 0) {
        // A drag already under way counts as well as a new press, so a finger that was down before
        // the overlay came can pass the lesson.
        bool looked = kit && (kit->zone(TouchKit::kLookZone).justPressed() ||
                              kit->zone(TouchKit::kLookZone).dragging());
        if (keys) looked = looked || VexaInput::GetAxis("Mouse X") != 0 || VexaInput::GetAxis("Mouse Y") != 0;
        if (looked) {
            _nnevent = 1;
            if (hand) hand->Play("left");
            if (label) label->setText(InputText("ui_tutorial2"));
        }
    } else if (_nnevent == 1) {
        bool walked = kit && kit->stick(TouchKit::kWalkStick).justPressed();
        if (keys)
            walked = walked || VexaInput::GetAxis("Horizontal") != 0 || VexaInput::GetAxis("Vertical") != 0;
        if (walked) {
            // No branch handles 2, so from here on onUpdate changes nothing.
            _nnevent = 2;
            if (hand) hand->object().setActive(false);
            if (black) black->object().setActive(false);
        }
    }
}

}  // namespace vexa
