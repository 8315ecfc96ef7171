// A switch on a cube: its wires act when the local player steps on it or presses it.
{
  "extends": "TriggerModel",
  "name": "Trigger",
  "layer": 13,
  "components": [
    {"type": "ItemPropsScript", "@type": 114, "placeType": 1, "canActivate": true},
    {"type": "BoxCollider", "isTrigger": true, "size": [0.9, 1, 0.9]},
    {"type": "TriggerScript"}
  ]
}
