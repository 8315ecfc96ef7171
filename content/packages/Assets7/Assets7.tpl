// The holder of the package: the monsters and the survival ghost, which rooms create by name.
{
 "name": "Assets7",
 "components": [
  {
   "type": "AssetsScript7",
   "netObjectTemplates": [
    "Zombie",
    "Hound",
    "Gunner",
    "Bomber",
    "Demon",
    "Brute",
    "GhostNew"
   ]
  }
 ]
}
