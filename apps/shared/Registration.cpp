#include "apps/shared/Registration.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Type.h"

namespace vexa {

void registerAllTypes(TypeRegistry& types) {
    static TypeRegistry* done = nullptr;
    if (done == &types) return;
    done = &types;
    // Each module and game folder adds its line here.
}

void addAllLoaders(AssetLoaders& loaders, Runtime& runtime) { addSceneLoaders(loaders, runtime); }

}  // namespace vexa
