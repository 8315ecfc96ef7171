#include "game/modes/Registration.h"

#include "engine/scene/Type.h"
#include "game/match/GameTypeControllerBase.h"
#include "game/match/Registration.h"
#include "game/modes/ShooterModes.h"

namespace vexa {

void registerModeTypes(TypeRegistry& types) {
    if (types.find<ShooterController>()) return;
    registerMatchTypes(types);
    types.add<ShooterController, RoundGameType>("ShooterController");
    types.add<TeamShooterController, TeamControllerBase>("TeamShooterController");
    types.add<BountyHuntingGame, TeamShooterController>("BountyHuntingGame");
}

}  // namespace vexa
