// The glass and railing mesh of a chunk block; it collides like the opaque ones.
{"name": "transparent", "layer": 8, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "MeshCollider"}]}
