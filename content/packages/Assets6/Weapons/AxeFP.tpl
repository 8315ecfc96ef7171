// The axe first-person view: held at the lower right of the eye.
{
 "name": "AxeFP",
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
   ],
   "position": [
    0.2,
    -0.22,
    0.42
   ]
  },
  {
   "name": "ShootPoint",
   "position": [
    0.2,
    -0.12,
    0.68
   ]
  }
 ]
}
