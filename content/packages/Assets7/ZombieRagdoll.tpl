// What is left of the zombie: its body falls loose, then sinks away after a few seconds.
{
 "extends": "ZombieBody",
 "name": "ZombieRagdoll",
 "layer": 18,
 "components": [
  {
   "type": "RagDollWakeUp"
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 8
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
     ],
     "center": [
      0,
      0,
      0
     ]
    },
    {
     "type": "Rigidbody",
     "mass": 12,
     "isKinematic": true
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
      },
      {
       "type": "Rigidbody",
       "mass": 14,
       "isKinematic": true
      },
      {
       "type": "CharacterJoint",
       "connectedBody": "Bip001",
       "swingLimit": 40,
       "twistLimit": 20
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
          0.44,
          0.44,
          0.44
         ],
         "center": [
          0,
          0.22,
          0
         ]
        },
        {
         "type": "Rigidbody",
         "mass": 5,
         "isKinematic": true
        },
        {
         "type": "CharacterJoint",
         "connectedBody": "Bip001/Bip001 Spine3",
         "swingLimit": 40,
         "twistLimit": 20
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
      },
      {
       "name": "Bip001 R UpperArm",
       "layer": 17,
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.17,
          0.55,
          0.17
         ],
         "center": [
          0,
          -0.27,
          0
         ]
        },
        {
         "type": "Rigidbody",
         "mass": 3,
         "isKinematic": true
        },
        {
         "type": "CharacterJoint",
         "connectedBody": "Bip001/Bip001 Spine3",
         "swingLimit": 40,
         "twistLimit": 20
        }
       ]
      },
      {
       "name": "Bip001 L UpperArm",
       "layer": 17,
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.17,
          0.55,
          0.17
         ],
         "center": [
          0,
          -0.27,
          0
         ]
        },
        {
         "type": "Rigidbody",
         "mass": 3,
         "isKinematic": true
        },
        {
         "type": "CharacterJoint",
         "connectedBody": "Bip001/Bip001 Spine3",
         "swingLimit": 40,
         "twistLimit": 20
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
        0.21,
        0.7,
        0.22
       ],
       "center": [
        0,
        -0.35,
        0
       ]
      },
      {
       "type": "Rigidbody",
       "mass": 6,
       "isKinematic": true
      },
      {
       "type": "CharacterJoint",
       "connectedBody": "Bip001",
       "swingLimit": 40,
       "twistLimit": 20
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
        0.21,
        0.7,
        0.22
       ],
       "center": [
        0,
        -0.35,
        0
       ]
      },
      {
       "type": "Rigidbody",
       "mass": 6,
       "isKinematic": true
      },
      {
       "type": "CharacterJoint",
       "connectedBody": "Bip001",
       "swingLimit": 40,
       "twistLimit": 20
      }
     ]
    }
   ]
  }
 ]
}
