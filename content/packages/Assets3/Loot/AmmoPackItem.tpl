// The ammunition item of the quick slots: opens a pack in front of the player that refills the
// guns he carries.
{
 "name": "AmmoPackItem",
 "components": [
  {"type": "MagicItem", "resourceName": "AmmoPack"}
 ]
}
