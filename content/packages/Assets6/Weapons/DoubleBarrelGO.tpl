// The double-barrelled shotgun held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "DoubleBarrelGO",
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
   "firstPersonGOPrefab": "DoubleBarrelFP",
   "thirdPersonGO": "Third",
   "shot": "DoubleBarrelShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "DoubleBarrel"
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
       "mesh": "DoubleBarrel"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "DoubleBarrel"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.094,
      0.83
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
           0.9,
           0.55,
           1
          ],
          "startColor2": [
           1,
           0.65,
           0.2,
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
    }
   ]
  }
 ]
}
