// One slab of a door, or the block of a force field: its mesh is built from the area's box.
{"name": "sample", "layer": 13, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "MeshCollider"}]}
