// A round of the mounted gun, resolved in the frame it starts.
{
 "name": "TurretBullet",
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
