// A crystal of the crystal hunt: one for the avatar that takes it and a point for its team. It
// falls where it is dropped and rests on the floor, where a hunter's touch takes it. Its layer is
// one that the hunt keeps from meeting itself, so crystals that nobody takes do not stack up.
{
 "name": "gem",
 "layer": 11,
 "components": [
  {"type": "NetView"},
  {"type": "Rigidbody", "mass": 1, "drag": 0.5, "angularDrag": 2},
  {"type": "SphereCollider", "radius": 0.2, "center": [0, 0.2, 0]},
  {"type": "SphereCollider", "isTrigger": true, "radius": 0.9, "center": [0, 0.6, 0]},
  {"type": "NetworkItem"},
  {"type": "MagicGem"}
 ],
 "children": [
  {"name": "Look", "components": [
    {"type": "MeshFilter", "mesh": "Gem"},
    {"type": "MeshRenderer", "materials": ["Gem"]},
    {"type": "WeaponOnTheMapScript"}
  ]}
 ]
}
