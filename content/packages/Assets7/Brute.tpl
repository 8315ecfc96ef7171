// The brute, the boss of a level: huge, slow and tough; the ground shakes under its steps.
{
 "extends": "BruteBody",
 "name": "Brute",
 "tag": "Monster",
 "layer": 12,
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 60
  },
  {
   "type": "Animator",
   "controller": "BossAnimator",
   "humanoid": true,
   "hips": "Bip001",
   "spine": "Bip001 Spine3",
   "chest": "Bip001 Spine3",
   "head": "Bip001 Head"
  },
  {
   "type": "NavMeshAgent",
   "speed": 1.8,
   "radius": 0.6,
   "height": 2.9,
   "acceleration": 12,
   "angularSpeed": 360
  },
  {
   "type": "CapsuleCollider",
   "radius": 0.6,
   "height": 2.9,
   "center": [
    0,
    1.45,
    0
   ]
  },
  {
   "type": "Rigidbody",
   "mass": 60,
   "isKinematic": true,
   "useGravity": false
  },
  {
   "type": "ZombieScript",
   "maxHealth": 900,
   "monsterNum": 5,
   "hitDamage": 35,
   "distToHit": 2.4,
   "hitDeltaTime": 1.6,
   "roarDeltaTime": [
    5,
    9
   ],
   "roarSound": "DemonRoar",
   "attackSound": "ZombieAttack",
   "deadSound": "DemonRoar",
   "BossStepSount": "BossStep",
   "bodyMul": 0.6,
   "headshotMul": 2,
   "head": "Bip001/Bip001 Spine3/Bip001 Head/HeadMesh",
   "ragdoll": "BruteRagdoll"
  }
 ],
 "children": [
  {
   "name": "Bip001",
   "layer": 17,
   "components": [
    {
     "type": "BoxCollider",
     "size": [
      0.6982142857142858,
      0.4553571428571429,
      0.3946428571428572
     ]
    }
   ],
   "children": [
    {
     "name": "Bip001 Spine3",
     "layer": 17,
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6982142857142858,
        0.7892857142857144,
        0.3946428571428572
       ],
       "center": [
        0,
        0.37946428571428575,
        0
       ]
      }
     ],
     "children": [
      {
       "name": "Bip001 Head",
       "layer": 17,
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.6982142857142858,
          0.6982142857142858,
          0.6982142857142858
         ],
         "center": [
          0,
          0.33392857142857146,
          0
         ]
        }
       ],
       "children": [
        {
         "name": "HeadMesh",
         "components": [
          {
           "type": "MeshFilter",
           "mesh": "BruteHead"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "BruteHead"
           ]
          }
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Bip001 R Thigh",
     "layer": 17,
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.33392857142857146,
        1.0625,
        0.3642857142857143
       ],
       "center": [
        0,
        -0.53125,
        0
       ]
      }
     ]
    },
    {
     "name": "Bip001 L Thigh",
     "layer": 17,
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.33392857142857146,
        1.0625,
        0.3642857142857143
       ],
       "center": [
        0,
        -0.53125,
        0
       ]
      }
     ]
    }
   ]
  }
 ]
}
