#include "apps/shared/Registration.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/navigation/NavComponents.h"
#include "engine/scene/Type.h"

namespace vexa {

void registerAllTypes(TypeRegistry& types) {
    static TypeRegistry* done = nullptr;
    if (done == &types) return;
    done = &types;
    // Each module and game folder adds its line here.
    registerNavigationTypes(types);
    registerAnimationTypes(types);
}

void addAllLoaders(AssetLoaders& loaders, Runtime& runtime) {
    addSceneLoaders(loaders, runtime);
    addAnimationLoaders(loaders);
    addNavigationLoaders(loaders);
}

}  // namespace vexa
