#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the match HUD's classes.
void registerHudTypes(TypeRegistry& types);

}  // namespace vexa
