// The exit of a mission: a trigger of the exit kind, fired by touch.
{
  "extends": "ExitModel",
  "name": "Exit",
  "layer": 13,
  "components": [
    {"type": "ItemPropsScript", "@type": 115, "placeType": 1},
    {"type": "BoxCollider", "isTrigger": true, "size": [0.9, 1.5, 0.9]},
    {"type": "TriggerScript"}
  ]
}
