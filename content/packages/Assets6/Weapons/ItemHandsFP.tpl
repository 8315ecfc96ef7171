// The first-person hand that uses an item: it holds a grenade for a throw, or comes up empty to
// set a placed item down.
{
 "name": "ItemHandsFP",
 "components": [
  {
   "type": "Animation",
   "clips": [
    "ItemThrow"
   ],
   "playAutomatically": false
  },
  {
   "type": "FPSHands",
   "animThrow": "ItemThrow"
  }
 ],
 "children": [
  {
   "name": "Pivot",
   "children": [
    {
     "name": "Hand_mesh",
     "position": [
      0.445,
      -0.2793,
      0.0933
     ],
     "rotation": [
      -103.5,
      -36.87,
      0
     ],
     "scale": [
      0.55,
      1.5,
      0.55
     ],
     "components": [
      {
       "type": "SkinnedMeshRenderer",
       "mesh": "PlayerArm",
       "materials": [
        "PlayerBody"
       ]
      }
     ]
    },
    {
     "name": "Item",
     "position": [
      0.2,
      -0.14,
      0.42
     ],
     "scale": [
      1.4,
      1.4,
      1.4
     ],
     "components": [
      {
       "type": "MeshFilter",
       "mesh": "Grenade"
      },
      {
       "type": "MeshRenderer",
       "materials": [
        "Grenade"
       ]
      }
     ]
    }
   ]
  }
 ]
}
