// An action area whose slabs slide when its wires switch it.
{
  "name": "AreaDoorHorizontal",
  "layer": 13,
  "components": [
    {"type": "ItemPropsScript", "@type": 111, "placeType": 5},
    {"type": "ActionAreaScript", "AAsimplePrefab": "AreaSample"}
  ]
}
