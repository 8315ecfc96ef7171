// The tongue of flame: wide, slow and short; it removes itself after its run.
{
 "name": "FlameTracer",
 "components": [
  {
   "type": "LineRenderer",
   "materials": [
    "Tracer"
   ],
   "startWidth": 0.35,
   "endWidth": 0.12,
   "startColor": [
    1,
    0.45,
    0.1,
    0.8
   ],
   "endColor": [
    1,
    0.85,
    0.3,
    0.9
   ]
  },
  {
   "type": "BulletTraceScript",
   "speed": 30,
   "traceLength": 2
  }
 ]
}
