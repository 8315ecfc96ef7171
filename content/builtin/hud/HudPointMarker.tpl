// A marker pinned to a point of the world, kept inside the screen.
{
 "name": "Point",
 "components": [
  {
   "type": "UISprite",
   "spriteName": "disc",
   "width": 18,
   "height": 18,
   "atlas": "HUD",
   "color": [
    1,
    0.714,
    0.153,
    1
   ],
   "depth": 9
  }
 ],
 "children": [
  {
   "name": "Ring",
   "position": [
    0,
    0,
    0
   ],
   "components": [
    {
     "type": "UISprite",
     "spriteName": "ring",
     "width": 30,
     "height": 30,
     "atlas": "HUD",
     "color": [
      1,
      0.714,
      0.153,
      1
     ],
     "depth": 9
    }
   ]
  }
 ]
}
