/*
 * Registers the account's records and components with the engine's type registry, in one pass that
 * is skipped on a later call with the same registry.
 */
#include "game/account/AccountTypes.h"

#include "engine/scene/Type.h"
#include "game/account/GameParamsScript.h"
#include "game/account/InventoryScript.h"
#include "game/account/LoadParamsScript.h"
#include "game/account/PlatformMobile.h"

namespace vexa {

void registerAccountTypes(TypeRegistry& types) {
    // GameTypeConfig is the first type added below, so finding it means this registry has been
    // through here before.
    if (types.find<GameTypeConfig>()) return;
    types.addRecord<GameTypeConfig>("GameTypeConfig");
    types.addRecord<InventoryScript::BonusParams>("InventoryScript.BonusParams");
    types.add<GameParamsScript>("GameParamsScript");
    types.add<InventoryScript>("InventoryScript");
    types.add<LoadParamsScript>("LoadParamsScript");
    types.add<PlatformMobile, IPlatform>("PlatformMobile");
}

}  // namespace vexa
