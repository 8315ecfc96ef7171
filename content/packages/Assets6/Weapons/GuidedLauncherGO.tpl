// The guided launcher held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "GuidedLauncherGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 90
  },
  {
   "type": "PTURSWeapon",
   "fireAnim": "WeaponKick",
   "pickupAnim": "WeaponRaise",
   "firstPersonGOPrefab": "GuidedLauncherFP",
   "thirdPersonGO": "Third",
   "shot": "GuidedLauncherShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "GuidedLauncher"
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
       "mesh": "GuidedLauncher"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "GuidedLauncher"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.09,
      0.9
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
           0.8,
           0.9,
           1,
           1
          ],
          "startColor2": [
           0.4,
           0.6,
           1,
           1
          ],
          "endColor": [
           0.4,
           0.6,
           1,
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
