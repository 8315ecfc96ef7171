// The gunner: keeps its distance and shoots while it sees its target; walks round what is in the way.
{
 "extends": "GunnerBody",
 "name": "Gunner",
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
   "controller": "ShooterAnimator",
   "humanoid": true,
   "hips": "Bip001",
   "spine": "Bip001 Spine3",
   "chest": "Bip001 Spine3",
   "head": "Bip001 Head"
  },
  {
   "type": "NavMeshAgent",
   "speed": 2.0,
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
   "type": "ShootMonsterScript",
   "maxHealth": 90,
   "monsterNum": 2,
   "hitDamage": 8,
   "roarDeltaTime": [
    5,
    10
   ],
   "roarSound": "ZombieRoar",
   "attackSound": "ZombieAttack",
   "deadSound": "ZombieDead",
   "bodyMul": 0.6,
   "shootDist": 18,
   "shootDamage": 6,
   "accuracy": 0.4,
   "bullets": [
    "MonsterBullet"
   ],
   "shootPointTransform": [
    "Bip001/Bip001 Spine3/Bip001 R UpperArm/Gun/Muzzle"
   ],
   "weaponGO": "Bip001/Bip001 Spine3/Bip001 R UpperArm/Gun",
   "head": "Bip001/Bip001 Spine3/Bip001 Head/HeadMesh",
   "ragdoll": "GunnerRagdoll"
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
           "mesh": "GunnerHead"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "GunnerHead"
           ]
          }
         ]
        }
       ]
      },
      {
       "name": "Bip001 R UpperArm",
       "children": [
        {
         "name": "Gun",
         "position": [
          0,
          -0.5,
          0.05
         ],
         "rotation": [
          90,
          0,
          0
         ],
         "components": [
          {
           "type": "MeshFilter",
           "mesh": "GunnerGun"
          },
          {
           "type": "MeshRenderer",
           "materials": [
            "GunnerGun"
           ]
          },
          {
           "type": "AudioSource",
           "playOnAwake": false,
           "spatial": true,
           "maxDistance": 80
          },
          {
           "type": "MonsterWeaponScript",
           "attack": "GunnerShot"
          }
         ],
         "children": [
          {
           "name": "Muzzle",
           "position": [
            0,
            0,
            0.75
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
