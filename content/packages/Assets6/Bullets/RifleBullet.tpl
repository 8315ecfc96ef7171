// A rifle round: resolved in the frame it starts, drawn as a streak, then handed back to the pool.
{
 "name": "RifleBullet",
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
     "speed": 220,
     "traceLength": 3
    }
   ]
  }
 ]
}
