#include "game/core/CoreTypes.h"

#include "engine/scene/Type.h"
#include "game/core/CachedObject.h"
#include "game/core/GUIConsole.h"
#include "game/core/Localize.h"
#include "game/core/MusicManagerScript.h"
#include "game/core/SmallComponents.h"

namespace vexa {

void registerCoreTypes(TypeRegistry& types) {
    static TypeRegistry* done = nullptr;
    if (done == &types) return;
    done = &types;
    types.add<GUIConsole>("GUIConsole");
    types.add<MoxLocalize>("MoxLocalize");
    types.add<LocHlp>("LocHlp");
    types.add<CachedObjectBehaviour>("CachedObjectBehaviour");
    types.add<CachedMasterBehaviour>("CachedMasterBehaviour");
    types.add<MusicManagerScript>("MusicManagerScript");
    types.add<DontDestroy>("DontDestroy");
    types.add<TestDontDestroyOnLoad>("TestDontDestroyOnLoad");
    types.add<DontDestroyScript>("DontDestroyScript");
    types.add<QuitOnEscapeOrBack>("QuitOnEscapeOrBack");
    types.add<EmptyScript>("EmptyScript");
    types.add<NewBehaviourScript>("NewBehaviourScript");
}

}  // namespace vexa
