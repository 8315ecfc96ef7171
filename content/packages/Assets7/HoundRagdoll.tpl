// What is left of the hound: its body falls loose, then sinks away after a few seconds.
{
 "extends": "HoundBody",
 "name": "HoundRagdoll",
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
      0.4,
      0.34,
      0.46
     ],
     "center": [
      0,
      0,
      0
     ]
    },
    {
     "type": "Rigidbody",
     "mass": 10,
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
        0.4,
        0.46
       ],
       "center": [
        0,
        0.03,
        0.17
       ]
      },
      {
       "type": "Rigidbody",
       "mass": 12,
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
          0.3,
          0.3,
          0.4
         ],
         "center": [
          0,
          0,
          0.1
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
