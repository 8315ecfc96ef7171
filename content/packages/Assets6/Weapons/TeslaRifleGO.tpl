// The tesla rifle held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "TeslaRifleGO",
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
   "firstPersonGOPrefab": "TeslaRifleFP",
   "thirdPersonGO": "Third",
   "shot": "TeslaRifleShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "TeslaRifle"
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
       "mesh": "TeslaRifle"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "TeslaRifle"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.062,
      0.767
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
           0.6,
           0.8,
           1,
           1
          ],
          "startColor2": [
           0.3,
           0.5,
           1,
           1
          ],
          "endColor": [
           0.3,
           0.5,
           1,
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
