// The auto-turret item of the quick slots: sets an auto-turret down in front of the player.
{
 "name": "TurretItem",
 "components": [
  {"type": "ItemPropsScript", "placeType": 1, "shopGoPrefab": "Turret"},
  {"type": "MagicItem", "resourceName": "AutoTurret"}
 ]
}
