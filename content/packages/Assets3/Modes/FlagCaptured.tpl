// Over the base where a flag is brought home: a shower of golden sparks.
{
  "name": "FlagCaptured",
  "components": [{"type": "AutoDestroyScript", "timeToDestroy": 3}],
  "children": [
    {"name": "Sparks", "components": [{"type": "ParticleSystem", "materials": ["Spark"], "settings": {
        "looping": false, "rate": 0, "duration": 0.2, "rate": 150, "lifetime": [0.8, 1.4], "speed": [2, 4], "size": [0.08, 0.16],
        "startColor": [1, 0.9, 0.3, 1], "startColor2": [1, 0.7, 0.2, 1], "endColor": [1, 0.6, 0.1, 0],
        "gravity": 1, "drag": 0.5, "maxParticles": 40, "shape": "Sphere", "angle": 180, "radius": 0.2,
        "worldSpace": true, "seed": 29}}]}
  ]
}
