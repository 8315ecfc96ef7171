// One opaque mesh of a chunk block: drawn with an atlas material, collided with on the cube layer.
{"name": "solid", "layer": 8, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "MeshCollider"}]}
