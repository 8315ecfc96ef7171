#include "game/actors/Registration.h"

#include "engine/scene/Type.h"
#include "game/actors/ActionAreaScript.h"
#include "game/actors/ItemPropsScript.h"
#include "game/actors/RespawnPoints.h"
#include "game/actors/TriggerScript.h"

namespace vexa {

void registerActorTypes(TypeRegistry& types) {
    if (types.find<ItemPropsScript>()) return;
    types.add<ItemPropsScript>("ItemPropsScript");
    types.add<GameMapItem>("GameMapItem");
    types.add<ActionAreaScript, GameMapItem>("ActionAreaScript");
    types.add<LiftScript, ActionAreaScript>("LiftScript");
    types.add<TriggerScript, GameMapItem>("TriggerScript");
    types.add<MonsterRespawnScript, GameMapItem>("MonsterRespawnScript");
    types.add<TransportRespawnScript, GameMapItem>("TransportRespawnScript");
}

}  // namespace vexa
