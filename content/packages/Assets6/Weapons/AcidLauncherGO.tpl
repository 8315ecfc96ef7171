// The acid launcher held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "AcidLauncherGO",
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
   "firstPersonGOPrefab": "AcidLauncherFP",
   "thirdPersonGO": "Third",
   "shot": "AcidLauncherShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "AcidLauncher"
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
       "mesh": "AcidLauncher"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "AcidLauncher"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.062,
      0.674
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
           0.7,
           1,
           0.4,
           1
          ],
          "startColor2": [
           0.4,
           0.9,
           0.2,
           1
          ],
          "endColor": [
           0.3,
           0.7,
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
