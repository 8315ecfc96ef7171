#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the weapon, bullet and weapon-data classes.
void registerWeaponTypes(TypeRegistry& types);

}  // namespace vexa
