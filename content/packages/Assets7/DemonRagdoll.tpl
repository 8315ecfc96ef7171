// What is left of the demon: its body falls loose, then sinks away after a few seconds.
{
 "extends": "DemonBody",
 "name": "DemonRagdoll",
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
      0.4928571428571429,
      0.3214285714285714,
      0.2785714285714286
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
        0.4928571428571429,
        0.5571428571428572,
        0.2785714285714286
       ],
       "center": [
        0,
        0.26785714285714285,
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
          0.4714285714285714,
          0.4714285714285714,
          0.4714285714285714
         ],
         "center": [
          0,
          0.2357142857142857,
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
      },
      {
       "name": "Bip001 R UpperArm",
       "layer": 17,
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.18214285714285716,
          0.5892857142857143,
          0.18214285714285716
         ],
         "center": [
          0,
          -0.2892857142857143,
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
          0.18214285714285716,
          0.5892857142857143,
          0.18214285714285716
         ],
         "center": [
          0,
          -0.2892857142857143,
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
        0.22499999999999998,
        0.7499999999999999,
        0.2357142857142857
       ],
       "center": [
        0,
        -0.37499999999999994,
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
        0.22499999999999998,
        0.7499999999999999,
        0.2357142857142857
       ],
       "center": [
        0,
        -0.37499999999999994,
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
