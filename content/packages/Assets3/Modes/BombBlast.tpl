// Where the bomb goes off: a fireball and a flash of light.
{
  "name": "BombBlast",
  "components": [{"type": "AutoDestroyScript", "timeToDestroy": 3}],
  "children": [
    {"name": "Glow", "position": [0, 0.5, 0], "components": [
        {"type": "Light", "color": [1, 0.6, 0.25, 1], "range": 12, "intensity": 3}]},
    {"name": "Fireball", "components": [{"type": "ParticleSystem", "materials": ["Spark"], "settings": {
        "looping": false, "rate": 0, "duration": 0.15, "rate": 260, "lifetime": [0.4, 0.9], "speed": [2, 6], "size": [0.6, 1.2],
        "startColor": [1, 0.85, 0.4, 1], "startColor2": [1, 0.5, 0.15, 1], "endColor": [0.3, 0.3, 0.3, 0],
        "endSize": 3, "gravity": -0.2, "drag": 1.2, "maxParticles": 60, "shape": "Sphere", "angle": 180,
        "radius": 0.3, "worldSpace": true, "seed": 23}}]}
  ]
}
