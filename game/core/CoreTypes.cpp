#include "game/core/CoreTypes.h"

#include "engine/scene/Type.h"
#include "game/core/GUIConsole.h"
#include "game/core/Localize.h"

namespace vexa {

void registerCoreTypes(TypeRegistry& types) {
    static TypeRegistry* done = nullptr;
    if (done == &types) return;
    done = &types;
    types.add<GUIConsole>("GUIConsole");
    types.add<MoxLocalize>("MoxLocalize");
    types.add<LocHlp>("LocHlp");
}

}  // namespace vexa
