// The dead body an avatar leaves: the same bones as the living one, each a kinematic body that
// the corpse wakes a moment after it is made, held together by joints. Shots still mark it.
{
  "extends": "PlayerBody",
  "name": "PlayerRagdoll",
  "layer": 18,
  "components": [{"type": "DeadPawn"}, {"type": "DressScript"}, {"type": "RagDollWakeUp"},
                 {"type": "AutoDestroyScript", "timeToDestroy": 30}],
  "children": [
    {"name": "Bip001", "layer": 17,
     "components": [{"type": "BoxCollider", "size": [0.46, 0.3, 0.26]},
                    {"type": "Rigidbody", "mass": 12, "isKinematic": true}],
     "children": [
       {"name": "Bip001 Spine3", "layer": 17,
        "components": [{"type": "BoxCollider", "size": [0.46, 0.52, 0.26], "center": [0, 0.25, 0]},
                       {"type": "Rigidbody", "mass": 14, "isKinematic": true},
                       {"type": "CharacterJoint", "connectedBody": "Bip001", "swingLimit": 30, "twistLimit": 20}],
        "children": [
          {"name": "Bip001 Head", "layer": 17,
           "components": [{"type": "BoxCollider", "size": [0.44, 0.44, 0.44], "center": [0, 0.22, 0]},
                          {"type": "Rigidbody", "mass": 5, "isKinematic": true},
                          {"type": "CharacterJoint", "connectedBody": "Bip001/Bip001 Spine3", "swingLimit": 40}]},
          {"name": "Bip001 R UpperArm", "layer": 17,
           "components": [{"type": "BoxCollider", "size": [0.17, 0.5, 0.17], "center": [0, -0.25, 0]},
                          {"type": "Rigidbody", "mass": 3, "isKinematic": true},
                          {"type": "CharacterJoint", "connectedBody": "Bip001/Bip001 Spine3", "swingLimit": 70}]},
          {"name": "Bip001 L UpperArm", "layer": 17,
           "components": [{"type": "BoxCollider", "size": [0.17, 0.5, 0.17], "center": [0, -0.25, 0]},
                          {"type": "Rigidbody", "mass": 3, "isKinematic": true},
                          {"type": "CharacterJoint", "connectedBody": "Bip001/Bip001 Spine3", "swingLimit": 70}]}
        ]},
       {"name": "Bip001 R Thigh", "layer": 17,
        "components": [{"type": "BoxCollider", "size": [0.21, 0.7, 0.22], "center": [0, -0.35, 0]},
                       {"type": "Rigidbody", "mass": 6, "isKinematic": true},
                       {"type": "CharacterJoint", "connectedBody": "Bip001", "swingLimit": 50}],
        "children": [
          {"name": "Bip001 R Calf", "layer": 17,
           "components": [{"type": "BoxCollider", "size": [0.21, 0.6, 0.22], "center": [0, -0.3, 0]},
                          {"type": "Rigidbody", "mass": 4, "isKinematic": true},
                          {"type": "CharacterJoint", "connectedBody": "Bip001/Bip001 R Thigh", "swingLimit": 60}]}
        ]},
       {"name": "Bip001 L Thigh", "layer": 17,
        "components": [{"type": "BoxCollider", "size": [0.21, 0.7, 0.22], "center": [0, -0.35, 0]},
                       {"type": "Rigidbody", "mass": 6, "isKinematic": true},
                       {"type": "CharacterJoint", "connectedBody": "Bip001", "swingLimit": 50}],
        "children": [
          {"name": "Bip001 L Calf", "layer": 17,
           "components": [{"type": "BoxCollider", "size": [0.21, 0.6, 0.22], "center": [0, -0.3, 0]},
                          {"type": "Rigidbody", "mass": 4, "isKinematic": true},
                          {"type": "CharacterJoint", "connectedBody": "Bip001/Bip001 L Thigh", "swingLimit": 60}]}
        ]}
     ]}
  ]
}
