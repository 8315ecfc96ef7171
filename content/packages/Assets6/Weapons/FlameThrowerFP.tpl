// The flame thrower first-person view: held at the lower right of the eye, with its muzzle flash and light; it kicks back when fired and rises when taken out.
{
 "name": "FlameThrowerFP",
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
      0.3819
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
      -0.4105,
      0.062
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
       "mesh": "FlameThrower"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "FlameThrower"
       ]
      }
     ],
     "position": [
      0.22,
      -0.25,
      0.42
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0.22,
      -0.188,
      1.156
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
           0.3,
           1
          ],
          "startColor2": [
           1,
           0.45,
           0.1,
           1
          ],
          "endColor": [
           0.9,
           0.2,
           0.05,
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
      -0.188,
      1.156
     ],
     "components": [
      {
       "type": "Light",
       "color": [
        1,
        0.75,
        0.3,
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
