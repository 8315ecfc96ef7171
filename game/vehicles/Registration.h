#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the vehicle components to the registry.
void registerVehicleTypes(TypeRegistry& types);

}  // namespace vexa
