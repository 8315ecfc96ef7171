#pragma once

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Type.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Widgets.h"
#include "game/account/AccountTypes.h"
#include "game/account/GameParamsScript.h"
#include "game/core/CoreTypes.h"
#include "game/core/ObjectsHolderScript.h"
#include "game/lobby/Registration.h"
#include "game/match/OnlineManager.h"

namespace vexa::testing {

/// Registers, once for the whole program, the classes that the lobby's screens are made of: the
/// room, interface, core and account ones they build on and the session holder.
inline void registerLobbyScreenTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!types().find<NetView>()) registerRoomTypes(types());
    if (!types().find<UILabel>()) registerUiTypes(types());
    if (!types().find<ObjectsHolderScript>()) registerCoreTypes(types());
    if (!types().find<GameParamsScript>()) registerAccountTypes(types());
    if (!types().find<OnlineManager>()) types().add<OnlineManager>("OnlineManager");
    registerLobbyTypes(types());
}

}  // namespace vexa::testing
