// The plasma cannon held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "PlasmaCannonGO",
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
   "firstPersonGOPrefab": "PlasmaCannonFP",
   "thirdPersonGO": "Third",
   "shot": "PlasmaCannonShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "PlasmaCannon"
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
       "mesh": "PlasmaCannon"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "PlasmaCannon"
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
           0.85,
           0.6,
           1,
           1
          ],
          "startColor2": [
           0.6,
           0.3,
           1,
           1
          ],
          "endColor": [
           0.5,
           0.2,
           0.9,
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
