// The frost gun held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "FrostGunGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 80
  },
  {
   "type": "WeaponScript",
   "firstPersonGOPrefab": "FrostGunFP",
   "thirdPersonGO": "Third",
   "shot": "FrostShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "FrostGun"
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
       "mesh": "FrostGun"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "FrostGun"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.08,
      0.78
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
           0.75,
           0.93,
           1,
           1
          ],
          "startColor2": [
           0.4,
           0.75,
           1,
           1
          ],
          "endColor": [
           0.3,
           0.6,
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
    }
   ]
  }
 ]
}
