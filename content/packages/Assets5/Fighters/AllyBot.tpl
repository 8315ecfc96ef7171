// The ally bot: a robot that fights for the player who deployed it; not a monster, so it is not tagged as one.
{
 "extends": "AllyBotBody",
 "name": "AllyBot",
 "tag": "Untagged",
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
   "controller": "BotAnimator",
   "humanoid": true,
   "hips": "Bip001",
   "spine": "Bip001 Spine3",
   "chest": "Bip001 Spine3",
   "head": "Bip001 Head"
  },
  {
   "type": "NavMeshAgent",
   "speed": 4.0,
   "radius": 0.35,
   "height": 1.7,
   "acceleration": 12,
   "angularSpeed": 360
  },
  {
   "type": "CapsuleCollider",
   "radius": 0.35,
   "height": 1.7,
   "center": [
    0,
    0.85,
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
   "type": "BotScript",
   "maxHealth": 150,
   "monsterNum": 10,
   "hitDamage": 20,
   "distToHit": 1.6,
   "roarDeltaTime": [
    6,
    12
   ],
   "roarSound": "BotBeep",
   "attackSound": "BotHit",
   "deadSound": "BotDead",
   "bodyMul": 1,
   "head": "Bip001/Bip001 Spine3/Bip001 Head/HeadMesh",
   "ragdoll": "AllyBotRagdoll"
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
      0.41071428571428575,
      0.26785714285714285,
      0.23214285714285715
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
        0.41071428571428575,
        0.4642857142857143,
        0.23214285714285715
       ],
       "center": [
        0,
        0.22321428571428573,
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
          0.41071428571428575,
          0.41071428571428575,
          0.41071428571428575
         ],
         "center": [
          0,
          0.19642857142857145,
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
           "mesh": "AllyBotHead"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "AllyBotHead"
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
        0.19642857142857145,
        0.625,
        0.2142857142857143
       ],
       "center": [
        0,
        -0.3125,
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
        0.19642857142857145,
        0.625,
        0.2142857142857143
       ],
       "center": [
        0,
        -0.3125,
        0
       ]
      }
     ]
    }
   ]
  }
 ]
}
