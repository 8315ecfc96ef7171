/*
 * Fills the type registry with the weapon module's components and data records, each under a
 * string name and, where one is given, with its base class. A single function does it all in one
 * pass, after checking whether the pass has already run and whether the room types it builds on
 * are present. Bases added here come before the classes that name them, so keep that order when
 * adding a type.
 */
#include "game/weapons/Registration.h"

#include "engine/rooms/RoomNet.h"
#include "engine/scene/Type.h"
#include "game/weapons/AutoDestroyScript.h"
#include "game/weapons/BulletScript.h"
#include "game/weapons/Effects.h"
#include "game/weapons/Explosions.h"
#include "game/weapons/Grenades.h"
#include "game/weapons/ItemTable.h"
#include "game/weapons/LauncherWeapons.h"
#include "game/weapons/MagicItem.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/Mines.h"
#include "game/weapons/Rockets.h"
#include "game/weapons/SpecialBullets.h"
#include "game/weapons/WeaponParamsObj.h"
#include "game/weapons/WeaponScript.h"
#include "game/weapons/WeaponTable.h"
#include "game/weapons/WeaponWorld.h"

namespace vexa {

void registerWeaponTypes(TypeRegistry& types) {
    // WeaponTable stands for the whole set: once it is known, a repeated call changes nothing. A
    // type added to the registry by other means does not stop the pass.
    if (types.find<WeaponTable>()) return;
    // NetComponent is the base of the networked types below, so the room types go in first if
    // nobody has added them yet.
    if (!types.find<NetComponent>()) registerRoomTypes(types);
    types.addRecord<WeaponParamsObj>("WeaponParamsObj");
    types.add<WeaponTable>("WeaponTable");
    types.add<WeaponBase>("WeaponBase");
    types.add<WeaponScript, WeaponBase>("WeaponScript");
    types.add<WeaponRPGScript, WeaponScript>("WeaponRPGScript");
    types.add<MeleeWeapon, WeaponScript>("MeleeWeapon");
    types.add<LightSwordScript>("LightSwordScript");
    types.add<FlameThrowerScript>("FlameThrowerScript");
    types.add<AutoDestroyScript>("AutoDestroyScript");
    types.add<BulletScript>("BulletScript");
    types.add<LaserBulletScript, BulletScript>("LaserBulletScript");
    types.add<ShotgunBulletScript, BulletScript>("ShotgunBulletScript");
    // This type and FreezeBullet are added without a base, so the registry is told of no link to
    // BulletScript despite the names.
    types.add<BulletExplosiveScript>("BulletExplosiveScript");
    types.add<FreezeBullet>("FreezeBullet");
    types.add<ExplosionScript>("ExplosionScript");
    types.add<FireTempScript>("FireTempScript");
    types.add<DamageIfCollision>("DamageIfCollision");
    types.add<BulletTraceScript>("BulletTraceScript");
    types.add<LaserTraceScript>("LaserTraceScript");
    // CachedObjectBehaviour is named as a base but, like NetComponent, is not added in this list.
    types.add<BulletHoleDecal, CachedObjectBehaviour>("BulletHoleDecal");
    types.add<LightningScript>("LightningScript");
    types.add<LightningSphereScript>("LightningSphereScript");
    types.add<g4_HL_WFX>("g4_HL_WFX");
    types.add<ExplosionTrailScript>("ExplosionTrailScript");
    // The string repeats the class name letter for letter, here and in ReusableMagicHelth too;
    // correcting one spelling alone would part the two.
    types.add<DieEffectScipt>("DieEffectScipt");
    types.add<LevelUpEffectScript>("LevelUpEffectScript");
    types.add<Fireworks>("Fireworks");
    types.add<GrenadeWeapon, WeaponScript>("GrenadeWeapon");
    types.add<PTURSWeapon, WeaponScript>("PTURSWeapon");
    types.add<RocketScript>("RocketScript");
    types.add<RocketPTURS>("RocketPTURS");
    types.add<NetRocketScript, NetComponent>("NetRocketScript");
    types.add<BoltScript>("BoltScript");
    types.add<NetGrenadeScript, NetComponent>("NetGrenadeScript");
    types.add<NetFlashScript, NetGrenadeScript>("NetFlashScript");
    types.add<MinaScript, NetComponent>("MinaScript");
    types.add<TNTScript, NetComponent>("TNTScript");
    types.addRecord<ItemDescObj>("ItemDescObj");
    types.add<ItemTable>("ItemTable");
    types.add<WeaponWorld, NetComponent>("WeaponWorld");
    types.add<TestRespawnWeapons>("TestRespawnWeapons");
    types.add<BulletsRespawnScript>("BulletsRespawnScript");
    types.add<WeaponOnTheMapScript>("WeaponOnTheMapScript");
    types.add<MagicItem>("MagicItem");
    types.add<MagicAmmo, MagicItem>("MagicAmmo");
    types.add<MagicAmmoKit, MagicItem>("MagicAmmoKit");
    types.add<MagicHealth, MagicItem>("MagicHealth");
    types.add<MagicGem, MagicItem>("MagicGem");
    types.add<MagicGrenade, MagicItem>("MagicGrenade");
    // This type and the two after it are also added without MagicItem as base.
    types.add<MagicFreezeScript>("MagicFreezeScript");
    types.add<MagicBullets>("MagicBullets");
    types.add<MagicNetworkInst>("MagicNetworkInst");
    types.add<ReusableMagicHelth, NetComponent>("ReusableMagicHelth");
}

}  // namespace vexa
