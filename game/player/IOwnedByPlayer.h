#pragma once

#include "engine/scene/Ref.h"

namespace vexa {

class Pawn;

/// Something a player stands behind in a fight: the occupant of a vehicle, the deployer of a gun.
class IOwnedByPlayer {
public:
    virtual ~IOwnedByPlayer() = default;
    /// The owning combatant, or none.
    virtual Ref<Pawn> getOwner() = 0;
};

}  // namespace vexa
