#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the core shell's component classes and records.
void registerCoreTypes(TypeRegistry& types);

}  // namespace vexa
