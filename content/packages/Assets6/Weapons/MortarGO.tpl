// The mortar held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "MortarGO",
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
   "firstPersonGOPrefab": "MortarFP",
   "thirdPersonGO": "Third",
   "shot": "MortarShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "Mortar"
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
       "mesh": "Mortar"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "Mortar"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.09,
      0.8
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
    }
   ]
  }
 ]
}
