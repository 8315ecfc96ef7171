// The bomb held model: laid on a bomb site's floor by holding fire; it lays the networked "Bomb".
{
 "name": "BombGO",
 "components": [
  {"type": "AudioSource", "playOnAwake": false, "spatial": true, "maxDistance": 40},
  {
   "type": "WeaponBomb",
   "firstPersonGOPrefab": "BombFP",
   "thirdPersonGO": "Third",
   "empty": "Empty",
   "shopGoPrefab": "BombPack",
   "reloadTime": 5,
   "prefabName": "Bomb"
  }
 ],
 "children": [
  {
   "name": "Third",
   "children": [
    {"name": "Gun", "components": [
      {"type": "MeshFilter", "mesh": "BombPack"},
      {"type": "MeshRenderer", "materials": ["BombPack"]}
    ]},
    {"name": "ShootPoint", "position": [0, 0.1, 0.3]}
   ]
  }
 ]
}
