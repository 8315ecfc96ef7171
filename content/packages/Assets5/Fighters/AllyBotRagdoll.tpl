// What is left of the allybot: its body falls loose, then sinks away after a few seconds.
{
 "extends": "AllyBotBody",
 "name": "AllyBotRagdoll",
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
      0.41071428571428575,
      0.26785714285714285,
      0.23214285714285715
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
        0.41071428571428575,
        0.4642857142857143,
        0.23214285714285715
       ],
       "center": [
        0,
        0.22321428571428573,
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
          0.3928571428571429,
          0.3928571428571429,
          0.3928571428571429
         ],
         "center": [
          0,
          0.19642857142857145,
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
      },
      {
       "name": "Bip001 R UpperArm",
       "layer": 17,
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.1517857142857143,
          0.49107142857142866,
          0.1517857142857143
         ],
         "center": [
          0,
          -0.2410714285714286,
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
          0.1517857142857143,
          0.49107142857142866,
          0.1517857142857143
         ],
         "center": [
          0,
          -0.2410714285714286,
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
        0.1875,
        0.625,
        0.19642857142857145
       ],
       "center": [
        0,
        -0.3125,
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
        0.1875,
        0.625,
        0.19642857142857145
       ],
       "center": [
        0,
        -0.3125,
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
