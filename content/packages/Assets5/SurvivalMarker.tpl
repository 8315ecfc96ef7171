// Where a survival player fell: a glowing cross that a living fellow player touches to bring him
// back there.
{
 "name": "SurvivalMarker",
 "components": [
  {"type": "SphereCollider", "isTrigger": true, "radius": 1, "center": [0, 0.8, 0]},
  {"type": "SurvivalRespawnScript"}
 ],
 "children": [
  {"name": "Look", "components": [
    {"type": "MeshFilter", "mesh": "ReviveCross"},
    {"type": "MeshRenderer", "materials": ["ReviveCross"]}
  ]}
 ]
}
