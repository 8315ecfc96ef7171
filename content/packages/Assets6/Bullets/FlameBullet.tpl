// A tongue of the flame thrower: it reaches a few metres and scorches what lies about its end.
{
 "name": "FlameBullet",
 "components": [
  {
   "type": "BulletExplosiveScript",
   "distance": 9,
   "explosionRadius": 1,
   "accuarcy": 2.5,
   "bulletTrace": "FlameTracer",
   "sparkles": "FlameBurst"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.5
  }
 ]
}
