// A thrown hand grenade, one in the room: it bounces until its fuse runs out.
{
 "name": "HandGrenade",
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
   "type": "NetGrenadeScript",
   "detonateTime": 3,
   "explosionRadius": 6,
   "explosion": "GrenadeBurst"
  }
 ],
 "children": [
  {
   "name": "View",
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
   ],
   "children": []
  }
 ]
}
