// Ice: a thin sheet on the floor of its cube that one stands on; whoever is in its cube keeps the
// speed and heading he came in with until he leaves it.
{
  "extends": "IceModel",
  "name": "Ice",
  "layer": 8,
  "components": [
    {"type": "ItemPropsScript", "@type": 21, "phys": 3, "placeType": 1},
    {"type": "BoxCollider", "size": [1, 0.075, 1], "center": [0, -0.4625, 0]},
    {"type": "GameMapItem"}
  ]
}
