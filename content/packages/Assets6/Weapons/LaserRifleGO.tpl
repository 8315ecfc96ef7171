// The laser rifle held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "LaserRifleGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 80
  },
  {
   "type": "WeaponScript",
   "firstPersonGOPrefab": "LaserRifleFP",
   "thirdPersonGO": "Third",
   "shot": "LaserShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "LaserRifle"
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
       "mesh": "LaserRifle"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "LaserRifle"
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
           0.55,
           0.95,
           1,
           1
          ],
          "startColor2": [
           0.2,
           0.85,
           1,
           1
          ],
          "endColor": [
           0.1,
           0.5,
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
