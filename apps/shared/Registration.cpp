/*
 * Gathers the registration calls of the engine modules and game folders in two functions, one for
 * types and one for asset loaders. GameHost calls the first before it builds the runtime and the
 * second right after, because some loaders need that runtime.
 */
#include "apps/shared/Registration.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/input/TouchController.h"
#include "engine/navigation/NavComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTypes.h"
#include "engine/rooms/RoomNet.h"
#include "engine/scene/Type.h"
#include "engine/ui/Ui.h"
#include "game/account/AccountTypes.h"
#include "game/core/CoreTypes.h"
#include "game/hud/Registration.h"
#include "game/lobby/Registration.h"
#include "game/match/Registration.h"
#include "game/modes/Registration.h"
#include "game/monsters/Registration.h"
#include "game/platforms/Registration.h"
#include "game/player/Registration.h"
#include "game/social/Registration.h"
#include "game/ui/Registration.h"
#include "game/vehicles/Registration.h"
#include "game/weapons/Registration.h"
#include "game/world/Registration.h"

namespace vexa {

void registerAllTypes(TypeRegistry& types) {
    // Remembers the registry filled last, by address. A second host in the same process that uses
    // the same registry returns here, so its classes are not added twice.
    static TypeRegistry* done = nullptr;
    if (done == &types) return;
    done = &types;
    // Each module and game folder adds its line here.
    registerRenderTypes(types);
    registerPhysicsTypes(types);
    registerNavigationTypes(types);
    registerAnimationTypes(types);
    registerAudioTypes(types);
    registerInputTypes(types);
    registerUiTypes(types);
    registerRoomTypes(types);
    registerCoreTypes(types);
    registerAccountTypes(types);
    registerMatchTypes(types);
    registerModeTypes(types);
    registerLobbyTypes(types);
    registerPlayerTypes(types);
    registerMonsterTypes(types);
    registerPlatformTypes(types);
    // The world's types live in the nested map namespace, hence the qualified call.
    map::registerWorldTypes(types);
    registerUiGameTypes(types);
    registerWeaponTypes(types);
    registerHudTypes(types);
    registerSocialTypes(types);
    registerVehicleTypes(types);
}

// Unlike the types, loaders are added on every call, so each AssetLoaders should pass through here
// once. The scene, model and interface loaders are also given the runtime, which must therefore
// exist already.
void addAllLoaders(AssetLoaders& loaders, Runtime& runtime) {
    addSceneLoaders(loaders, runtime);
    addRenderLoaders(loaders);
    addModelLoaders(loaders, runtime);
    addAudioLoaders(loaders);
    addAnimationLoaders(loaders);
    addNavigationLoaders(loaders);
    addUiLoaders(loaders, runtime);
}

}  // namespace vexa
