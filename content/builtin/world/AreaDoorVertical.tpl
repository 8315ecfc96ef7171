// An action area whose slabs slide when its wires switch it.
{
  "name": "AreaDoorVertical",
  "layer": 13,
  "components": [
    {"type": "ItemPropsScript", "@type": 110, "placeType": 5},
    {"type": "ActionAreaScript", "AAsimplePrefab": "AreaSample"}
  ]
}
