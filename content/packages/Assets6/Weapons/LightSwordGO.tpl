// The light sword held model: the swing, its hum, the hilt in the hand with its glowing blade and the first-person view it makes.
{
 "name": "LightSwordGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 80
  },
  {
   "type": "MeleeWeapon",
   "firstPersonGOPrefab": "LightSwordFP",
   "thirdPersonGO": "Third",
   "shot": "LightSwordHum",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "LightSword",
   "shootDelay": 0.25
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
       "mesh": "LightSword"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "LightSword"
       ]
      }
     ],
     "children": [
      {
       "name": "Blade",
       "position": [
        0,
        0.24,
        0
       ],
       "components": [
        {
         "type": "LineRenderer",
         "materials": [
          "Tracer"
         ],
         "positions": [
          [
           0,
           0,
           0
          ],
          [
           0,
           0.85,
           0
          ]
         ],
         "startWidth": 0.07,
         "endWidth": 0.05,
         "startColor": [
          0.45,
          0.95,
          1,
          1
         ],
         "endColor": [
          0.2,
          0.8,
          1,
          1
         ],
         "useWorldSpace": false
        },
        {
         "type": "LightSwordScript"
        }
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.25,
      0.3
     ]
    }
   ]
  }
 ]
}
