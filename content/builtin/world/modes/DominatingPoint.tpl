// A control point of domination, a map item whose one record byte is the point's place in the HUD's
// row of stars. The point stays in sight in every mode.
{
  "name": "DominatingPoint",
  "layer": 13,
  "components": [{"type": "ItemPropsScript", "@type": 62, "phys": 0, "placeType": 2}, {"type": "DominatingPointItem"}],
  "children": [
    {"name": "Point", "tag": "DominatingPoint", "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 1.6, "center": [0, 0.5, 0]},
        {"type": "DominatingPointScript", "dominatingPointRenderer": "Point/Plinth",
         "light": "Point/Glow", "light2": "Point/Floor"}],
     "children": [
        {"name": "Plinth", "components": [{"type": "MeshFilter", "mesh": "PointPlinth"}, {"type": "MeshRenderer", "materials": ["PointPlinth"]}]},
        {"name": "Glow", "position": [0, 1.2, 0], "components": [{"type": "Light", "range": 4, "intensity": 1.2}]},
        {"name": "Floor", "position": [0, 0, 0], "components": [{"type": "Light", "range": 2.5, "intensity": 0.8}]}
     ]}
  ]
}
