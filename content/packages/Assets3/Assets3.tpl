// The holder of the package: the usable items by item number (none where the number names a thing
// that is not used in a match), and the networked pick-ups, placed kits and dropped weapons.
{
 "name": "Assets3",
 "components": [
  {
   "type": "AssetsScript3",
   "sparksGroundBullet": "BulletHit",
   "gameItemsGO": ["MedkitItem", "GrenadeItem", "MineItem", null, null, "ArmorItem", null, null],
   "netObjectTemplates": ["WeaponDrop", "AmmoBox", "AmmoKit", "HealthPack", "Gem", "HealthKit", "ArmorKit"]
  }
 ]
}
