/*
 * Makes the voxel world's classes known to the type registry and names the CubeGenAssets fields
 * for it. Actor types are registered first, on each call.
 */
#include "game/world/Registration.h"

#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Type.h"
#include "game/actors/Registration.h"
#include "game/world/BlockScript.h"
#include "game/world/CubeGenAssets.h"
#include "game/world/WireScript.h"
#include "game/world/WorldCubes.h"

namespace vexa::map {

void registerWorldTypes(TypeRegistry& types) {
    registerActorTypes(types);
    // WorldCubes is added last, so finding it means an earlier call got through the list, and a
    // repeated call adds nothing twice.
    if (types.find<WorldCubes>()) return;
    types.addRecord<BlockType>("BlockType");
    types.add<CubeGenAssets>("CubeGenAssets");
    types.add<WireScript>("WireScript");
    types.add<BlockScript>("BlockScript");
    types.add<WorldCubes>("WorldCubes");
}

void CubeGenAssets::describe(Type<CubeGenAssets>& type) {
    type.field("cubesMat", &CubeGenAssets::cubesMat, true)
        .field("waterAnimMat", &CubeGenAssets::waterAnimMat, true)
        .field("lavaMat", &CubeGenAssets::lavaMat, true)
        .field("blockTypes", &CubeGenAssets::blockTypes)
        .field("blockTemplate", &CubeGenAssets::blockTemplate, true)
        .field("gameItemsGO", &CubeGenAssets::gameItemsGO, true);
}

}  // namespace vexa::map
