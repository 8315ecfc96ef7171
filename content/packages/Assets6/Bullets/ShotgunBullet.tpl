// A shotgun's eight pellets: resolved in the frame it starts, drawn as a streak, then handed back to the pool.
{
 "name": "ShotgunBullet",
 "components": [
  {
   "type": "ShotgunBulletScript",
   "rounds": 8,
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
     "startWidth": 0.03,
     "endWidth": 0.012,
     "startColor": [
      1,
      0.8,
      0.45,
      0.9
     ],
     "endColor": [
      1,
      0.95,
      0.8,
      1
     ]
    },
    {
     "type": "BulletTraceScript",
     "speed": 180,
     "traceLength": 3
    }
   ]
  }
 ]
}
