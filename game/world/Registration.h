#pragma once

namespace vexa {
class TypeRegistry;
}

namespace vexa::map {

/// Adds the voxel world's classes (and the map items they create).
void registerWorldTypes(TypeRegistry& types);

}  // namespace vexa::map
