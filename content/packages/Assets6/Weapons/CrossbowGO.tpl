// The crossbow held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "CrossbowGO",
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
   "firstPersonGOPrefab": "CrossbowFP",
   "thirdPersonGO": "Third",
   "shot": "CrossbowShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "Crossbow"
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
       "mesh": "Crossbow"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "Crossbow"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.09,
      0.7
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
           0.9,
           0.85,
           0.7,
           1
          ],
          "startColor2": [
           0.7,
           0.6,
           0.4,
           1
          ],
          "endColor": [
           0.7,
           0.6,
           0.4,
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
