// The bomb first-person view: held low in front of the eye.
{
 "name": "BombFP",
 "children": [
  {
   "name": "Gun",
   "components": [
    {"type": "MeshFilter", "mesh": "BombPack"},
    {"type": "MeshRenderer", "materials": ["BombPack"]}
   ],
   "position": [0.18, -0.26, 0.45]
  },
  {"name": "ShootPoint", "position": [0.18, -0.2, 0.6]}
 ]
}
