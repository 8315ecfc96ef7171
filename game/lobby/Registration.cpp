#include "game/lobby/Registration.h"

#include "engine/scene/Type.h"
#include "game/lobby/PrivateRoomMenu.h"

namespace vexa {

void registerLobbyTypes(TypeRegistry& types) {
    if (types.find<PrivateRoomMenu>()) return;
    types.add<TabRow>("TabRow");
    types.add<TeamShortList>("TeamShortList");
    types.add<PrivateRoomMenu>("PrivateRoomMenu");
}

}  // namespace vexa
