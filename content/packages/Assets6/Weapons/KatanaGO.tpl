// The katana held model: the swing, its sound, the model in the hand and the first-person view it makes.
{
 "name": "KatanaGO",
 "components": [
  {
   "type": "AudioSource",
   "playOnAwake": false,
   "spatial": true,
   "maxDistance": 80
  },
  {
   "type": "MeleeWeapon",
   "firstPersonGOPrefab": "KatanaFP",
   "thirdPersonGO": "Third",
   "shot": "KatanaSwing",
   "reload": "Reload",
   "empty": "Empty",
   "shopGoPrefab": "Katana",
   "shootDelay": 0.15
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
       "mesh": "Katana"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "Katana"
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
