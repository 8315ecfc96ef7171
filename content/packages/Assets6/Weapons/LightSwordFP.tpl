// The light sword first-person view: held at the lower right of the eye, its blade leaning forward and out to the right and pulsing.
{
 "name": "LightSwordFP",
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
     "mesh": "LightSword"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "LightSword"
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
   ],
   "children": [
    {
     "name": "Blade",
     "position": [
      0,
      0.24,
      0
     ],
     "components": [
      {
       "type": "LineRenderer",
       "materials": [
        "Tracer"
       ],
       "positions": [
        [
         0,
         0,
         0
        ],
        [
         0,
         0.85,
         0
        ]
       ],
       "startWidth": 0.07,
       "endWidth": 0.05,
       "startColor": [
        0.45,
        0.95,
        1,
        1
       ],
       "endColor": [
        0.2,
        0.8,
        1,
        1
       ],
       "useWorldSpace": false
      },
      {
       "type": "LightSwordScript"
      }
     ]
    }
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
