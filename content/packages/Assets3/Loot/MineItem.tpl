// The mine item of the quick slots: lays a mine in front of the player.
{
 "name": "MineItem",
 "components": [
  {"type": "ItemPropsScript", "placeType": 1, "shopGoPrefab": "Mine"},
  {"type": "MagicItem", "resourceName": "Mine"}
 ]
}
