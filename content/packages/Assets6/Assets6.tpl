// The holder of the package: the bullet of each weapon id (none where no weapon uses the id),
// and the networked projectiles and explosives that no weapon id names.
{
 "name": "Assets6",
 "components": [
  {
   "type": "AssetsScript6",
   "weaponsBulletPrefab": [
    "PistolBullet",
    "ShotgunBullet",
    "RifleBullet",
    "LaserBullet",
    "AxeBlow",
    "SniperBullet",
    "Rocket",
    "AxeBlow",
    "BlastBullet",
    "FrostBullet",
    "LauncherGrenade",
    "GuidedRocket",
    "Bolt",
    "ArcBolt",
    "MortarShell",
    "SwarmLaunch",
    "FlameBullet",
    "NapalmGrenade",
    "TeslaBullet",
    "PlasmaBall",
    "AcidGrenade",
    "ChargeShot",
    "AxeBlow",
    "PistolBullet",
    "ShotgunBullet",
    "RifleBullet"
   ],
   "netObjectTemplates": [
    "HandGrenade",
    "FlashGrenade",
    "Mine",
    "TNT",
    "SwarmRocket"
   ]
  }
 ]
}
