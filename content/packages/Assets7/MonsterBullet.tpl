// A monster's bullet: resolved in the frame it starts, drawn as a red streak, then handed back.
{
 "name": "MonsterBullet",
 "components": [
  {
   "type": "BulletScript",
   "bulletTrace": "Tracer",
   "isMonsterShot": true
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
     "startWidth": 0.05,
     "endWidth": 0.02,
     "startColor": [
      1,
      0.35,
      0.25,
      0.9
     ],
     "endColor": [
      1,
      0.7,
      0.5,
      1
     ]
    },
    {
     "type": "BulletTraceScript",
     "speed": 160,
     "traceLength": 2.5
    }
   ]
  }
 ]
}
