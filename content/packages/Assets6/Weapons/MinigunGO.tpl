// The minigun held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "MinigunGO",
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
   "firstPersonGOPrefab": "MinigunFP",
   "thirdPersonGO": "Third",
   "shot": "MinigunShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "Minigun",
   "isLoopSound": true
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
       "mesh": "Minigun"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "Minigun"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.062,
      0.892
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
