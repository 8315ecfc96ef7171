// The rocket launcher held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "RocketLauncherGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 90
  },
  {
   "type": "WeaponRPGScript",
   "fireAnim": "WeaponKick",
   "pickupAnim": "WeaponRaise",
   "firstPersonGOPrefab": "RocketLauncherFP",
   "thirdPersonGO": "Third",
   "shot": "RocketLauncherShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "RocketLauncher",
   "rocket": "Third/Loaded"
  }
 ],
 "children": [
  {
   "name": "Third",
   "children": [
    {
     "name": "Gun",
     "components": [
      {
       "type": "MeshFilter",
       "mesh": "RocketLauncher"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "RocketLauncher"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.09,
      0.95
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
           0.7,
           0.3,
           1
          ],
          "startColor2": [
           1,
           0.4,
           0.1,
           1
          ],
          "endColor": [
           1,
           0.4,
           0.1,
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
     "name": "Loaded",
     "position": [
      0,
      0.09,
      0.85
     ],
     "components": [
      {
       "type": "MeshFilter",
       "mesh": "Rocket"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "RocketLauncher"
       ]
      }
     ]
    }
   ]
  }
 ]
}
