// The holder of the package: the usable items by item number (none where the number names a thing
// that is not used in a match), the networked pick-ups, placed kits, dropped weapons and the bomb,
// the blood of hits and burst bodies, and the effect of a captured flag.
{
 "name": "Assets3",
 "components": [
  {
   "type": "AssetsScript3",
   "sparksGroundBullet": "BulletHit",
   "bloodSplashFromBullets": ["BloodHit", "BloodHitDark", null, "SoftHit"],
   "bloodSplash": "BloodSplash",
   "bloodGibs": "BloodGibs",
   "KillCube": "KillCube",
   "flagCapturedEffect": "FlagCaptured",
   "gameItemsGO": ["MedkitItem", "GrenadeItem", "MineItem", "TurretItem", null, "ArmorItem", null, null,
                   null, null, null, "AllyBotItem", "TrapItem", "FlashGrenadeItem", "TNTItem", "AmmoPackItem"],
   "netObjectTemplates": ["WeaponDrop", "AmmoBox", "AmmoKit", "HealthPack", "gem", "HealthKit", "ArmorKit", "Bomb", "AmmoPack"]
  }
 ]
}
