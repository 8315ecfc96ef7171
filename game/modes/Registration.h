#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the mode controllers and their settings assets.
void registerModeTypes(TypeRegistry& types);

}  // namespace vexa
