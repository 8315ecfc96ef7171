// A sniper round: resolved in the frame it starts, then handed back to the pool.
{
 "name": "SniperBullet",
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
