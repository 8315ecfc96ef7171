// A block of TNT, one in the room: it bursts five seconds after it is set down.
{
 "name": "TNT",
 "layer": 13,
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "BoxCollider",
   "size": [
    0.4,
    0.4,
    0.6
   ]
  },
  {
   "type": "TNTScript",
   "explosion": "RocketBurst"
  }
 ],
 "children": [
  {
   "name": "View",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "TNT"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "TNT"
     ]
    }
   ],
   "children": []
  }
 ]
}
