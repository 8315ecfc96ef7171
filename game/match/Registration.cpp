#include "game/match/Registration.h"

#include "engine/scene/Type.h"
#include "game/match/PhysData.h"

namespace vexa {

void registerMatchTypes(TypeRegistry& types) {
    if (types.find<PhysData>()) return;
    types.addRecord<PhysArea>("PhysArea");
    types.addRecord<PhysData>("PhysData");
}

}  // namespace vexa
