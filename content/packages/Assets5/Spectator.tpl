// The view of the room's designated spectator: a flying capsule with a camera, not networked.
{
  "name": "Spectator",
  "layer": 18,
  "components": [
    {"type": "CharacterController", "height": 1, "radius": 0.3, "center": [0, 0.5, 0]},
    {"type": "Spectator"}
  ],
  "children": [
    {"name": "Camera", "position": [0, 0.8, 0], "tag": "MainCamera",
     "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05}, {"type": "AudioListener"}]}
  ]
}
