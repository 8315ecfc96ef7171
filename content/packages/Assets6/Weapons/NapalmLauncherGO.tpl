// The napalm launcher held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "NapalmLauncherGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 90
  },
  {
   "type": "GrenadeWeapon",
   "fireAnim": "WeaponKick",
   "pickupAnim": "WeaponRaise",
   "firstPersonGOPrefab": "NapalmLauncherFP",
   "thirdPersonGO": "Third",
   "shot": "NapalmLauncherShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "NapalmLauncher"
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
       "mesh": "NapalmLauncher"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "NapalmLauncher"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.062,
      0.705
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
           0.3,
           1
          ],
          "startColor2": [
           1,
           0.45,
           0.1,
           1
          ],
          "endColor": [
           0.9,
           0.2,
           0.05,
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
