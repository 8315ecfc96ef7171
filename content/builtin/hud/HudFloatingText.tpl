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
   "font": "Play",
   "fontSize": 48,
   "characterSize": 0.005,
   "color": [
    1,
    0.714,
    0.153,
    1
   ]
  }
 ]
}
