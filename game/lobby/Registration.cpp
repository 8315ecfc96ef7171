/*
 * Puts the component classes and one record type of the lobby screens into the type registry, each
 * under the name written beside it, behind a check that turns a repeated call into a no-op.
 */
#include "game/lobby/Registration.h"

#include "engine/scene/Type.h"
#include "game/lobby/ControlsMenu.h"
#include "game/lobby/FriendsLobbyMenu.h"
#include "game/lobby/OnlineMenu.h"
#include "game/lobby/OptionsMenu.h"
#include "game/lobby/PrivateRoomMenu.h"
#include "game/lobby/RoomDialogs.h"

namespace vexa {

void registerLobbyTypes(TypeRegistry& types) {
    // PrivateRoomMenu stands for the whole group: the calls below add it together with the rest,
    // so finding it means the group is already in this registry.
    if (types.find<PrivateRoomMenu>()) return;
    types.add<TabRow>("TabRow");
    types.add<TeamShortList>("TeamShortList");
    types.add<PrivateRoomMenu>("PrivateRoomMenu");
    types.addRecord<OptionsMenu::PlatformSpecific>("OptionsMenu.PlatformSpecific");
    types.add<LRButton>("LRButton");
    types.add<SliderValue>("SliderValue");
    types.add<ProfileInfo>("ProfileInfo");
    types.add<OptionsMenu>("OptionsMenu");
    types.add<ControlsMenu>("ControlsMenu");
    types.add<IndexItem>("IndexItem");
    types.add<RoomItem>("RoomItem");
    types.add<FriendsLobbyMenu>("FriendsLobbyMenu");
    types.add<OnlineModePlay>("OnlineModePlay");
    types.add<OnlineMenu>("OnlineMenu");
    types.add<SelectServerDialog>("SelectServerDialog");
    types.add<NewServerDialog>("NewServerDialog");
    types.add<PasswordDialog>("PasswordDialog");
}

}  // namespace vexa
