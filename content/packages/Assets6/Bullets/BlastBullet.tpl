// An explosive round: resolved in the frame it starts, bursting where it strikes, then handed back to the pool.
{
 "name": "BlastBullet",
 "components": [
  {
   "type": "BulletExplosiveScript",
   "distance": 90,
   "explosionRadius": 2.5,
   "accuarcy": 0.6,
   "bulletTrace": "BlastTracer",
   "sparkles": "BlastBurst"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.5
  }
 ]
}
