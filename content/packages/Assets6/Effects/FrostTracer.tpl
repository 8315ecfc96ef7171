// The streak of a freezing round: pale blue; it removes itself after its run.
{
 "name": "FrostTracer",
 "components": [
  {
   "type": "LineRenderer",
   "materials": [
    "Tracer"
   ],
   "startWidth": 0.07,
   "endWidth": 0.035,
   "startColor": [
    0.5,
    0.85,
    1,
    0.9
   ],
   "endColor": [
    0.85,
    0.97,
    1,
    1
   ]
  },
  {
   "type": "BulletTraceScript",
   "speed": 160,
   "traceLength": 4
  }
 ]
}
