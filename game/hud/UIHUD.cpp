/*
 * Drives the in-match display from the local avatar, the battle controller and the stored
 * settings. Creation applies the control layout, Init selects the statistics panel for the game
 * type, and BeginGame shows the parts that depend on the mode. After that onUpdate copies health,
 * armour, stamina, ammunition and score into the widgets, while messages such as ActivityMessage
 * or ChoseWeapon bring up short-lived parts. The activity text and the activity progress share one
 * expiry time, activityMessageTime. Widgets are optional references, so each use is guarded by a
 * check.
 */
#include "game/hud/UIHUD.h"

#include <array>
#include <cmath>

#include <fmt/core.h>

#include "engine/input/Input.h"
#include "engine/input/TouchController.h"
#include "engine/input/TouchKit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"
#include "game/account/InventoryScript.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/core/Vexa.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/player/ControlsConfig.h"
#include "game/player/PlayerScript.h"
#include "game/shop/QuickSlots.h"
#include "game/ui/Anchors.h"
#include "game/ui/Mox2UI.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {

/// Mirrors an anchor to the other side of the screen for the left hand.
void mirrorAnchor(Object* object, VexaAnchor::Side right, VexaAnchor::Side left, bool lefthanded) {
    // The offset's sign follows the side: negative points inwards from the right edge, positive
    // from the left. Taking the absolute value first makes repeated calls harmless: an offset of
    // -20 becomes 20 on the left, stays 20 on a second call, and returns to -20 on the right. The
    // side and offset are set before place so that it works with the new values.
    if (!object) return;
    Ref<VexaAnchor> anchor = object->getComponent<VexaAnchor>();
    if (!anchor) return;
    anchor->side = lefthanded ? right : left;
    float x = std::fabs(anchor->pixelOffset.x);
    anchor->pixelOffset.x = lefthanded ? -x : x;
    anchor->setEnabled(true);
    anchor->place();
}

bool isTeamController(const BattleControllerScript& bcs) {
    return bcs.gameTypeController && bcs.gameTypeController.template as<TeamControllerBase>();
}

// Null when the service is not registered, so callers check the result.
TouchKit* touchKit(Runtime& runtime) { return runtime.service<TouchKit>(); }

}  // namespace

void UIHUD::describe(Type<UIHUD>& type) {
    type.field("hp", &UIHUD::hp, true)
        .field("armor", &UIHUD::armor, true)
        .field("overHeat", &UIHUD::overHeat, true)
        .field("stamina", &UIHUD::stamina, true)
        .field("ammo", &UIHUD::ammo, true)
        .field("score", &UIHUD::score, true)
        .field("teams", &UIHUD::teams, true)
        .field("points", &UIHUD::points, true)
        .field("SurvivalPoints", &UIHUD::SurvivalPoints, true)
        .field("frags", &UIHUD::frags, true)
        .field("timer", &UIHUD::timer, true)
        .field("SurvTimer", &UIHUD::SurvTimer, true)
        .field("jetpack", &UIHUD::jetpack, true)
        .field("recharge", &UIHUD::recharge)
        .field("bonus", &UIHUD::bonus, true)
        .field("chat", &UIHUD::chat, true)
        .field("kills", &UIHUD::kills, true)
        .field("shooterStats", &UIHUD::shooterStats, true)
        .field("survivalStats", &UIHUD::survivalStats, true)
        .field("teamsStats", &UIHUD::teamsStats, true)
        .field("ctfStats", &UIHUD::ctfStats, true)
        .field("dominatingStats", &UIHUD::dominatingStats, true)
        .field("mission0Stats", &UIHUD::mission0Stats, true)
        .field("specItems", &UIHUD::specItems, true)
        .field("weapons", &UIHUD::weapons, true)
        .field("huntStats", &UIHUD::huntStats, true)
        .field("battleRoyaleLabelWinPlayer", &UIHUD::battleRoyaleLabelWinPlayer, true)
        .field("aim", &UIHUD::aim, true)
        .field("crosshair", &UIHUD::crosshair, true)
        .field("respawnBanner", &UIHUD::respawnBanner, true)
        .field("tasks", &UIHUD::tasks, true)
        .field("zoom", &UIHUD::zoom, true)
        .field("fire", &UIHUD::fire, true)
        .field("fireSniper", &UIHUD::fireSniper, true)
        .field("jump", &UIHUD::jump, true)
        .field("activityProgress", &UIHUD::activityProgress, true)
        .field("sm", &UIHUD::sm, true)
        .field("damages", &UIHUD::damages, true)
        .field("miniMap", &UIHUD::miniMap, true)
        .field("activityMessage", &UIHUD::activityMessage, true)
        .field("touchReload", &UIHUD::touchReload, true)
        .field("touchDown", &UIHUD::touchDown, true)
        .field("touchChange", &UIHUD::touchChange, true)
        .field("twoHandedGO", &UIHUD::twoHandedGO, true)
        .field("lstick", &UIHUD::lstick, true)
        .field("useActivity", &UIHUD::useActivity, true)
        .field("messages", &UIHUD::messages, true)
        .field("chatButton", &UIHUD::chatButton, true)
        .field("touchControls", &UIHUD::touchControls, true)
        .message("Init", &UIHUD::Init)
        .message("BeginGame", &UIHUD::BeginGame)
        .message("SetTeam", &UIHUD::SetTeam)
        .message("ActivityMessage", &UIHUD::ActivityMessage)
        .message("ActivityProgress", &UIHUD::ActivityProgress)
        .message("ShowWeaponsSelect", &UIHUD::ShowWeaponsSelect)
        .message("ChoseWeapon", &UIHUD::ChoseWeapon)
        .message("SetLeftHandedMode", &UIHUD::SetLeftHandedMode)
        .message("ApplyConfig", &UIHUD::ApplyConfig)
        .message("EventBuyVIPDone", &UIHUD::EventBuyVIPDone);
}

void UIHUD::onCreate() {
    ApplyConfig();
    // Without a touch screen the on-screen controls stay hidden; keys and mouse play instead.
    Input* input = runtime().service<Input>();
    // A missing Input service counts as no touch screen, so the controls are hidden then too.
    if (touchControls && !(input && input->hasTouchScreen())) touchControls->setActive(false);
}

// Several game types share a panel, and type 5 also depends on the mission: mission 8 gives
// survivalStats, any other mission gives mission0Stats. Types without a case, such as 3, yield an
// empty reference, and Init then shows no panel.
Ref<Object> UIHUD::statsPanelFor(int gameType, int missionType) const {
    switch (gameType) {
        case 1:
            return survivalStats;
        case 2:
            return shooterStats;
        case 4:
            return teamsStats;
        case 5:
            return missionType == 8 ? survivalStats : mission0Stats;
        case 6:
            return ctfStats;
        case 7:
            return dominatingStats;
        case 9:
            return teamsStats;
        case 10:
            return shooterStats;
        case 11:
        case 12:
            return teamsStats;
        case 13:
            return survivalStats;
        default:
            return {};
    }
}

void UIHUD::Init() {
    // All six panels are switched off before one is chosen, so a panel left active in the scene
    // cannot show beside the right one.
    for (const Ref<Object>& panel :
         {shooterStats, survivalStats, teamsStats, ctfStats, dominatingStats, mission0Stats})
        if (panel) panel->setActive(false);
    if (timer) timer->object().setActive(false);
    if (Vexa::BCS) {
        int gameType = static_cast<int>(Vexa::BCS->gameType);
        int missionType = static_cast<int>(Vexa::BCS->missionType);
        if (Ref<Object> panel = statsPanelFor(gameType, missionType)) {
            // The panel is switched on through its HUDStatus, so one that lacks this component
            // stays hidden.
            curstat = panel->getComponent<HUDStatus>();
            if (curstat) curstat->object().setActive(true);
        }
    }
    if (weapons) {
        // ShowWeaponsSelect relies on the panel cached here. The weapon bar starts fully
        // transparent and becomes visible when that method sets the alpha back to 1.
        _weaponsPanel = weapons->getComponent<UIPanel>();
        if (_weaponsPanel) _weaponsPanel->setAlpha(0);
    }
}

void UIHUD::BeginGame() {
    if (!Vexa::BCS) return;
    BattleControllerScript& bcs = *Vexa::BCS;
    if (teams) {
        // The team widget is shown or hidden by the kind of controller, not by the game type
        // number, and its own BeginGame runs just for team modes.
        bool team = isTeamController(bcs);
        teams->object().setActive(team);
        if (team) teams->BeginGame();
    }
    if (specItems && bcs.gameMode == GameMode::cooperative) specItems->setActive(true);
    if (ammo) ammo->object().setActive(true);
}

void UIHUD::SetTeam(int team) {
    // Ignored outside team modes, where BeginGame keeps the team widget hidden.
    if (Vexa::BCS && isTeamController(*Vexa::BCS) && teams) teams->UpdateTeam(team);
}

void UIHUD::ActivityMessage(const std::string& text) {
    if (!activityMessage) return;
    activityMessage->setText(text);
    // The text lives for 0.3 seconds, so a caller must repeat the message to keep it up: sent at
    // time 10.0 it expires after 10.3 unless renewed.
    activityMessageTime = runtime().time() + 0.3f;
    activityMessage->object().setActive(true);
}

void UIHUD::ActivityProgress() {
    if (!activityProgress) return;
    activityProgress->object().setActive(true);
    // Writes the same deadline as ActivityMessage, so either message also prolongs the other's
    // widget if that is showing.
    activityMessageTime = runtime().time() + 0.3f;
}

void UIHUD::ShowWeaponsSelect() {
    if (_weaponsPanel) _weaponsPanel->setAlpha(1);
    if (weapons) weapons->setActive(true);
    _hideWeapon = runtime().time() + 5;
}

void UIHUD::ChoseWeapon(int num) {
    // Done before the slot is selected, so the bar is active and opaque when CurrentSlot runs.
    ShowWeaponsSelect();
    if (!weapons) return;
    if (Ref<FastInventarPanel> panel = weapons->getComponent<FastInventarPanel>()) panel->CurrentSlot(num);
}

void UIHUD::SetLeftHandedMode(bool lefthanded) {
    // Both callers hand over the stored setting; the stored one is what counts.
    bool left = Vexa::OH ? Vexa::OH->lefthanded : lefthanded;
    if (TouchKit* kit = touchKit(runtime())) kit->setLeftHanded(left);
    mirrorAnchor(miniMap.tryGet(), VexaAnchor::Side::TopRight, VexaAnchor::Side::TopLeft, left);
    if (chat) {
        // The text is aligned towards the screen edge that the chat is moved to.
        if (chat->textLabel)
            chat->textLabel->setAlignment(left ? UILabel::Alignment::Right : UILabel::Alignment::Left);
        mirrorAnchor(&chat->object(), VexaAnchor::Side::BottomRight, VexaAnchor::Side::BottomLeft, left);
    }
    if (kills) mirrorAnchor(&kills->object(), VexaAnchor::Side::TopRight, VexaAnchor::Side::TopLeft, left);
    // A scale of -1 on x mirrors the whole object, children included, and 1 restores it. The value
    // is set outright rather than multiplied, so repeated calls do not flip it back.
    if (twoHandedGO) twoHandedGO->transform().setLocalScale(glm::vec3(left ? -1.f : 1.f, 1, 1));
}

void UIHUD::ApplyConfig() {
    // The controls are a mix of plain objects and components, and this brings both to an object
    // reference. The branch must be decided at compile time, because an Object reference is
    // returned as it is while a component has to be asked for its object.
    auto objectOf = [](const auto& ref) -> Ref<Object> {
        if (!ref) return {};
        if constexpr (std::is_same_v<std::decay_t<decltype(*ref)>, Object>)
            return ref;
        else
            return Ref<Object>(&ref->object());
    };
    // An absent control still takes its slot as an empty reference, so the others keep their
    // positions in the array passed to Read.
    std::array<Ref<Object>, 8> controls{objectOf(touchChange), objectOf(jetpack),     objectOf(fire),
                                        objectOf(zoom),        objectOf(touchReload), objectOf(jump),
                                        objectOf(chatButton),  objectOf(fireSniper)};
    ControlsConfig::Read(controls);
}

void UIHUD::setIsVisible(bool visible) {
    _isVisible = visible;
    object().setActive(visible);
}

void UIHUD::showAmmo(HUDAmmo& ammo, int bulletsType, int clipSize, int clip, int reserve) {
    if (!ammo.names.empty()) {
        // Clamps the type into the name list: with three names, type 7 uses index 2 and type -1
        // uses index 0. The emptiness check above is needed because an empty list would give index
        // -1.
        int index = std::min(static_cast<int>(ammo.names.size()) - 1, std::max(bulletsType, 0));
        if (ammo.sprite) ammo.sprite->setSpriteName(ammo.names[static_cast<std::size_t>(index)]);
    }
    // A clip of 12 with 90 in reserve reads "12" and "/90". When the clip size is below 2 the
    // split says little, so 1 loaded and 9 in reserve read as a single "10" with the second label
    // blank.
    if (clipSize >= 2) {
        if (ammo.label) ammo.label->setText(fmt::format("{}", clip));
        if (ammo.labeltotal) ammo.labeltotal->setText(fmt::format("/{}", reserve));
    } else {
        if (ammo.label) ammo.label->setText(fmt::format("{}", clip + reserve));
        if (ammo.labeltotal) ammo.labeltotal->setText("");
    }
}

void UIHUD::updateAmmo() {
    if (!ammo) return;
    // Dereferences the battle controller and the avatar unchecked; onUpdate calls this after
    // testing both.
    PlayerScript& ps = *Vexa::BCS->ps;
    int w = ps.currentWeapon;
    const WeaponParamsObj* record = nullptr;
    if (w >= 0 && Vexa::IS && w < static_cast<int>(Vexa::IS->weaponParams.size()))
        record = Vexa::IS->weaponParams[static_cast<std::size_t>(w)].tryGet();
    bool weaponShown = ps.weaponGOScript && ps.weaponGOScript->object().activeInHierarchy();
    // The counter needs a known weapon record that uses bullets and a weapon model visible in the
    // scene; otherwise the widget is hidden and its text is left alone.
    bool shown = record && record->UsingBullets > 0 && weaponShown;
    ammo->object().setActive(shown);
    if (!shown) return;
    // A weapon index beyond the avatar's clip or bullet list reads as 0 instead of running off the
    // end.
    auto at = [](const std::vector<std::int32_t>& v, int i) {
        return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0;
    };
    showAmmo(*ammo, record->BulletsType, record->clipSizeNow(), at(ps.clips, w), at(ps.bullets, w));
}

void UIHUD::updateLeftStick() {
    if (!lstick) return;
    TouchKit* kit = touchKit(runtime());
    // Without a kit or sticks the widget keeps its last colour, place and size.
    if (!kit || kit->stickCount() == 0) return;
    const TouchStick& stick = kit->stick(TouchKit::kWalkStick);
    glm::vec4 rect = stick.rect();
    glm::vec4 colour = stick.colour();
    // The stick's own opacity and the kit's overall one multiply: a colour alpha of 1 with 0.5 and
    // 0.8 gives 0.4.
    colour.a *= stick.alpha() * kit->alpha;
    lstick->setColor(colour);
    // The rectangle holds a corner and a size, while the widget is placed by its centre: x = 100
    // with width 200 gives 200. Position and size are both converted from screen to interface
    // units.
    glm::vec3 centre = Mox2UI::FromScreenPoint(glm::vec3(rect.x + rect.z / 2, rect.y + rect.w / 2, 0));
    lstick->transform().setLocalPosition(glm::vec3(centre.x, centre.y, 0));
    glm::vec2 size = Mox2UI::FromScreenSize(glm::vec2(rect.z, rect.w));
    lstick->setSize(glm::ivec2(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))));
}

void UIHUD::onUpdate() {
    // Comes before the avatar check, so the chat setting also takes effect while the player has no
    // avatar.
    if (chat && Vexa::OH) chat->object().setActive(!Vexa::OH->hideChat);
    if (!Vexa::BCS || !Vexa::BCS->ps) return;
    PlayerScript& ps = *Vexa::BCS->ps;
    if (hp) hp->setValue(static_cast<float>(ps.health));
    if (armor) armor->setValue(static_cast<float>(ps.armor));
    if (stamina) {
        stamina->setValue(ps.stamina());
        stamina->setMaxvalue(ps.maxStamina);
    }
    updateLeftStick();
    updateAmmo();
    // Cooperative games show the avatar's kills here, other modes its frags.
    if (frags)
        frags->setText(fmt::format("{}", Vexa::BCS->gameMode == GameMode::cooperative ? ps.kills : ps.frags));
    // Both widgets are hidden together once the shared deadline has passed, and both must exist
    // for the check to run. It sits behind the avatar test, so nothing expires while there is no
    // avatar.
    if (activityMessage && activityProgress && activityMessageTime < runtime().time()) {
        activityMessage->object().setActive(false);
        activityProgress->object().setActive(false);
    }
}

}  // namespace vexa
