// A bolt of lightning from the muzzle to the hit, its strands flickering, gone a moment later.
{
 "name": "TeslaArc",
 "components": [
  {
   "type": "LineRenderer",
   "materials": [
    "Lightning"
   ],
   "startWidth": 0.22,
   "endWidth": 0.16,
   "startColor": [
    0.7,
    0.85,
    1,
    1
   ],
   "endColor": [
    0.5,
    0.7,
    1,
    1
   ]
  },
  {
   "type": "LightningScript",
   "lightningTex": [
    "Lightning1",
    "Lightning2",
    "Lightning3"
   ],
   "deltaTime": 0.05
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 0.25
  }
 ]
}
