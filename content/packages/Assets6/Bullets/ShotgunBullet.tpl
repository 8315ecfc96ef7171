// A shotgun's eight pellets: resolved in the frame it starts, then handed back to the pool.
{
 "name": "ShotgunBullet",
 "components": [
  {
   "type": "ShotgunBulletScript",
   "rounds": 8
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.5
  }
 ]
}
