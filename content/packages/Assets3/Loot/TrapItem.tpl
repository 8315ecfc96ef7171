// The trap item of the quick slots: lays a trap in front of the player.
{
 "name": "TrapItem",
 "components": [
  {"type": "ItemPropsScript", "placeType": 1, "shopGoPrefab": "BearTrap"},
  {"type": "MagicItem", "resourceName": "Trap"}
 ]
}
