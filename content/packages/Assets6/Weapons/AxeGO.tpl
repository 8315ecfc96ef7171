// The axe held model: the swing, its sound, the model in the hand and the first-person view it makes.
{
 "name": "AxeGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 80
  },
  {
   "type": "MeleeWeapon",
   "firstPersonGOPrefab": "AxeFP",
   "thirdPersonGO": "Third",
   "shot": "AxeSwing",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "Axe",
   "shootDelay": 0.3
  }
 ],
 "children": [
  {
   "name": "Third",
   "children": [
    {
     "name": "Gun",
     "components": [
      {
       "type": "MeshFilter",
       "mesh": "Axe"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "Axe"
       ]
      }
     ]
    },
    {
     "name": "ShootPoint",
     "position": [
      0,
      0.25,
      0.3
     ]
    }
   ]
  }
 ]
}
