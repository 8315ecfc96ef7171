/*
 * Makes the mode classes known to the type registry, each under its own class name and, where one
 * is given, with its base class. It first brings in the match, player and weapon types that the
 * modes build on, then adds controllers, the scene components that belong to them and the settings
 * assets. A repeated call on the same registry does nothing.
 */
#include "game/modes/Registration.h"

#include "engine/scene/Type.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/Registration.h"
#include "game/modes/BattleRoyale.h"
#include "game/modes/BombMode.h"
#include "game/modes/CaptureTheFlag.h"
#include "game/modes/ClanAndCrystal.h"
#include "game/modes/Domination.h"
#include "game/modes/Missions.h"
#include "game/modes/ModeSettings.h"
#include "game/modes/ShooterModes.h"
#include "game/modes/Survival.h"
#include "game/modes/Tutorial.h"
#include "game/modes/WaveModes.h"
#include "game/player/Registration.h"
#include "game/weapons/Registration.h"

namespace vexa {

void registerModeTypes(TypeRegistry& types) {
    // ShooterController stands for the whole set: it is the first type added below, so finding it
    // means an earlier call has already been here. It must stay in the list for the guard to work.
    if (types.find<ShooterController>()) return;
    // Bases such as RoundGameType, TeamControllerBase and WeaponScript are not added by this
    // function, so these calls come before the entries that name them.
    registerMatchTypes(types);
    registerPlayerTypes(types);
    registerWeaponTypes(types);
    types.add<ShooterController, RoundGameType>("ShooterController");
    types.add<TeamShooterController, TeamControllerBase>("TeamShooterController");
    // Derived modes follow their base: TeamShooterController is added before this type, GTClanWar
    // and CrystalGame.
    types.add<BountyHuntingGame, TeamShooterController>("BountyHuntingGame");
    types.add<FlagScript, Component>("FlagScript");
    types.add<FlagTouchScript, Component>("FlagTouchScript");
    types.add<CaptureTheFlagController, TeamControllerBase>("CaptureTheFlagController");
    types.add<DominatingPointScript, Component>("DominatingPointScript");
    types.add<DominatingPointItem, GameMapItem>("DominatingPointItem");
    types.add<DominatingController, TeamControllerBase>("DominatingController");
    types.add<BombScript, WeaponWorld>("BombScript");
    types.add<WeaponBomb, WeaponScript>("WeaponBomb");
    types.add<BombRespawnScript, GameMapItem>("BombRespawnScript");
    types.add<BombController, TeamControllerBase>("BombController");
    types.add<GTClanWar, TeamShooterController>("GTClanWar");
    types.add<CrystalGame, TeamShooterController>("CrystalGame");
    // Added ahead of the five missions that name it as their base.
    types.add<MissionBase, GameTypeControllerBase>("MissionBase");
    types.add<MissionReachTheExit, MissionBase>("MissionReachTheExit");
    types.add<MissionHoldNSecond, MissionBase>("MissionHoldNSecond");
    types.add<MissionKillNMonsters, MissionBase>("MissionKillNMonsters");
    types.add<MissionKillMonstersInTime, MissionBase>("MissionKillMonstersInTime");
    types.add<MissionExitInTime, MissionBase>("MissionExitInTime");
    types.add<MissionActivator>("MissionActivator");
    types.add<TutorialController>("TutorialController");
    types.add<TutorialText>("TutorialText");
    types.add<TutorialActivator>("TutorialActivator");
    types.add<TutorialPawn, Pawn>("TutorialPawn");
    types.add<TutorialKill>("TutorialKill");
    types.add<TutorialDoor>("TutorialDoor");
    types.add<TutorialScript>("TutorialScript");
    types.add<GasDamageScript, GameMapItem>("GasDamageScript");
    types.add<BattleRoyale, RoundGameType>("BattleRoyale");
    types.add<Survival, RoundGameType>("Survival");
    types.add<SurvivalRespawnScript, Component>("SurvivalRespawnScript");
    types.add<ZombieMod, GameTypeControllerBase>("ZombieMod");
    // The two settings types go in as records, without a base, unlike the components around them;
    // ModeSettings holds one of each.
    types.addRecord<BattleRoyaleGameConfig>("BattleRoyaleGameConfig");
    types.addRecord<CrystalGameConfig>("CrystalGameConfig");
    types.add<ModeSettings, Component>("ModeSettings");
    types.add<HordeController, GameTypeControllerBase>("HordeController");
}

}  // namespace vexa
