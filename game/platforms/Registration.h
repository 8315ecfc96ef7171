#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the browser edition's platform.
void registerPlatformTypes(TypeRegistry& types);

}  // namespace vexa
