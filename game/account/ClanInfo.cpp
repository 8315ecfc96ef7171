/*
 * Matches the clan's owner against the registered profile's player id; with no profile registered
 * the answer is false.
 */
#include "game/account/ClanInfo.h"

#include "game/account/GameParamsScript.h"
#include "game/core/Vexa.h"

namespace vexa {

bool ClanInfo::isOwnedByCurrentPlayer() const { return Vexa::GPS && owner == Vexa::GPS->playerId; }

}  // namespace vexa
