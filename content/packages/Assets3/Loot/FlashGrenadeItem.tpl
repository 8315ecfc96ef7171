// The flash grenade item of the quick slots: thrown from the hand along the line of sight; it
// blinds instead of hurting.
{
 "name": "FlashGrenadeItem",
 "components": [
  {"type": "ItemPropsScript", "magicItem": true, "shopGoPrefab": "FlashGrenade"},
  {"type": "MagicGrenade", "resourceName": "FlashGrenade", "damage": 0}
 ]
}
