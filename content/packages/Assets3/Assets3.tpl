// The holder of the package: the usable items by item number (none where the number names a thing
// that is not used in a match), the networked pick-ups, placed kits, dropped weapons and the bomb,
// and the effect of a captured flag.
{
 "name": "Assets3",
 "components": [
  {
   "type": "AssetsScript3",
   "sparksGroundBullet": "BulletHit",
   "KillCube": "KillCube",
   "flagCapturedEffect": "FlagCaptured",
   "gameItemsGO": ["MedkitItem", "GrenadeItem", "MineItem", "TurretItem", null, "ArmorItem", null, null,
                   null, null, null, "AllyBotItem", "TrapItem", "FlashGrenadeItem", "TNTItem"],
   "netObjectTemplates": ["WeaponDrop", "AmmoBox", "AmmoKit", "HealthPack", "gem", "HealthKit", "ArmorKit", "Bomb"]
  }
 ]
}
