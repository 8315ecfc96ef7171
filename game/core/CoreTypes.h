#pragma once

namespace vexa {

class TypeRegistry;

/// Makes the components of the game's core known to the engine.
void registerCoreTypes(TypeRegistry& types);

}  // namespace vexa
