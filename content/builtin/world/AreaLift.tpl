// An action area that lifts the local player while it runs: sparks rise inside it while it is on,
// and a few drift while it is off.
{
  "name": "AreaLift",
  "layer": 24,
  "components": [
    {"type": "ItemPropsScript", "@type": 112, "placeType": 5, "phys": 5},
    {"type": "LiftScript", "AAsimplePrefab": "AreaSample"}
  ],
  "children": [
    {"name": "on", "components": [{"type": "ParticleSystem", "materials": ["LiftSpark"], "settings": {"shape": "Box", "speed": 0.2, "gravity": -0.4, "lifetime": 1.5, "size": 0.15, "rate": 4, "startColor": [1, 0.85, 0.4, 1]}}]},
    {"name": "off", "components": [{"type": "ParticleSystem", "materials": ["LiftSpark"], "settings": {"shape": "Box", "speed": 0.2, "gravity": -0.4, "lifetime": 1.5, "size": 0.15, "rate": 4, "startColor": [1, 0.85, 0.4, 1]}}]}
  ]
}
