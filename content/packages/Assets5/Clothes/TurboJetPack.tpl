// The turbo jet pack worn on the back: its engine, and a flame from each exhaust while it fires.
{
 "name": "TurboJetPack",
 "components": [
  {"type": "JetPackScript"},
  {"type": "AudioSource", "clip": "JetPackThrust", "loop": true, "playOnAwake": false, "volume": 0.7, "spatial": true, "maxDistance": 40}
 ],
 "children": [
  {"name": "Body", "components": [
    {"type": "MeshFilter", "mesh": "TurboJetPackBody"},
    {"type": "MeshRenderer", "materials": ["TurboJetPackBody"]}
  ]},
  {"name": "Flame0", "position": [-0.09, -0.015, -0.258], "rotation": [90, 0, 0], "components": [
    {"type": "ParticleSystem", "materials": ["JetFlame"], "settings": {
      "looping": true, "playOnAwake": false, "rate": 60, "lifetime": [0.15, 0.3], "speed": [2.5, 4],
      "size": [0.096, 0.156], "endSize": 0.3, "startColor": [1, 0.6, 0.25, 0.9], "startColor2": [1, 0.9, 0.6, 0.9],
      "endColor": [0.6, 0.2, 0.1, 0], "shape": "Cone", "angle": 10, "radius": 0.024, "maxParticles": 40,
      "worldSpace": true, "seed": 7}}]},
  {"name": "Flame1", "position": [0.09, -0.015, -0.258], "rotation": [90, 0, 0], "components": [
    {"type": "ParticleSystem", "materials": ["JetFlame"], "settings": {
      "looping": true, "playOnAwake": false, "rate": 60, "lifetime": [0.15, 0.3], "speed": [2.5, 4],
      "size": [0.096, 0.156], "endSize": 0.3, "startColor": [1, 0.6, 0.25, 0.9], "startColor2": [1, 0.9, 0.6, 0.9],
      "endColor": [0.6, 0.2, 0.1, 0], "shape": "Cone", "angle": 10, "radius": 0.024, "maxParticles": 40,
      "worldSpace": true, "seed": 8}}]}
 ]
}
