// A freezing round: resolved in the frame it starts, chilling what it strikes, then handed back to the pool.
{
 "name": "FrostBullet",
 "components": [
  {
   "type": "FreezeBullet",
   "distance": 70,
   "fatalDistance": 30,
   "freezeTime": 1.2,
   "accuarcy": 0.4,
   "bulletTrace": "FrostTracer",
   "sparkles": "FrostBurst"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.5
  }
 ]
}
