#include "game/player/Registration.h"

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Type.h"
#include "game/player/Pawn.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerScript.h"

namespace vexa {

void registerPlayerTypes(TypeRegistry& types) {
    if (types.find<PlayerScript>()) return;
    if (!types.find<NetComponent>()) registerRoomTypes(types);
    types.add<Pawn, NetComponent>("Pawn");
    types.add<PlayerScript, Pawn>("PlayerScript");
    types.add<PlayerConfig>("PlayerConfig");
}

}  // namespace vexa
