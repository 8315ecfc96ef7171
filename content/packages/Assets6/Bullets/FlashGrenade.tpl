// A thrown flash grenade, one in the room: two seconds after the throw it blinds whoever looks its way.
{
 "name": "FlashGrenade",
 "components": [
  {
   "type": "NetView"
  },
  {
   "type": "Rigidbody",
   "mass": 1,
   "useGravity": true,
   "drag": 0.2
  },
  {
   "type": "SphereCollider",
   "radius": 0.1
  },
  {
   "type": "NetFlashScript",
   "explosionRadius": 14,
   "explosion": "FlashBurst"
  }
 ],
 "children": [
  {
   "name": "View",
   "components": [
    {
     "type": "MeshFilter",
     "mesh": "FlashGrenade"
    },
    {
     "type": "MeshRenderer",
     "materials": [
      "FlashGrenade"
     ]
    }
   ],
   "children": []
  }
 ]
}
