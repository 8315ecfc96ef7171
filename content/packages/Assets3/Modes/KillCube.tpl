// The battle-royale zone: a local object of each client that hurts only its own avatar while it
// stands inside, once a second.
{
 "name": "KillCube",
 "components": [
  {"type": "BoxCollider", "isTrigger": true, "size": [128, 128, 128]},
  {"type": "GasDamageScript", "delay": 1, "damage": 10, "weaponType": -3}
 ],
 "children": [
  {"name": "Look", "components": [
    {"type": "MeshFilter", "mesh": "GasCloud"},
    {"type": "MeshRenderer", "materials": ["GasCloud"]}
  ]}
 ]
}
