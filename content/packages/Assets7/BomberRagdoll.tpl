// What is left of the bomber: its body falls loose, then sinks away after a few seconds.
{
 "extends": "BomberBody",
 "name": "BomberRagdoll",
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
      0.4764285714285715,
      0.3107142857142857,
      0.2692857142857143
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
        0.4764285714285715,
        0.5385714285714286,
        0.2692857142857143
       ],
       "center": [
        0,
        0.25892857142857145,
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
          0.45571428571428574,
          0.45571428571428574,
          0.45571428571428574
         ],
         "center": [
          0,
          0.22785714285714287,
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
      },
      {
       "name": "Bip001 R UpperArm",
       "layer": 17,
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.1760714285714286,
          0.5696428571428572,
          0.1760714285714286
         ],
         "center": [
          0,
          -0.2796428571428572,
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
          0.1760714285714286,
          0.5696428571428572,
          0.1760714285714286
         ],
         "center": [
          0,
          -0.2796428571428572,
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
        0.2175,
        0.725,
        0.22785714285714287
       ],
       "center": [
        0,
        -0.3625,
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
        0.2175,
        0.725,
        0.22785714285714287
       ],
       "center": [
        0,
        -0.3625,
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
