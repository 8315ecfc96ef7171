/*
 * Registers PlatformWeb under its IPlatform base; a repeated call finds it and returns early.
 */
#include "game/platforms/Registration.h"

#include "engine/scene/Type.h"
#include "game/platforms/PlatformWeb.h"

namespace vexa {

void registerPlatformTypes(TypeRegistry& types) {
    if (types.find<PlatformWeb>()) return;
    types.add<PlatformWeb, IPlatform>("PlatformWeb");
}

}  // namespace vexa
