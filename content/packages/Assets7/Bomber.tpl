// The bomber: runs at its target and blows itself up beside it.
{
 "extends": "BomberBody",
 "name": "Bomber",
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
   "speed": 3.2,
   "radius": 0.4,
   "height": 1.9,
   "acceleration": 12,
   "angularSpeed": 360
  },
  {
   "type": "CapsuleCollider",
   "radius": 0.4,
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
   "type": "KamikazeScript",
   "maxHealth": 70,
   "monsterNum": 3,
   "roarDeltaTime": [
    2,
    4
   ],
   "roarSound": "BomberFuse",
   "deadSound": "ZombieDead",
   "bodyMul": 0.6,
   "distToExplode": 2.5,
   "damageExplode": 120,
   "explosionRadius": 4,
   "explosion": "BomberBlast",
   "head": "Bip001/Bip001 Spine3/Bip001 Head/HeadMesh",
   "ragdoll": "BomberRagdoll"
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
      0.4764285714285715,
      0.3107142857142857,
      0.2692857142857143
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
        0.4764285714285715,
        0.5385714285714286,
        0.2692857142857143
       ],
       "center": [
        0,
        0.25892857142857145,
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
          0.4764285714285715,
          0.4764285714285715,
          0.4764285714285715
         ],
         "center": [
          0,
          0.22785714285714287,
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
           "mesh": "BomberHead"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "BomberHead"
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
        0.22785714285714287,
        0.725,
        0.24857142857142858
       ],
       "center": [
        0,
        -0.3625,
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
        0.22785714285714287,
        0.725,
        0.24857142857142858
       ],
       "center": [
        0,
        -0.3625,
        0
       ]
      }
     ]
    }
   ]
  }
 ]
}
