// Where the crystal hunt's crystals fall, a map item without a body of its own.
{
  "name": "CrystalSpawn",
  "layer": 13,
  "components": [{"type": "ItemPropsScript", "@type": 64, "phys": 0, "placeType": 2}, {"type": "GameMapItem"}],
  "children": [{"name": "CrystalSpawn"}]
}
