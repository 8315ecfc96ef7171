#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the map item classes.
void registerActorTypes(TypeRegistry& types);

}  // namespace vexa
