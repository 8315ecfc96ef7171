// The block of a force field: a glowing see-through box.
{
  "name": "field",
  "layer": 13,
  "components": [
    {"type": "MeshFilter"},
    {"type": "MeshRenderer", "materials": ["ForceField"]},
    {"type": "MeshCollider"}
  ]
}
