#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the monsters, the ally bot, the ghost, the dummy, the trap, the auto-turret and the
/// summoner.
void registerMonsterTypes(TypeRegistry& types);

}  // namespace vexa
