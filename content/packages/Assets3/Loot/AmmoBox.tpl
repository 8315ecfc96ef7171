// A box of rounds for the ordinary ammunition group, taken by the first avatar that touches it.
{
 "name": "AmmoBox",
 "components": [
  {"type": "NetView"},
  {"type": "SphereCollider", "isTrigger": true, "radius": 0.9, "center": [0, 0.6, 0]},
  {"type": "NetworkItem"},
  {"type": "MagicAmmo", "amount": 30, "bulletGroup": 0}
 ],
 "children": [
  {"name": "Look", "components": [
    {"type": "MeshFilter", "mesh": "AmmoCrate"},
    {"type": "MeshRenderer", "materials": ["AmmoCrate"]},
    {"type": "WeaponOnTheMapScript"}
  ]}
 ]
}
