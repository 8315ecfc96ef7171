/*
 * Enters the map item classes into a type registry under their names, each base listed here ahead
 * of the classes derived from it.
 */
#include "game/actors/Registration.h"

#include "engine/scene/Type.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/DoorScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/PathFinderMoveScript.h"
#include "game/actors/RespawnPoints.h"
#include "game/actors/TriggerScript.h"

namespace vexa {

void registerActorTypes(TypeRegistry& types) {
    // ItemPropsScript is the first type added and stands for the whole set, so a second call on
    // the same registry adds nothing. A type registered elsewhere does not stop the rest.
    if (types.find<ItemPropsScript>()) return;
    types.add<ItemPropsScript>("ItemPropsScript");
    types.add<GameMapItem>("GameMapItem");
    types.add<ActionAreaScript, GameMapItem>("ActionAreaScript");
    types.add<LiftScript, ActionAreaScript>("LiftScript");
    types.add<TriggerScript, GameMapItem>("TriggerScript");
    types.add<TriggerAnimation>("TriggerAnimation");
    types.add<DoorScript>("DoorScript");
    types.add<DoorDoubleScript, DoorScript>("DoorDoubleScript");
    types.add<PathFinderMoveScript>("PathFinderMoveScript");
    types.add<TriggerChangeMaterial>("TriggerChangeMaterial");
    types.add<MonsterRespawnScript, GameMapItem>("MonsterRespawnScript");
    types.add<TransportRespawnScript, GameMapItem>("TransportRespawnScript");
}

}  // namespace vexa
