// A discharge of the tesla rifle: resolved in the frame it starts, drawn as lightning, crackling round where it strikes.
{
 "name": "TeslaBullet",
 "components": [
  {
   "type": "BulletExplosiveScript",
   "distance": 60,
   "explosionRadius": 1,
   "accuarcy": 0.3,
   "bulletTrace": "TeslaArc",
   "sparkles": "ArcBurst"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.5
  }
 ]
}
