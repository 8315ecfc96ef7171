/*
 * Enters the match's records and components in the type registry under their string names, after
 * the room and actor types. Base types are added before the types that name them as base.
 */
#include "game/match/Registration.h"

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Type.h"
#include "game/actors/Registration.h"
#include "game/match/BattleControllerScript.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/NetworkObjectScript.h"
#include "game/match/OnlineManager.h"
#include "game/match/PhysData.h"
#include "game/match/SmallMatchComponents.h"
#include "game/match/WorldHolderScript.h"

namespace vexa {

void registerMatchTypes(TypeRegistry& types) {
    // PhysData stands for the whole set: once it is found, a repeated call adds nothing.
    if (types.find<PhysData>()) return;
    // NetworkObjectScript and NetworkItem below name NetComponent as their base, so the room types
    // come first unless they are already there.
    if (!types.find<NetComponent>()) registerRoomTypes(types);
    registerActorTypes(types);
    types.addRecord<PhysArea>("PhysArea");
    types.addRecord<PhysData>("PhysData");
    types.addRecord<BattleControllerScript::DropBonus>("BattleControllerScript.DropBonus");
    types.addRecord<BattleControllerScript::MonsterWave>("BattleControllerScript.MonsterWave");
    types.addRecord<WorldHolderScript::MiniMap>("WorldHolderScript.MiniMap");
    types.add<BattleControllerScript>("BattleControllerScript");
    types.add<WorldHolderScript>("WorldHolderScript");
    types.add<NetworkObjectScript, NetComponent>("NetworkObjectScript");
    // This chain runs from base to derived: GameTypeControllerBase, RoundGameType,
    // TeamControllerBase.
    types.add<GameTypeControllerBase>("GameTypeControllerBase");
    types.add<RoundGameType, GameTypeControllerBase>("RoundGameType");
    types.add<TeamControllerBase, RoundGameType>("TeamControllerBase");
    types.add<NetworkItem, NetComponent>("NetworkItem");
    types.add<TorchLightScript>("TorchLightScript");
    types.add<BillboardScript>("BillboardScript");
    types.add<RotationPerFrame>("RotationPerFrame");
    types.add<OnlineManager>("OnlineManager");
}

}  // namespace vexa
