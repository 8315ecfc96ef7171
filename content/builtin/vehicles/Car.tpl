// The buggy: a body on four wheel colliders with two seats, the driver's in front on the left
// and a passenger's behind on the right, who keeps his own weapon. Two anti-roll bars hold it on
// its wheels in curves; it burns down to a wreck.
// The car spins each tyre about its own z and steers it about its y, so every tyre hangs in a
// mount turned crosswise, where that z is the axle.
{
 "name": "Car",
 "tag": "Transport",
 "layer": 15,
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "BoxCollider",
   "size": [
    1.8,
    0.5,
    3.4
   ],
   "center": [
    0,
    0.35,
    0
   ]
  },
  {
   "type": "Rigidbody",
   "mass": 600
  },
  {
   "type": "SimpleCarScript",
   "maxDrivers": 2,
   "driverTransform": [
    "Seat0",
    "Seat1"
   ],
   "driverCameraTransform": [
    "Seat0Camera",
    "Seat1Camera"
   ],
   "driverExitVector": [
    [
     -2,
     0.5,
     0
    ],
    [
     2,
     0.5,
     0
    ]
   ],
   "driverCanUseOwnWeapon": [
    0,
    1
   ],
   "driverIsHidden": [
    0,
    0
   ],
   "initMaxHealth": 500,
   "ragDoll": "CarWreck",
   "pointsForKillMe": 30,
   "wheelsPhysGO": [
    "WheelFL",
    "WheelFR",
    "WheelRL",
    "WheelRR"
   ],
   "wheelsModels": [
    "TyreFLMount/TyreFL",
    "TyreFRMount/TyreFR",
    "TyreRLMount/TyreRL",
    "TyreRRMount/TyreRR"
   ],
   "isWheelDriven": [
    1,
    1,
    1,
    1
   ],
   "wheelMaxRotateAngle": [
    30,
    30,
    0,
    0
   ],
   "wheelBrakeTorque": [
    1500,
    1500,
    1500,
    1500
   ],
   "motorTorque": 900,
   "maxRPM": 1000,
   "frictionTorque": 150,
   "centerOfMass": [
    0,
    -0.4,
    0
   ],
   "ruleGO": "Steering",
   "ruleMaxAngle": 30
  },
  {
   "type": "AntiRollScript",
   "WheelL": "WheelFL",
   "WheelR": "WheelFR",
   "AntiRoll": 5000
  },
  {
   "type": "AntiRollScript",
   "WheelL": "WheelRL",
   "WheelR": "WheelRR",
   "AntiRoll": 5000
  }
 ],
 "children": [
  {
   "name": "Body",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "CarBody"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "CarBody"
     ]
    }
   ]
  },
  {
   "name": "WheelFL",
   "position": [
    -0.9,
    -0.2,
    1.3
   ],
   "components": [
    {
     "type": "WheelCollider",
     "radius": 0.4,
     "suspensionDistance": 0.3
    }
   ]
  },
  {
   "name": "WheelFR",
   "position": [
    0.9,
    -0.2,
    1.3
   ],
   "components": [
    {
     "type": "WheelCollider",
     "radius": 0.4,
     "suspensionDistance": 0.3
    }
   ]
  },
  {
   "name": "WheelRL",
   "position": [
    -0.9,
    -0.2,
    -1.3
   ],
   "components": [
    {
     "type": "WheelCollider",
     "radius": 0.4,
     "suspensionDistance": 0.3
    }
   ]
  },
  {
   "name": "WheelRR",
   "position": [
    0.9,
    -0.2,
    -1.3
   ],
   "components": [
    {
     "type": "WheelCollider",
     "radius": 0.4,
     "suspensionDistance": 0.3
    }
   ]
  },
  {
   "name": "TyreFLMount",
   "position": [
    -0.9,
    -0.2,
    1.3
   ],
   "rotation": [
    0,
    90,
    0
   ],
   "children": [
    {
     "name": "TyreFL",
     "children": [
      {
       "name": "Tyre",
       "rotation": [
        0,
        90,
        0
       ],
       "components": [
        {
         "type": "MeshFilter",
         "mesh": "CarWheel"
        },
        {
         "type": "MeshRenderer",
         "materials": [
          "CarWheel"
         ]
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "TyreFRMount",
   "position": [
    0.9,
    -0.2,
    1.3
   ],
   "rotation": [
    0,
    90,
    0
   ],
   "children": [
    {
     "name": "TyreFR",
     "children": [
      {
       "name": "Tyre",
       "rotation": [
        0,
        90,
        0
       ],
       "components": [
        {
         "type": "MeshFilter",
         "mesh": "CarWheel"
        },
        {
         "type": "MeshRenderer",
         "materials": [
          "CarWheel"
         ]
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "TyreRLMount",
   "position": [
    -0.9,
    -0.2,
    -1.3
   ],
   "rotation": [
    0,
    90,
    0
   ],
   "children": [
    {
     "name": "TyreRL",
     "children": [
      {
       "name": "Tyre",
       "rotation": [
        0,
        90,
        0
       ],
       "components": [
        {
         "type": "MeshFilter",
         "mesh": "CarWheel"
        },
        {
         "type": "MeshRenderer",
         "materials": [
          "CarWheel"
         ]
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "TyreRRMount",
   "position": [
    0.9,
    -0.2,
    -1.3
   ],
   "rotation": [
    0,
    90,
    0
   ],
   "children": [
    {
     "name": "TyreRR",
     "children": [
      {
       "name": "Tyre",
       "rotation": [
        0,
        90,
        0
       ],
       "components": [
        {
         "type": "MeshFilter",
         "mesh": "CarWheel"
        },
        {
         "type": "MeshRenderer",
         "materials": [
          "CarWheel"
         ]
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "Steering",
   "position": [
    -0.4,
    0.6,
    0.3
   ],
   "rotation": [
    -30,
    0,
    0
   ]
  },
  {
   "name": "Seat0",
   "position": [
    -0.4,
    0.25,
    -0.35
   ]
  },
  {
   "name": "Seat1",
   "position": [
    0.4,
    0.25,
    -1.1
   ]
  },
  {
   "name": "Seat0Camera",
   "position": [
    0,
    2.6,
    -5.5
   ],
   "rotation": [
    14,
    0,
    0
   ]
  },
  {
   "name": "Seat1Camera",
   "position": [
    0.4,
    1.85,
    -1.1
   ]
  },
  {
   "name": "DriverBody",
   "components": [
    {
     "type": "PhysicDriver"
    }
   ]
  }
 ]
}
