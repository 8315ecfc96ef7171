// The player's avatar: network-created by name, owned and simulated by its player's client, a
// copy on every other. Its camera hangs under a pitch pivot; the hit boxes on the bones are on
// layer 17 and are removed on the owner's own client, where the controller is the only collider.
{
  "extends": "PlayerBody",
  "name": "Player",
  "tag": "Player",
  "components": [
    {"type": "NetView"},
    {"type": "CharacterController", "height": 2, "radius": 0.4, "center": [0, 1.08, 0]},
    {"type": "PlayerConfig"},
    {"type": "Animator", "controller": "PlayerAnimator", "humanoid": true, "hips": "Bip001",
     "spine": "Bip001 Spine3", "chest": "Bip001 Spine3", "head": "Bip001 Head",
     "leftHand": "Bip001 L Hand", "rightHand": "Bip001 R Hand"},
    {"type": "DressScript"},
    {"type": "PlayerScript", "playerConfig": ".", "skin": ".", "bones": "Bip001", "ragdoll": "PlayerRagdoll",
     "survivalRespawnPrefab": "SurvivalMarker",
     "weaponObjHand": "Bip001/Bip001 Spine3/Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand",
     "flagHolder": "Bip001/Bip001 Spine3",
     "BountyHuntingStars": ["TextName/Star1", "TextName/Star2", "TextName/Star3", "TextName/Star4"]}
  ],
  "children": [
    {"name": "Bip001", "layer": 17, "components": [{"type": "BoxCollider", "size": [0.46, 0.3, 0.26]}],
     "children": [
       {"name": "Bip001 Spine3", "layer": 17,
        "components": [{"type": "BoxCollider", "size": [0.46, 0.52, 0.26], "center": [0, 0.25, 0]}],
        "children": [
          {"name": "Bip001 Head", "layer": 17,
           "components": [{"type": "BoxCollider", "size": [0.46, 0.46, 0.46], "center": [0, 0.22, 0]}]}
        ]},
       {"name": "Bip001 R Thigh", "layer": 17,
        "components": [{"type": "BoxCollider", "size": [0.22, 0.7, 0.24], "center": [0, -0.35, 0]}]},
       {"name": "Bip001 L Thigh", "layer": 17,
        "components": [{"type": "BoxCollider", "size": [0.22, 0.7, 0.24], "center": [0, -0.35, 0]}]}
     ]},
    {"name": "CameraObj", "position": [0, 1.7, 0],
     "children": [
       {"name": "Camera", "tag": "MainCamera",
        "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05},
                       {"type": "SmoothFollow"}, {"type": "AudioListener"}]}
     ]},
    {"name": "TextName", "position": [0, 2.25, 0], "active": false,
     "components": [{"type": "BillboardScript"}],
     "children": [
       {"name": "TextMesh", "rotation": [0, 180, 0], "components": [{"type": "TextMesh", "text": "", "font": "Play", "characterSize": 0.006,
                                            "anchor": "LowerCenter", "color": [1, 1, 1, 1]}]},
       {"name": "CrystalText", "position": [0, 0.3, 0], "rotation": [0, 180, 0],
        "components": [{"type": "TextMesh", "text": "", "font": "Play", "characterSize": 0.005, "anchor": "LowerCenter",
                        "color": [0.55, 0.85, 1, 1]}]},
       {"name": "Plane", "position": [0, -0.14, 0], "rotation": [0, 180, 0], "scale": [0.24, 0.24, 0.24],
        "components": [{"type": "MeshFilter", "primitive": "quad"}, {"type": "MeshRenderer"}]},
       {"name": "Star1", "position": [-0.27, 0.58, 0], "scale": [0.16, 0.16, 0.16], "active": false,
        "components": [{"type": "MeshFilter", "primitive": "quad"},
                       {"type": "MeshRenderer", "materials": ["BountyStar"]}]},
       {"name": "Star2", "position": [-0.09, 0.58, 0], "scale": [0.16, 0.16, 0.16], "active": false,
        "components": [{"type": "MeshFilter", "primitive": "quad"},
                       {"type": "MeshRenderer", "materials": ["BountyStar"]}]},
       {"name": "Star3", "position": [0.09, 0.58, 0], "scale": [0.16, 0.16, 0.16], "active": false,
        "components": [{"type": "MeshFilter", "primitive": "quad"},
                       {"type": "MeshRenderer", "materials": ["BountyStar"]}]},
       {"name": "Star4", "position": [0.27, 0.58, 0], "scale": [0.16, 0.16, 0.16], "active": false,
        "components": [{"type": "MeshFilter", "primitive": "quad"},
                       {"type": "MeshRenderer", "materials": ["BountyStar"]}]}
     ]}
  ]
}
