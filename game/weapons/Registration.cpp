#include "game/weapons/Registration.h"

#include "engine/scene/Type.h"
#include "game/weapons/AutoDestroyScript.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"
#include "game/weapons/WeaponTable.h"

namespace vexa {

void registerWeaponTypes(TypeRegistry& types) {
    if (types.find<WeaponTable>()) return;
    types.addRecord<WeaponParamsObj>("WeaponParamsObj");
    types.add<WeaponTable>("WeaponTable");
    types.add<WeaponBase>("WeaponBase");
    types.add<WeaponScript, WeaponBase>("WeaponScript");
    types.add<WeaponRPGScript, WeaponScript>("WeaponRPGScript");
    types.add<AutoDestroyScript>("AutoDestroyScript");
    types.add<BulletScript>("BulletScript");
    types.add<LaserBulletScript, BulletScript>("LaserBulletScript");
    types.add<ShotgunBulletScript, BulletScript>("ShotgunBulletScript");
}

}  // namespace vexa
