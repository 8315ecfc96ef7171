// The water mesh of a chunk block: drawn, never collided with.
{"name": "water", "layer": 8, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}
