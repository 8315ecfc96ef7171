// A pistol round: resolved in the frame it starts, then handed back to the pool.
{
 "name": "PistolBullet",
 "components": [
  {
   "type": "BulletScript"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.5
  }
 ]
}
