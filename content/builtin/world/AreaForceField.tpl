// An action area that is a wall of light while it is on.
{
  "name": "AreaForceField",
  "layer": 13,
  "components": [
    {"type": "ItemPropsScript", "@type": 113, "placeType": 5},
    {"type": "ActionAreaScript", "AAsimplePrefab": "AreaFieldSample"}
  ]
}
