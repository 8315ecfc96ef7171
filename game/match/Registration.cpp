#include "game/match/Registration.h"

#include "engine/scene/Type.h"
#include "game/match/OnlineManager.h"
#include "game/match/PhysData.h"

namespace vexa {

void registerMatchTypes(TypeRegistry& types) {
    if (types.find<PhysData>()) return;
    types.addRecord<PhysArea>("PhysArea");
    types.addRecord<PhysData>("PhysData");
    types.add<OnlineManager>("OnlineManager");
}

}  // namespace vexa
