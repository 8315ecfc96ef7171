// The mounted gun: a stand with a turning platform and two barrels that point along -x of the
// platform; its gunner sits behind it, aims with the look and fires volleys that heat the gun.
// Each barrel lies along its own x axis, about which it spins while the gun fires.
{
 "name": "Turret",
 "tag": "Transport",
 "layer": 15,
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "BoxCollider",
   "size": [
    1.8,
    1.2,
    1.8
   ],
   "center": [
    0,
    0.6,
    0
   ]
  },
  {
   "type": "MeshFilter",
   "mesh": "TurretBase"
  },
  {
   "type": "MeshRenderer",
   "materials": [
    "TurretBase"
   ]
  },
  {
   "type": "SimpleTurelScript",
   "maxDrivers": 1,
   "driverTransform": [
    "Platform/Seat0"
   ],
   "driverCameraTransform": [
    "Platform/Seat0Camera"
   ],
   "driverExitVector": [
    [
     2,
     0.3,
     0
    ]
   ],
   "driverCanUseOwnWeapon": [
    0
   ],
   "driverIsHidden": [
    0
   ],
   "initMaxHealth": 400,
   "pointsForKillMe": 30,
   "platform": "Platform",
   "turrelGun": [
    "Platform/Gun/BarrelL",
    "Platform/Gun/BarrelR"
   ],
   "turrelShoot": [
    "Platform/Gun/BarrelL/MuzzleL",
    "Platform/Gun/BarrelR/MuzzleR"
   ],
   "damage": 20,
   "distance": 1000,
   "shootDeltaTime": 0.5,
   "bulletPrefab": "TurretBullet"
  }
 ],
 "children": [
  {
   "name": "Platform",
   "position": [
    0,
    0.95,
    0
   ],
   "children": [
    {
     "name": "Gun",
     "rotation": [
      0,
      -90,
      0
     ],
     "components": [
      {
       "type": "MeshFilter",
       "mesh": "TurretPlatform"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "TurretPlatform"
       ]
      }
     ],
     "children": [
      {
       "name": "BarrelL",
       "position": [
        -0.16,
        0.25,
        0.5
       ],
       "rotation": [
        0,
        -90,
        0
       ],
       "components": [
        {
         "type": "MeshFilter",
         "mesh": "TurretBarrel"
        },
        {
         "type": "MeshRenderer",
         "materials": [
          "TurretBarrel"
         ]
        }
       ],
       "children": [
        {
         "name": "MuzzleL",
         "position": [
          1.2,
          0,
          0
         ],
         "rotation": [
          0,
          90,
          0
         ],
         "components": [],
         "children": [
          {
           "name": "Flash1",
           "components": [
            {
             "type": "ParticleSystem",
             "materials": [
              "LiftSpark"
             ],
             "settings": {
              "looping": true,
              "playOnAwake": false,
              "rate": 0,
              "lifetime": [
               0.05,
               0.1
              ],
              "speed": [
               1,
               2
              ],
              "size": [
               0.25,
               0.4
              ],
              "startColor": [
               1,
               0.8,
               0.3,
               1
              ],
              "endColor": [
               1,
               0.5,
               0.1,
               0
              ],
              "maxParticles": 8,
              "shape": "Cone",
              "angle": 15,
              "radius": 0.02,
              "seed": 1
             }
            }
           ]
          },
          {
           "name": "Flash2",
           "components": [
            {
             "type": "ParticleSystem",
             "materials": [
              "LiftSpark"
             ],
             "settings": {
              "looping": true,
              "playOnAwake": false,
              "rate": 0,
              "lifetime": [
               0.05,
               0.1
              ],
              "speed": [
               1,
               2
              ],
              "size": [
               0.25,
               0.4
              ],
              "startColor": [
               1,
               0.8,
               0.3,
               1
              ],
              "endColor": [
               1,
               0.5,
               0.1,
               0
              ],
              "maxParticles": 8,
              "shape": "Cone",
              "angle": 15,
              "radius": 0.02,
              "seed": 2
             }
            }
           ]
          },
          {
           "name": "Flash3",
           "components": [
            {
             "type": "ParticleSystem",
             "materials": [
              "LiftSpark"
             ],
             "settings": {
              "looping": true,
              "playOnAwake": false,
              "rate": 0,
              "lifetime": [
               0.05,
               0.1
              ],
              "speed": [
               1,
               2
              ],
              "size": [
               0.25,
               0.4
              ],
              "startColor": [
               1,
               0.8,
               0.3,
               1
              ],
              "endColor": [
               1,
               0.5,
               0.1,
               0
              ],
              "maxParticles": 8,
              "shape": "Cone",
              "angle": 15,
              "radius": 0.02,
              "seed": 3
             }
            }
           ]
          }
         ]
        }
       ]
      },
      {
       "name": "BarrelR",
       "position": [
        0.16,
        0.25,
        0.5
       ],
       "rotation": [
        0,
        -90,
        0
       ],
       "components": [
        {
         "type": "MeshFilter",
         "mesh": "TurretBarrel"
        },
        {
         "type": "MeshRenderer",
         "materials": [
          "TurretBarrel"
         ]
        }
       ],
       "children": [
        {
         "name": "MuzzleR",
         "position": [
          1.2,
          0,
          0
         ],
         "rotation": [
          0,
          90,
          0
         ],
         "components": [],
         "children": [
          {
           "name": "Flash1",
           "components": [
            {
             "type": "ParticleSystem",
             "materials": [
              "LiftSpark"
             ],
             "settings": {
              "looping": true,
              "playOnAwake": false,
              "rate": 0,
              "lifetime": [
               0.05,
               0.1
              ],
              "speed": [
               1,
               2
              ],
              "size": [
               0.25,
               0.4
              ],
              "startColor": [
               1,
               0.8,
               0.3,
               1
              ],
              "endColor": [
               1,
               0.5,
               0.1,
               0
              ],
              "maxParticles": 8,
              "shape": "Cone",
              "angle": 15,
              "radius": 0.02,
              "seed": 1
             }
            }
           ]
          },
          {
           "name": "Flash2",
           "components": [
            {
             "type": "ParticleSystem",
             "materials": [
              "LiftSpark"
             ],
             "settings": {
              "looping": true,
              "playOnAwake": false,
              "rate": 0,
              "lifetime": [
               0.05,
               0.1
              ],
              "speed": [
               1,
               2
              ],
              "size": [
               0.25,
               0.4
              ],
              "startColor": [
               1,
               0.8,
               0.3,
               1
              ],
              "endColor": [
               1,
               0.5,
               0.1,
               0
              ],
              "maxParticles": 8,
              "shape": "Cone",
              "angle": 15,
              "radius": 0.02,
              "seed": 2
             }
            }
           ]
          },
          {
           "name": "Flash3",
           "components": [
            {
             "type": "ParticleSystem",
             "materials": [
              "LiftSpark"
             ],
             "settings": {
              "looping": true,
              "playOnAwake": false,
              "rate": 0,
              "lifetime": [
               0.05,
               0.1
              ],
              "speed": [
               1,
               2
              ],
              "size": [
               0.25,
               0.4
              ],
              "startColor": [
               1,
               0.8,
               0.3,
               1
              ],
              "endColor": [
               1,
               0.5,
               0.1,
               0
              ],
              "maxParticles": 8,
              "shape": "Cone",
              "angle": 15,
              "radius": 0.02,
              "seed": 3
             }
            }
           ]
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Seat0",
     "position": [
      1.1,
      -0.9,
      0
     ],
     "rotation": [
      0,
      -90,
      0
     ]
    },
    {
     "name": "Seat0Camera",
     "position": [
      1.7,
      0.8,
      0
     ],
     "rotation": [
      8,
      -90,
      0
     ]
    }
   ]
  }
 ]
}
