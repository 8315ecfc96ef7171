// The armour item of the quick slots: sets a four-use stand of armour plates down in front of the player.
{
 "name": "ArmorItem",
 "components": [
  {"type": "ItemPropsScript", "placeType": 1, "shopGoPrefab": "ArmorPlate"},
  {"type": "MagicItem", "resourceName": "ArmorKit"}
 ]
}
