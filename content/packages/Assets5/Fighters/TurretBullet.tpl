// An auto-turret's round: resolved in the frame it starts, drawn as a yellow streak, then handed back.
{
 "name": "TurretBullet",
 "components": [
  {
   "type": "BulletScript",
   "bulletTrace": "Tracer"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.5
  }
 ],
 "children": [
  {
   "name": "Tracer",
   "components": [
    {
     "type": "LineRenderer",
     "materials": [
      "Tracer"
     ],
     "startWidth": 0.04,
     "endWidth": 0.016,
     "startColor": [
      1,
      0.85,
      0.3,
      0.9
     ],
     "endColor": [
      1,
      0.95,
      0.7,
      1
     ]
    },
    {
     "type": "BulletTraceScript",
     "speed": 200,
     "traceLength": 3
    }
   ]
  }
 ]
}
