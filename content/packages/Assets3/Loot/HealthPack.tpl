// A first-aid pack that gives back 50 health to the avatar that touches it.
{
 "name": "HealthPack",
 "components": [
  {"type": "NetView"},
  {"type": "SphereCollider", "isTrigger": true, "radius": 0.9, "center": [0, 0.6, 0]},
  {"type": "NetworkItem"},
  {"type": "MagicHealth", "amount": 50}
 ],
 "children": [
  {"name": "Look", "components": [
    {"type": "MeshFilter", "mesh": "Medkit"},
    {"type": "MeshRenderer", "materials": ["Medkit"]},
    {"type": "WeaponOnTheMapScript"}
  ]}
 ]
}
