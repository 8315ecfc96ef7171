// The charge gun held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "ChargeGunGO",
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
   "firstPersonGOPrefab": "ChargeGunFP",
   "thirdPersonGO": "Third",
   "shot": "ChargeGunShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "ChargeGun"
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
       "mesh": "ChargeGun"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "ChargeGun"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.062,
      0.642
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
