#pragma once

namespace vexa {

class TypeRegistry;

/// Adds the arsenal and shop widgets.
void registerShopTypes(TypeRegistry& types);

}  // namespace vexa
