// The mortar first-person view: held at the lower right of the eye, with its muzzle flash and light; it kicks back when fired and rises when taken out.
{
 "name": "MortarFP",
 "components": [
  {
   "type": "Animation",
   "clips": [
    "WeaponKick",
    "WeaponRaise"
   ],
   "playAutomatically": false
  }
 ],
 "children": [
  {
   "name": "Pivot",
   "children": [
    {
     "name": "Arm_Left",
     "position": [
      -0.0355,
      -0.3614,
      0.4444
     ],
     "rotation": [
      -103.18,
      38.66,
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
       "mesh": "PlayerArmLeft",
       "materials": [
        "PlayerBody"
       ]
      }
     ]
    },
    {
     "name": "Arm_Left001",
     "position": [
      0.465,
      -0.3949,
      0.1558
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
       "mesh": "Mortar"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "Mortar"
       ]
      }
     ],
     "position": [
      0.26,
      -0.34,
      0.55
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0.22,
      -0.16,
      1.22
     ],
     "children": [
      {
       "name": "Flash",
       "components": [
        {
         "type": "ParticleSystem",
         "settings": {
          "looping": true,
          "playOnAwake": false,
          "lifetime": 0.06,
          "speed": [
           0.5,
           1.5
          ],
          "size": [
           0.14,
           0.26
          ],
          "startColor": [
           1,
           0.75,
           0.35,
           1
          ],
          "startColor2": [
           0.9,
           0.45,
           0.15,
           1
          ],
          "endColor": [
           0.9,
           0.45,
           0.15,
           0
          ],
          "endSize": 1.8,
          "rate": 60,
          "maxParticles": 16,
          "shape": "Cone",
          "angle": 24,
          "radius": 0.03,
          "worldSpace": false,
          "seed": 7
         }
        }
       ]
      }
     ]
    },
    {
     "name": "FlashLight",
     "position": [
      0.22,
      -0.16,
      1.22
     ],
     "components": [
      {
       "type": "Light",
       "color": [
        1,
        0.75,
        0.35,
        1
       ],
       "intensity": 2,
       "range": 5
      }
     ]
    }
   ]
  }
 ]
}
