// The laser rifle first-person view: held at the lower right of the eye, with its emitter glow and light.
{
 "name": "LaserRifleFP",
 "children": [
  {
   "name": "Arm_Left",
   "position": [
    -0.0355,
    -0.3458,
    0.4757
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
    0.0745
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
     "mesh": "LaserRifle"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "LaserRifle"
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
    -0.17,
    1.2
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
         0.12,
         0.22
        ],
        "startColor": [
           0.55,
           0.95,
           1,
           1
          ],
        "startColor2": [
           0.2,
           0.85,
           1,
           1
          ],
        "endColor": [
           0.1,
           0.5,
           1,
           0
          ],
        "endSize": 1.6,
        "rate": 60,
        "maxParticles": 16,
        "shape": "Cone",
        "angle": 20,
        "radius": 0.02,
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
    -0.17,
    1.2
   ],
   "components": [
    {
     "type": "Light",
     "color": [
      0.4,
      0.9,
      1,
      1
     ],
     "intensity": 2,
     "range": 5
    }
   ]
  }
 ]
}
