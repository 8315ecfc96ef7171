// The bomb in the world: planted, with its lamp blinking, or dropped by a dead carrier as a pick-up
// for the attackers. Defenders disarm it through the use ray, which needs its item layer.
{
  "name": "Bomb",
  "layer": 13,
  "components": [
    {"type": "NetView"},
    {"type": "MeshFilter", "mesh": "BombModel"}, {"type": "MeshRenderer", "materials": ["BombModel"]},
    {"type": "BoxCollider", "size": [0.5, 0.2, 0.5]},
    {"type": "Rigidbody", "mass": 3},
    {"type": "BombScript", "explosionRadius": 4, "damage": 60, "reloadTime": 10,
     "explosion": "BombBlast", "activatedGO": "Lamp"}
  ],
  "children": [
    {"name": "Lamp", "position": [0, 0.12, 0.16], "components": [
        {"type": "Light", "color": [1, 0.2, 0.1, 1], "range": 2, "intensity": 1.5}]}
  ]
}
