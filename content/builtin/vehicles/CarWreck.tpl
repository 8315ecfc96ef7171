// What is left of a burnt buggy for a few seconds: its body, blackened.
{
 "name": "CarWreck",
 "components": [
  {
   "type": "MeshFilter",
   "mesh": "CarBody"
  },
  {
   "type": "MeshRenderer",
   "materials": [
    "CarBody"
   ]
  },
  {
   "type": "AutoDestroyScript",
   "timeToDestroy": 10
  }
 ]
}
