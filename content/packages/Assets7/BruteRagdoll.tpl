// What is left of the brute: its body falls loose, then sinks away after a few seconds.
{
 "extends": "BruteBody",
 "name": "BruteRagdoll",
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
      0.6982142857142858,
      0.4553571428571429,
      0.3946428571428572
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
        0.6982142857142858,
        0.7892857142857144,
        0.3946428571428572
       ],
       "center": [
        0,
        0.37946428571428575,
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
          0.6678571428571429,
          0.6678571428571429,
          0.6678571428571429
         ],
         "center": [
          0,
          0.33392857142857146,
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
      },
      {
       "name": "Bip001 R UpperArm",
       "layer": 17,
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.2580357142857143,
          0.8348214285714287,
          0.2580357142857143
         ],
         "center": [
          0,
          -0.4098214285714286,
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
          0.2580357142857143,
          0.8348214285714287,
          0.2580357142857143
         ],
         "center": [
          0,
          -0.4098214285714286,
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
        0.31875000000000003,
        1.0625,
        0.33392857142857146
       ],
       "center": [
        0,
        -0.53125,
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
        0.31875000000000003,
        1.0625,
        0.33392857142857146
       ],
       "center": [
        0,
        -0.53125,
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
