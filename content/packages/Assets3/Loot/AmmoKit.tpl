// A crate that refills shells, rifle and sniper rounds by their pick-up amounts.
{
 "name": "AmmoKit",
 "components": [
  {"type": "NetView"},
  {"type": "SphereCollider", "isTrigger": true, "radius": 0.9, "center": [0, 0.6, 0]},
  {"type": "NetworkItem"},
  {"type": "MagicAmmoKit", "bulletGroup": [1, 3, 4]}
 ],
 "children": [
  {"name": "Look", "components": [
    {"type": "MeshFilter", "mesh": "AmmoCrate"},
    {"type": "MeshRenderer", "materials": ["AmmoCrate"]},
    {"type": "WeaponOnTheMapScript"}
  ]}
 ]
}
