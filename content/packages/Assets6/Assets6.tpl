// The holder of the package: the bullet of each weapon id (none where no weapon uses the id).
{
 "name": "Assets6",
 "components": [
  {
   "type": "AssetsScript6",
   "weaponsBulletPrefab": [
    "PistolBullet",
    "ShotgunBullet",
    "RifleBullet",
    null,
    null,
    "SniperBullet",
    null,
    "AxeBlow",
    "BlastBullet",
    "FrostBullet"
   ]
  }
 ]
}
