// A pistol round: resolved in the frame it starts, drawn as a streak, then handed back to the pool.
{
 "name": "PistolBullet",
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
     "startWidth": 0.035,
     "endWidth": 0.014,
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
     "speed": 200,
     "traceLength": 3
    }
   ]
  }
 ]
}
