// The demon: quick and hard-hitting; a kill counts toward the demon bonus.
{
 "extends": "DemonBody",
 "name": "Demon",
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
   "controller": "MonsterAnimator",
   "humanoid": true,
   "hips": "Bip001",
   "spine": "Bip001 Spine3",
   "chest": "Bip001 Spine3",
   "head": "Bip001 Head"
  },
  {
   "type": "NavMeshAgent",
   "speed": 3.4,
   "radius": 0.4,
   "height": 2.1,
   "acceleration": 12,
   "angularSpeed": 360
  },
  {
   "type": "CapsuleCollider",
   "radius": 0.4,
   "height": 2.1,
   "center": [
    0,
    1.05,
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
   "maxHealth": 160,
   "monsterNum": 4,
   "hitDamage": 18,
   "roarDeltaTime": [
    4,
    8
   ],
   "roarSound": "DemonRoar",
   "attackSound": "ZombieAttack",
   "deadSound": "DemonRoar",
   "bodyMul": 0.6,
   "distToHit": 1.8,
   "head": "Bip001/Bip001 Spine3/Bip001 Head/HeadMesh",
   "ragdoll": "DemonRagdoll"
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
      0.4928571428571429,
      0.3214285714285714,
      0.2785714285714286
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
        0.4928571428571429,
        0.5571428571428572,
        0.2785714285714286
       ],
       "center": [
        0,
        0.26785714285714285,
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
          0.4928571428571429,
          0.4928571428571429,
          0.4928571428571429
         ],
         "center": [
          0,
          0.2357142857142857,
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
           "mesh": "DemonHead"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "DemonHead"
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
        0.2357142857142857,
        0.7499999999999999,
        0.2571428571428571
       ],
       "center": [
        0,
        -0.37499999999999994,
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
        0.2357142857142857,
        0.7499999999999999,
        0.2571428571428571
       ],
       "center": [
        0,
        -0.37499999999999994,
        0
       ]
      }
     ]
    }
   ]
  }
 ]
}
