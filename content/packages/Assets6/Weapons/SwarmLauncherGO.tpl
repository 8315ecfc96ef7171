// The swarm launcher held model: the weapon script, its sounds, the model in the hand and the first-person view it makes.
{
 "name": "SwarmLauncherGO",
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
   "firstPersonGOPrefab": "SwarmLauncherFP",
   "thirdPersonGO": "Third",
   "shot": "SwarmLauncherShot",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "SwarmLauncher"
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
       "mesh": "SwarmLauncher"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "SwarmLauncher"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.09,
      0.85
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
           0.85,
           0.5,
           1
          ],
          "startColor2": [
           1,
           0.55,
           0.2,
           1
          ],
          "endColor": [
           1,
           0.55,
           0.2,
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
