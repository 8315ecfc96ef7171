// The grenade item of the quick slots: thrown from the hand along the line of sight.
{
 "name": "GrenadeItem",
 "components": [
  {"type": "ItemPropsScript", "magicItem": true, "shopGoPrefab": "Grenade"},
  {"type": "MagicGrenade", "resourceName": "HandGrenade", "damage": 260}
 ]
}
