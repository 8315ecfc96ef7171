// The blast rifle held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "BlastRifleGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 80
  },
  {
   "type": "WeaponScript",
   "firstPersonGOPrefab": "BlastRifleFP",
   "thirdPersonGO": "Third",
   "shot": "BlastShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "BlastRifle"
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
       "mesh": "BlastRifle"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "BlastRifle"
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
