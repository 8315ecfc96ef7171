// Where a survival player fell: a glowing cross that a living fellow player touches to bring him
// back there. It drops to the floor below the spot, so a player killed in the air can be reached.
{
 "name": "SurvivalMarker",
 "components": [
  {"type": "Rigidbody", "mass": 1, "drag": 0.5, "angularDrag": 2},
  {"type": "BoxCollider", "size": [0.4, 0.2, 0.4], "center": [0, 0.1, 0]},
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
