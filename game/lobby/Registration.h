#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the lobby screens' component classes.
void registerLobbyTypes(TypeRegistry& types);

}  // namespace vexa
