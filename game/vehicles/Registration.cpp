/*
 * Registers the vehicle components with the type registry: the shared transport base, then the car
 * and turret built on it, then the helper and test components.
 */
#include "game/vehicles/Registration.h"

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Type.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/vehicles/SimpleCarScript.h"
#include "game/vehicles/SimpleTurelScript.h"
#include "game/vehicles/TransportScript.h"

namespace vexa {

void registerVehicleTypes(TypeRegistry& types) {
    // TransportScript stands for the whole set, so a repeated call returns before adding anything
    // twice.
    if (types.find<TransportScript>()) return;
    // NetComponent is named below as a base, so the room types go in first.
    if (!types.find<NetComponent>()) registerRoomTypes(types);
    if (!types.find<ObjectsHolderScript::TransportDesc>())
        types.addRecord<ObjectsHolderScript::TransportDesc>("TransportDesc");
    types.add<TransportScript, NetComponent>("TransportScript");
    types.add<SimpleCarScript, TransportScript>("SimpleCarScript");
    types.add<SimpleTurelScript, TransportScript>("SimpleTurelScript");
    types.add<PhysicDriver>("PhysicDriver");
    types.add<AntiRollScript>("AntiRollScript");
    types.add<CarTestScript>("CarTestScript");
    types.add<TestCharacterScript>("TestCharacterScript");
}

}  // namespace vexa
