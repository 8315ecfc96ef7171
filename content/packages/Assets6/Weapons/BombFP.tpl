// The bomb first-person view: the charges held low in both hands in front of the eye.
{
 "name": "BombFP",
 "children": [
  {
   "name": "Arm_Left",
   "position": [-0.0355, -0.3495, 0.4557],
   "rotation": [-103.18, 38.66, 0],
   "scale": [0.55, 1.5, 0.55],
   "components": [{"type": "SkinnedMeshRenderer", "mesh": "PlayerArmLeft", "materials": ["PlayerBody"]}]
  },
  {
   "name": "Arm_Left001",
   "position": [0.465, -0.408, 0.0483],
   "rotation": [-103.5, -36.87, 0],
   "scale": [0.55, 1.5, 0.55],
   "components": [{"type": "SkinnedMeshRenderer", "mesh": "PlayerArm", "materials": ["PlayerBody"]}]
  },
  {
   "name": "Gun",
   "components": [
    {"type": "MeshFilter", "mesh": "BombPack"},
    {"type": "MeshRenderer", "materials": ["BombPack"]}
   ],
   "position": [0.16, -0.27, 0.62],
   "rotation": [0, -20, 0],
   "scale": [0.45, 0.45, 0.45]
  },
  {"name": "ShootPoint", "position": [0.18, -0.22, 0.65]}
 ]
}
