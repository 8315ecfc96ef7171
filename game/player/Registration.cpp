/*
 * Registers the avatar's component types with the engine's type registry, handing over each type's
 * name and, where it has one, its base type. The registry itself is the only state: finding
 * PlayerScript there marks the work as done, so a second call changes nothing. Base types go in
 * ahead of the types that name them.
 */
#include "game/player/Registration.h"

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Type.h"
#include "game/player/DeadPawn.h"
#include "game/player/DressScript.h"
#include "game/player/FPSCamera.h"
#include "game/player/HUDTouch.h"
#include "game/player/JetPackScript.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"
#include "game/player/SmoothFollow.h"
#include "game/player/Spectator.h"
#include "game/player/aimprizeltest.h"

namespace vexa {

void registerPlayerTypes(TypeRegistry& types) {
    if (types.find<PlayerScript>()) return;
    // Pawn names NetComponent as its base, so the room types are registered first unless something
    // has already put them in.
    if (!types.find<NetComponent>()) registerRoomTypes(types);
    types.add<Pawn, NetComponent>("Pawn");
    types.add<PlayerScript, Pawn>("PlayerScript");
    types.add<PlayerConfig>("PlayerConfig");
    types.add<JetPackScript>("JetPackScript");
    types.add<HUDTouchBase>("HUDTouchBase");
    types.add<HUDTouch, HUDTouchBase>("HUDTouch");
    types.add<HUDModeTouch>("HUDModeTouch");
    types.add<SmoothFollow>("SmoothFollow");
    types.add<FPSCamera>("FPSCamera");
    types.add<Spectator>("Spectator");
    types.add<FlyCamera>("FlyCamera");
    types.add<aimprizeltest>("aimprizeltest");
    // The avatar's dress and corpse.
    types.add<DressScript>("DressScript");
    types.add<DressItemsScript>("DressItemsScript");
    types.add<TeamDress>("TeamDress");
    types.add<FPSHands>("FPSHands");
    types.add<DeadPawn, Pawn>("DeadPawn");
    types.add<RagDollWakeUp>("RagDollWakeUp");
}

}  // namespace vexa
