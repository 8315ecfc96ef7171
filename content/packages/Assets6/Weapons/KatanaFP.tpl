// The katana first-person view: held at the lower right of the eye, its blade leaning forward and out to the right, ready to strike.
{
 "name": "KatanaFP",
 "children": [
  {
   "name": "Arms",
   "position": [
    0.445,
    -0.2793,
    0.0933
   ],
   "rotation": [
    -103.5,
    -36.87,
    0
   ],
   "scale": [
    0.55,
    1.5,
    0.55
   ],
   "components": [
    {
     "type": "SkinnedMeshRenderer",
     "mesh": "PlayerArm",
     "materials": [
      "PlayerBody"
     ]
    }
   ]
  },
  {
   "name": "Gun",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "Katana"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "Katana"
     ]
    }
   ],
   "position": [
    0.2,
    -0.15,
    0.42
   ],
   "rotation": [
    60,
    0,
    -30
   ]
  },
  {
   "name": "ShootPoint",
   "position": [
    0.2,
    -0.05,
    0.68
   ]
  }
 ]
}
