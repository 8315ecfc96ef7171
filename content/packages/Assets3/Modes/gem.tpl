// A crystal of the crystal hunt: one for the avatar that takes it and a point for its team.
{
 "name": "gem",
 "components": [
  {"type": "NetView"},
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
