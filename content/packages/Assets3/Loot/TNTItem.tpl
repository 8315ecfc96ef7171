// The TNT item of the quick slots: sets a block down in front of the player, which bursts a few
// seconds later.
{
 "name": "TNTItem",
 "components": [
  {"type": "ItemPropsScript", "placeType": 1, "shopGoPrefab": "TNT"},
  {"type": "MagicItem", "resourceName": "TNT"}
 ]
}
