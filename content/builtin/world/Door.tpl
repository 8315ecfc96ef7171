// A hinged door that players open with the use key; it opens away from them, and shuts the
// monsters' way while closed.
{
  "extends": "DoorModel",
  "name": "Door",
  "layer": 13,
  "components": [
    {"type": "ItemPropsScript", "@type": 117, "placeType": 0, "canActivate": true},
    {"type": "NavMeshObstacle", "center": [0, 0.5, 0], "size": [1, 2, 0.3]},
    {"type": "DoorScript", "door": "frame/wing"},
    {"type": "GameMapItem"}
  ],
  "children": [
    {"name": "frame", "children": [
      {"name": "wing", "layer": 13, "components": [{"type": "BoxCollider", "size": [1, 2, 0.15], "center": [0.5, 0.5, 0]}]}
    ]}
  ]
}
