// A loot point: the master client re-rolls it now and then, and it then holds a weapon to pick up
// (the open look) or nothing (the closed look).
{
  "name": "LootChest",
  "layer": 13,
  "components": [
    {"type": "ItemPropsScript", "@type": 65, "phys": 0, "placeType": 2},
    {"type": "GameMapItem"},
    {"type": "TestRespawnWeapons", "weapons": [0, 1, 2], "objects": ["Open", "Closed"]}
  ],
  "children": [
    {"name": "Open", "active": false, "children": [
      {"name": "Look", "components": [{"type": "MeshFilter", "mesh": "LootChest"}, {"type": "MeshRenderer", "materials": ["LootChest"]}]}
    ]},
    {"name": "Closed", "children": [
      {"name": "Look", "scale": [1, 0.6, 1], "components": [{"type": "MeshFilter", "mesh": "LootChest"}, {"type": "MeshRenderer", "materials": ["LootChest"]}]}
    ]}
  ]
}
