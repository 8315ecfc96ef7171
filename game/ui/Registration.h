#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the interface framework's and the main menu's components.
void registerUiGameTypes(TypeRegistry& types);

}  // namespace vexa
