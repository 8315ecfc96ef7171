// A bomb site of the bomb mode: a map item whose record is its cube. Its box never collides in
// play; the bomb weapon plants within 2 m of it.
{
  "name": "BombPlant",
  "layer": 13,
  "tag": "BombPlant",
  "components": [{"type": "ItemPropsScript", "@type": 63, "phys": 0, "placeType": 2},
    {"type": "BombRespawnScript"}, {"type": "BoxCollider", "size": [1.5, 0.2, 1.5], "center": [0, -0.4, 0]},
    {"type": "MeshFilter", "mesh": "BombSitePad"}, {"type": "MeshRenderer", "materials": ["BombSitePad"]}]
}
