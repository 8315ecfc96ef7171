// The rocket jet pack worn on the back: its rocket, and one great flame from its nozzle while it fires.
{
 "name": "RocketJetPack",
 "components": [
  {"type": "JetPackScript"},
  {"type": "AudioSource", "clip": "JetPackThrust", "loop": true, "playOnAwake": false, "volume": 0.7, "spatial": true, "maxDistance": 40}
 ],
 "children": [
  {"name": "Body", "components": [
    {"type": "MeshFilter", "mesh": "RocketJetPackBody"},
    {"type": "MeshRenderer", "materials": ["RocketJetPackBody"]}
  ]},
  {"name": "Flame0", "position": [0, -0.035, -0.258], "rotation": [90, 0, 0], "components": [
    {"type": "ParticleSystem", "materials": ["JetFlame"], "settings": {
      "looping": true, "playOnAwake": false, "rate": 60, "lifetime": [0.15, 0.3], "speed": [2.5, 4],
      "size": [0.128, 0.208], "endSize": 0.3, "startColor": [1, 0.55, 0.3, 0.95], "startColor2": [1, 0.9, 0.6, 0.9],
      "endColor": [0.6, 0.2, 0.1, 0], "shape": "Cone", "angle": 10, "radius": 0.032, "maxParticles": 40,
      "worldSpace": true, "seed": 7}}]}
 ]
}
