#pragma once

namespace vexa {

class TypeRegistry;

/// Makes the components of the player's account known to the engine.
void registerAccountTypes(TypeRegistry& types);

}  // namespace vexa
