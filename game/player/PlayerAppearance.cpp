// How every avatar looks: the owner's skin and clothes told to the room, the team tint, the
// name plate and the rank badge.
#include <fmt/core.h>

#include "engine/base/Numbers.h"
#include "engine/base/Text.h"
#include "engine/render/EffectRenderers.h"
#include "engine/render/Material.h"
#include "engine/render/Renderers.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/core/AssetHolders.h"
#include "game/core/GameUtils.h"
#include "game/core/Vexa.h"
#include "game/hud/HUDValues.h"
#include "game/hud/UIHUD.h"
#include "game/match/BattleControllerScript.h"
#include "game/player/DressScript.h"
#include "game/player/JetPackScript.h"
#include "game/player/PlayerCombat.h"
#include "game/player/PlayerRoom.h"
#include "game/player/PlayerScript.h"
#include "game/weapons/WeaponScript.h"

namespace vexa {

namespace {
constexpr std::size_t kJetPackPlace = 3;  ///< the spine group's position in the clothes text
bool isJetPack(std::int32_t id) { return id == 65 || id == 93 || id == 94; }
}  // namespace

void PlayerScript::describeAppearance(Type<PlayerScript>& type) {
    type.roomMessage("_PlayerDressSkin", &PlayerScript::_PlayerDressSkin, From::owner)
        .message("onAssetsLoaded", &PlayerScript::onAssetsLoaded)
        .message("ShowMyTeam", &PlayerScript::ShowMyTeam);
}

// Both branches end in _PlayerDressSkin, so a change to how clothes are put on belongs there.
// Without a room it is called directly with an empty MessageInfo.
void PlayerScript::PlayerDressSkin() {
    // With no account parameters loaded, the skin and clothes this avatar already holds are sent
    // again.
    if (const GameParamsScript* gps = Vexa::GPS.tryGet()) {
        playerSkin = gps->playerSkin;
        playerClothes = gps->playerClothesStr();
    }
    if (combat::room(runtime()))
        sendRoomMessage("_PlayerDressSkin", Target::All, {Value(playerSkin), Value(playerClothes)});
    else
        _PlayerDressSkin(playerSkin, playerClothes, MessageInfo{});
}

void PlayerScript::_PlayerDressSkin(std::int32_t newSkin, const std::string& newClothes,
                                    const MessageInfo& info) {
    (void)info;
    playerSkin = newSkin;
    playerClothes = newClothes;
    // The dress script gets one text: skin 4, team 1 and clothes "0;0;0;65" become "4;1;0;0;0;65".
    // The clothes stand two places further on there, which is why the spine lookup below splits
    // playerClothes and not this text.
    if (dressScript) {
        dressScript->DressSkin(fmt::format("{};{};{}", playerSkin, team, playerClothes));
    }
    if (weaponGOScript) weaponGOScript->DressSkin(playerSkin, team);
    if (dressScript) dressScript->SetView(view3face);

    // The jet pack follows this avatar's own clothes: the spine entry of its clothes text.
    const std::vector<std::string> worn = text::split(playerClothes, ';');
    // A clothes text with fewer than four entries gives -1 and an unreadable entry gives 0.
    // Neither is a jet pack id, so both mean no pack.
    const std::int32_t spine =
        kJetPackPlace < worn.size() ? tryParseInt32(worn[kJetPackPlace]).value_or(0) : -1;
    jetPackDressed = isJetPack(spine);
    // jetpackScript is replaced only when a pack is found and otherwise keeps its last value;
    // jetPackDressed is what tells whether one is worn now.
    if (jetPackDressed && dressScript) {
        if (Object* pack = dressScript->clothesTypeGO[static_cast<std::size_t>(ClothesPlace::spine)].tryGet())
            if (auto found = pack->getComponentInChildren<JetPackScript>(true)) jetpackScript = found;
    }
    if (type == 0)
        if (UIHUD* hud = combat::hud(); hud && hud->jetpack) hud->jetpack->object().setActive(jetPackDressed);
}

// The number is stored before the range check, so a team outside 0 to 2 stays in the field but
// reaches neither the HUD, the name plate nor the room.
void PlayerScript::SetTeam(int _team) {
    team = _team;
    if (team > 2 || team < 0) return;
    BattleControllerScript* bcs = combat::match();
    // The mode gives a new avatar its team before the avatar has started and knows whether it
    // is the owner's; its view knows already.
    const bool owners = type == 0 || (type < 0 && (isMine() || !room::inRoom()));
    // A copy of another player's avatar only updates its name plate. Announcing the team is left
    // to the owner's client.
    if (!owners) {
        ShowName(bcs && bcs->ps && bcs->ps->team == team);
        return;
    }
    if (UIHUD* hud = combat::hud()) hud->SetTeam(team);
    if (bcs) bcs->RefreshPlayersTable();
    // The merge changes the local property set, and the publish after it passes the new team on to
    // the room.
    if (RoomClient* room = combat::room(runtime())) {
        rooms::mergeProperties(room->localProperties(), {{"t", Value(std::int32_t{team})}});
        room->publishLocalProperties();
    }
}

// The argument is only a wish: a dead avatar's plate is hidden, and a living one's is shown in the
// two listed game types and for a matching team. Only in the remaining cases does p decide.
void PlayerScript::ShowName(bool p) {
    if (type == 0) return;
    const GameType game = combat::gameType();
    const bool teamGame = combat::gameMode() == GameMode::teams;
    const BattleControllerScript* bcs = combat::match();
    if (dead) {
        p = false;
    } else if (game == GameType::CryatalGame || game == GameType::BountyHunting ||
               (teamGame && bcs && bcs->ps && bcs->ps->team == team)) {
        p = true;
    }
    // The text's parent is switched, so whatever hangs beside the text goes with it.
    if (textGO && textGO->object().parent()) textGO->object().parent()->setActive(p);
    const bool crystals = game == GameType::CryatalGame;
    // The crystal parts depend on the game type alone and ignore p.
    if (textCrystal) textCrystal->object().setActive(crystals);
    if (CrystalPlane) CrystalPlane->object().setActive(crystals);
    // SetTeam can leave a number here that has no colour, so the index is checked at both ends;
    // the text then keeps its present colour.
    if (p && teamGame && bcs && team >= 0 && static_cast<std::size_t>(team) < bcs->teamColor.size() && textGO)
        textGO->color = bcs->teamColor[static_cast<std::size_t>(team)];
}

void PlayerScript::dressView(bool thirdPerson) {
    if (dressScript) dressScript->SetView(thirdPerson);
}

// The bundle id is ignored: every such message tries again, and the badge is drawn once ASS2 is
// there.
void PlayerScript::onAssetsLoaded(int id) {
    (void)id;
    if (Vexa::ASS2) showRank();
}

}  // namespace vexa
