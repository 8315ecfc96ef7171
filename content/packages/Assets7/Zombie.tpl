// The zombie: slow, sturdy, strikes with both hands.
{
 "extends": "ZombieBody",
 "name": "Zombie",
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
   "speed": 2.2,
   "radius": 0.35,
   "height": 1.9,
   "acceleration": 12,
   "angularSpeed": 360
  },
  {
   "type": "CapsuleCollider",
   "radius": 0.35,
   "height": 1.9,
   "center": [
    0,
    0.95,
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
   "maxHealth": 100,
   "monsterNum": 0,
   "hitDamage": 10,
   "roarDeltaTime": [
    4,
    9
   ],
   "roarSound": "ZombieRoar",
   "attackSound": "ZombieAttack",
   "deadSound": "ZombieDead",
   "bodyMul": 0.6,
   "head": "Bip001/Bip001 Spine3/Bip001 Head/HeadMesh",
   "ragdoll": "ZombieRagdoll"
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
      0.46,
      0.3,
      0.26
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
        0.46,
        0.52,
        0.26
       ],
       "center": [
        0,
        0.25,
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
          0.46,
          0.46,
          0.46
         ],
         "center": [
          0,
          0.22,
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
           "mesh": "ZombieHead"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "ZombieHead"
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
        0.22,
        0.7,
        0.24
       ],
       "center": [
        0,
        -0.35,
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
        0.22,
        0.7,
        0.24
       ],
       "center": [
        0,
        -0.35,
        0
       ]
      }
     ]
    }
   ]
  }
 ]
}
