// A laser pulse: resolved in the frame it starts and drawn as two strands of a beam, a bright core
// and a wide glow, that fade within a quarter of a second; then handed back to the pool.
{
 "name": "LaserBullet",
 "components": [
  {
   "type": "LaserBulletScript",
   "lr": [
    "Core",
    "Glow"
   ],
   "fadeSpeed": 2
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.6
  }
 ],
 "children": [
  {
   "name": "Core",
   "components": [
    {
     "type": "LineRenderer",
     "materials": [
      "Tracer"
     ],
     "useWorldSpace": true,
     "startWidth": 0.03,
     "endWidth": 0.03,
     "startColor": [
      0.75,
      1,
      1,
      1
     ],
     "endColor": [
      0.75,
      1,
      1,
      1
     ]
    }
   ]
  },
  {
   "name": "Glow",
   "components": [
    {
     "type": "LineRenderer",
     "materials": [
      "Tracer"
     ],
     "useWorldSpace": true,
     "startWidth": 0.12,
     "endWidth": 0.09,
     "startColor": [
      0.2,
      0.8,
      1,
      0.6
     ],
     "endColor": [
      0.2,
      0.8,
      1,
      0.6
     ]
    }
   ]
  }
 ]
}
