/*
 * Adds the HUD's components to the type registry under the names given as strings, after the
 * shop's types. A second template argument names the base class, and bases added here come before
 * the classes built on them. The function can be called more than once, because a registry that
 * already knows UIHUD is left as it is.
 */
#include "game/hud/Registration.h"

#include "engine/scene/Type.h"
#include "game/hud/EndRound.h"
#include "game/hud/HUDMenus.h"
#include "game/hud/MissionDialogs.h"
#include "game/hud/MissionScreens.h"
#include "game/hud/ScoreBoard.h"
#include "game/hud/TaskDialogs.h"
#include "game/hud/TaskRuntime.h"
#include "game/hud/TeamStartMenu.h"
#include "game/hud/UIHUD.h"
#include "game/shop/Registration.h"
#include "game/ui/Mox2UI.h"

namespace vexa {

void registerHudTypes(TypeRegistry& types) {
    // UIHUD stands for the whole set, so its registration has to stay in this function. Without it
    // a second call would add every type again.
    if (types.find<UIHUD>()) return;
    registerShopTypes(types);
    // Added with addRecord instead of add, and under a name that differs from the C++ one;
    // DamageSprite itself follows further down.
    types.addRecord<DamageSprite::Sprite>("DamageSpriteEntry");
    types.add<HUDBar>("HUDBar");
    types.add<HUDValue>("HUDValue");
    // HUDValue has to be added before this line. The same order holds for HUDStatus,
    // ResultDialogBase, TaskDialogBase and TaskBase below, so a new derived type belongs after its
    // base.
    types.add<HUDTeamScore, HUDValue>("HUDTeamScore");
    types.add<HUDTimer>("HUDTimer");
    types.add<SecondsTimer>("SecondsTimer");
    types.add<HUDAmmo>("HUDAmmo");
    types.add<HUDStatus>("HUDStatus");
    types.add<HUDTeams, HUDStatus>("HUDTeams");
    types.add<HudStars, HUDStatus>("HudStars");
    types.add<HUDHunt, HUDStatus>("HUDHunt");
    types.add<HUDMission, HUDStatus>("HUDMission");
    types.add<HUDTasks>("HUDTasks");
    types.add<ResultDialogBase>("ResultDialogBase");
    types.add<EndMissionDialog, ResultDialogBase>("EndMissionDialog");
    types.add<TaskDoneDialog, ResultDialogBase>("TaskDoneDialog");
    types.add<MissionTab>("MissionTab");
    types.add<MissionItem>("MissionItem");
    types.add<MissionPlayDialog>("MissionPlayDialog");
    types.add<MissionsMenu>("MissionsMenu");
    types.add<TaskDialogBase>("TaskDialogBase");
    types.add<TaskDialog, TaskDialogBase>("TaskDialog");
    types.add<TaskDialogStory, TaskDialogBase>("TaskDialogStory");
    types.add<TaskDialogDaily3, TaskDialogBase>("TaskDialogDaily3");
    types.add<UISubTaskItem>("UISubTaskItem");
    types.add<UITaskItem>("UITaskItem");
    types.add<TaskBase>("TaskBase");
    types.add<TaskGainBonus, TaskBase>("TaskGainBonus");
    types.add<TaskHoldNSecond, TaskBase>("TaskHoldNSecond");
    types.add<TaskKillNMonsters, TaskBase>("TaskKillNMonsters");
    types.add<TaskKillNPlayers, TaskBase>("TaskKillNPlayers");
    types.add<TaskBuyWeapon, TaskBase>("TaskBuyWeapon");
    types.add<TaskBuyItem, TaskBase>("TaskBuyItem");
    types.add<TaskDayli3, TaskBase>("TaskDayli3");
    types.add<HUDChat>("HUDChat");
    types.add<HUDChatInput>("HUDChatInput");
    types.add<KilledItem>("KilledItem");
    types.add<HUDKills>("HUDKills");
    types.add<HUDBonus>("HUDBonus");
    types.add<SystemMessages>("SystemMessages");
    types.add<HUDMessages>("HUDMessages");
    types.add<HUDCrosshair>("HUDCrosshair");
    types.add<DamageSprite>("DamageSprite");
    types.add<HUDPoints>("HUDPoints");
    types.add<PointTextScript>("PointTextScript");
    types.add<MiniMap>("MiniMap");
    types.add<UIHUD>("UIHUD");
    types.add<GameMenu, Mox2MenuBase>("GameMenu");
    types.add<PauseMenu>("PauseMenu");
    types.add<MissionPause>("MissionPause");
    types.add<UITutorial>("UITutorial");
    types.add<EndRoundMenu>("EndRoundMenu");
    types.add<EndRoundNewDialog>("EndRoundNewDialog");
    types.add<NewLevelDialog>("NewLevelDialog");
    types.add<ReviveMenu>("ReviveMenu");
    types.add<TeamStartMenu, Mox2MenuBase>("TeamStartMenu");
    // A chain of three levels: Tab, then SingleTab, then DmTab and SurvTab. Moving a line up past
    // its base would break the order the list keeps.
    types.add<Tab>("Tab");
    types.add<SingleTab, Tab>("SingleTab");
    types.add<DmTab, SingleTab>("DmTab");
    types.add<SurvTab, SingleTab>("SurvTab");
    types.add<TabHead>("TabHead");
    types.add<TeamTab, Tab>("TeamTab");
    types.add<ScoreBoard>("ScoreBoard");
}

}  // namespace vexa
