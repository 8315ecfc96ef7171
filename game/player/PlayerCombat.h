#pragma once

// Helpers that the avatar's combat concerns share: the room, the match, the weapon table.

#include <cstdint>

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Runtime.h"
#include "game/match/MatchTypes.h"

namespace vexa {

class BattleControllerScript;
class WeaponParamsObj;
class UIHUD;

namespace combat {

/// The room client while the game is in a room (the offline mode's one-player room included).
RoomClient* room(const Runtime& runtime);
/// In the offline mode's one-player room.
bool offline(const Runtime& runtime);
/// The match controller of the running match, or nullptr.
BattleControllerScript* match();
UIHUD* hud();
GameMode gameMode();
GameType gameType();
/// The weapon table's entry for an id, or nullptr for an id outside it.
WeaponParamsObj* weapon(std::int32_t id);
/// The number of entries of the weapon table.
std::int32_t weaponCount();
/// Whether the session knows a network template of that name.
bool hasNetTemplate(std::string_view name);
/// Sends the named message to the match controller's object, when there is one.
void toMatch(std::string_view message, const Arg& arg = {});
/// Broadcasts a named message to the session holder and every object below it.
void toHolder(std::string_view message, const Arg& arg = {});

}  // namespace combat
}  // namespace vexa
