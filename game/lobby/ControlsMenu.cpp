#include "game/lobby/ControlsMenu.h"

#include "engine/base/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "engine/ui/UISystem.h"
#include "game/core/Vexa.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/ControlsConfig.h"

namespace vexa {

void ControlsMenu::describe(Type<ControlsMenu>& type) {
    type.field("dragControls", &ControlsMenu::dragControls)
        .message("SetDefaultPos", &ControlsMenu::SetDefaultPos);
}

void ControlsMenu::onEnable() {
    if (!DefaultPos) {
        DefaultPos.emplace();
        for (const auto& control : dragControls)
            DefaultPos->push_back(control ? control->transform().localPosition() : glm::vec3(0));
    }
    ControlsConfig::Read(dragControls);
}

void ControlsMenu::onDisable() {
    ControlsConfig::Write(dragControls);
    // The match HUD re-places its own controls from the layout just stored.
    if (Vexa::BCS && Vexa::BCS->hud) Vexa::BCS->hud->call("ApplyConfig");
}

void ControlsMenu::SetDefaultPos() {
    // The layout is keyed by the screen that the touch input measures, as the record's reader keys it.
    glm::ivec2 screen{0, 0};
    if (const Input* input = runtime().service<Input>()) screen = input->screenSize();
    Preferences* prefs = runtime().service<Preferences>();
    for (std::size_t i = 0; i < dragControls.size(); ++i) {
        if (prefs) prefs->deleteKey(ControlsConfig::key(screen.x, screen.y));
        if (dragControls[i] && DefaultPos && i < DefaultPos->size())
            dragControls[i]->transform().setLocalPosition((*DefaultPos)[i]);
    }
}

}  // namespace vexa
