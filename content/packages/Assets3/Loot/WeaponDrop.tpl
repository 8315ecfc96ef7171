// A weapon lying in the level: it falls and rests on its box, shows the weapon its creation data
// names, and offers it to an avatar within the reach of its trigger.
{
 "name": "WeaponDrop",
 "components": [
  {"type": "NetView"},
  {"type": "Rigidbody", "mass": 2, "drag": 0.5, "angularDrag": 2},
  {"type": "BoxCollider", "size": [0.5, 0.2, 0.9], "center": [0, 0.1, 0]},
  {"type": "WeaponWorld"}
 ],
 "children": [
  {"name": "Reach", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1.1}]}
 ]
}
