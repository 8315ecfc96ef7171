// A stand of four armour plates set down by a player: anyone who uses it gets 25 armour, four times in all.
{
 "name": "ArmorKit",
 "layer": 13,
 "components": [
  {"type": "NetView"},
  {"type": "BoxCollider", "size": [0.6, 0.4, 0.6], "center": [0, 0.2, 0]},
  {"type": "ItemPropsScript", "canActivate": true, "placeType": 1},
  {"type": "ReusableMagicHelth", "@type": 11, "amount": 25, "helthKits": ["Kit0", "Kit1", "Kit2", "Kit3"]}
 ],
 "children": [
  {"name": "Kit0", "position": [0, 0, 0], "components": [{"type": "MeshFilter", "mesh": "ArmorPlate"}, {"type": "MeshRenderer", "materials": ["ArmorPlate"]}]},
  {"name": "Kit1", "position": [0, 0.28, 0], "components": [{"type": "MeshFilter", "mesh": "ArmorPlate"}, {"type": "MeshRenderer", "materials": ["ArmorPlate"]}]},
  {"name": "Kit2", "position": [0, 0.56, 0], "components": [{"type": "MeshFilter", "mesh": "ArmorPlate"}, {"type": "MeshRenderer", "materials": ["ArmorPlate"]}]},
  {"name": "Kit3", "position": [0, 0.84, 0], "components": [{"type": "MeshFilter", "mesh": "ArmorPlate"}, {"type": "MeshRenderer", "materials": ["ArmorPlate"]}]}
 ]
}
