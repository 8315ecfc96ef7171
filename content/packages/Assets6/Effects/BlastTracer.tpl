// The streak of an explosive round: slow, thick and orange; it removes itself after its run.
{
 "name": "BlastTracer",
 "components": [
  {
   "type": "LineRenderer",
   "materials": [
    "Tracer"
   ],
   "startWidth": 0.09,
   "endWidth": 0.045,
   "startColor": [
    1,
    0.55,
    0.2,
    0.9
   ],
   "endColor": [
    1,
    0.85,
    0.4,
    1
   ]
  },
  {
   "type": "BulletTraceScript",
   "speed": 120,
   "traceLength": 4
  }
 ]
}
