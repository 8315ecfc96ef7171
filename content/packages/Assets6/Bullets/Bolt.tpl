// A crossbow bolt: thrown by an impulse, it drops a little on the way and sticks where it strikes.
{
 "name": "Bolt",
 "components": [
  {
   "type": "Rigidbody",
   "mass": 1,
   "useGravity": true
  },
  {
   "type": "BoxCollider",
   "size": [
    0.05,
    0.05,
    0.6
   ]
  },
  {
   "type": "BoltScript",
   "speed": 45
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 12
  }
 ],
 "children": [
  {
   "name": "View",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "Bolt"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "Bolt"
     ]
    }
   ],
   "children": []
  }
 ]
}
