// The hound: fast, bites, and leaps at a near target.
{
 "extends": "HoundBody",
 "name": "Hound",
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
   "controller": "DogAnimator",
   "humanoid": true,
   "hips": "Bip001",
   "spine": "Bip001 Spine3",
   "chest": "Bip001 Spine3",
   "head": "Bip001 Head"
  },
  {
   "type": "NavMeshAgent",
   "speed": 5.0,
   "radius": 0.35,
   "height": 1.1,
   "acceleration": 12,
   "angularSpeed": 360
  },
  {
   "type": "CapsuleCollider",
   "radius": 0.35,
   "height": 1.1,
   "center": [
    0,
    0.55,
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
   "type": "DogScript",
   "maxHealth": 60,
   "monsterNum": 1,
   "hitDamage": 8,
   "distToHit": 1.7,
   "roarDeltaTime": [
    3,
    6
   ],
   "roarSound": "HoundBark",
   "attackSound": "HoundBark",
   "deadSound": "ZombieDead",
   "bodyMul": 0.6,
   "head": "Bip001/Bip001 Spine3/Bip001 Head/HeadMesh",
   "ragdoll": "HoundRagdoll"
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
      0.4,
      0.34,
      0.46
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
        0.4,
        0.46
       ],
       "center": [
        0,
        0.03,
        0.17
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
          0.36,
          0.36,
          0.5
         ],
         "center": [
          0,
          0.05,
          0.2
         ]
        }
       ],
       "children": [
        {
         "name": "HeadMesh",
         "components": [
          {
           "type": "MeshFilter",
           "mesh": "HoundHead"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "HoundHead"
           ]
          }
         ]
        }
       ]
      }
     ]
    }
   ]
  }
 ]
}
