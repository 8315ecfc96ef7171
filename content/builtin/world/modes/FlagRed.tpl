// The red flag's base, a map item of capture the flag. The base trigger takes and scores; the
// cloth moves between the base, a carrier and the ground; the touch trigger under the cloth is
// live only while the flag lies dropped. Other modes hide the whole item.
{
  "name": "FlagRed",
  "layer": 13,
  "components": [{"type": "ItemPropsScript", "@type": 60, "phys": 0, "placeType": 2}, {"type": "GameMapItem"}],
  "children": [
    {"name": "Base", "tag": "Flag", "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [1.6, 2.2, 1.6], "center": [0, 0.6, 0]},
        {"type": "FlagScript", "team": 0, "flag": "Base/Cloth", "flagBase": "Base/Holder",
         "flagTouchGO": "Base/Cloth/Touch", "dropTimeToReturn": 20}],
     "children": [
        {"name": "Stand", "components": [{"type": "MeshFilter", "mesh": "FlagStand"}, {"type": "MeshRenderer", "materials": ["FlagStand"]}]},
        {"name": "Holder", "position": [0, -0.5, 0]},
        {"name": "Cloth", "position": [0, -0.5, 0], "components": [
            {"type": "MeshFilter", "mesh": "FlagRedCloth"}, {"type": "MeshRenderer", "materials": ["FlagRedCloth"]},
            {"type": "BoxCollider", "size": [0.3, 2, 0.3], "center": [0, 1, 0]},
            {"type": "Rigidbody", "mass": 2, "isKinematic": true}],
         "children": [
            {"name": "Touch", "components": [{"type": "FlagTouchScript", "fs": "Base"},
                {"type": "SphereCollider", "isTrigger": true, "radius": 0.9, "center": [0, 0.6, 0]}]}
         ]}
     ]}
  ]
}
