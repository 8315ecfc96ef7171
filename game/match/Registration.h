#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the level's records.
void registerMatchTypes(TypeRegistry& types);

}  // namespace vexa
