/*
 * Links the settings assets owned by this component to the matching entries of the game-type table
 * on the same object, once, at creation.
 */
#include "game/modes/ModeSettings.h"

#include "engine/scene/Object.h"
#include "game/account/GameParamsScript.h"
#include "game/match/MatchTypes.h"
#include "game/modes/BattleRoyale.h"
#include "game/modes/ClanAndCrystal.h"
#include "game/weapons/WeaponTable.h"

namespace vexa {

void ModeSettings::describe(Type<ModeSettings>& type) {
    type.field("battleRoyale", &ModeSettings::battleRoyale, true)
        .field("crystalHunt", &ModeSettings::crystalHunt, true);
}

ModeSettings::ModeSettings() = default;
// Defined here, where both config types are complete; the header only declares them, and
// unique_ptr needs the full type to delete its asset.
ModeSettings::~ModeSettings() = default;

void ModeSettings::apply(GameParamsScript& params) const {
    for (GameTypeConfig& entry : params.gameTypeConfig) {
        if (entry.gametype == GameType::BattleRoyale && battleRoyale)
            entry.GameConfig = Ref<GamesTypeConfig>(battleRoyale.get());
        else if (entry.gametype == GameType::CryatalGame && crystalHunt)
            entry.GameConfig = Ref<GamesTypeConfig>(crystalHunt.get());
    }
}

void ModeSettings::onCreate() {
    // The table must sit on the same object; without a GameParamsScript there, nothing is linked.
    if (Ref<GameParamsScript> params = object().getComponent<GameParamsScript>()) apply(*params);
}

}  // namespace vexa
