// A sound played once at a point: it takes its clip when it is taken from the pool, and goes
// back to the pool once the longest of the clips is over.
{"name": "OneShotSound", "components": [
  {"type": "AudioSource", "playOnAwake": false, "spatial": true, "maxDistance": 40},
  {"type": "AutoDestroyScript", "timeToDestroy": 2}]}
