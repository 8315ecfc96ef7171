#pragma once

#include "game/match/BattleControllerScript.h"

namespace vexa {

class Object;
class TabRow;

/// Puts a player row at height `y` under its parent and returns the height for the next row.
float placeRow(Object& row, float y);
/// Writes a players-table entry into a row: key, user id, name, current marker and rank.
void fillRow(TabRow& row, const BattleControllerScript::PlayerInfo& entry);

}  // namespace vexa
