#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the avatar's, the input's and the cameras' component classes.
void registerPlayerTypes(TypeRegistry& types);

}  // namespace vexa
