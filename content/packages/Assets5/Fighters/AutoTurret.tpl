// The auto-turret a player deploys: it turns its head toward the nearest enemy it can see and fires once a second until its hundred shots are spent.
{
 "extends": "Turret",
 "name": "AutoTurret",
 "layer": 12,
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 80
  },
  {
   "type": "BoxCollider",
   "size": [
    0.5,
    0.7,
    0.5
   ],
   "center": [
    0,
    0.35,
    0
   ]
  },
  {
   "type": "AutoCanon",
   "head": "Base/Head",
   "trunk": "Base/Head/Drum",
   "shotPoint": "Base/Head/Drum/Muzzle",
   "bulletGO": "TurretBullet",
   "ragdoll": "TurretWreck",
   "shot": "TurretShot",
   "muzzleFlash": "Base/Head/Drum/Muzzle/Flash",
   "lightObj": "Base/Head/Drum/Muzzle/Glow"
  }
 ],
 "children": [
  {
   "name": "Base",
   "children": [
    {
     "name": "HitBox",
     "layer": 17,
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.45,
        0.6,
        0.45
       ],
       "center": [
        0,
        0.3,
        0
       ]
      }
     ]
    },
    {
     "name": "Head",
     "children": [
      {
       "name": "Drum",
       "children": [
        {
         "name": "Muzzle",
         "position": [
          0,
          0,
          0.75
         ],
         "children": [
          {
           "name": "Glow",
           "components": [
            {
             "type": "Light",
             "color": [
              1,
              0.75,
              0.35,
              1
             ],
             "range": 5,
             "intensity": 2
            }
           ]
          },
          {
           "name": "Flash",
           "components": [
            {
             "type": "ParticleSystem",
             "materials": [
              "Spark"
             ],
             "settings": {
              "looping": false,
              "playOnAwake": false,
              "rate": 0,
              "lifetime": [
               0.05,
               0.1
              ],
              "speed": [
               0.5,
               1.5
              ],
              "size": [
               0.15,
               0.3
              ],
              "startColor": [
               1,
               0.8,
               0.4,
               1
              ]
             }
            }
           ]
          }
         ]
        }
       ]
      }
     ]
    }
   ]
  }
 ]
}
