// The ally bot item of the quick slots: sets an ally bot down in front of the player.
{
 "name": "AllyBotItem",
 "components": [
  {"type": "ItemPropsScript", "placeType": 1, "shopGoPrefab": "AllyBotBody"},
  {"type": "MagicItem", "resourceName": "AllyBot"}
 ]
}
