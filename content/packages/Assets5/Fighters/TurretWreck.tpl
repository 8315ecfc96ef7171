// What is left of a destroyed auto-turret: the parts topple and vanish after a while.
{
 "extends": "Turret",
 "name": "TurretWreck",
 "layer": 2,
 "components": [
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 6
  }
 ],
 "children": [
  {
   "name": "Base",
   "components": [
    {
     "type": "BoxCollider",
     "size": [
      0.4,
      0.15,
      0.4
     ],
     "center": [
      0,
      0.05,
      0
     ]
    },
    {
     "type": "Rigidbody",
     "mass": 20
    }
   ]
  }
 ]
}
