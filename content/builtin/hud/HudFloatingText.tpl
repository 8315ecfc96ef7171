// Points or a short notice rising over a place in the world; it goes after two seconds.
{
 "name": "FloatingText",
 "components": [
  {
   "type": "PointTextScript",
   "lifeTime": 2
  },
  {
   "type": "TextMesh",
   "fontSize": 48,
   "characterSize": 0.012,
   "color": [
    1,
    0.714,
    0.153,
    1
   ]
  }
 ]
}
