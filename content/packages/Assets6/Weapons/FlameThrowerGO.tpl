// The flame thrower held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "FlameThrowerGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 90
  },
  {
   "type": "WeaponScript",
   "fireAnim": "WeaponKick",
   "pickupAnim": "WeaponRaise",
   "firstPersonGOPrefab": "FlameThrowerFP",
   "thirdPersonGO": "Third",
   "shot": "FlameThrowerShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "FlameThrower",
   "isLoopSound": true
  },
  {
   "type": "FlameThrowerScript"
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
       "mesh": "FlameThrower"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "FlameThrower"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.062,
      0.736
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
    }
   ]
  }
 ]
}
