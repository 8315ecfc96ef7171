// The first-aid item of the quick slots: sets a four-use health kit down in front of the player.
{
 "name": "MedkitItem",
 "components": [
  {"type": "ItemPropsScript", "placeType": 1, "shopGoPrefab": "Medkit"},
  {"type": "MagicItem", "resourceName": "HealthKit"}
 ]
}
